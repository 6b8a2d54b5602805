/*
 * Finds the production order and item the station issues boxes against, and keeps the list the
 * operator may choose from. LocalizaOrdemProducao first queries the line's default orders
 * (abrePadrao), or else orders by priority (abrePrioridade, LocalizaProximaOrdem), and copies the
 * first one found into the station's order state (toma). refazLista then writes the found order
 * ids under key 9 of CLAUSULA_IN, and reabreOrdemProducao reads their items back into m_ordens,
 * with m_indice marking the current item. The order combo and the label reader move m_indice. The
 * products/processes grid (m_produtos, m_indiceProduto) is rebuilt from the current order, using
 * the m_itens filter and the ordenacao choice. All shared state lives in ControleEstacao's
 * m_estado, m_tela and ganchos, and each change is announced to the view through telaMudou.
 */
#include "station/OrdemProducao.h"

#include "db/Campos.h"
#include "db/Query.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "station/ControleEstacao.h"
#include "station/LoginEstacao.h"
#include "station/Recusa.h"
#include "station/TextosOrdem.h"

#include <QLocale>

namespace estacao {

namespace {

// The production-control rule: with the company's control on, only orders whose time record
// is running (started or resumed).
const QString kControleProducao = QStringLiteral(
    "   AND (COALESCE(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0"
    "        OR (PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'"
    "            AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('A', 'S')))");
// Visible in the current shift of the line.
const QString kVisivelNoTurno = QStringLiteral(
    "   AND COALESCE(PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(T.ID_TABELA_PCP, LP.ID_LINHA_PRODUCAO, 'I'), 1) = 1");
// Orders programmed after today are not offered yet; generic orders (no date) always.
const QString kProgramadaAteHoje =
    QStringLiteral("   AND (T.DATA_PROGRAMACAO IS NULL OR T.DATA_PROGRAMACAO <= CAST(ORVEX.AGORA() AS DATE))");

// Binds `valor` to the parameter `nome`, with the parameter's type set to string; it is used for
// product codes, the label type and the terminal name.
void defineTexto(db::Query &q, const QString &nome, const QString &valor)
{
    db::Param &p = q.paramByName(nome);
    p.setDataType(db::ParamType::String);
    p.setValue(valor);
}

// Shows a warning with only an OK button and an empty title, through the current interaction, so
// the call waits for the operator.
void mensagemOperador(const QString &texto)
{
    host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), texto, host::Botoes::Ok);
}

// Visits every record with moveTo and copies four columns. DATA_ETIQUETA stays a raw QVariant so
// that toma can test it for null.
QList<OrdemEncontrada> encontradas(db::Query &q)
{
    QList<OrdemEncontrada> r;
    for (int i = 0; i < q.recordCount(); ++i) {
        q.moveTo(i);
        OrdemEncontrada o;
        o.id_tabela_pcp = db::numero(q.fieldByName(QStringLiteral("ID_TABELA_PCP")));
        o.id_item_tabela_pcp = db::numero(q.fieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")));
        o.generica = db::numero(q.fieldByName(QStringLiteral("GENERICA")));
        o.data_etiqueta = q.fieldByName(QStringLiteral("DATA_ETIQUETA"));
        r << o;
    }
    return r;
}

// Gives the tag of the ORDER BY block in atualizarGridProdutosProcessos that matches the chosen
// sort; a value outside the enum falls back to "DESCRICAO".
const char *nomeBloco(TOrdemProdutosProcesso o)
{
    switch (o) {
    case TOrdemProdutosProcesso::DESCRICAO: return "DESCRICAO";
    case TOrdemProdutosProcesso::CODIGO_PRODUTO: return "CODIGO_PRODUTO";
    case TOrdemProdutosProcesso::MAIS_PRODUZIDO: return "MAIS_PRODUZIDO";
    }
    return "DESCRICAO";
}

} // namespace

// Only keeps the station reference; no query runs until a hook or handler is called.
OrdemProducao::OrdemProducao(ControleEstacao &controle) : m_controle(controle) {}

// Puts this object's methods into the station's hooks. Every lambda captures `this`, so this
// object must live as long as the hooks can be called.
void OrdemProducao::instala(GanchosEstacao &g)
{
    // Reopens the list for the product in codigo_produto_new and drops the item id that is
    // returned.
    g.abreOrdemProducao = [this] { reabreOrdemProducao(m_controle.m_estado.produto.codigo_produto_new); };
    g.reabreOrdemProducao = [this](const QString &codigo) { return reabreOrdemProducao(codigo); };
    g.LocalizaOrdemProducao = [this](const QString &codigo) { LocalizaOrdemProducao(codigo); };
    // The station passes the workstation's default filter; once set, the operator's choice
    // of cmbItens stands.
    g.atualizarGridProdutosProcessos = [this](double ordem, double processo, bool minha, const QString &terminal) {
        // A negative m_itens means the filter was never set, so the station's default is taken
        // only once. For example, the first call with minha true sets 1; if the operator then
        // picks 0 in cmbItens, later calls with minha true still show every product.
        if (m_itens < 0)
            m_itens = minha ? 1 : 0;
        atualizarGridProdutosProcessos(ordem, processo, m_itens == 1, terminal);
    };
    g.minhaEstacaoTemProdutos = [this] { return minhaEstacaoTemProdutos(); };
    g.LocalizaProximaOrdem = [this] { LocalizaProximaOrdem(); };
    // Prefers the order of the listed current item. Otherwise it falls back to the order in the
    // state, which LocalizaOrdemProducao sets to -1 before its search and toma fills in.
    g.idOrdemAtual = [this] {
        const double lista = idTabelaPcpAtual();
        return lista > 0 ? lista : m_controle.m_estado.ordem.vIdTabelaPcP;
    };
}

