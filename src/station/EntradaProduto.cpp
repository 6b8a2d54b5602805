/*
 * Takes the product that the operator gives the station, whether typed, scanned as a barcode, read
 * from an internal or portioned label, or picked in the search. It then finds that product's
 * production order and prepares everything the weighing needs: database checks, product details,
 * piece count, printed dates and piece traceability. Edit2Change, Edit2KeyPress and the reader
 * timer collect the code, Edit2KeyDownEnter or LocalizaProdutoGTIN resolve it, and every path ends
 * in Edit2Exit, which runs prepara, verificaDestino and ConfiguraDataImpressao and finishes in
 * concluiSaida. All state lives in the ControleEstacao's m_estado and m_tela, and changes reach
 * the screen only through the telaMudou and focoPedido signals. Optional hooks in ganchos run only
 * when set, and refusals leave as thrown RecusaEstacao.
 */
#include "station/EntradaProduto.h"

#include "db/Campos.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "platform/Temporizador.h"
#include "station/ControleEstacao.h"
#include "station/DetalheProdutoBanco.h"
#include "station/LoginEstacao.h"
#include "station/OrdemProducao.h"
#include "station/ParametrosEstacao.h"
#include "station/Recusa.h"
#include "station/TextosProduto.h"

#include <QLocale>
#include <QLoggingCategory>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcEstacao)

