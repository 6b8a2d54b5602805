#include "codigos/DecodificadorCodigo.h"

#include "db/Query.h"
#include "host/Rotinas.h"

#include <QVariant>

#include <cmath>
#include <limits>

namespace codigos {

namespace {

// Layout numbers are numeric columns read as doubles; absurd ones must not wrap around.
int inteiro(const QVariant &v)
{
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return 0;
    constexpr double maximo = std::numeric_limits<int>::max();
    constexpr double minimo = std::numeric_limits<int>::min();
    return int(std::lround(d < minimo ? minimo : d > maximo ? maximo : d));
}

} // namespace

DecodificadorCodigo::DecodificadorCodigo(const QString &tag, const QString &conexao)
    : m_tag(tag), m_conexao(conexao), m_parametros(std::make_unique<db::Query>(nullptr, conexao))
{
    m_parametros->setObjectName(QStringLiteral("Q_ParametoCodigoBarras"));
    // Oracle's decode(:coluna_relacionada, '', i.coluna_relacionada, :coluna_relacionada):
    // there '' is null, so an empty kind means any kind.
    m_parametros->setSql(QStringList{
        QStringLiteral("select %1 i.*").arg(m_tag),
        QStringLiteral("  from orvex_pcp.item_parametro_codigo_barras i"),
        QStringLiteral("  join orvex_pcp.parametro_codigo_barras p"),
        QStringLiteral("    on p.id_parametro_codigo_barras = i.id_parametro_codigo_barras"),
        QStringLiteral(" where p.campo_chave = :campo_chave"),
        QStringLiteral("   and i.coluna_relacionada = coalesce(nullif(:coluna_relacionada, ''), i.coluna_relacionada)"),
        QStringLiteral(" order by i.sequencia"),
    });
}

DecodificadorCodigo::~DecodificadorCodigo() = default;

db::Query &DecodificadorCodigo::LocalizaParametros(double campo_chave, const QString &coluna_relacionada)
{
    db::Query &q = *m_parametros;
    q.close();
    db::Param &chave = q.paramByName(QStringLiteral("campo_chave"));
    chave.setDataType(db::ParamType::Float);
    chave.setValue(campo_chave);
    db::Param &coluna = q.paramByName(QStringLiteral("coluna_relacionada"));
    coluna.setDataType(db::ParamType::String);
    coluna.setValue(coluna_relacionada.isNull() ? QStringLiteral("") : coluna_relacionada);
    q.open();

    if (coluna_relacionada.isEmpty() && campo_chave >= 0 && campo_chave == std::floor(campo_chave)) {
        LayoutCodigo layout;
        for (int r = 0; r < q.recordCount(); ++r) {
            q.moveTo(r);
            layout.itens.append(ItemLayout{
                q.fieldByName(QStringLiteral("coluna_relacionada")).toString(),
                inteiro(q.fieldByName(QStringLiteral("sequencia"))),
                inteiro(q.fieldByName(QStringLiteral("posicao"))),
                inteiro(q.fieldByName(QStringLiteral("qtd_digitos"))),
            });
        }
        if (q.recordCount() > 0)
            q.first();
        m_layouts.insert(qsizetype(campo_chave), layout);
    }
    return q;
}

LayoutCodigo DecodificadorCodigo::layout(qsizetype comprimento)
{
    auto it = m_layouts.constFind(comprimento);
    if (it != m_layouts.constEnd())
        return *it;
    LocalizaParametros(double(comprimento), QString());
    return m_layouts.value(comprimento);
}

Leitura DecodificadorCodigo::interpreta(const QString &codigo)
{
    const QString aparado = Apara(codigo);
    // A pallet label needs no layout: no statement for it.
    if (aparado.isEmpty() || EhPallet(aparado))
        return Interpreta(aparado, LayoutCodigo(), ConfiguracaoGs1());
    return Interpreta(aparado, layout(aparado.size()), configuracaoGs1());
}

TipoCodigo DecodificadorCodigo::classifica(const QString &codigo)
{
    return interpreta(codigo).tipo;
}

std::optional<double> DecodificadorCodigo::numeroPallet(const QString &codigo)
{
    const QString aparado = Apara(codigo);
    if (EhPallet(aparado))
        return NumeroPallet(aparado);
    const Leitura l = interpreta(aparado);
    if (l.tipo != TipoCodigo::PalletSscc)
        return std::nullopt;
    const std::optional<qint64> n = gs1::NumeroDoSscc(l.sscc, configuracaoGs1().extensaoPrefixo);
    return n ? std::optional<double>(double(*n)) : std::nullopt;
}

const ConfiguracaoGs1 &DecodificadorCodigo::configuracaoGs1()
{
    if (!m_gs1) {
        db::Query q(nullptr, m_conexao);
        q.setSql(QStringList{
            QStringLiteral("select %1 coalesce(g.caixa_gs1, 0) as caixa_gs1,").arg(m_tag),
            QStringLiteral("       coalesce(g.ai_numero_caixa, '21') as ai_numero_caixa,"),
            QStringLiteral("       cast(p.gs1_digito_extensao as text) || p.gs1_prefixo_empresa as extensao_prefixo"),
            // The company of the connection that reads: a reading on its own connection (another
            // thread) must not reach the host's.
            QStringLiteral("  from (select pkg_orvex.get_empresa() as codigo_empresa) e"),
            QStringLiteral("  left join orvex_pcp.parametro_codigo_gs1 g on g.codigo_empresa = e.codigo_empresa"),
            QStringLiteral("  left join orvex_pcp.parametros p on p.codigo_empresa = e.codigo_empresa"),
        });
        q.open();
        ConfiguracaoGs1 c;
        c.caixaGs1 = inteiro(q.fieldByName(QStringLiteral("caixa_gs1"))) == 1;
        c.aiNumeroCaixa = q.fieldByName(QStringLiteral("ai_numero_caixa")).toString().trimmed();
        c.extensaoPrefixo = q.fieldByName(QStringLiteral("extensao_prefixo")).toString().trimmed();
        m_gs1 = c;
    }
    return *m_gs1;
}

bool DecodificadorCodigo::ehLayoutConhecido(const QString &codigo)
{
    const QString aparado = Apara(codigo);
    // GS1 codes describe themselves: their refusals name what is wrong, not a missing layout.
    return !aparado.isEmpty() && (layout(aparado.size()).conhecido() || interpreta(aparado).gs1);
}

std::optional<QString> DecodificadorCodigo::ExtraiNumeroCaixa(const QString &codigo)
{
    const QString aparado = Apara(codigo);
    const Leitura lido = interpreta(aparado);
    if (lido.gs1) {
        if (lido.tipo == TipoCodigo::Caixa)
            return lido.numeroCaixa;
        return std::nullopt; // a GS1 code is never cut by position
    }
    const LayoutCodigo l = layout(aparado.size());
    // The company switch matters only when the layout has a factory code to add.
    const bool imprime = l.item(kNumeroCaixa) && l.item(kCodigoFabrica) && imprimeEmpresa();
    return CortaNumeroCaixa(aparado, l, imprime);
}

bool DecodificadorCodigo::imprimeEmpresa()
{
    if (!m_imprimeEmpresa) {
        db::Query q(nullptr, m_conexao);
        q.setSql(QStringList{
            QStringLiteral("select %1 imprime_empresa").arg(m_tag),
            QStringLiteral("  from orvex_pcp.parametro_numero_etiqueta"),
            QStringLiteral(" where codigo_empresa = pkg_orvex.get_empresa()"),
        });
        q.open();
        // No row for the company: the box number stands alone.
        m_imprimeEmpresa = !q.isEmpty() && inteiro(q.fieldByName(QStringLiteral("imprime_empresa"))) == 1;
    }
    return *m_imprimeEmpresa;
}

void DecodificadorCodigo::recarrega()
{
    m_parametros->close();
    m_layouts.clear();
    m_imprimeEmpresa.reset();
    m_gs1.reset();
}

} // namespace codigos
