#include "storage/EnderecosPallet.h"

#include "db/Campos.h"
#include "db/Query.h"

namespace storage {

namespace {

// Product codes are text; the operator types them as a number ("10101" for "010101"), so
// codes made only of digits compare as numbers (as on the pallet's items screen).
const QString kCodigoNumerico = QStringLiteral(
    "case when trim(pr.codigo_produto) ~ '^[0-9]{1,30}$' then cast(trim(pr.codigo_produto) as numeric) end");

} // namespace

QStringList EnderecosPallet::sql()
{
    // An address holds pallets when a pallet that is not closed stands there: the pallets
    // say where they are (an address's `alocado` mark is kept only for single addresses
    // taken by other means, so collective and free addresses never carry it).
    return {
        QStringLiteral("select e.descricao as endereco"),
        QStringLiteral("  from orvex_mat.endereco_almoxarifado e"),
        QStringLiteral(" where exists (select 1"),
        QStringLiteral("                 from orvex_pcp.pallet p"),
        QStringLiteral("                 left join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto"),
        QStringLiteral("                where p.id_endereco_almoxarifado = e.id_endereco_almoxarifado"),
        QStringLiteral("                  and p.situacao in ('C', 'I')"),
        QStringLiteral("                  and (:pallet <= 0 or p.id_pallet = :pallet)"),
        QStringLiteral("                  and (:produto <= 0 or %1 = :produto))").arg(kCodigoNumerico),
        QStringLiteral(" order by e.descricao"),
    };
}

QString EnderecosPallet::sqlPesquisaPallet()
{
    return QStringLiteral("SELECT ID_PALLET \"Pallet\", SITUACAO \"Situação\" FROM ORVEX_PCP.PALLET WHERE SITUACAO IN ('C','I')");
}

QString EnderecosPallet::sqlPesquisaProduto()
{
    return QStringLiteral("SELECT CODIGO_PRODUTO \"Produto\", DESCRICAO \"descrição\" FROM ORVEX_VEN.PRODUTO");
}

EnderecosPallet::EnderecosPallet(host::Sessao sessao)
    : m_sessao(std::move(sessao)),
      m_qPallet(std::make_unique<db::Query>(nullptr, m_sessao.conexao)),
      m_qProduto(std::make_unique<db::Query>(nullptr, m_sessao.conexao))
{
    m_qPallet->setObjectName(QStringLiteral("Q_Pallet"));
    m_qPallet->setSql(sql());
    m_qProduto->setSql({
        QStringLiteral("select pr.descricao from orvex_ven.produto pr"),
        QStringLiteral(" where %1 = :produto").arg(kCodigoNumerico),
    });
}

EnderecosPallet::~EnderecosPallet() = default;

void EnderecosPallet::abre(double pallet, double produto)
{
    db::Query &q = *m_qPallet;
    q.close();
    db::defineFloat(q, QStringLiteral("pallet"), pallet);
    db::defineFloat(q, QStringLiteral("produto"), produto);
    q.open();
}

QString EnderecosPallet::descricaoProduto(double produto)
{
    db::Query &q = *m_qProduto;
    q.close();
    db::defineFloat(q, QStringLiteral("produto"), produto);
    q.open();
    const QString d = q.isEmpty() ? QString() : db::texto(q.fieldByName(QStringLiteral("descricao")));
    q.close();
    return d;
}

} // namespace storage