namespace estacao {

namespace {

// The search's line and process, as scratch lists of the session.
constexpr int kChaveLinhaPesquisa = 77;
// These keys also appear literally as CHAVE = 77 and CHAVE = 78 in the query of preparaPesquisa,
// so changing one of them means changing the SQL text too.
constexpr int kChaveProcessoPesquisa = 78;

// True only for a non-empty string made entirely of ASCII 0-9, so an empty field fails a check
// just as letters do; "0012" passes, "12a" and "" do not.
bool soDigitos(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The C locale fixes the dot as decimal separator and three decimals whatever the system locale
// is, so 1.5 becomes "1.500".
QString peso3(double valor)
{
    return QLocale::c().toString(valor, 'f', 3);
}

// Hooks in ganchos are optional: an unset one is skipped silently instead of being called empty.
template <class F>
void chama(const F &gancho)
{
    if (gancho)
        gancho();
}

// A null field gives an invalid QDate, a date-time gives its date part and anything else goes
// through toDate; callers test isValid, so "no date" and "unreadable date" are treated alike.
QDate comoData(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

} // namespace

// Checks the fields in order and stops at the first failure, returning no label and
// kPorcionadoInvalido, with a carriage return and the failing field's message when one is named.
// For example "F00001234001500001200003" followed by a valid ddmmyyyy date gives product 1234,
// gross 1.5, net 1.2 and 3 pieces.
LeituraPorcionado leEtiquetaPorcionado(const QString &codigo, const QDate &hoje)
{
    // Spaces a reader adds around the code would shift every fixed position, so they are removed
    // first.
    const QString c = codigo.trimmed();
    auto recusa = [](const QString &detalhe) {
        return LeituraPorcionado{std::nullopt, detalhe.isEmpty() ? kPorcionadoInvalido.texto()
                                                                 : kPorcionadoInvalido + QStringLiteral("\r") + detalhe};
    };
    // Codes shorter than 32 are refused; characters after position 32 are accepted and ignored.
    if (!c.startsWith(QLatin1Char('F')) || c.size() < 32)
        return recusa({});
    // Positions as the label prints them (1-based): 2-9 product, 10-15 gross g, 16-21 net g,
    // 22-24 pieces, 25-32 ddmmyyyy.
    const QString produto = c.mid(1, 8), bruto = c.mid(9, 6), liquido = c.mid(15, 6), pecas = c.mid(21, 3),
                  data = c.mid(24, 8);
    // A product of all zeros is refused as well as a non-numeric one.
    if (!soDigitos(produto) || produto.toInt() == 0)
        return recusa(kPorcionadoProduto);
    if (!soDigitos(bruto) || bruto.toInt() == 0)
        return recusa(kPorcionadoPesoBruto);
    if (!soDigitos(liquido) || liquido.toInt() == 0)
        return recusa(kPorcionadoPesoLiquido);
    // Net equal to gross is accepted; only a net strictly larger is refused.
    if (liquido.toInt() > bruto.toInt())
        return recusa(kPorcionadoLiquidoMaiorQueBruto);
    // Pieces are only required to be digits, so "000" passes with zero pieces.
    if (!soDigitos(pecas))
        return recusa(kPorcionadoPecas);
    // QDate rejects impossible dates such as day 31 in month 02, and a date field with any
    // non-digit goes straight to an invalid date.
    const QDate dia = soDigitos(data) ? QDate(data.mid(4, 4).toInt(), data.mid(2, 2).toInt(), data.left(2).toInt()) : QDate();
    if (!dia.isValid())
        return recusa(kPorcionadoData);
    // With an invalid hoje the future check is skipped and any valid date passes.
    if (hoje.isValid() && dia > hoje)
        return recusa(kPorcionadoDataFutura);
    TEtiquetaPorcionado e;
    e.codigoProduto = produto.toInt();
    // The label carries grams: 1500 becomes 1.5 kg.
    e.pesoBruto = bruto.toInt() / 1000.0;
    e.pesoLiquido = liquido.toInt() / 1000.0;
    e.quantidadePeca = pecas.toInt();
    e.dataProducao = QDateTime(dia, QTime(0, 0));
    return {e, {}};
}

// Only a code of exactly 22 characters counts as an internal label; characters 11-18 are the
// product, and toLongLong drops leading zeros, so "00001234" becomes "1234". Any other length or
// non-digits give an empty string.
QString produtoEtiquetaInterna(const QString &codigo)
{
    if (codigo.size() != 22)
        return {};
    const QString produto = codigo.mid(10, 8);
    return soDigitos(produto) ? QString::number(produto.toLongLong()) : QString();
}

// Parented to the controller, so it lives as long as the station control; the reader timer is
// owned by this object.
EntradaProduto::EntradaProduto(ControleEstacao &controle)
    : QObject(&controle)
    , m_controle(controle)
    , m_timerLeitorUSB(new platform::Temporizador(200, true, this))
{
    connect(m_timerLeitorUSB, &platform::Temporizador::timeout, this, [this] { TimerLeitorUSBTimer(); });
}

EntradaProduto::~EntradaProduto() = default;

// Barcode mode needs a selected line with localizaOpSaidProdCodbarra 0 and
// identificaProdutoProduzir "B"; without a line it is off. It decides which path keys, Enter, the
// timer and reader input take.
bool EntradaProduto::ModoLeituraCodigoBarras() const
{
    const LinhaProducao *l = m_controle.m_login.linhaAtual();
    return l && l->localizaOpSaidProdCodbarra == 0 && l->identificaProdutoProduzir == QLatin1String("B");
}

// With no scale file configured, several steps switch weighing on directly instead of waiting for
// the scale.
bool EntradaProduto::semArquivoPeso() const
{
    return m_controle.m_login.contexto().arquivoBalanca.isEmpty();
}

void EntradaProduto::aviso(const QString &mensagem)
{
    // The screen is refreshed before the modal message so the operator sees the current state
    // behind it.
    emit m_controle.telaMudou();
    host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), mensagem, host::Botoes::Ok);
}

void EntradaProduto::avisoSemProduto(const QString &mensagem)
{
    // The product, lot and lot-description labels are emptied so no stale product stays visible
    // after a refusal.
    aviso(mensagem);
    auto &t = m_controle.m_tela.textos;
    t.Label17.clear();
    t.Label22.clear();
    t.Label16.clear();
}

void EntradaProduto::desliga()
{
    m_controle.m_tela.valores.b_Liga = false;
}

void EntradaProduto::localizaOrdem(const QString &codigoProduto)
{
    if (m_controle.ganchos.LocalizaOrdemProducao)
        m_controle.ganchos.LocalizaOrdemProducao(codigoProduto);
}

// The hook takes precedence over the stored order id; callers treat any value at or below zero as
// "no order".
double EntradaProduto::ordemAtual() const
{
    if (m_controle.ganchos.idOrdemAtual)
        return m_controle.ganchos.idOrdemAtual();
    return m_controle.m_estado.ordem.vIdTabelaPcP;
}

// Records the field's text as the "old" product (empty becomes "0"), so that Edit2Exit can tell
// whether the operator changed it; with details already open the order is searched again, except
// for origin "T".
void EntradaProduto::Edit2Enter()
{
    aplicaModoLeitura();
    auto &e = m_controle.m_estado;
    e.lidos.codigoEAN13Lido.clear();
    e.lidos.v_utilizaQRCODE = false;
    const QString texto = m_controle.m_tela.valores.Edit2.trimmed();
    e.produto.codigo_produto_old = texto.isEmpty() ? QStringLiteral("0") : texto;
    e.produto.codigo_produto_old_pecas = e.produto.codigo_produto_old;
    if (e.detalhesProduto.aberto && !e.detalhesProduto.detalhe.codigo_produto.isEmpty()
        && e.origem.Origem != QLatin1String("T"))
        localizaOrdem(e.detalhesProduto.detalhe.codigo_produto);
}

// Any edit ends the current weighing and the fixed date; with trocarProdBalancaZerada set to 1 the
// confirm button, its LED and the pending weighing are reset too.
void EntradaProduto::Edit2Change(const QString &texto)
{
    auto &t = m_controle.m_tela;
    t.valores.Edit2 = texto;
    m_controle.m_estado.pesagem.pesagemAtiva = false;
    t.valores.cbDataFixa = false;
    if (m_controle.m_parametroPeriferico.trocarProdBalancaZerada == 1) {
        t.controles.BitBtn3.habilitado = false;
        t.valores.LedConfirma = false;
        m_controle.m_estado.pesagem.Nova_Pesagem = false;
    }
    // A scanner types the whole code within the interval; a person does not, and a code typed
    // by hand is cleared (the count runs from the first character).
    if (ModoLeituraCodigoBarras())
        m_timerLeitorUSB->setEnabled(true);
}

// Reached when the reader interval runs out after the first character: whatever was collected is
// treated as typed by hand and thrown away.
void EntradaProduto::TimerLeitorUSBTimer()
{
    m_timerLeitorUSB->stop();
    if (!ModoLeituraCodigoBarras())
        return;
    auto &e = m_controle.m_estado;
    e.produto.codigo_produto_old.clear();
    e.lidos.codigoEAN13LidoOld.clear();
    // The digits collected so far go too: Enter after a slow code finds nothing to look up.
    e.lidos.codigoEAN13Lido.clear();
    m_controle.m_tela.valores.Edit2.clear();
    emit m_controle.telaMudou();
}

// Returns false only for a non-digit in barcode mode; every other key is consumed here. Outside
// barcode mode, '=' starts a QR read only while no internal label has begun, '&' ends it, and
// digits go to the internal-label buffer while a QR read is on or when QR is not in use.
bool EntradaProduto::Edit2KeyPress(QChar tecla)
{
    auto &l = m_controle.m_estado.lidos;
    const bool digito = tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9');
    if (ModoLeituraCodigoBarras()) {
        if (!digito)
            return false;
        l.codigoEAN13Lido += tecla;
        return true;
    }
    if (tecla == QLatin1Char('=') && l.codigoProtudoEtiquetaInterna.isEmpty()) {
        l.v_lerQRCODE = true;
        l.v_utilizaQRCODE = true;
    } else if (tecla == QLatin1Char('&')) {
        l.v_lerQRCODE = false;
    } else if (digito && (l.v_lerQRCODE || !l.v_utilizaQRCODE)) {
        l.codigoProtudoEtiquetaInterna = l.codigoProtudoEtiquetaInterna.trimmed() + tecla;
    }
    return true;
}

// In barcode mode the digits collected are looked up, and the timer is stopped first so it cannot
// clear them in the middle. Otherwise a 22-character internal label is checked against the first
// label already read for the box, and any other input moves on to the pieces field when that field
// is usable, or leaves the product field.
void EntradaProduto::Edit2KeyDownEnter()
{
    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    if (ModoLeituraCodigoBarras()) {
        const QString codigo = e.lidos.codigoEAN13Lido;
        m_timerLeitorUSB->stop();
        LocalizaProdutoGTIN(codigo);
        return;
    }
    const QString produto = produtoEtiquetaInterna(e.lidos.codigoProtudoEtiquetaInterna);
    if (!produto.isEmpty()) {
        if (!e.lidos.etiquetasInternasLidas.isEmpty()) {
            const QString primeiro = db::inteiro(e.lidos.etiquetasInternasLidas.first().CODIGO_PRODUTO);
            if (produto != primeiro) {
                t.valores.Edit2 = primeiro;
                e.lidos.codigoProtudoEtiquetaInterna.clear();
                emit m_controle.telaMudou();
                // The field is set back to the first label's product and the buffer is cleared
                // before throwing, so the refusal leaves the box on one product.
                throw RecusaEstacao(kEtiquetaDeOutroProduto1 + produto + kEtiquetaDeOutroProduto2, FormaRecusa::MensagemPadrao);
            }
        }
        t.valores.Edit2 = produto;
        emit m_controle.telaMudou();
        Edit2Exit();
        e.lidos.codigoProtudoEtiquetaInterna.clear();
        return;
    }
    const EstadoControle &pecas = t.controles.AdrockSpinEdit1;
    if (pecas.visivel && pecas.habilitado && t.controles.Edit2.habilitado)
        emit m_controle.focoPedido(QStringLiteral("AdrockSpinEdit1"));
    else
        Edit2Exit();
}

// Matches only EAN-13 entries of the current line's company (company 0 without a line) and returns
// the first product found, or an empty string.
QString EntradaProduto::produtoDoGTIN(const QString &codigo) const
{
    db::Query q(nullptr, m_controle.m_login.sessao().conexao);
    q.setSql(QStringList{QStringLiteral("SELECT /*PRG# 4902*/ PR.CODIGO_PRODUTO FROM ORVEX_VEN.PRODUTO PR"),
                         QStringLiteral("  JOIN ORVEX_VEN.PRODUTO_EAN E ON E.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"),
                         QStringLiteral(" WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND E.PADRAO = '13'"),
                         QStringLiteral("   AND E.CODIGO_EAN = :CODIGO_EAN")});
    const LinhaProducao *l = m_controle.m_login.linhaAtual();
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), double(l ? l->codigoEmpresa : 0));
    q.paramByName(QStringLiteral("CODIGO_EAN")).setValue(codigo);
    q.open();
    return q.isEmpty() ? QString() : db::texto(q.field(0));
}

