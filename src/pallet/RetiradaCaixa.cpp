#include "pallet/RetiradaCaixa.h"

#include "db/Campos.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "host/Interacao.h"
#include "codigos/DecodificadorCodigo.h"

namespace pallet {

namespace {

using db::defineFloat;

const QString kTag = QStringLiteral("/*PRG# 6626*/");

} // namespace

QStringList RetiradaCaixa::sqlCaixa()
{
    // The label's date: a box without production order shows the date printed on it, else
    // its production date; a box of an order item prints a date only when the item does,
    // and then the printed date, else the item's label date, else the production date.
    return {
        QStringLiteral("select %1 l.numero_caixa,").arg(kTag),
        QStringLiteral("       case when l.id_tabela_pcp is null"),
        QStringLiteral("            then to_char(coalesce(l.data_impressa, l.data_producao), 'DD/MM/YYYY')"),
        QStringLiteral("            when coalesce(i.imprime_data_producao, 0) = 1"),
        QStringLiteral("            then to_char(coalesce(l.data_impressa, CAST(i.data_etiqueta AS date), l.data_producao), 'DD/MM/YYYY')"),
        QStringLiteral("            else '' end as data_producao,"),
        QStringLiteral("       l.peso,"),
        QStringLiteral("       case when l.numero_lote is null then null"),
        QStringLiteral("            else l.numero_lote || ' - ' || coalesce(l.descricao_lote, '') end as lote,"),
        QStringLiteral("       l.data_validade, l.quantidade, l.tara_total,"),
        QStringLiteral("       case when length(trim(pr.codigo_produto)) >= 4 then trim(pr.codigo_produto)"),
        QStringLiteral("            else lpad(trim(pr.codigo_produto), 4, '0') end as codigo_produto,"),
        QStringLiteral("       case when length(trim(pr.codigo_produto)) >= 4 then trim(pr.codigo_produto)"),
        QStringLiteral("            else lpad(trim(pr.codigo_produto), 4, '0') end || ' - ' || pr.descricao as produto,"),
        QStringLiteral("       l.peso + l.tara_total as peso_bruto, l.peso as peso_liquido, l.segunda_via,"),
        QStringLiteral("       l.id_lote_entrada, l.id_pallet,"),
        QStringLiteral("       case p.situacao when 'I' then 'INCOMPLETO' when 'E' then 'ENCERRADO'"),
        QStringLiteral("                       when 'C' then 'COMPLETO' end as situacao,"),
        QStringLiteral("       e.descricao as endereco, cm.descricao as camara"),
        QStringLiteral("  from orvex_pcp.lote_entrada l"),
        QStringLiteral("  join orvex_ven.produto pr on pr.sequencial_produto = l.sequencial_produto"),
        QStringLiteral("  left join orvex_pcp.item_tabela_pcp i on i.id_tabela_pcp = l.id_tabela_pcp"),
        QStringLiteral("        and i.sequencial_produto = l.sequencial_produto"),
        QStringLiteral("  left join orvex_pcp.pallet p on p.id_pallet = l.id_pallet"),
        QStringLiteral("  left join orvex_mat.endereco_almoxarifado e on e.id_endereco_almoxarifado = p.id_endereco_almoxarifado"),
        QStringLiteral("  left join orvex_mat.camara cm on cm.id_camara = p.id_camara"),
        QStringLiteral(" where l.numero_caixa = :numero_caixa"),
        QStringLiteral("   and l.cancelado = 0"),
        QStringLiteral("   and l.expedido = 0"),
        // A picked copy may share the number: the box itself first.
        QStringLiteral(" order by case when l.id_item_pedido_lote is null then 0 else 1 end, l.id_lote_entrada desc"),
        QStringLiteral(" limit 1"),
    };
}

RetiradaCaixa::RetiradaCaixa(host::Sessao sessao, AcoesRetirada acoes)
    : m_sessao(std::move(sessao)),
      m_acoes(std::move(acoes)),
      m_decodificador(std::make_unique<codigos::DecodificadorCodigo>(kTag, m_sessao.conexao)),
      m_qCaixa(std::make_unique<db::Query>(nullptr, m_sessao.conexao)),
      m_qRetira(std::make_unique<db::Query>(nullptr, m_sessao.conexao))
{
    m_qCaixa->setObjectName(QStringLiteral("Q_LoteEntrada"));
    m_qCaixa->setSql(sqlCaixa());
    m_qRetira->setObjectName(QStringLiteral("Q_Retira"));
    m_qRetira->setSql(QStringLiteral("call %1 pkg_pallet.retira_caixa_pallet(:id_lote_entrada, :id_camara)").arg(kTag));
}

RetiradaCaixa::~RetiradaCaixa() = default;

void RetiradaCaixa::mensagem(const QString &texto)
{
    if (m_acoes.mensagem)
        m_acoes.mensagem(texto);
    else
        mensagemOperador(texto, Texto::Grande, TipoMensagem::Aviso);
}

void RetiradaCaixa::mudou()
{
    if (m_acoes.caixaMudou)
        m_acoes.caixaMudou();
}

QVariant RetiradaCaixa::campo(const QString &nome) const
{
    const db::Query &q = *m_qCaixa;
    if (!q.isActive() || q.isEmpty())
        return {};
    return q.fieldByName(nome);
}

bool RetiradaCaixa::caixaMostrada() const
{
    return m_qCaixa->isActive() && !m_qCaixa->isEmpty();
}

bool RetiradaCaixa::localiza(const QString &numeroCaixa)
{
    db::Query &q = *m_qCaixa;
    q.close();
    db::Param &p = q.paramByName(QStringLiteral("numero_caixa"));
    p.setDataType(db::ParamType::String);
    p.setValue(numeroCaixa);
    try {
        q.open();
    } catch (...) {
        mudou();
        throw;
    }
    mudou();
    return !q.isEmpty();
}

void RetiradaCaixa::ComDataPacketLeitorPacket(const QString &codigo)
{
    DadosEntrada = codigos::Apara(codigo);
    struct Limpa {
        QString &dados;
        ~Limpa() { dados.clear(); }
    } limpa{DadosEntrada};
    if (DadosEntrada.isEmpty())
        return; // a bare terminator: nothing was read

    // A GS1 box code has no fixed layout: the decoder reads it, or says what is wrong with it.
    const codigos::Leitura lido = m_decodificador->interpreta(DadosEntrada);
    if (lido.tipo == codigos::TipoCodigo::Gs1Invalido) {
        mensagem(lido.erro);
        return;
    }
    if (!m_decodificador->ehLayoutConhecido(DadosEntrada)) {
        if (m_acoes.informacao)
            m_acoes.informacao(kCodioNaoParametrizado);
        else
            host::Interacao::atual().mensagem(host::Icone::Informacao, QString(), kCodioNaoParametrizado,
                                              host::Botoes::Ok);
        return;
    }

    if (m_acoes.pausaLeitor)
        m_acoes.pausaLeitor();
    struct Retoma {
        RetiradaCaixa &r;
        ~Retoma()
        {
            if (r.m_acoes.retomaLeitor)
                r.m_acoes.retomaLeitor();
        }
    } retoma{*this};

    const std::optional<QString> numero = m_decodificador->ExtraiNumeroCaixa(DadosEntrada);
    // A code too short for its layout, or a layout without the box number: no box to read.
    if (!numero || numero->isEmpty()) {
        mensagem(kCodigoBarraInvalido);
        return;
    }
    if (m_acoes.mostraNumero)
        m_acoes.mostraNumero(*numero);
    if (!localiza(*numero)) {
        mensagem(kCaixaNaoLocalizada);
        return;
    }
    if (m_acoes.somOk)
        m_acoes.somOk();
}

bool RetiradaCaixa::localizaDigitado(const QString &numeroCaixa)
{
    if (!localiza(numeroCaixa.trimmed())) {
        mensagem(kCaixaNaoLocalizada);
        return false;
    }
    if (m_acoes.somOk)
        m_acoes.somOk();
    return true;
}

RetiradaCaixa::Resultado RetiradaCaixa::Confirma()
{
    if (!retirar || !caixaMostrada())
        return Resultado::Nada;
    if (campo(QStringLiteral("id_pallet")).isNull()) {
        mensagem(kCaixaSemPallet);
        return Resultado::SemPallet;
    }
    {
        // One call, one unit of work; inside the host's transaction only a savepoint of ours.
        db::Transaction transacao(m_sessao.banco());
        db::Query &q = *m_qRetira;
        defineFloat(q, QStringLiteral("id_lote_entrada"), campo(QStringLiteral("id_lote_entrada")));
        defineFloat(q, QStringLiteral("id_camara"), QVariant());
        q.execSql();
        transacao.commit();
    }
    mensagem(kCaixaRetirada);
    if (m_acoes.somOk)
        m_acoes.somOk();
    return Resultado::Retirada;
}

} // namespace pallet
