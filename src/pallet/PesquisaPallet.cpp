#include "pallet/PesquisaPallet.h"

#include "db/Query.h"

namespace pallet {

QStringList PesquisaPallet::sql()
{
    const QString codigoProduto = QStringLiteral(
        "case when length(trim(pr.codigo_produto)) >= 8 then trim(pr.codigo_produto) "
        "else lpad(trim(pr.codigo_produto), 8, '0') end");
    // The operator looks for a pallet by what is in it: every box, also shipped or cancelled.
    const QString caixas = QStringLiteral("(select count(*) from orvex_pcp.lote_entrada c where c.id_pallet = p.id_pallet)");
    return {
        QStringLiteral("select /*PRG #7940*/ p.id_pallet, p.id_ordem_venda,"),
        QStringLiteral("       p.data_abertura as data_abertura_hora,"),
        QStringLiteral("       CAST(date_trunc('day', p.data_abertura) AS date) as data_abertura,"),
        QStringLiteral("       p.usuario_abertura, p.peso, p.id_camara,"),
        QStringLiteral("       case p.situacao when 'I' then 'IMCOMPLETO' when 'E' then 'ENCERRADO'"),
        QStringLiteral("                       when 'C' then 'COMPLETO' end as situacao,"),
        QStringLiteral("       %1 as quantidade_caixas,").arg(caixas),
        QStringLiteral("       coalesce(pr.quantidade_caixa_pallet, 0) as quantidade_minima,"),
        QStringLiteral("       p.sequencial_produto, trim(pr.codigo_produto) as codigo_produto,"),
        QStringLiteral("       pr.descricao as descricao_produto, p.codigo_cliente, cl.razao_social as razao_social_cliente,"),
        QStringLiteral("       case when ov.id_ordem_venda is null then null"),
        QStringLiteral("            else to_char(ov.id_ordem_venda, 'FM00000000') || ' - ' || ov.descricao end as contratoov,"),
        QStringLiteral("       cm.descricao as camara,"),
        QStringLiteral("       case when p.tipo = 'M' then 'Misto' else 'Normal' end as descricao_tipo_pallet,"),
        QStringLiteral("       p.tipo as tipo_pallet,"),
        QStringLiteral("       case when p.codigo_cliente is null"),
        QStringLiteral("            then coalesce(pr.quantidade_caixa_pallet, 0) - %1 else 0 end as restante").arg(caixas),
        QStringLiteral("  from orvex_pcp.pallet p"),
        QStringLiteral("  left join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto"),
        QStringLiteral("  left join orvex_fin.cliente cl on cl.codigo_cliente = p.codigo_cliente"),
        QStringLiteral("  left join orvex_ven.ordem_venda ov on ov.id_ordem_venda = p.id_ordem_venda"),
        QStringLiteral("  left join orvex_mat.camara cm on cm.id_camara = p.id_camara"),
        QStringLiteral(" where (p.origem = 'E' or (p.origem in ('P', 'R') and p.situacao <> 'I'))"),
        QStringLiteral("   and p.situacao <> 'E'"),
        QStringLiteral(" order by p.data_abertura desc nulls last, p.id_pallet desc"),
    };
}

PesquisaPallet::PesquisaPallet(host::Sessao sessao)
    : m_sessao(std::move(sessao)), m_qPallet(std::make_unique<db::Query>(nullptr, m_sessao.conexao))
{
    m_qPallet->setObjectName(QStringLiteral("Q_Pallet"));
    m_qPallet->setSql(sql());
}

PesquisaPallet::~PesquisaPallet() = default;

void PesquisaPallet::abre()
{
    m_qPallet->close();
    m_qPallet->open();
}

} // namespace pallet