// An empty code is ignored. A found product fills the field and leaves it; an unknown one clears
// the field, switches weighing off, warns and still leaves with empty text so the product labels
// are reset.
void EntradaProduto::LocalizaProdutoGTIN(const QString &codigo)
{
    if (codigo.isEmpty())
        return;
    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    const QString produto = produtoDoGTIN(codigo);
    if (!produto.isEmpty()) {
        // When the field was empty, or another code was scanned, the previous EAN is forgotten, so
        // Edit2Exit sees an EAN change and prepares the product again.
        if (t.valores.Edit2.trimmed().isEmpty())
            e.lidos.codigoEAN13LidoOld.clear();
        t.valores.Edit2 = produto;
        if (e.lidos.codigoEAN13LidoOld != codigo)
            e.lidos.codigoEAN13LidoOld.clear();
        e.lidos.codigoEAN13Lido = codigo;
        emit m_controle.telaMudou();
        Edit2Exit();
        // Set after the exit, so scanning the same code again with the same product and item does
        // not prepare it a second time.
        e.lidos.codigoEAN13LidoOld = codigo;
    } else {
        t.valores.Edit2.clear();
        desliga();
        avisoSemProduto(kGtinNaoLocalizado);
        Edit2Exit();
        emit m_controle.focoPedido(QStringLiteral("Edit2"));
        e.lidos.codigoEAN13LidoOld.clear();
    }
    // Cleared in both branches so the next scan starts from an empty buffer.
    e.lidos.codigoEAN13Lido.clear();
    emit m_controle.telaMudou();
}

// Receives a whole code from a reader rather than keystrokes, and does nothing while the product
// field is disabled. In barcode mode the old product is cleared, which forces the next exit to
// prepare even the same product again.
void EntradaProduto::codigoDoLeitor(const QString &codigo)
{
    if (!m_controle.m_tela.controles.Edit2.habilitado)
        return;
    if (ModoLeituraCodigoBarras()) {
        m_controle.m_estado.produto.codigo_produto_old.clear();
        LocalizaProdutoGTIN(codigo.trimmed());
        m_timerLeitorUSB->stop();
        return;
    }
    m_controle.m_tela.valores.Edit2 = codigo.trimmed();
    emit m_controle.telaMudou();
    Edit2Exit();
}

// A product picked in the grid takes the same path as a code typed by hand, and is ignored while
// the field is disabled.
void EntradaProduto::produtoDaGrade(const QString &codigoProduto)
{
    if (!m_controle.m_tela.controles.Edit2.habilitado)
        return;
    m_controle.m_tela.valores.Edit2 = codigoProduto.trimmed();
    emit m_controle.telaMudou();
    Edit2Exit();
}

// Refused while a pre-label is active. The session's scratch lists are cleared and then filled, so
// values from an earlier search cannot leak in: the line (0 without one), and the process only
// when the process panel is visible. An empty process list disables that filter in the SQL, and a
// material with no block history counts as not blocked ('D'). Returns the SQL for the caller to
// run.
QString EntradaProduto::preparaPesquisa()
{
    if (m_controle.m_estado.preEtiqueta.vPreEtiquetasID > 0)
        throw RecusaEstacao(kPreEtiquetaInformouProduto, FormaRecusa::MensagemPadrao);
    const QString &conexao = m_controle.m_login.sessao().conexao;
    const LinhaProducao *l = m_controle.m_login.linhaAtual();
    LimpaClausulaIn(kChaveLinhaPesquisa, conexao);
    LimpaClausulaIn(kChaveProcessoPesquisa, conexao);
    InsereClausulaIn(kChaveLinhaPesquisa, l ? l->idLinhaProducao : 0.0, conexao);
    if (m_controle.m_tela.controles.pnlProcesso.visivel)
        InsereClausulaIn(kChaveProcessoPesquisa, m_controle.m_login.configuracaoProcessos().idProcesso, conexao);
    // The products of the line's active items of active orders (only the login's process when
    // the station works by processes), of running orders where the company controls
    // production, with a GTIN of the company and a material not blocked.
    return QStringLiteral(
        "SELECT /*PRG# 4902*/ X.CODIGO_PRODUTO AS \"Código\", X.DESCRICAO AS \"Descrição\", "
        "X.CODIGO_EAN AS \"Código de Barra\", X.PRIORIDADE AS \"Prioridade Produção\" FROM ("
        "SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, MIN(E.CODIGO_EAN) AS CODIGO_EAN, MIN(I.PRIORIDADE_PRODUCAO) AS PRIORIDADE"
        "  FROM ORVEX_PCP.TABELA_PCP T"
        "  JOIN ORVEX_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"
        "  JOIN ORVEX_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"
        "  JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "  JOIN ORVEX_VEN.PRODUTO_EAN E ON E.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"
        "   AND E.CODIGO_EMPRESA = LP.CODIGO_EMPRESA"
        "  LEFT JOIN ORVEX_PCP.PARAMETROS PA ON PA.CODIGO_EMPRESA = LP.CODIGO_EMPRESA"
        " WHERE T.ID_LINHA_PRODUCAO IN (SELECT NUMERO FROM ORVEX.CLAUSULA_IN WHERE CHAVE = 77)"
        "   AND T.SITUACAO = 'A' AND T.DATA_ENCERRAMENTO IS NULL AND I.SITUACAO = 'A'"
        "   AND (NOT EXISTS (SELECT 1 FROM ORVEX.CLAUSULA_IN WHERE CHAVE = 78)"
        "        OR I.ID_PROCESSO IN (SELECT NUMERO FROM ORVEX.CLAUSULA_IN WHERE CHAVE = 78))"
        "   AND (COALESCE(PA.UTILIZA_CONTROLE_PRODUCAO, 0) = 0 OR EXISTS (SELECT 1 FROM ORVEX_PCP.HISTORICO_HORAS_TABELA_PCP H"
        "        WHERE H.ID_TABELA_PCP = T.ID_TABELA_PCP AND H.DATA_FIM IS NULL AND H.SITUACAO IN ('A', 'S')))"
        "   AND COALESCE((SELECT B.TIPO FROM ORVEX_MAT.HISTORICO_BLOQUEIO_MATERIAL B"
        "                  WHERE B.CODIGO_MATERIAL = PR.CODIGO_MATERIAL"
        "                  ORDER BY B.DATA DESC, B.ID_HISTORICO_BLOQUEIO_MATERIAL DESC LIMIT 1), 'D') <> 'B'"
        " GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO) X"
        " ORDER BY X.PRIORIDADE, X.CODIGO_PRODUTO");
}

// A pick from the search stops the reader timer so the value is not cleared as a slowly typed
// code; a blank pick is ignored.
void EntradaProduto::produtoEscolhido(const QString &codigoProduto)
{
    if (codigoProduto.trimmed().isEmpty())
        return;
    m_controle.m_tela.valores.Edit2 = codigoProduto.trimmed();
    m_timerLeitorUSB->stop();
    emit m_controle.telaMudou();
    Edit2Exit();
}

// Discarding the details and clearing the old product makes the next exit prepare again; the
// operator is sent back to the product field.
void EntradaProduto::recusaProduto(const QString &mensagem)
{
    auto &e = m_controle.m_estado;
    desliga();
    // Nothing of the refused code is left to weigh: the confirm step finds no product.
    e.detalhesProduto = {};
    e.pesagem.pesagemAtiva = false;
    e.recursos.leituraEtiquetaPorcionado = false;
    avisoSemProduto(mensagem);
    emit m_controle.focoPedido(QStringLiteral("Edit2"));
    e.produto.codigo_produto_old.clear();
    emit m_controle.telaMudou();
}

