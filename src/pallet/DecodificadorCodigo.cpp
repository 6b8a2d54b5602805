#include "pallet/DecodificadorCodigo.h"

#include "db/Query.h"
#include "host/Rotinas.h"

#include <QVariant>

#include <cmath>
#include <limits>

namespace pallet {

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

TipoCodigo DecodificadorCodigo::classifica(const QString &codigo)
{
    const QString aparado = codigo::Apara(codigo);
    // A pallet label needs no layout: no statement for it.
    if (aparado.isEmpty() || codigo::EhPallet(aparado))
        return codigo::Classifica(aparado, LayoutCodigo());
    return codigo::Classifica(aparado, layout(aparado.size()));
}

bool DecodificadorCodigo::ehLayoutConhecido(const QString &codigo)
{
    const QString aparado = codigo::Apara(codigo);
    return !aparado.isEmpty() && layout(aparado.size()).conhecido();
}

std::optional<QString> DecodificadorCodigo::ExtraiNumeroCaixa(const QString &codigo)
{
    const QString aparado = codigo::Apara(codigo);
    const LayoutCodigo l = layout(aparado.size());
    // The company switch matters only when the layout has a factory code to add.
    const bool imprime = l.item(kNumeroCaixa) && l.item(kCodigoFabrica) && imprimeEmpresa();
    return codigo::CortaNumeroCaixa(aparado, l, imprime);
}

bool DecodificadorCodigo::imprimeEmpresa()
{
    if (!m_imprimeEmpresa) {
        db::Query q(nullptr, m_conexao);
        q.setSql(QStringList{
            QStringLiteral("select %1 imprime_empresa").arg(m_tag),
            QStringLiteral("  from orvex_pcp.parametro_numero_etiqueta"),
            QStringLiteral(" where codigo_empresa = :codigo_empresa"),
        });
        db::Param &empresa = q.paramByName(QStringLiteral("codigo_empresa"));
        empresa.setDataType(db::ParamType::Float);
        empresa.setValue(double(EmpresaAtual()));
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
}

} // namespace pallet
