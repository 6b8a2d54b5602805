/*
 * Builds the named parameters a label layout's SQL may use and binds them into its query.
 * ParametrosEtiqueta walks a fixed table of entries, drops those the style or the label's internal
 * flag excludes and those the SQL does not name, and only then calls each remaining entry's value
 * function, so database lookups run only for names in use. VinculaParametros then goes over the
 * names the query itself declares, finds each one's record, converts the value through valorTipado
 * and binds it, throwing ErroEtiqueta on a missing record or an unconvertible value.
 */
#include "labels/ParametrosLayout.h"

#include "db/Query.h"
#include "labels/MensagensLayout.h"
#include "labels/PreenchimentoZPL.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <functional>

namespace etiquetas {

namespace {

// One row of the fixed table: the three flags gate the entry by style and internal label, and
// valor is called only once the entry is kept.
struct Entrada {
    const char *nome;
    int tipo;
    bool soModelo;  // template style only
    bool soInterna; // template style, internal labels only
    bool soNaoInterna; // template style: not for internal labels
    std::function<QVariant()> valor;
};

// An invalid date-time becomes a null variant, so it binds as null.
QVariant dataHora(const QDateTime &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Runs a one-parameter query on the session's connection and gives the first column of the first
// row, or null when no row comes back.
QVariant consultaUm(const host::Sessao &sessao, const QString &sql, const QString &nome, const QVariant &valor)
{
    db::Query q(nullptr, sessao.conexao);
    q.setSql(sql);
    q.paramByName(nome).setValue(valor);
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0);
}

} // namespace

TParametrosEtiquetaList ParametrosEtiqueta(const TEtiqueta &e, int quantidadeEtiquetasInternas,
                                           const host::Sessao &sessao, const QString &sql, EstiloLayout estilo)
{
    const bool modelo = estilo == EstiloLayout::Modelo;
    const auto maquina = [&sessao]() {
        return consultaUm(sessao,
                          QStringLiteral("SELECT id_parametro_balanca FROM orvex_pcp.parametro_balanca "
                                         "WHERE upper(estacao) = upper(:estacao)"),
                          QStringLiteral("estacao"), sessao.estacao);
    };
    // With no production line (id 0) the label's own company is used. Otherwise the line's company
    // is used; a null from the line falls back to the label's company only in field-table style,
    // while template style keeps the null.
    const auto codigoEmpresa = [&e, &sessao, modelo]() -> QVariant {
        if (e.idLinhaProducao == 0)
            return e.codigoEmpresa;
        const QVariant daLinha = consultaUm(sessao,
                                            QStringLiteral("SELECT codigo_empresa FROM orvex_pcp.linha_producao "
                                                           "WHERE id_linha_producao = :id_linha_producao"),
                                            QStringLiteral("id_linha_producao"), e.idLinhaProducao);
        if (daLinha.isNull() && !modelo)
            return e.codigoEmpresa;
        return daLinha;
    };
    // Template style, or an invalid date, keeps the date-time form, which is null when invalid;
    // field-table style with a valid date binds only the date.
    const auto validade = [&e, modelo]() -> QVariant {
        if (modelo || !e.dataValidade.isValid())
            return dataHora(e.dataValidade);
        return e.dataValidade.date();
    };

    // Two entries share the name EMPRESA, and at most one survives the filters. The first has
    // soNaoInterna: it is kept in field-table style and in template style for non-internal labels.
    // The second has soModelo and soInterna: it is kept only in template style for internal
    // labels.
    const Entrada tabela[] = {
        {"ID_LOTE_ENTRADA", ftFlutuante, false, false, false, [&] { return e.idLoteEntrada; }},
        {"NUMERO_CAIXA", ftTexto, false, false, false, [&] { return QVariant(e.numeroCaixa); }},
        {"ID_IDIOMA", ftFlutuante, false, false, false, [&] { return e.idIdioma; }},
        {"MAQUINA", ftTexto, false, false, false, maquina},
        {"DATA_IMPRESSA", ftDataHora, false, false, false, [&] { return dataHora(e.dataImpressa); }},
        {"DATA_PRODUCAO", ftDataHora, false, false, false, [&] { return dataHora(e.dataProducao); }},
        {"DATA", ftDataHora, true, false, false, [&] { return dataHora(e.dataProducao); }},
        {"PESO", ftFlutuante, false, false, false, [&] { return QVariant(e.pesoLiquido); }},
        {"NUMERO_LOTE", ftFlutuante, false, false, false, [&] { return QVariant(e.numeroLote); }},
        {"DATA_VALIDADE", ftDataHora, false, false, false, validade},
        {"QUANTIDADE", ftFlutuante, false, false, false, [&] { return QVariant(double(e.qtdPC)); }},
        {"CODIGO_PRODUTO", ftTexto, false, false, false, [&] { return QVariant(e.codigoProduto); }},
        {"TARA_CAIXA", ftFlutuante, false, false, false, [&] { return QVariant(e.taraCaixa); }},
        {"TARA_EMBALAGEM", ftFlutuante, false, false, false, [&] { return QVariant(e.taraEmbalagem); }},
        {"PESO_BRUTO", ftFlutuante, false, false, false, [&] { return QVariant(e.pesoBruto); }},
        {"PESO_LIQUIDO", ftFlutuante, false, false, false, [&] { return QVariant(e.pesoLiquido); }},
        {"SEQUENCIAL_PRODUTO", ftFlutuante, false, false, false, [&] { return QVariant(e.sequencialProduto); }},
        {"CODIGO_EMPRESA", ftFlutuante, false, false, false, codigoEmpresa},
        {"EMPRESA", ftFlutuante, false, false, true, codigoEmpresa},
        {"CLIENTE", ftFlutuante, false, false, false, [&] { return e.codigoCliente; }},
        {"CODIGO_FABRICA", ftTexto, false, false, false, [&] { return QVariant(e.codigoFabricaCodBar); }},
        {"PRODUTO_SIMILAR", ftTexto, false, false, false, [&] { return e.codigoProdutoSimilar; }},
        {"SEQUENCIAL_PRODUTO_SIMILAR", ftFlutuante, false, false, false, [&] { return e.sequencialProdutoSimilar; }},
        {"ID_CARCACA_PESAGEM", ftFlutuante, false, false, false, [&] { return e.idCarcacaPesagem; }},
        {"CRACHA", ftTexto, false, false, false, [&] { return QVariant(e.cracha); }},
        {"DATA_ABATE", ftDataHora, false, false, false, [&] { return e.dataAbate; }},
        {"EMPRESA_CONECTADA", ftFlutuante, false, false, false, [&] { return QVariant(double(sessao.empresa)); }},
        {"ID_PALLET", ftFlutuante, false, false, false, [&] { return e.idPallet; }},
        {"ID_GANCHEIRA", ftFlutuante, false, false, false, [&] { return e.idGancheira; }},
        {"BANDA", ftInteiro, false, false, false, [&] { return QVariant(e.banda); }},
        {"RASTREABILIDADE", ftTexto, true, false, false, [&] { return QVariant(e.rastreabilidade); }},
        {"ID_TABELA_PCP", ftFlutuante, true, false, false, [&] { return e.idTabelaPcp; }},
        {"ID_ITEM_TABELA_PCP", ftFlutuante, true, false, false, [&] { return e.idItemTabelaPcp; }},
        {"REPRESENTANTE", ftInteiro, true, true, false, [&] { return QVariant(quantidadeEtiquetasInternas); }},
        {"QUANTIDADE_ETIQUETAS", ftInteiro, true, true, false, [&] { return QVariant(quantidadeEtiquetasInternas); }},
        {"EMPRESA", ftTexto, true, true, false, [&] { return QVariant(e.codigoProduto); }},
        {"CODIGO_BARRA", ftTexto, true, true, false, [&] { return QVariant(e.codigoBarrasEtiquetaInterna); }},
    };

    // Names are matched ignoring case, so a parameter :peso in the SQL selects the PESO entry.
    const QStringList usados = db::parseNamedParameters(sql).names;
    const auto usa = [&usados](const QString &nome) {
        for (const QString &u : usados) {
            if (u.compare(nome, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };

    TParametrosEtiquetaList lista;
    // Records keep the table's order, and the style and name checks come before valor(), so a
    // lookup such as MAQUINA never runs when it is filtered out.
    for (const Entrada &entrada : tabela) {
        // Outside template style, entries flagged soModelo or soInterna are dropped, whatever the
        // internal flag.
        if ((entrada.soModelo || entrada.soInterna) && !modelo)
            continue;
        if (modelo && entrada.soInterna && !e.etiquetaInterna)
            continue;
        if (modelo && entrada.soNaoInterna && e.etiquetaInterna)
            continue;
        const QString nome = QString::fromLatin1(entrada.nome);
        if (!usa(nome))
            continue;
        lista.Add({nome, entrada.valor(), entrada.tipo});
    }
    return lista;
}

namespace {

// The value in the form the record's type binds; false when it cannot take it.
bool valorTipado(const TParametrosEtiqueta &p, QVariant &valor, db::ParamType &tipo)
{
    // Both an invalid variant and a null one count as null, and every type binds them as null.
    const bool nulo = !p.valor.isValid() || p.valor.isNull();
    bool ok = true;
    switch (p.tipoDados) {
    case ftTexto:
        // Layouts compare text parameters with numeric and date columns (MAQUINA with
        // id_parametro_balanca): the server types them from the statement.
        tipo = db::ParamType::InferredText;
        valor = nulo ? QVariant() : QVariant(TextoValorColuna(p.valor));
        return true;
    case ftInteiro: {
        tipo = db::ParamType::Integer;
        if (nulo) {
            valor = QVariant();
            return true;
        }
        const double d = p.valor.toDouble(&ok);
        // Rejects non-numbers, NaN, infinities and magnitudes above 9.2e18, just inside the qint64
        // range; other values are rounded half away from zero, so 2.5 becomes 3 and -2.5 becomes
        // -3.
        if (!ok || !std::isfinite(d) || std::fabs(d) > 9.2e18)
            return false;
        valor = QVariant(qint64(std::llround(d)));
        return true;
    }
    case ftFlutuante: {
        tipo = db::ParamType::Float;
        if (nulo) {
            valor = QVariant();
            return true;
        }
        const double d = p.valor.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return false;
        valor = QVariant(d);
        return true;
    }
    case ftDataHora:
        tipo = db::ParamType::DateTime;
        if (nulo) {
            valor = QVariant();
            return true;
        }
        // A QDate binds with the Date type instead of DateTime; the result then depends only on
        // the date's validity.
        if (p.valor.typeId() == QMetaType::QDate) {
            tipo = db::ParamType::Date;
            valor = p.valor;
            return p.valor.toDate().isValid();
        }
        if (p.valor.typeId() == QMetaType::QDateTime) {
            valor = p.valor;
            return p.valor.toDateTime().isValid();
        }
        // Text is read as ISO date-time, so text that does not parse fails the conversion.
        if (p.valor.typeId() == QMetaType::QString) {
            const QDateTime d = QDateTime::fromString(p.valor.toString(), Qt::ISODate);
            valor = d;
            return d.isValid();
        }
        return false;
    // A type code outside the four handled ones always fails, which makes VinculaParametros throw.
    default:
        return false;
    }
}

} // namespace

void VinculaParametros(db::Query &query, const TParametrosEtiquetaList &parametros, double idLayout)
{
    // Driven by the query's names, not the list's: records the query does not declare are ignored,
    // and a declared name with no record throws before anything else is bound for it.
    for (const QString &nome : query.paramNames()) {
        const TParametrosEtiqueta *p = parametros.GetParam(nome);
        if (!p)
            throw ErroEtiqueta(mensagens::parametroNaoPrevisto(nome, idLayout));
        QVariant valor;
        db::ParamType tipo = db::ParamType::Unknown;
        // The error message carries the record's name, its value as text and its type code.
        if (!valorTipado(*p, valor, tipo))
            throw ErroEtiqueta(mensagens::problemaParametro(p->nome, TextoValorColuna(p->valor), p->tipoDados));
        // The data type is set before the value, for every parameter, including null ones.
        db::Param &param = query.paramByName(nome);
        param.setDataType(tipo);
        param.setValue(valor);
    }
}

} // namespace etiquetas