void EntradaProduto::Edit2Exit()
{
    // A message shown while leaving takes the focus away; that is not a second exit.
    if (m_saindo)
        return;
    // The Fim destructor clears the flag on every return and also when a refusal or database error
    // is thrown out, so a failed exit never blocks the next one.
    m_saindo = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_saindo};

    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    auto &k = t.controles;
    const QString texto = t.valores.Edit2.trimmed();
    // 1.
    e.produto.codigo_produto_new = texto;
    e.produto.codigo_produto_new_pecas = texto;
    // 2.
    if (texto.isEmpty() || texto == QLatin1String("0")) {
        t.textos.Label5.clear();
        t.valores.AdrockSpinEdit1 = 0;
        k.B_SaldoProducao.habilitado = false;
        k.CheckBox5.habilitado = false;
        concluiSaida(texto);
        return;
    }
    // 3. Internal labels already read for this box.
    if (e.produto.codigo_produto_new != e.produto.codigo_produto_old
        && e.lidos.codigoProtudoEtiquetaInterna.size() != 22 && !e.lidos.etiquetasInternasLidas.isEmpty()) {
        // Changing product while internal labels of the box are already read (and the field does
        // not hold a 22-character label) asks whether to drop those labels. Answering no restores
        // the old product and leaves without concluding.
        emit m_controle.telaMudou();
        if (host::Interacao::atual().mensagem(host::Icone::Pergunta, QString(), kCancelaEtiquetasLidas, host::Botoes::SimNao)
            != host::mrSim) {
            e.produto.codigo_produto_new = e.produto.codigo_produto_old;
            t.valores.Edit2 = e.produto.codigo_produto_old;
            emit m_controle.telaMudou();
            return;
        }
        t.valores.AdrockSpinEdit1 = 0;
        e.lidos.etiquetasInternasLidas.clear();
    }
    // A portioned code names its product: the order is searched for that product, and a
    // code with a bad field goes no further.
    std::optional<TEtiquetaPorcionado> porcionado;
    if (texto.startsWith(QLatin1Char('F'))) {
        // Checked against the server's date, so a label dated after today on the server is
        // refused.
        const LeituraPorcionado r = leEtiquetaPorcionado(texto, DataHoraServidor().date());
        if (!r.etiqueta) {
            recusaProduto(r.mensagem);
            concluiSaida(texto);
            return;
        }
        porcionado = r.etiqueta;
        // The order is searched for the label's product: "F00001234..." searches for product
        // "1234".
        e.produto.codigo_produto_new = QString::number(r.etiqueta->codigoProduto);
    }
    // What was prepared before the order search, which copies the new values into the old.
    const QString produtoAntes = e.produto.codigo_produto_old;
    const QString itemAntes = e.produto.id_item_tabela_pcp_old;
    // 4.
    localizaOrdem(e.produto.codigo_produto_new);
    const double ordem = ordemAtual();
    // The order id text stays empty unless the order is positive.
    e.produto.id_tabela_pcp_new = ordem > 0 ? db::inteiro(ordem) : QString();
    // The stop-control object is optional; it is given 0 when there is no order.
    if (m_controle.m_paradas)
        m_controle.m_paradas->setIdTabelaPCP(qMax(0.0, ordem));
    // Without an order the details and old product are cleared so the next exit tries again; the
    // error is not shown when the process is being aborted, and the exit ends without concluding.
    if (ordem <= 0) {
        if (!e.pesagem.AbortaProcesso) {
            emit m_controle.telaMudou();
            host::Interacao::atual().mensagem(host::Icone::Erro, QString(), kSemOpAtivaTurno, host::Botoes::Ok);
        }
        e.detalhesProduto = {};
        e.produto.codigo_produto_old.clear();
        emit m_controle.telaMudou();
        return;
    }
    // 5.
    m_controle.atualizaGradeProcessos();
    // A product typed after a scan keeps the last scanned EAN, so the missing scan does not count
    // as an EAN change.
    if (e.lidos.codigoEAN13Lido.isEmpty())
        e.lidos.codigoEAN13Lido = e.lidos.codigoEAN13LidoOld;
    // 6.
    const bool mudou = texto != produtoAntes || e.produto.id_item_tabela_pcp_new != itemAntes
                       || e.lidos.codigoEAN13Lido != e.lidos.codigoEAN13LidoOld
                       || e.lidos.codigoProtudoEtiquetaInterna.size() == 22 || !e.detalhesProduto.aberto;
    // Prepares only with the field enabled and something changed: the text, the order item, the
    // EAN, a 22-character internal label, or details not yet open. For example, leaving "1234"
    // twice with the same item and details open skips prepara and only refreshes tare and dates. A
    // refused product returns here, before any tare, date or conclusion.
    if (k.Edit2.habilitado && mudou) {
        if (!prepara(texto, porcionado))
            return;
    }
    // 13.
    chama(m_controle.ganchos.Atualiza_Tara);
    chama(m_controle.ganchos.AtualizaPesoPadrao);
    // Must run before ConfiguraDataImpressao, which reads the utilizaControlePC and
    // DataProducaoDataAbate flags this sets.
    verificaDestino();
    // 14.
    ConfiguraDataImpressao();
    // A portioned label brings its own weights, so the standard weight is refreshed, and with
    // CheckBox2 on, the confirm action runs straight away.
    if (e.recursos.leituraEtiquetaPorcionado) {
        chama(m_controle.ganchos.AtualizaPesoPadrao);
        if (t.valores.CheckBox2)
            chama(m_controle.ganchos.BitBtn3Click);
    }
    // Without a scale file nothing else would start the weighing.
    if (semArquivoPeso())
        e.pesagem.pesagemAtiva = true;
    concluiSaida(texto);
}