// Returns 0 when the process panel is hidden; the queries read 0 as "any process" through their
// `:ID_PROCESSO = 0 OR` clause.
double OrdemProducao::processo() const
{
    // The login's process while the process panel shows, else any.
    return m_controle.m_tela.controles.pnlProcesso.visivel ? m_controle.m_login.configuracaoProcessos().idProcesso : 0;
}

// Returns the production day: today, or yesterday while the clock is earlier than the company's
// HORA_INICIO_DIA. For example, with 05:00 as the start and 03:30 now, the result is yesterday.
// The LEFT JOIN keeps one row even without parameters; then the comparison with NULL fails and
// today is used. The HH24:MI strings are zero-padded, so comparing them as text follows clock
// order.
QDate OrdemProducao::diaProducao() const
{
    const LinhaProducao &l = m_controle.linha();
    db::Query q(nullptr, m_controle.m_login.sessao().conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ CAST(ORVEX.AGORA() AS DATE)"),
        QStringLiteral("       - CASE WHEN TO_CHAR(ORVEX.AGORA(), 'HH24:MI') < TO_CHAR(P.HORA_INICIO_DIA, 'HH24:MI')"),
        QStringLiteral("              THEN 1 ELSE 0 END AS DIA"),
        QStringLiteral("  FROM PUBLIC.DUAL"),
        QStringLiteral("  LEFT JOIN ORVEX_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), double(l.codigoEmpresa));
    q.open();
    return q.field(0).toDate();
}

// Finds the active, open orders of the station's line, with the process filter and the date, shift
// and production-control rules. A product code of "0" matches every product. The result is ordered
// so that orders programmed for the production day come first, then by order and item priority.
QList<OrdemEncontrada> OrdemProducao::abrePadrao(const QString &codigoProduto) const
{
    db::Query q(nullptr, m_controle.m_login.sessao().conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ T.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP,"),
        QStringLiteral("       CASE WHEN T.DATA_PROGRAMACAO IS NULL THEN 1 ELSE 0 END AS GENERICA,"),
        QStringLiteral("       T.ID_LINHA_PRODUCAO, I.DATA_ETIQUETA, T.PRIORIDADE, I.PRIORIDADE_PRODUCAO,"),
        // The orders programmed for the production day first.
        QStringLiteral("       CASE WHEN T.DATA_PROGRAMACAO = :DATA THEN 1 ELSE 2 END AS ORDEM"),
        QStringLiteral("  FROM ORVEX_PCP.TABELA_PCP T"),
        QStringLiteral("  JOIN ORVEX_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  JOIN ORVEX_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        QStringLiteral("  JOIN ORVEX_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = LP.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE (:CODIGO_PRODUTO = '0' OR PR.CODIGO_PRODUTO = :CODIGO_PRODUTO)"),
        QStringLiteral("   AND I.SITUACAO = 'A' AND T.SITUACAO = 'A' AND T.DATA_ENCERRAMENTO IS NULL"),
        QStringLiteral("   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral("   AND (:ID_PROCESSO = 0 OR COALESCE(I.ID_PROCESSO, 0) = :ID_PROCESSO)"),
        kProgramadaAteHoje, kVisivelNoTurno, kControleProducao,
        QStringLiteral(" ORDER BY ORDEM, T.PRIORIDADE, I.PRIORIDADE_PRODUCAO, T.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP")});
    // :DATA is bound as a date, so the comparison with DATA_PROGRAMACAO in the ORDEM column uses
    // diaProducao and not the clock.
    q.paramByName(QStringLiteral("DATA")).setDataType(db::ParamType::Date);
    q.paramByName(QStringLiteral("DATA")).setValue(diaProducao());
    defineTexto(q, QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    db::defineFloat(q, QStringLiteral("ID_LINHA_PRODUCAO"), m_controle.linha().idLinhaProducao);
    // A hidden process panel gives 0 here, so items of every process qualify.
    db::defineFloat(q, QStringLiteral("ID_PROCESSO"), processo());
    q.open();
    return encontradas(q);
}

// Works like abrePadrao but needs an exact product code, because "0" has no special meaning here.
// It has no production-day preference and ranks by order priority, item priority, then label date,
// with today standing in for a missing label date.
QList<OrdemEncontrada> OrdemProducao::abrePrioridade(const QString &codigoProduto) const
{
    db::Query q(nullptr, m_controle.m_login.sessao().conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ T.ID_TABELA_PCP, T.PRIORIDADE,"),
        QStringLiteral("       COALESCE(CAST(I.DATA_ETIQUETA AS DATE), CAST(ORVEX.AGORA() AS DATE)) AS DATA,"),
        QStringLiteral("       I.ID_ITEM_TABELA_PCP, CASE WHEN T.DATA_PROGRAMACAO IS NULL THEN 1 ELSE 0 END AS GENERICA,"),
        QStringLiteral("       I.DATA_ETIQUETA, T.DESCRICAO"),
        QStringLiteral("  FROM ORVEX_PCP.TABELA_PCP T"),
        QStringLiteral("  JOIN ORVEX_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  JOIN ORVEX_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        QStringLiteral("  LEFT JOIN ORVEX_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = LP.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE I.SITUACAO = 'A' AND T.SITUACAO = 'A' AND T.DATA_ENCERRAMENTO IS NULL"),
        QStringLiteral("   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        QStringLiteral("   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral("   AND (:ID_PROCESSO = 0 OR COALESCE(I.ID_PROCESSO, 0) = :ID_PROCESSO)"),
        kProgramadaAteHoje, kVisivelNoTurno, kControleProducao,
        QStringLiteral(" ORDER BY T.PRIORIDADE, I.PRIORIDADE_PRODUCAO, DATA, T.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP")});
    defineTexto(q, QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    db::defineFloat(q, QStringLiteral("ID_LINHA_PRODUCAO"), m_controle.linha().idLinhaProducao);
    db::defineFloat(q, QStringLiteral("ID_PROCESSO"), processo());
    q.open();
    return encontradas(q);
}

// Rebuilds m_ordens from the items of the orders listed under key 9 of CLAUSULA_IN for this
// product, skipping cancelled items. refazLista must fill that clause first. When the line does
// not allow choosing an order, only the POSICAO 1 row remains. Returns the current item's id as
// integer text, or an empty string when nothing is listed.
QString OrdemProducao::reabreOrdemProducao(const QString &codigoProduto)
{
    // The order the search took through toma. It ranks first in POSICAO, so a line that does not
    // allow choosing still gets that order's item.
    const double escolhida = m_controle.m_estado.ordem.vIdTabelaPcP;
    // Read before m_ordens is cleared, so the operator's current order can be found again in the
    // new list.
    const double atual = idTabelaPcpAtual();
    db::Query q(nullptr, m_controle.m_login.sessao().conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ X.* FROM ("),
        QStringLiteral("SELECT T.ID_TABELA_PCP, T.ID_TABELA_PCP || ' - ' || T.DESCRICAO AS DESCRICAO, T.OPERACAO,"),
        QStringLiteral("       T.PRIORIDADE, I.ID_ITEM_TABELA_PCP, I.SITUACAO, PR.CODIGO_PRODUTO, I.PRIORIDADE_PRODUCAO,"),
        QStringLiteral("       I.IMPRIME_ETIQUETA_PALLET, I.ID_LAYOUT_ETIQUETA_PALLET, I.QUANTIDADE_PRODUZIDA_PALLET,"),
        QStringLiteral("       CASE WHEN I.UNIDADE_PRODUZIDA_PALLET = 'C' THEN 'Cx' ELSE 'Kg' END AS UNIDADE_PRODUZIDA_PALLET,"),
        QStringLiteral("       COALESCE(I.ENDERECAR_AUTOMATICAMENTE, 0) AS ENDERECAR_AUTOMATICAMENTE,"),
        QStringLiteral("       I.ID_ENDERECO_ALMOXARIFADO, I.PALLET_DISTINTO, LP.PERMITE_SELECIONAR_OP,"),
        QStringLiteral("       M.CODIGO_ALMOXARIFADO, COALESCE(DA.EXIGE_ETIQUETA_INTERNA, 0) AS EXIGE_ETIQUETA_INTERNA,"),
        // Without the operator's choice the line gets one item: the order the search found,
        // else the first by order and item priority.
        QStringLiteral("       ROW_NUMBER() OVER (ORDER BY CASE WHEN T.ID_TABELA_PCP = :ID_TABELA_PCP THEN 0 ELSE 1 END,"),
        QStringLiteral("                          T.PRIORIDADE, I.PRIORIDADE_PRODUCAO, T.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP) AS POSICAO"),
        QStringLiteral("  FROM ORVEX_PCP.TABELA_PCP T"),
        QStringLiteral("  JOIN ORVEX_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  JOIN ORVEX_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        QStringLiteral("  LEFT JOIN ORVEX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL"),
        // The item's sales order, as the product detail takes it.
        QStringLiteral("  LEFT JOIN ORVEX_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = COALESCE(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA)"),
        QStringLiteral("  LEFT JOIN ORVEX_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"),
        QStringLiteral(" WHERE T.ID_TABELA_PCP IN (SELECT C.NUMERO FROM ORVEX.CLAUSULA_IN C WHERE C.CHAVE = 9)"),
        QStringLiteral("   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO AND I.SITUACAO <> 'C'"),
        kProgramadaAteHoje, kVisivelNoTurno,
        QStringLiteral(") X WHERE X.PERMITE_SELECIONAR_OP = 1 OR X.POSICAO = 1"),
        QStringLiteral(" ORDER BY X.PRIORIDADE, X.PRIORIDADE_PRODUCAO, X.ID_TABELA_PCP, X.ID_ITEM_TABELA_PCP")});
    // A state id of -1 or 0 matches no order, so POSICAO then follows priority alone.
    db::defineFloat(q, QStringLiteral("ID_TABELA_PCP"), escolhida);
    defineTexto(q, QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.open();
    m_ordens.clear();
    for (int i = 0; i < q.recordCount(); ++i) {
        q.moveTo(i);
        ItemOrdemProducao o;
        o.id_tabela_pcp = db::numero(q.fieldByName(QStringLiteral("ID_TABELA_PCP")));
        o.descricao = db::texto(q.fieldByName(QStringLiteral("DESCRICAO")));
        o.operacao = db::texto(q.fieldByName(QStringLiteral("OPERACAO")));
        o.id_item_tabela_pcp = db::numero(q.fieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")));
        o.situacao = db::texto(q.fieldByName(QStringLiteral("SITUACAO")));
        o.codigo_produto = db::texto(q.fieldByName(QStringLiteral("CODIGO_PRODUTO")));
        o.prioridade_producao = db::numero(q.fieldByName(QStringLiteral("PRIORIDADE_PRODUCAO")));
        o.imprime_etiqueta_pallet = db::numero(q.fieldByName(QStringLiteral("IMPRIME_ETIQUETA_PALLET")));
        o.id_layout_etiqueta_pallet = q.fieldByName(QStringLiteral("ID_LAYOUT_ETIQUETA_PALLET"));
        o.quantidade_produzida_pallet = q.fieldByName(QStringLiteral("QUANTIDADE_PRODUZIDA_PALLET"));
        o.unidade_produzida_pallet = db::texto(q.fieldByName(QStringLiteral("UNIDADE_PRODUZIDA_PALLET")));
        o.enderecar_automaticamente = db::numero(q.fieldByName(QStringLiteral("ENDERECAR_AUTOMATICAMENTE")));
        o.id_endereco_almoxarifado = q.fieldByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
        o.pallet_distinto = db::numero(q.fieldByName(QStringLiteral("PALLET_DISTINTO")));
        o.codigo_almoxarifado = q.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"));
        o.exige_etiqueta_interna = db::numero(q.fieldByName(QStringLiteral("EXIGE_ETIQUETA_INTERNA")));
        m_ordens << o;
    }
    // The order the operator is on stays current while it is listed: a box is never issued for
    // the first order's item when another order was chosen.
    if (!localizaOrdem(atual))
        m_indice = m_ordens.isEmpty() ? -1 : 0;
    // Runs after m_indice is settled, so the pallet setting follows the item that stays current.
    palletDaOrdem();
    return m_ordens.isEmpty() ? QString() : db::inteiro(ordemAtual()->id_item_tabela_pcp);
}

// Without a current item, or when its IMPRIME_ETIQUETA_PALLET is not 1, the station's pallet id is
// zeroed. The hook receives the flag and the layout id, or a null QVariant when there is no item.
void OrdemProducao::palletDaOrdem()
{
    const ItemOrdemProducao *o = ordemAtual();
    const bool imprime = o && o->imprime_etiqueta_pallet == 1;
    if (!imprime)
        m_controle.m_estado.pallet.nId_Pallet = 0;
    if (m_controle.ganchos.palletDaOrdem)
        m_controle.ganchos.palletDaOrdem(imprime, o ? o->id_layout_etiqueta_pallet : QVariant());
}

// 0 means no current item. LocalizaOrdemProducao tests for this before it runs verificaInativa.
double OrdemProducao::idTabelaPcpAtual() const
{
    const ItemOrdemProducao *o = ordemAtual();
    return o ? o->id_tabela_pcp : 0;
}

// The pointer goes into m_ordens. Any rebuild of the list, as in reabreOrdemProducao, leaves it
// dangling, so callers take it fresh every time.
const ItemOrdemProducao *OrdemProducao::ordemAtual() const
{
    return m_indice >= 0 && m_indice < m_ordens.size() ? &m_ordens[m_indice] : nullptr;
}

// Selects the first item of the given order. On a miss, m_indice is left unchanged and the caller
// decides what to do.
bool OrdemProducao::localizaOrdem(double idTabelaPcp)
{
    for (int i = 0; i < m_ordens.size(); ++i) {
        if (m_ordens[i].id_tabela_pcp == idTabelaPcp) {
            m_indice = i;
            return true;
        }
    }
    return false;
}

// Copies the found order into the station's order state. data_etiqueta_informada_op is true
// whenever the item's DATA_ETIQUETA is not null.
void OrdemProducao::toma(const OrdemEncontrada &o)
{
    OrdemEstacao &e = m_controle.m_estado.ordem;
    e.generica = o.generica;
    e.vIdTabelaPcP = o.id_tabela_pcp;
    e.data_etiqueta_informada_op = !o.data_etiqueta.isNull();
}

// Skips the rebuild when no product is entered, or when both the product and the item are
// unchanged since the last rebuild. In that case the same product searched again keeps the current
// list and selection.
void OrdemProducao::refazLista(const QList<OrdemEncontrada> &ordens, double lembrada)
{
    CodigosProduto &p = m_controle.m_estado.produto;
    if (p.codigo_produto_new.isEmpty()
        || (p.codigo_produto_new == p.codigo_produto_old && p.id_item_tabela_pcp_new == p.id_item_tabela_pcp_old))
        return;
    // Marks this product and item as rebuilt before the reopen, so the next call can compare
    // against them.
    p.codigo_produto_old = p.codigo_produto_new;
    p.id_item_tabela_pcp_old = p.id_item_tabela_pcp_new;
    const QString &conexao = m_controle.m_login.sessao().conexao;
    // The key is cleared before the inserts, so orders from an earlier search cannot stay in the
    // clause that reabreOrdemProducao reads.
    LimpaClausulaIn(9, conexao);
    for (const OrdemEncontrada &o : ordens)
        InsereClausulaIn(9, o.id_tabela_pcp, conexao);
    // The item id returned, which is empty when nothing is listed, becomes the new item for the
    // next comparison.
    p.id_item_tabela_pcp_new = reabreOrdemProducao(p.codigo_produto_new);
    // The combo's enabled flag still holds the setting from before this search, because
    // LocalizaOrdemProducao sets it only afterwards. While it is enabled, the operator's earlier
    // order is restored when it is listed, and otherwise the first item is taken.
    if (m_controle.m_tela.controles.cmbPrioridadeOP.habilitado && !localizaOrdem(lembrada))
        m_indice = m_ordens.isEmpty() ? -1 : 0;
}

// Called only when there is a current item, so ordemAtual() is not null when the message is built.
// An inactive order ('I') leaves the station with its box, reprint and reversal buttons disabled.
// The production summary hook runs in every case.
void OrdemProducao::verificaInativa()
{
    db::Query q(nullptr, m_controle.m_login.sessao().conexao);
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ T.SITUACAO FROM ORVEX_PCP.TABELA_PCP T WHERE T.ID_TABELA_PCP = :ID_TABELA_PCP"));
    db::defineFloat(q, QStringLiteral("ID_TABELA_PCP"), idTabelaPcpAtual());
    q.open();
    // When no row is found, the order is treated as active.
    if (!q.isEmpty() && db::texto(q.field(0)) == QLatin1String("I")) {
        mensagemOperador(kOrdemPadraoInativa.texto().arg(ordemAtual()->descricao));
        m_controle.Habilita_Desabilita_Botoes(false);
        auto &k = m_controle.m_tela.controles;
        k.B_SegundaVia.habilitado = false;
        k.B_Estorno.habilitado = false;
        k.b_EstornaUltimaEtiqueta.habilitado = false;
    }
    if (m_controle.ganchos.BuscaResumoProducao)
        m_controle.ganchos.BuscaResumoProducao(UsuarioAtual(), idTabelaPcpAtual());
}

// Finds the order for the product and refreshes everything that depends on it; the numbered steps
// below follow that path.
void OrdemProducao::LocalizaOrdemProducao(const QString &codigoProduto)
{
    ControleEstacao &c = m_controle;
    // 1.
    const double lembrada = idTabelaPcpAtual();
    // -1 means no order found yet. toma overwrites it; if every search fails, it stays -1.
    c.m_estado.ordem.vIdTabelaPcP = -1;
    // 2.
    m_prioridade.clear();
    // Without a code in both the argument and Edit2, "0" lists the line's orders for any product.
    const bool comProduto = !codigoProduto.isEmpty() && !c.m_tela.valores.Edit2.trimmed().isEmpty();
    m_padrao = abrePadrao(comProduto ? codigoProduto : QStringLiteral("0"));
    // 3. A line of processed products always goes by priority.
    if (!m_padrao.isEmpty() && m_padrao.first().id_tabela_pcp > 0 && c.linha().tipoProcesso != QLatin1String("I")) {
        toma(m_padrao.first());
        refazLista(m_padrao, lembrada);
    } else {
        // 4.
        m_prioridade = abrePrioridade(codigoProduto);
        // When the priority search also finds nothing, LocalizaProximaOrdem runs its own search on
        // Edit2, which may be mapped from a barcode, and reassigns m_prioridade.
        if (!m_prioridade.isEmpty() && m_prioridade.first().id_tabela_pcp > 0)
            toma(m_prioridade.first());
        else
            LocalizaProximaOrdem();
        // Reads the member m_prioridade after LocalizaProximaOrdem may have replaced it, so the
        // clause takes that search's orders.
        refazLista(m_prioridade, lembrada);
    }
    // 5.
    if (idTabelaPcpAtual() != 0)
        verificaInativa();
    // 6.
    c.m_tela.controles.cmbPrioridadeOP.habilitado = c.linha().permiteSelecionarOp == 1;
    // 7.
    c.m_tela.controles.pnlLoteAbate.visivel = c.ganchos.ConfiguraLoteAbate && c.ganchos.ConfiguraLoteAbate();
    // The slaughter lots are loaded for whatever order is now current, including 0 when none is.
    if (c.ganchos.CarregaLotesAbateOP)
        c.ganchos.CarregaLotesAbateOP(idTabelaPcpAtual());
    // 8.
    if (m_padrao.isEmpty() && m_ordens.isEmpty() && m_prioridade.isEmpty()) {
        // The view is refreshed before the modal message, so the operator sees the cleared state
        // while the message is open. Then the buttons are disabled and the product code read from
        // the internal label is dropped.
        emit c.telaMudou();
        mensagemOperador(kSemOrdemAtivaProduto.texto().arg(codigoProduto));
        c.Habilita_Desabilita_Botoes(false);
        c.m_estado.lidos.codigoProtudoEtiquetaInterna.clear();
    } else if (!m_ordens.isEmpty() && m_indice < 0) {
        m_indice = 0;
    }
    emit c.telaMudou();
}

// Puts the code in the product field and runs the field's exit hook. m_profundidade guards against
// re-entry: when the exit leads back here (exit, LocalizaOrdemProducao, LocalizaProximaOrdem,
// saidaProduto), the inner call only sets Edit2. When the hook throws, the counter is restored
// before the exception is rethrown, so later exits are not blocked.
void OrdemProducao::saidaProduto(const QString &codigoProduto)
{
    ControleEstacao &c = m_controle;
    c.m_tela.valores.Edit2 = codigoProduto;
    emit c.telaMudou();
    // The product field's exit searches the order again, and may come back here once: it
    // does not run the exit a second time.
    if (c.ganchos.Edit2Exit && m_profundidade == 0) {
        ++m_profundidade;
        try {
            c.ganchos.Edit2Exit();
        } catch (...) {
            --m_profundidade;
            throw;
        }
        --m_profundidade;
    }
}

// Searches by priority for the product in Edit2. When a barcode hook is installed and returns a
// non-empty code, that code is used instead of the field's text.
void OrdemProducao::LocalizaProximaOrdem()
{
    ControleEstacao &c = m_controle;
    // 1.
    QString produto = c.m_tela.valores.Edit2.trimmed();
    if (c.ganchos.produtoDoCodigoBarras) {
        const QString doCodigo = c.ganchos.produtoDoCodigoBarras(produto);
        if (!doCodigo.isEmpty())
            produto = doCodigo;
    }
    // 2.
    m_prioridade = abrePrioridade(produto);
    MultiplasEtiquetas &m = c.m_estado.multiplas;
    // 3.
    if (!m_prioridade.isEmpty() && m_prioridade.first().id_tabela_pcp > 0) {
        const OrdemEncontrada o = m_prioridade.first();
        toma(o);
        if (m.replicar != 0) {
            const bool temProduto =
                c.ganchos.reabreDetalhesProduto
                && c.ganchos.reabreDetalhesProduto(idTabelaPcpAtual(), db::inteiro(o.id_item_tabela_pcp), produto,
                                                   c.m_estado.origem.Origem);
            if (temProduto) {
                c.m_tela.textos.Label5 = c.m_estado.detalhesProduto.detalhe.descricao;
            } else {
                c.m_tela.valores.LedConfirma = false;
                emit c.telaMudou();
                mensagemOperador(kProdutoEncerrado);
            }
        } else {
            saidaProduto(produto);
        }
        return;
    }
    // 4.
    if (m.replicar == 1 && m.multiplas_etiquetas) {
        if (c.ganchos.paraQuantidadeEtiquetas)
            c.ganchos.paraQuantidadeEtiquetas();
        auto &t = c.m_tela;
        t.valores.LedConfirma = false;
        t.valores.Edit2.clear();
        t.textos.Label5.clear();
        t.valores.AdrockSpinEdit1 = 0;
        // The C locale always gives "0.000", with a dot, whatever the system locale.
        const QString zero = QLocale::c().toString(0.0, 'f', 3);
        t.textos.lblPesoBruto = zero;
        t.textos.lblTara = zero;
        t.textos.lblPesoLiq = zero;
        emit c.telaMudou();
        emit c.focoPedido(QStringLiteral("Edit2"));
        mensagemOperador(kProdutoEncerrado);
    }
}

// Stores the current order id as integer text, so the order in place when the combo was entered is
// kept.
void OrdemProducao::cmbPrioridadeOPEnter()
{
    m_controle.m_estado.produto.id_tabela_pcp_old = db::inteiro(idTabelaPcpAtual());
}

// An index outside m_ordens is ignored. Otherwise the chosen item becomes current, and the product
// details, slaughter lots and dates are recomputed for it through the hooks that are installed.
void OrdemProducao::cmbPrioridadeOPClick(int indice)
{
    ControleEstacao &c = m_controle;
    if (indice < 0 || indice >= m_ordens.size())
        return;
    m_indice = indice;
    if (c.ganchos.Edit2Enter)
        c.ganchos.Edit2Enter();
    const ItemOrdemProducao *o = ordemAtual();
    if (c.ganchos.reabreDetalhesProduto && o)
        c.ganchos.reabreDetalhesProduto(o->id_tabela_pcp, db::inteiro(o->id_item_tabela_pcp),
                                        c.m_estado.produto.codigo_produto_new, c.m_estado.origem.Origem);
    if (c.ganchos.CarregaLotesAbateOP)
        c.ganchos.CarregaLotesAbateOP(idTabelaPcpAtual());
    if (c.ganchos.recalculaDatas)
        c.ganchos.recalculaDatas();
    emit c.telaMudou();
}

// The grid and the pallet setting are refreshed only when the list closes, not on every click.
void OrdemProducao::cmbPrioridadeOPCloseUp()
{
    atualizaGrade();
    palletDaOrdem();
    emit m_controle.telaMudou();
}

// Works only while the process panel shows. The first use sets the item filter from whether this
// terminal has products of its own.
void OrdemProducao::atualizaGrade()
{
    ControleEstacao &c = m_controle;
    if (c.m_tela.controles.pnlProcesso.visivel) {
        if (m_itens < 0)
            m_itens = minhaEstacaoTemProdutos() ? 1 : 0;
        atualizarGridProdutosProcessos(idTabelaPcpAtual(), c.m_login.configuracaoProcessos().idProcesso, m_itens == 1,
                                       c.m_estado.configuracao.nomeTerminal);
    }
    emit c.telaMudou();
}

// Only stores the text; the search waits for edtEtiquetaExit.
void OrdemProducao::edtEtiquetaChange(const QString &texto)
{
    m_controle.m_tela.valores.edtEtiqueta = texto;
}

// Reads an order label and makes that order current. An empty field does nothing. A refused label
// throws RecusaEstacao, so the caller's action stops.
void OrdemProducao::edtEtiquetaExit()
{
    ControleEstacao &c = m_controle;
    const QString lido = c.m_tela.valores.edtEtiqueta.trimmed();
    if (lido.isEmpty())
        return;
    // 1. "OP" + nine digits of the order + the product code; otherwise the whole text is the order.
    const QString tipo = lido.left(2);
    const bool etiquetaOp = tipo == QLatin1String("OP");
    // Example: "OP000001234ABC" gives the order text "000001234", read as 1234, and the product
    // "ABC". For "1234", the whole text is the order, and the product part is not used because the
    // type is not "OP".
    const QString ordemTexto = etiquetaOp ? lido.mid(2, 9) : lido;
    const QString produtoEtiqueta = lido.mid(11);
    bool numero = false;
    const qlonglong idLido = ordemTexto.trimmed().toLongLong(&numero);
    // The text is not a number, so the field is kept and an error is raised.
    if (!numero)
        throw RecusaEstacao(kEtiquetaOrdemInvalida.texto().arg(ordemTexto), FormaRecusa::Erro);
    // Always throws, after disabling the buttons and clearing the field, so no code after a call
    // to recusa runs.
    auto recusa = [&c] {
        c.Habilita_Desabilita_Botoes(false);
        c.m_tela.valores.edtEtiqueta.clear();
        emit c.telaMudou();
        throw RecusaEstacao(kOrdemNaoLocalizadaEtiqueta, FormaRecusa::Aviso);
    };
    // 2. An order of this line, with an item not closed in the login's process.
    db::Query q(nullptr, c.m_login.sessao().conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ T.ID_TABELA_PCP, PR.CODIGO_PRODUTO"),
        QStringLiteral("  FROM ORVEX_PCP.TABELA_PCP T"),
        QStringLiteral("  JOIN ORVEX_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE T.ID_TABELA_PCP = :ID_TABELA_PCP"),
        QStringLiteral("   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral("   AND I.SITUACAO <> 'C'"),
        QStringLiteral("   AND (:ID_PROCESSO = 0 OR COALESCE(I.ID_PROCESSO, 0) = :ID_PROCESSO)"),
        QStringLiteral("   AND (:TIPO_ETIQUETA <> 'OP' OR PR.CODIGO_PRODUTO = :CODIGO_PRODUTO)"),
        QStringLiteral(" ORDER BY I.PRIORIDADE_PRODUCAO, PR.CODIGO_PRODUTO")});
    db::defineFloat(q, QStringLiteral("ID_TABELA_PCP"), double(idLido));
    db::defineFloat(q, QStringLiteral("ID_LINHA_PRODUCAO"), c.linha().idLinhaProducao);
    // Uses the login's process whether or not the process panel shows; a process of 0 allows any
    // item.
    db::defineFloat(q, QStringLiteral("ID_PROCESSO"), c.m_login.configuracaoProcessos().idProcesso);
    defineTexto(q, QStringLiteral("TIPO_ETIQUETA"), tipo);
    defineTexto(q, QStringLiteral("CODIGO_PRODUTO"), produtoEtiqueta.trimmed());
    q.open();
    // 3.
    if (q.isEmpty())
        recusa();
    // 4.
    const double idTabelaPcp = db::numero(q.fieldByName(QStringLiteral("ID_TABELA_PCP")));
    // The product exit runs before the lookup below, because it may rebuild m_ordens for the
    // label's product; without it, the order could be missing from the old list.
    if (c.m_tela.controles.Edit2.habilitado) {
        const QString produto = db::texto(q.fieldByName(QStringLiteral("CODIGO_PRODUTO")));
        if (c.m_tela.valores.Edit2 != produto)
            saidaProduto(produto);
    }
    // 5.
    if (!localizaOrdem(idTabelaPcp))
        recusa();
    c.m_tela.valores.edtEtiqueta.clear();
    emit c.telaMudou();
}

// Rebuilds the grid of products for the order and process, and keeps the selected product by its
// code: it stays selected if it is still listed, and otherwise the first product is. Progress is
// the produced weight over the weight to produce; for example, 250 of 1000 kg gives 25.00, and a
// closed item always shows 100. The weight to produce is the quantity for unit 'P', else quantity
// times gross weight, so 40 pieces of 12.5 kg give 500.
void OrdemProducao::atualizarGridProdutosProcessos(double idTabelaPcp, double idProcesso, bool filtraMinhaEstacao,
                                                   const QString &nomeTerminal)
{
    // 1.
    const QString lembrado =
        m_indiceProduto >= 0 && m_indiceProduto < m_produtos.size() ? m_produtos[m_indiceProduto].codigo_produto : QString();
    m_produtos.clear();
    m_indiceProduto = -1;
    db::Query q(nullptr, m_controle.m_login.sessao().conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ TMP.*,"),
        QStringLiteral("       CASE WHEN TMP.SITUACAO_ITEM = 'C' THEN 100"),
        QStringLiteral("            ELSE ROUND(TMP.PESO_PRODUZIDO / CASE WHEN TMP.PESO_PRODUZIR = 0 THEN 1 ELSE TMP.PESO_PRODUZIR END"),
        QStringLiteral("                       * 100, 2) END AS PERCENTUAL_PRODUZIDO,"),
        QStringLiteral("       TO_CHAR(TMP.PESO_PRODUZIDO, 'FM999G990D0') || ' / ' || TO_CHAR(TMP.PESO_PRODUZIR, 'FM999G990D0')"),
        QStringLiteral("       || ' KG' AS DESCRICAO_PERCENTUAL"),
        QStringLiteral("  FROM (SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, I.QUANTIDADE, I.TIPO_UNIDADE_MEDIDA,"),
        QStringLiteral("               COALESCE(PR.PESO_BRUTO, 0) AS PESO_BRUTO, T.SITUACAO, I.SITUACAO AS SITUACAO_ITEM,"),
        QStringLiteral("               COALESCE(SUM(LE.PESO), 0) AS PESO_PRODUZIDO,"),
        // Boxes, not joined rows: an item without a box counts 0.
        QStringLiteral("               COUNT(LE.ID_LOTE_ENTRADA) AS CAIXAS,"),
        QStringLiteral("               CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE"),
        QStringLiteral("                    ELSE ROUND(I.QUANTIDADE * COALESCE(PR.PESO_BRUTO, 0)) END AS PESO_PRODUZIR,"),
        QStringLiteral("               CASE WHEN COALESCE(PR.PESO_BRUTO, 0) = 0 THEN 0"),
        QStringLiteral("                    WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE"),
        QStringLiteral("                    ELSE ROUND(I.QUANTIDADE / PR.PESO_BRUTO) END AS PECAS_PRODUZIR"),
        QStringLiteral("          FROM ORVEX_PCP.TABELA_PCP T"),
        QStringLiteral("          JOIN ORVEX_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("          JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("          LEFT JOIN ORVEX_PCP.LOTE_ENTRADA LE ON LE.ID_TABELA_PCP = I.ID_TABELA_PCP"),
        QStringLiteral("               AND LE.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("               AND PKG_ORDEM_PRODUCAO.CAIXA_PRODUZIDA(LE.CANCELADO)"),
        QStringLiteral("         WHERE T.ID_TABELA_PCP = :ID_TABELA_PCP AND T.SITUACAO = 'A'"),
        QStringLiteral("           AND COALESCE(I.ID_PROCESSO, 0) = :ID_PROCESSO"),
        QStringLiteral("           AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'"),
        QStringLiteral("           AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('A', 'S')"),
        QStringLiteral("           AND (:FILTRO_MINHA_ESTACAO = 0 OR EXISTS ("),
        QStringLiteral("                SELECT 1 FROM ORVEX_PCP.LINHA_PROC_TERMINAL_PRODUTO TP"),
        QStringLiteral("                  JOIN ORVEX_PCP.LINHA_PRODUCAO_PROC_TERMINAL PT"),
        QStringLiteral("                    ON PT.ID_LINHA_PRODUCAO_PROC_TERMINAL = TP.ID_LINHA_PRODUCAO_PROC_TERMINAL"),
        QStringLiteral("                  JOIN ORVEX_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = PT.ID_PARAMETRO_BALANCA"),
        QStringLiteral("                 WHERE TP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND PT.TIPO = 'S'"),
        QStringLiteral("                   AND PB.ESTACAO = :NOME_COMPUTADOR))"),
        QStringLiteral("         GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO, I.QUANTIDADE, I.TIPO_UNIDADE_MEDIDA, PR.PESO_BRUTO,"),
        QStringLiteral("                  T.SITUACAO, I.SITUACAO) TMP"),
        QStringLiteral(" ORDER BY /*DESCRICAO(R) TMP.DESCRICAO, DESCRICAO(R)*/"),
        QStringLiteral("          /*CODIGO_PRODUTO(R) TMP.CODIGO_PRODUTO, CODIGO_PRODUTO(R)*/"),
        QStringLiteral("          /*MAIS_PRODUZIDO(R) TMP.PESO_PRODUZIDO DESC, MAIS_PRODUZIDO(R)*/"),
        QStringLiteral("          TMP.CODIGO_PRODUTO")});
    // 2.
    AtivaBlocosSQL(q, {QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("MAIS_PRODUZIDO")},
                   false);
    // All three sort blocks are switched off and then only the chosen one is switched on, so
    // exactly one ORDER BY key comes before the fixed TMP.CODIGO_PRODUTO.
    AtivaBlocosSQL(q, {QString::fromLatin1(nomeBloco(ordenacao))}, true);
    // 3.
    db::defineFloat(q, QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    db::defineFloat(q, QStringLiteral("ID_PROCESSO"), idProcesso);
    // 1 limits the grid to products assigned to this terminal's scale with type 'S'; 0 shows every
    // product.
    db::defineFloat(q, QStringLiteral("FILTRO_MINHA_ESTACAO"), filtraMinhaEstacao ? 1.0 : 0.0);
    defineTexto(q, QStringLiteral("NOME_COMPUTADOR"), nomeTerminal);
    // 4.
    q.open();
    for (int i = 0; i < q.recordCount(); ++i) {
        q.moveTo(i);
        ProdutoProcesso p;
        p.codigo_produto = db::texto(q.fieldByName(QStringLiteral("CODIGO_PRODUTO")));
        p.descricao = db::texto(q.fieldByName(QStringLiteral("DESCRICAO")));
        p.caixas = db::numero(q.fieldByName(QStringLiteral("CAIXAS")));
        p.peso_produzido = db::numero(q.fieldByName(QStringLiteral("PESO_PRODUZIDO")));
        p.peso_produzir = db::numero(q.fieldByName(QStringLiteral("PESO_PRODUZIR")));
        p.pecas_produzir = db::numero(q.fieldByName(QStringLiteral("PECAS_PRODUZIR")));
        p.percentual_produzido = db::numero(q.fieldByName(QStringLiteral("PERCENTUAL_PRODUZIDO")));
        p.descricao_percentual = db::texto(q.fieldByName(QStringLiteral("DESCRICAO_PERCENTUAL")));
        // The first row with the remembered code becomes the selection again.
        if (p.codigo_produto == lembrado)
            m_indiceProduto = int(m_produtos.size());
        m_produtos << p;
    }
    if (m_indiceProduto < 0 && !m_produtos.isEmpty())
        m_indiceProduto = 0;
    emit m_controle.telaMudou();
}

// True when at least one product is assigned to this terminal's scale with type 'S'. This sets the
// first default of the item filter.
bool OrdemProducao::minhaEstacaoTemProdutos() const
{
    db::Query q(nullptr, m_controle.m_login.sessao().conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ COUNT(*) FROM ORVEX_PCP.LINHA_PROC_TERMINAL_PRODUTO TP"),
        QStringLiteral("  JOIN ORVEX_PCP.LINHA_PRODUCAO_PROC_TERMINAL PT"),
        QStringLiteral("    ON PT.ID_LINHA_PRODUCAO_PROC_TERMINAL = TP.ID_LINHA_PRODUCAO_PROC_TERMINAL"),
        QStringLiteral("  JOIN ORVEX_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = PT.ID_PARAMETRO_BALANCA"),
        QStringLiteral(" WHERE PT.TIPO = 'S' AND PB.ESTACAO = :NOME_COMPUTADOR")});
    defineTexto(q, QStringLiteral("NOME_COMPUTADOR"), m_controle.m_estado.configuracao.nomeTerminal);
    q.open();
    return db::numero(q.field(0)) > 0;
}

// Only 0 or 1 is accepted. The choice then holds over the station's default on every later hook
// call.
void OrdemProducao::cmbItensCloseUp(int indice)
{
    if (indice < 0 || indice > 1)
        return;
    m_itens = indice;
    atualizaGrade();
}

// Indices from 0 to MAIS_PRODUZIDO are accepted. They map directly to the enum, and the grid is
// rebuilt in the new order.
void OrdemProducao::cmbClassificarCloseUp(int indice)
{
    if (indice < 0 || indice > int(TOrdemProdutosProcesso::MAIS_PRODUZIDO))
        return;
    ordenacao = TOrdemProdutosProcesso(indice);
    atualizaGrade();
}

// An index outside the grid is ignored. With the product field enabled, choosing a row runs the
// product exit for that code, which can search the order again.
void OrdemProducao::ctrlProdutosClick(int indice)
{
    if (indice < 0 || indice >= m_produtos.size())
        return;
    m_indiceProduto = indice;
    if (m_controle.m_tela.controles.Edit2.habilitado)
        saidaProduto(m_produtos[indice].codigo_produto);
    emit m_controle.telaMudou();
}

} // namespace estacao
