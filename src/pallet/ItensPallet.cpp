#include "pallet/ItensPallet.h"

#include "db/Campos.h"
#include "db/Query.h"

#include <QCoreApplication>

namespace pallet {

namespace {

const QString kTag = QStringLiteral("/*PRG# 6312*/");

// Product codes are text; the operator types them as a number ("10101" or "010101").
const QString kCodigoNumerico = QStringLiteral(
    "case when trim(pr.codigo_produto) ~ '^[0-9]{1,30}$' then cast(trim(pr.codigo_produto) as numeric) end");

} // namespace

ItensPallet::ItensPallet(host::Sessao sessao, const QVariant &idPallet)
    : m_sessao(std::move(sessao)), m_idPallet(idPallet)
{
    m_qItens = std::make_unique<db::Query>(nullptr, m_sessao.conexao);
    m_qItens->setObjectName(QStringLiteral("Q_Pallet_Item"));
    // The weight is of the boxes listed; the count of every box on the pallet, whatever the
    // product filter, so the average is per box of the pallet.
    m_qItens->setSql(QStringList{
        QStringLiteral("select %1 l.id_pallet, coalesce(ov.codigo_cliente, p.codigo_cliente) as codigo_cliente,").arg(kTag),
        QStringLiteral("       cl.razao_social as cliente, l.id_lote_entrada, l.numero_caixa, l.peso, l.quantidade,"),
        QStringLiteral("       l.data_producao, l.codigo_almoxarifado,"),
        QStringLiteral("       trim(pr.codigo_produto) as codigo_produto, pr.descricao as descricao_produto,"),
        QStringLiteral("       sum(l.peso) over () as peso_total, t.quantidade_total,"),
        QStringLiteral("       case when t.quantidade_total = 0 then 0"),
        QStringLiteral("            else sum(l.peso) over () / t.quantidade_total end as peso_medio"),
        QStringLiteral("  from orvex_pcp.lote_entrada l"),
        QStringLiteral("  join orvex_pcp.pallet p on p.id_pallet = l.id_pallet"),
        QStringLiteral("  join orvex_ven.produto pr on pr.sequencial_produto = l.sequencial_produto"),
        QStringLiteral("  left join orvex_ven.ordem_venda ov on ov.id_ordem_venda = l.id_ordem_venda"),
        QStringLiteral("  left join orvex_fin.cliente cl on cl.codigo_cliente = coalesce(ov.codigo_cliente, p.codigo_cliente)"),
        QStringLiteral("  cross join (select count(*) as quantidade_total from orvex_pcp.lote_entrada c"),
        QStringLiteral("               where c.id_pallet = :id_pallet) t"),
        QStringLiteral(" where l.id_pallet = :id_pallet"),
        QStringLiteral("   and (:codigo_produto = 0 or %1 = :codigo_produto)").arg(kCodigoNumerico),
        QStringLiteral(" order by l.id_lote_entrada"),
    });

    m_qProduto = std::make_unique<db::Query>(nullptr, m_sessao.conexao);
    m_qProduto->setObjectName(QStringLiteral("Q_Produto"));
    m_qProduto->setSql(QStringList{
        QStringLiteral("select %1 pr.descricao from orvex_ven.produto pr").arg(kTag),
        QStringLiteral(" where %1 = :codigo_produto").arg(kCodigoNumerico),
    });
}

ItensPallet::~ItensPallet() = default;

double ItensPallet::codigoDoFiltro(const QString &filtroProduto)
{
    bool ok = false;
    const double codigo = filtroProduto.trimmed().toDouble(&ok);
    return ok && codigo > 0 ? codigo : 0.0;
}

void ItensPallet::abre(const QString &filtroProduto)
{
    db::Query &q = *m_qItens;
    q.close();
    db::defineFloat(q, QStringLiteral("id_pallet"), m_idPallet);
    db::defineFloat(q, QStringLiteral("codigo_produto"), codigoDoFiltro(filtroProduto));
    q.open();
}

QString ItensPallet::descricaoProduto(const QString &filtroProduto)
{
    const double codigo = codigoDoFiltro(filtroProduto);
    if (codigo <= 0)
        return QCoreApplication::translate("pallet", "<Todos>");
    db::Query &q = *m_qProduto;
    q.close();
    db::defineFloat(q, QStringLiteral("codigo_produto"), codigo);
    q.open();
    const QString descricao = q.isEmpty() ? QString() : db::texto(q.fieldByName(QStringLiteral("descricao")));
    q.close();
    return descricao;
}

QString ItensPallet::sqlPesquisaProduto()
{
    return QStringLiteral("Select codigo_produto \"Código\", descricao \"Descrição\" From ORVEX_VEN.PRODUTO ");
}

double ItensPallet::total(const char *campo) const
{
    const db::Query &q = *m_qItens;
    if (!q.isActive() || q.isEmpty())
        return 0;
    return db::numero(q.value(0, q.fieldIndex(QString::fromLatin1(campo))));
}

double ItensPallet::pesoTotal() const
{
    return total("peso_total");
}

double ItensPallet::quantidadeTotal() const
{
    return total("quantidade_total");
}

double ItensPallet::pesoMedio() const
{
    return total("peso_medio");
}

} // namespace pallet