// Returns false only when the GTIN or block check refuses the product; later warnings such as a
// terminal without a serial port still return true, and a lot-parameter failure in preparaComLinha
// is thrown.
bool EntradaProduto::prepara(const QString &texto, const std::optional<TEtiquetaPorcionado> &porcionado)
{
    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    // 7.
    chama(m_controle.ganchos.preparaRecipiente);
    // The internal label is remembered before concluiSaida clears the buffer.
    e.lidos.codigoProtudoEtiquetaInternaOLD = e.lidos.codigoProtudoEtiquetaInterna;
    e.lote.qtdePecaLoteOld = 0;
    // Automatic mode (CheckBox2) with parametrized weighing and a scale file switches weighing on.
    if (t.valores.CheckBox2 && e.pesagem.parametrizado && !semArquivoPeso()) {
        t.controles.b_Liga.habilitado = true;
        t.valores.b_Liga = true;
    }
    // The production balance button stays disabled for origin "T".
    t.controles.B_SaldoProducao.habilitado = e.origem.Origem != QLatin1String("T");
    // 8. The portioned barcode, its fields checked when the field was left: a wrong one would
    // print a wrong weight or date, and automatic weighing would issue it at once.
    if (porcionado) {
        e.recursos.leituraEtiquetaPorcionado = true;
        e.recursos.etiquetaPorcionado = *porcionado;
        e.produto.codigo_produto_new = QString::number(porcionado->codigoProduto);
    } else {
        e.recursos.leituraEtiquetaPorcionado = false;
    }
    const QString &conexao = m_controle.m_login.sessao().conexao;
    // 9. A product without a GTIN is not produced here.
    {
        db::Query q(nullptr, conexao);
        // Any EAN of the product suffices here, from any company, unlike the GTIN lookup, which is
        // limited to the line's company.
        q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ P.CODIGO_PRODUTO, P.UTILIZA_PRE_PESAGEM FROM ORVEX_VEN.PRODUTO P "
                                "WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND EXISTS (SELECT 1 FROM ORVEX_VEN.PRODUTO_EAN E "
                                "WHERE E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)"));
        q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(e.produto.codigo_produto_new);
        q.open();
        if (q.isEmpty()) {
            recusaProduto(kSemCodigoEan);
            return false;
        }
        // Pre-weighing, when on, also makes the field read-only through aplicaModoLeitura.
        e.recursos.vUtilizaPrePesagem = db::numero(q.fieldByName(QStringLiteral("UTILIZA_PRE_PESAGEM"))) == 1;
    }
    // 10. The material's latest block entry.
    {
        db::Query q(nullptr, conexao);
        q.setSql(QStringList{
            QStringLiteral("SELECT /*PRG# 4902*/ B.TIPO FROM ORVEX_VEN.PRODUTO P"),
            QStringLiteral("  JOIN ORVEX_MAT.HISTORICO_BLOQUEIO_MATERIAL B ON B.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
            QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
            QStringLiteral(" ORDER BY B.DATA DESC, B.ID_HISTORICO_BLOQUEIO_MATERIAL DESC LIMIT 1")});
        q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(e.produto.codigo_produto_new);
        q.open();
        // Only the latest entry counts, by date and then by id: an older "B" followed by a newer
        // entry of another type no longer blocks, and a material without history passes.
        if (!q.isEmpty() && db::texto(q.field(0)) == QLatin1String("B")) {
            recusaProduto(kProdutoBloqueado);
            return false;
        }
    }
    // 11.
    localizaOrdem(e.produto.codigo_produto_new);
    const double ordem = ordemAtual();
    // Opened with order 0 when none was found; whether details opened decides between the two
    // preparation paths below.
    e.detalhesProduto = abreDetalheProduto(m_controle.m_login.sessao(), ordem > 0 ? ordem : 0,
                                           idItemComoValor(e.produto.id_item_tabela_pcp_new), e.produto.codigo_produto_new,
                                           e.origem.Origem);
    auto &g = m_controle.ganchos;
    // The slaughter-lot panel shows only when the hook exists and returns true.
    t.controles.pnlLoteAbate.visivel = g.ConfiguraLoteAbate && g.ConfiguraLoteAbate();
    if (g.CarregaLotesAbateOP)
        g.CarregaLotesAbateOP(qMax(0.0, ordem));
    chama(g.modosPesoPadrao);
    const DetalheProduto &d = e.detalhesProduto.detalhe;
    e.emissao.idioma_padrao = db::numero(d.id_idioma);
    // A terminal without a serial port can only use standard weight, so a product that does not
    // allow it is warned about and sent back, though preparation still continues.
    if (m_controle.m_parametroPeriferico.TerminalSemPortaSerial == 1 && e.detalhesProduto.aberto
        && d.permite_peso_padrao == 0) {
        desliga();
        avisoSemProduto(kTerminalSemPortaSerial);
        emit m_controle.focoPedido(QStringLiteral("Edit2"));
        e.produto.codigo_produto_old.clear();
    }
    // 12.
    if (e.detalhesProduto.aberto)
        preparaComLinha();
    else
        preparaSemLinha();
    chama(g.BuscaLote);
    // Prepared: the next exit with the same product and item does not prepare again.
    if (e.detalhesProduto.aberto) {
        // Remembered only when details opened, so a product missing from the order is prepared
        // again on every exit.
        e.produto.codigo_produto_old = texto;
        e.produto.id_item_tabela_pcp_old = e.produto.id_item_tabela_pcp_new;
    }
    return true;
}

void EntradaProduto::preparaComLinha()
{
    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    const DetalheProduto &d = e.detalhesProduto.detalhe;
    const QString &origem = e.origem.Origem;
    static const QStringList comEmbalagem{QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("M"), QStringLiteral("I")};
    if (comEmbalagem.contains(m_controle.m_login.contexto().vOrigem) && d.id_embalagem == 0) {
        if (!semArquivoPeso() && e.pesagem.parametrizado)
            desliga();
        avisoSemProduto(kProdutoSemEmbalagem);
        emit m_controle.focoPedido(QStringLiteral("Edit2"));
    }
    const LinhaProducao *linha = m_controle.m_login.linhaAtual();
    if (origem != QLatin1String("T")) {
        t.textos.Label5 = d.descricao;
        // The font size follows the description length: up to 30 characters gives 24, 31-40 gives
        // 21 and longer gives 18, so 35 characters gives 21.
        t.valores.fonteLabel5 = d.descricao.size() <= 30 ? 24 : d.descricao.size() <= 40 ? 21 : 18;
        // Pieces are recomputed only when the product differs from the one the field had on entry,
        // so a count the operator set is kept on the same product.
        if (e.produto.codigo_produto_new_pecas != e.produto.codigo_produto_old_pecas)
            aplicaPecas();
        // Skipped while the user is generating a box in a lot the user specified, so that lot's
        // labels are kept.
        if (!d.id_parametro_lote.isNull() && !e.lote.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
            e.lote.parametro_lote = db::numero(d.id_parametro_lote);
            e.lote.operacao_lote = d.operacao_lote;
            t.textos.Label22 = d.numero_lote;
            db::Query q(nullptr, m_controle.m_login.sessao().conexao);
            q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ DESCRICAO FROM ORVEX_PCP.PARAMETRO_LOTE "
                                    "WHERE NUMERO_LOTE = :NUMERO_LOTE AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
            db::defineFloat(q, QStringLiteral("NUMERO_LOTE"), d.numero_lote.toDouble());
            db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), double(linha ? linha->codigoEmpresa : 0));
            q.open();
            const QString descricao = q.isEmpty() ? QString() : db::texto(q.field(0)).trimmed();
            // A lot number without a description in the company's lot parameters discards the
            // prepared product and refuses; Edit2Exit's guard is still reset by the throw.
            if (descricao.isEmpty()) {
                const QString mensagem = kParametroLoteInvalido + d.numero_lote;
                e.detalhesProduto = {};
                e.produto.codigo_produto_old.clear();
                emit m_controle.telaMudou();
                throw RecusaEstacao(mensagem, FormaRecusa::MensagemPadrao);
            }
            t.textos.Label16 = descricao;
        }
        // Without limits on the product the range follows gross weight: a gross of 10 gives a
        // maximum of 17 and a minimum of 7.
        e.pesagem.peso_maximo = d.limite_maximo_peso > 0 ? d.limite_maximo_peso : d.peso_bruto * 1.7;
        e.pesagem.peso_minimo = d.limite_minimo_peso > 0 ? d.limite_minimo_peso : d.peso_bruto * 0.7;
        AtualizaDatas();
    } else {
        // At an origin "T" station only products of origin T are accepted; others get a warning
        // and focus returns to the field.
        if (d.origem != QLatin1String("T")) {
            aviso(kNaoPertenceCarneComOsso);
            emit m_controle.focoPedido(QStringLiteral("Edit2"));
        } else {
            t.textos.Label5 = d.descricao;
            if (linha && linha->informarQtdePecas != 0) {
                // A product needing an internal label is counted one piece at a time; otherwise
                // the packaging quantity is proposed.
                t.valores.AdrockSpinEdit1 = d.EXIGE_ETIQUETA_INTERNA == 1 ? 1 : int(d.quantidade_embalagem);
            } else {
                t.valores.AdrockSpinEdit1 = 1;
                t.controles.AdrockSpinEdit1.habilitado = false;
                t.controles.AdrockSpinEdit1.cinza = true;
            }
            // Origin T uses a wider factor: a gross of 10 gives 19 and 9.
            e.pesagem.peso_maximo = d.peso_bruto * 1.9;
            e.pesagem.peso_minimo = d.peso_bruto * 0.9;
        }
    }
    e.recursos.vProdutoExigeLeituraEtiqueta = d.EXIGE_ETIQUETA_INTERNA == 1;
    if (e.recursos.vProdutoExigeLeituraEtiqueta)
        chama(m_controle.ganchos.ConfereEtiquetasInternas);
    emit m_controle.telaMudou();
}

// The first matching case wins: an internal label means 1, a portioned label means the label's
// pieces, and a slaughter-lot label with its panel visible means 0. Only when the line asks for
// pieces is the field editable, with minimum equal to maximum giving that value (4 and 4 give 4)
// and otherwise the packaging quantity. With none of these it is 1 and locked.
void EntradaProduto::aplicaPecas()
{
    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    const DetalheProduto &d = e.detalhesProduto.detalhe;
    const LinhaProducao *linha = m_controle.m_login.linhaAtual();
    const bool informar = linha && linha->informarQtdePecas != 0;
    int pecas = 1;
    bool editavel = false;
    if (d.EXIGE_ETIQUETA_INTERNA == 1) {
        pecas = 1;
    } else if (e.recursos.leituraEtiquetaPorcionado) {
        pecas = e.recursos.etiquetaPorcionado.quantidadePeca;
    } else if (d.LOTE_ABATE_ETIQUETA == 1 && t.controles.pnlLoteAbate.visivel) {
        pecas = 0;
    } else if (informar) {
        editavel = true;
        const bool iguais = d.qtd_minima_pecas > 0 && d.qtd_maxima_pecas > 0 && d.qtd_minima_pecas == d.qtd_maxima_pecas;
        pecas = iguais ? int(d.qtd_maxima_pecas) : int(d.quantidade_embalagem);
    }
    t.valores.AdrockSpinEdit1 = pecas;
    t.controles.AdrockSpinEdit1.habilitado = editavel;
    t.controles.AdrockSpinEdit1.cinza = !editavel;
}

// The product was not found on the order: the field is reset and the operator chooses between
// searching the next order and typing another product.
void EntradaProduto::preparaSemLinha()
{
    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    if (!semArquivoPeso() && e.pesagem.parametrizado)
        desliga();
    t.textos.Label5.clear();
    t.valores.AdrockSpinEdit1 = 0;
    t.controles.B_SaldoProducao.habilitado = false;
    t.controles.CheckBox5.habilitado = false;
    e.produto.codigo_produto_old.clear();
    emit m_controle.telaMudou();
    if (host::Interacao::atual().mensagem(host::Icone::Pergunta, QString(), kProdutoInexistenteNaOrdem, host::Botoes::SimNao)
        == host::mrSim)
        chama(m_controle.ganchos.LocalizaProximaOrdem);
    else
        emit m_controle.focoPedido(QStringLiteral("Edit2"));
}

// The flags are reset first, so an unopened product or one whose operation is not "P" keeps both
// off. With a sales order the query takes its destination; without one it takes the first
// domestic-market destination of type 'D' by id.
void EntradaProduto::verificaDestino()
{
    auto &e = m_controle.m_estado;
    e.recursos.utilizaControlePC = false;
    e.recursos.DataProducaoDataAbate = false;
    const DetalheProduto &d = e.detalhesProduto.detalhe;
    if (!e.detalhesProduto.aberto || d.operacao != QLatin1String("P"))
        return;
    db::Query q(nullptr, m_controle.m_login.sessao().conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ DA.UTILIZA_CONTROLE_PECA, DA.DATA_PRODUCAO_DATA_ABATE"),
        QStringLiteral("  FROM ORVEX_PEC.DESTINO_ABATE DA"),
        QStringLiteral(" WHERE (CAST(:ID_ORDEM_VENDA AS NUMERIC) IS NOT NULL AND DA.ID_DESTINO_ABATE ="),
        QStringLiteral("        (SELECT OV.ID_DESTINO_ABATE FROM ORVEX_VEN.ORDEM_VENDA OV WHERE OV.ID_ORDEM_VENDA = :ID_ORDEM_VENDA))"),
        QStringLiteral("    OR (CAST(:ID_ORDEM_VENDA AS NUMERIC) IS NULL AND DA.MERCADO_INTERNO = 1 AND DA.TIPO_DESTINO = 'D')"),
        QStringLiteral(" ORDER BY DA.ID_DESTINO_ABATE LIMIT 1")});
    db::defineFloat(q, QStringLiteral("ID_ORDEM_VENDA"), d.id_ordem_venda);
    try {
        q.open();
    } catch (const db::DatabaseError &) {
        // Traceability is never switched off by an error: the product stays unprepared and
        // the error is shown.
        desprepara();
        throw;
    }
    if (q.isEmpty())
        return;
    const LinhaProducao *linha = m_controle.m_login.linhaAtual();
    // Piece control also needs the line not to disable it; a line missing from the login leaves it
    // off.
    e.recursos.utilizaControlePC = db::numero(q.field(0)) == 1 && linha && linha->desativarControlePcProduz == 0;
    e.recursos.DataProducaoDataAbate = db::numero(q.field(1)) == 1;
}

void EntradaProduto::desprepara()
{
    auto &e = m_controle.m_estado;
    e.detalhesProduto = {};
    e.produto.codigo_produto_old.clear();
    e.pesagem.pesagemAtiva = false;
    desliga();
    emit m_controle.telaMudou();
}

// Reached by every exit that is not cancelled: empty, a refused portioned label, and the normal
// end.
void EntradaProduto::concluiSaida(const QString &texto)
{
    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    // 15.
    if (!texto.isEmpty() && e.detalhesProduto.detalhe.LOTE_ABATE_ETIQUETA == 1 && t.controles.pnlLoteAbate.visivel) {
        chama(m_controle.ganchos.preencheListaLotes);
        emit m_controle.focoPedido(QStringLiteral("ListaLotesNumero"));
    }
    // 16.
    chama(m_controle.ganchos.regraEsperaPrix);
    // The internal label buffer is emptied so the next label starts fresh.
    e.lidos.codigoProtudoEtiquetaInterna.clear();
    m_controle.configuraPreEtiqueta();
    aplicaModoLeitura();
    emit m_controle.telaMudou();
}

void EntradaProduto::aplicaModoLeitura()
{
    // A serial scanner or a pre-weighed product fills the field; no one types into it.
    const bool prePesagem = m_controle.m_estado.recursos.vUtilizaPrePesagem;
    m_controle.m_tela.valores.Edit2SomenteLeitura =
        prePesagem || (ModoLeituraCodigoBarras() && m_controle.m_parametroPeriferico.TipoLeitor == QLatin1String("S"));
}

// The pieces field makes no sense without a product, so focus is sent back to it and the entry is
// refused.
void EntradaProduto::AdrockSpinEdit1Enter()
{
    if (m_controle.m_tela.valores.Edit2.trimmed().isEmpty()) {
        emit m_controle.focoPedido(QStringLiteral("Edit2"));
        throw RecusaEstacao(kInformeProduto, FormaRecusa::MensagemPadrao);
    }
}

// Any change ends the weighing; details are opened here for a typed non-portioned product when the
// exit did not open them, so AdrockSpinEdit1Exit has a range to check.
void EntradaProduto::AdrockSpinEdit1Change(int pecas)
{
    auto &e = m_controle.m_estado;
    m_controle.m_tela.valores.AdrockSpinEdit1 = pecas;
    e.pesagem.pesagemAtiva = false;
    const QString produto = m_controle.m_tela.valores.Edit2.trimmed();
    if (!e.detalhesProduto.aberto && !produto.isEmpty() && !produto.startsWith(QLatin1Char('F'))) {
        const double ordem = ordemAtual();
        e.detalhesProduto = abreDetalheProduto(m_controle.m_login.sessao(), ordem > 0 ? ordem : 0,
                                               idItemComoValor(e.produto.id_item_tabela_pcp_new), produto, e.origem.Origem);
    }
}

void EntradaProduto::AdrockSpinEdit1Exit()
{
    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    if (t.valores.Edit2.trimmed().isEmpty())
        return;
    chama(m_controle.ganchos.Atualiza_Tara);
    const DetalheProduto &d = e.detalhesProduto.detalhe;
    const int pecas = t.valores.AdrockSpinEdit1;
    // An item without a maximum sets no range.
    const bool semFaixa = d.qtd_maxima_pecas <= 0;
    // With a minimum of 2 and a maximum of 6, the counts 0 and 4 are accepted and 7 is not; with a
    // maximum of 0 or below any count is accepted.
    const bool aceita = pecas == 0 || semFaixa || (pecas >= d.qtd_minima_pecas && pecas <= d.qtd_maxima_pecas);
    if (aceita) {
        if (t.valores.CheckBox5) {
            const bool porcionado = e.recursos.leituraEtiquetaPorcionado;
            // Shown weights come from the portioned label or from the standard weight minus tare:
            // 10.0 - 0.25 shows "9.750".
            const double bruto = porcionado ? e.recursos.etiquetaPorcionado.pesoBruto : e.pesagem.vPesoPadraoReal;
            const double liquido = porcionado ? e.recursos.etiquetaPorcionado.pesoLiquido
                                              : e.pesagem.vPesoPadraoReal - e.emissao.p_tara;
            t.textos.lblPesoBruto = peso3(bruto);
            t.textos.lblPesoLiq = peso3(liquido);
        }
        // In automatic mode without parametrized weighing, weighing is switched on here.
        if (t.valores.CheckBox2 && !e.pesagem.parametrizado)
            t.valores.b_Liga = true;
        if (semArquivoPeso())
            e.pesagem.pesagemAtiva = true;
        emit m_controle.telaMudou();
        return;
    }
    // A count out of range is refused only when the lot validates pieces; otherwise it is kept and
    // weighing continues.
    if (e.lote.valida_qtde_peca == 1) {
        e.pesagem.pesagemAtiva = false;
        aviso(kPecasForaDoIntervalo + db::inteiro(d.qtd_minima_pecas) + QStringLiteral(" a ")
              + db::inteiro(d.qtd_maxima_pecas) + QStringLiteral(") !"));
        // For slaughter-lot labels the count is reset to 0 instead of refocusing the field.
        if (d.LOTE_ABATE_ETIQUETA != 0)
            t.valores.AdrockSpinEdit1 = 0;
        else
            emit m_controle.focoPedido(QStringLiteral("AdrockSpinEdit1"));
        emit m_controle.telaMudou();
        return;
    }
    if (semArquivoPeso())
        e.pesagem.pesagemAtiva = true;
}

QDate EntradaProduto::diaProducao() const
{
    // One production day for the station: the order selection's.
    return m_controle.ordemProducao().diaProducao();
}

// First the date controls are locked unless the origin is "T" or the line allows changing the
// printed date. Then the production date is set from the order's production day, replaced by the
// product's own date outside origin T. Unless the date is fixed, the printed date becomes the
// label date, else the production date, else the slaughter date when that rule is on. Finally
// p_data always follows the edit, fixed or not.
void EntradaProduto::AtualizaDatas()
{
    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    auto &k = t.controles;
    const LinhaProducao *linha = m_controle.m_login.linhaAtual();
    const bool tendal = e.origem.Origem == QLatin1String("T");
    // 1.
    if (!tendal && (!linha || linha->permiteAltDtImpresSdPrd == 0)) {
        t.valores.Checkbox_Data = false;
        k.Checkbox_Data = {false, false, false};
        k.AdrockDateTimeEdit1.habilitado = false;
        t.valores.cbDataFixa = false;
        k.cbDataFixa = {false, false, false};
    } else {
        // The fixed-date box becomes usable exactly when the date checkbox is.
        k.cbDataFixa.habilitado = k.Checkbox_Data.habilitado;
        k.Checkbox_Data.visivel = true;
        k.cbDataFixa.visivel = true;
    }
    // 2.
    const DetalheProduto &d = e.detalhesProduto.detalhe;
    QDate producao = diaProducao();
    if (!tendal && comoData(d.data_producao).isValid())
        producao = comoData(d.data_producao);
    e.emissao.data_producao = producao;
    // 3.
    if (!t.valores.cbDataFixa) {
        QDate impressa = producao;
        if (!tendal) {
            if (comoData(d.data_etiqueta).isValid())
                impressa = comoData(d.data_etiqueta);
            else if (comoData(d.data_producao).isValid())
                impressa = comoData(d.data_producao);
            else if (e.recursos.DataProducaoDataAbate && comoData(d.data_abate).isValid())
                impressa = comoData(d.data_abate);
        }
        t.valores.AdrockDateTimeEdit1 = impressa;
    }
    // 4.
    e.emissao.p_data = t.valores.AdrockDateTimeEdit1;
}

// Depends on the flags set by verificaDestino. The date checkbox is enabled only when the line or
// origin permits, the order did not set the date, the employee may change it, and neither
// slaughter date nor a portioned label sets it. Then it is checked exactly when enabled, and the
// date edit and fixed box follow it.
void EntradaProduto::ConfiguraDataImpressao()
{
    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    auto &k = t.controles;
    // 1.
    k.gbRastreabilidadePc.visivel = e.recursos.utilizaControlePC;
    if (e.detalhesProduto.aberto && e.recursos.utilizaControlePC) {
        // An operator who counts pieces never works on without the count: as the piece
        // control's check, an error leaves the product unprepared and is shown.
        try {
            AbreRastreabilidade(e.detalhesProduto.detalhe.codigo_produto, e.detalhesProduto.detalhe.id_item_tabela_pcp);
        } catch (const db::DatabaseError &) {
            desprepara();
            throw;
        }
    } else {
        // Without piece control the traceability figures and labels are emptied.
        m_rastreabilidade = {};
        mostraRastreabilidade(false);
    }
    // 2.
    e.recursos.permite_alterar_data_impressa = leDireitosFuncionario(m_controle.m_login.sessao()).permiteAlterarDataImpressa;
    // 3.
    const LinhaProducao *linha = m_controle.m_login.linhaAtual();
    if (e.origem.Origem != QLatin1String("T") && (!linha || linha->permiteAltDtImpresSdPrd == 0)) {
        k.Checkbox_Data.habilitado = false;
    } else {
        k.Checkbox_Data.habilitado = !e.ordem.data_etiqueta_informada_op && e.recursos.permite_alterar_data_impressa
                                     && !e.recursos.DataProducaoDataAbate && !e.recursos.leituraEtiquetaPorcionado;
    }
    // 4.
    t.valores.Checkbox_Data = k.Checkbox_Data.habilitado;
    k.AdrockDateTimeEdit1.habilitado = t.valores.Checkbox_Data;
    k.cbDataFixa.habilitado = t.valores.Checkbox_Data;
    // 5.
    if (e.recursos.leituraEtiquetaPorcionado) {
        // A portioned label fixes the date it carries and locks the edit.
        t.valores.AdrockDateTimeEdit1 = e.recursos.etiquetaPorcionado.dataProducao.date();
        k.AdrockDateTimeEdit1.habilitado = false;
        t.valores.cbDataFixa = true;
    } else if (e.recursos.DataProducaoDataAbate) {
        const QDate abate = comoData(e.detalhesProduto.detalhe.data_abate);
        // Without a slaughter date on the product the server's today is used.
        t.valores.AdrockDateTimeEdit1 = abate.isValid() ? abate : DataHoraServidor().date();
    }
    e.emissao.p_data = t.valores.AdrockDateTimeEdit1;
    emit m_controle.telaMudou();
}

void EntradaProduto::cbDataFixaClick(bool marcado)
{
    m_controle.m_tela.valores.cbDataFixa = marcado;
}

// Any date change ends the current weighing until the field is left.
void EntradaProduto::AdrockDateTimeEdit1Change(const QDate &data)
{
    m_controle.m_tela.valores.AdrockDateTimeEdit1 = data;
    m_controle.m_estado.emissao.p_data = data;
    m_controle.m_estado.pesagem.pesagemAtiva = false;
}

// Weighing is reactivated before the check. A date after the server's today is set back to today
// and refused as an error, so the printed date never lies in the future.
void EntradaProduto::AdrockDateTimeEdit1Exit()
{
    auto &e = m_controle.m_estado;
    auto &t = m_controle.m_tela;
    if (semArquivoPeso())
        e.pesagem.pesagemAtiva = true;
    const QDate hoje = DataHoraServidor().date();
    if (t.valores.AdrockDateTimeEdit1.isValid() && t.valores.AdrockDateTimeEdit1 > hoje) {
        t.valores.AdrockDateTimeEdit1 = hoje;
        e.emissao.p_data = hoje;
        emit m_controle.telaMudou();
        throw RecusaEstacao(kDataMaiorQueAtual, FormaRecusa::Erro);
    }
}

// Heads are the non-cancelled entries of the order and product divided by the item's factor (0 or
// none counts as 1) and rounded up: 25 entries with factor 4 make 7. The item's own product and
// the other products of its group on the same order are summed apart, the others each by their
// largest factor. With 7 own and 3 from the group, restante is 0 - 7 - 3 = -10.
void EntradaProduto::AbreRastreabilidade(const QString &codigoProduto, const QVariant &idItemTabelaPcp)
{
    m_rastreabilidade = {};
    mostraRastreabilidade(false);
    db::Query q(nullptr, m_controle.m_login.sessao().conexao);
    // The item's own product, and the other products of its group on the same order,
    // each counted in heads by its own item's factor.
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ COALESCE(SUM(CASE WHEN X.PROPRIO = 1 THEN X.PECAS END), 0) AS PRODUZIDAS,"),
        QStringLiteral("       COALESCE(SUM(CASE WHEN X.PROPRIO = 0 THEN X.PECAS END), 0) AS PRODUZIDAS_GRUPO"),
        QStringLiteral("  FROM (SELECT Y.PROPRIO,"),
        QStringLiteral("               CEIL(COALESCE((SELECT SUM(LE.QUANTIDADE) FROM ORVEX_PCP.LOTE_ENTRADA LE"),
        QStringLiteral("                               WHERE LE.ID_TABELA_PCP = Y.ID_TABELA_PCP"),
        QStringLiteral("                                 AND LE.SEQUENCIAL_PRODUTO = Y.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                                 AND LE.CANCELADO = 0), 0)"),
        QStringLiteral("                    / COALESCE(NULLIF(Y.FATOR, 0), 1)) AS PECAS"),
        QStringLiteral("          FROM (SELECT 1 AS PROPRIO, I.ID_TABELA_PCP, I.SEQUENCIAL_PRODUTO,"),
        QStringLiteral("                       I.FATOR_RASTREABILIDADE_DESOSSA AS FATOR"),
        QStringLiteral("                  FROM ORVEX_PCP.ITEM_TABELA_PCP I"),
        QStringLiteral("                  JOIN ORVEX_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                 WHERE I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        QStringLiteral("                UNION ALL"),
        QStringLiteral("                SELECT 0, O.ID_TABELA_PCP, O.SEQUENCIAL_PRODUTO, MAX(O.FATOR_RASTREABILIDADE_DESOSSA)"),
        QStringLiteral("                  FROM ORVEX_PCP.ITEM_TABELA_PCP I"),
        QStringLiteral("                  JOIN ORVEX_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                  JOIN ORVEX_PCP.ITEM_TABELA_PCP O ON O.ID_TABELA_PCP = I.ID_TABELA_PCP"),
        QStringLiteral("                   AND O.SEQUENCIAL_PRODUTO <> I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                  JOIN ORVEX_VEN.PRODUTO PO ON PO.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                   AND PO.ID_GRUPO_PRODUTO = P.ID_GRUPO_PRODUTO"),
        QStringLiteral("                 WHERE I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        QStringLiteral("                 GROUP BY O.ID_TABELA_PCP, O.SEQUENCIAL_PRODUTO) Y) X")});
    db::defineFloat(q, QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp);
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(codigoProduto);
    q.open();
    if (!q.isEmpty()) {
        m_rastreabilidade.produzidas = db::numero(q.fieldByName(QStringLiteral("PRODUZIDAS")));
        m_rastreabilidade.produzidasGrupo = db::numero(q.fieldByName(QStringLiteral("PRODUZIDAS_GRUPO")));
    }
    // The heads that entered (deboning weighings of the group's raw material, accepted
    // carcasses of the day's slaughter lots) need the weighing and slaughter records that
    // come with the box issue; until then none are counted.
    m_rastreabilidade.pecasTotais = 0;
    m_rastreabilidade.restante =
        m_rastreabilidade.pecasTotais - m_rastreabilidade.produzidas - m_rastreabilidade.produzidasGrupo;
    mostraRastreabilidade(true);
}

// With false all four labels are emptied; counts are shown without decimals and restante with two,
// in the C locale.
void EntradaProduto::mostraRastreabilidade(bool lida)
{
    auto &t = m_controle.m_tela.textos;
    const QLocale c = QLocale::c();
    const Rastreabilidade &r = m_rastreabilidade;
    t.lblProduzidas = lida ? c.toString(r.produzidas, 'f', 0) : QString();
    t.lblProduzidasGrupo = lida ? c.toString(r.produzidasGrupo, 'f', 0) : QString();
    t.lblPecasTotais = lida ? c.toString(r.pecasTotais, 'f', 0) : QString();
    t.lblRestante = lida ? c.toString(r.restante, 'f', 2) : QString();
}

} // namespace estacao
