/*
 * Controls the production-exit station for a screen that holds no widgets: it keeps the screen's
 * values and controls in m_tela and the weighing, order and label state in m_estado, and emits
 * telaMudou after it changes them. The constructor builds the order selection, product entry,
 * weighing cycle and lot/tare helpers and links them through the shared `ganchos` hooks, so each
 * part calls the others without knowing them. The login supplies the session, current line,
 * process and rights. Scales and stoppages are handed in through defineBalancas and defineParadas.
 * FormShow prepares the first show, DBLookupComboBox2CloseUp a line change and B_ProducaoClick the
 * start of weighing, while keys pass through FormKeyDown and executa.
 */
#include "station/ControleEstacao.h"

#include "db/Campos.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "platform/Temporizador.h"
#include "station/DetalheProdutoBanco.h"
#include "station/EntradaProduto.h"
#include "station/CicloPesagem.h"
#include "station/LoginEstacao.h"
#include "station/OrdemProducao.h"
#include "station/LoteTara.h"
#include "station/Recusa.h"
#include "station/Textos.h"

#include <QLocale>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEstacao, "orvex.estacao")

namespace estacao {

namespace {

// Weights on the screen: "." as decimal separator whatever the process's locale is.
QString peso(double valor)
{
    // QLocale::c() always uses "." as the decimal separator and adds no group separator, so 1234.5
    // becomes "1234.500" and 0 becomes "0.000".
    return QLocale::c().toString(valor, 'f', 3);
}

// An unset hook is skipped, so the station runs with only some hooks installed.
template <class F>
void chama(const F &gancho)
{
    if (gancho)
        gancho();
}

} // namespace

// m_timer1 fires every 500 ms and only watches the scale lamp (Timer1Timer); the weight file has
// its own timer in CicloPesagem.
ControleEstacao::ControleEstacao(LoginEstacao &login, QObject *parent)
    : QObject(parent)
    , m_login(login)
    , m_timer1(new platform::Temporizador(500, false, this))
    , m_ordem(std::make_unique<OrdemProducao>(*this))
    , m_entrada(new EntradaProduto(*this))
    , m_ciclo(new CicloPesagem(*this))
{
    // The weighing hooks are this station's own.
    ganchos.regraEsperaPrix = [this] { m_ciclo->regraEsperaPrix(); };
    // `false` marks the confirm as coming from the button or F5, not from a frame of a scale that
    // answers on request.
    ganchos.BitBtn3Click = [this] { m_ciclo->BitBtn31Click(false); };
    // The two weighing hooks are assigned before the order selection receives the hook set, and
    // the product-entry hooks after it.
    m_ordem->instala(ganchos);
    // A code of the serial barcode reader is product input.
    ganchos.entradaProduto = [this](const QString &codigo) { m_entrada->codigoDoLeitor(codigo); };
    // What the order selection calls in product entry.
    ganchos.produtoDoCodigoBarras = [this](const QString &codigo) { return m_entrada->produtoDoGTIN(codigo); };
    ganchos.Edit2Enter = [this] { m_entrada->Edit2Enter(); };
    ganchos.Edit2Exit = [this] { m_entrada->Edit2Exit(); };
    ganchos.reabreDetalhesProduto = [this](double ordem, const QString &item, const QString &codigo,
                                           const QString &origem) {
        // The item id is converted with idItemComoValor before the details are read, and the
        // result replaces the stored details even when they do not open; the hook reports `aberto`
        // to its caller.
        m_estado.detalhesProduto = abreDetalheProduto(m_login.sessao(), ordem, idItemComoValor(item), codigo, origem);
        return m_estado.detalhesProduto.aberto;
    };
    ganchos.recalculaDatas = [this] { m_entrada->AtualizaDatas(); };
    // The lambda keeps the timer's signal from needing a slot signature of its own.
    connect(m_timer1, &platform::Temporizador::timeout, this, [this] { Timer1Timer(); });
    m_timer1->start();
    // ConfiguraProcessos of the login reaches the station while it exists.
    connect(&m_login, &LoginEstacao::processoMudou, this, [this] { aplicaConfiguracaoProcessos(); });
    m_estado.configuracao.nomeTerminal = login.sessao().estacao;
    // LoteTara is built after the hooks above because it receives the station and may use them;
    // the hooks below capture its raw pointer, which is valid while m_loteTara lives.
    m_loteTara = std::make_unique<LoteTara>(*this);
    LoteTara *l = m_loteTara.get();
    ganchos.preparaRecipiente = [l] { l->preparaRecipiente(); };
    ganchos.AtualizaPesoPadrao = [l] { l->AtualizaPesoPadrao(); };
    ganchos.B_LoteClick = [l] { l->B_LoteClick(); };
    ganchos.B_TaraClick = [l] { l->B_TaraClick(); };
    ganchos.BuscaLote = [l] { l->BuscaLote(); };
    // The tare is read back from m_estado.emissao.p_tara, the value Atualiza_Tara left there; an
    // empty optional means it left none.
    ganchos.Atualiza_Tara = [this, l]() -> std::optional<double> {
        l->Atualiza_Tara();
        return m_estado.emissao.p_tara;
    };
    ganchos.ConfiguraRecipiente = [l](const QString &codigo) { l->ConfiguraRecipiente(codigo); };
    ganchos.ConfiguraPesoPadrao = [l](int doProduto) { l->ConfiguraPesoPadrao(doProduto); };
    // Product entry sets the modes of the product it prepared.
    ganchos.modosPesoPadrao = [l] { l->ConfiguraPesoPadrao(1); };
}

// FormDestroy resets m_balancas, so after it this destructor finds no scales and closes nothing
// twice.
ControleEstacao::~ControleEstacao()
{
    // The ports go with the station, whichever way it went.
    if (m_balancas)
        m_balancas->fechaTodas();
}

void ControleEstacao::defineBalancas(std::unique_ptr<BalancasDaEstacao> balancas)
{
    // The cycle connects to the readers only after they are stored, because conectaBalancas works
    // on the station's current scales.
    m_balancas = std::move(balancas);
    m_ciclo->conectaBalancas();
}

void ControleEstacao::defineParadas(std::unique_ptr<ParadasDaEstacao> paradas)
{
    m_paradas = std::move(paradas);
}

const LinhaProducao &ControleEstacao::linha() const
{
    // Without a current line a shared empty row is returned: codigoEmpresa 0, empty descriptions,
    // every flag 0, so callers never test for null.
    static const LinhaProducao nenhuma;
    const LinhaProducao *l = m_login.linhaAtual();
    return l ? *l : nenhuma;
}

ContextoEstacao ControleEstacao::contexto() const
{
    // Bundles the session, the login context, the station state, the line parameters, label
    // numbering and peripheral configuration for code that works outside the station.
    return {m_login.sessao(), m_login.contexto(), m_estado, m_parametros, m_numeroEtiqueta, m_parametroPeriferico};
}

CondicoesBotoes ControleEstacao::condicoesBotoes() const
{
    const LinhaProducao &l = linha();
    const DireitosEstorno d = m_login.contexto().estorno;
    CondicoesBotoes c;
    // Identification by barcode needs both "B" and no order lookup by label: "B" with
    // localizaOpSaidProdCodbarra 1 gives false.
    c.identificaPorCodigoBarras = l.identificaProdutoProduzir == QLatin1String("B") && l.localizaOpSaidProdCodbarra == 0;
    c.informarQtdePecas = l.informarQtdePecas == 1;
    c.produtoExigeLeituraEtiqueta = m_estado.recursos.vProdutoExigeLeituraEtiqueta;
    c.replicar = m_estado.multiplas.replicar != 0;
    // Only the line type decides this, not vOrigem.
    c.origemDesossaOuEmbutidos = l.tipoProcesso == QLatin1String("D") || l.tipoProcesso == QLatin1String("E");
    c.estornaQualquer = d.estornaQualquer();
    c.estornaUltima = d.estornaUltima();
    return c;
}

void ControleEstacao::Habilita_Desabilita_Botoes(bool situacao)
{
    // The free function sets the controls and returns whether the process is aborted, which is
    // kept in AbortaProcesso.
    m_estado.pesagem.AbortaProcesso = estacao::Habilita_Desabilita_Botoes(m_tela, situacao, condicoesBotoes());
    emit telaMudou();
}

// The species codes are copied into the origin state each time, so a line of another company
// replaces those of the previous line.
void ControleEstacao::leParametrosDaLinha(int codigoEmpresa)
{
    m_parametros = leParametros(m_login.sessao(), codigoEmpresa);
    m_estado.configuracao.vHabilitado_UE = m_parametros.habilitadoUe == 1;
    m_estado.origem.v_especieMovimento = m_parametros.especieMovimento;
    m_estado.origem.v_especieReprocessamento = m_parametros.especieReprocessamento;
    m_estado.origem.v_especieReclassificacao = m_parametros.especieReclassificacao;
    // A statement stored in a parameter table is not run on the shared connection.
    if (m_parametros.temSqlCarneComOsso && !m_avisouSqlCarneComOsso) {
        m_avisouSqlCarneComOsso = true;
        qCWarning(lcEstacao) << "orvex_pcp.parametros.sql_carne_com_osso da empresa" << codigoEmpresa
                             << "está preenchido e é ignorado: a estação não executa SQL guardado em parâmetros";
    }
}

// `recarregar` picks between reloading the scales for another company and the first load of the
// list; without any scale object the count stays 0.
void ControleEstacao::configuraBalancas(int codigoEmpresa, bool recarregar)
{
    const QString &estacao = m_login.sessao().estacao;
    int quantidade = 0;
    if (m_balancas)
        quantidade = recarregar ? m_balancas->recarregaEmpresa(codigoEmpresa, estacao)
                                : m_balancas->carregaLista(codigoEmpresa, estacao);
    auto &k = m_tela.controles;
    k.B_Producao.habilitado = quantidade > 0;
    // The screen is updated before the modal warning, so it shows B_Producao disabled while the
    // message is open.
    if (quantidade == 0) {
        emit telaMudou();
        host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), kSemBalancas, host::Botoes::Ok);
    }
    // The default scale's configuration (the list is ordered by PADRAO).
    m_parametroPeriferico = perifericos::CarregaParametrosPeriferico(codigoEmpresa, estacao);
    const bool semPorta = m_parametroPeriferico.TerminalSemPortaSerial != 0;
    k.cmbBalanca.visivel = !semPorta;
    // The combo is only usable with two or more scales: with one it is shown grey and disabled.
    k.cmbBalanca.habilitado = quantidade > 1;
    k.cmbBalanca.cinza = quantidade <= 1;
    // A terminal without a serial port has no reading to switch on and connects nothing.
    if (semPorta) {
        k.b_Liga.visivel = false;
        m_estado.pesagem.parametrizado = false;
        return;
    }
    // b_Liga is shown only when the login names a weight file to read.
    k.b_Liga.visivel = !m_login.contexto().arquivoBalanca.isEmpty();
    m_estado.pesagem.parametrizado = true;
    // Connection is attempted only when at least one scale was loaded.
    if (m_balancas && quantidade > 0)
        m_balancas->conecta();
}

// Only ever switches the confirm off: with replicar 0 and origin "M" the button and lamp go off,
// while origin "D" or "E", or multiple labels on, leaves them as they were.
void ControleEstacao::confirmacaoPorOrigem()
{
    const QString &origem = m_login.contexto().vOrigem;
    if (m_estado.multiplas.replicar == 0 && origem != QLatin1String("D") && origem != QLatin1String("E")) {
        m_tela.controles.BitBtn3.habilitado = false;
        m_tela.valores.LedConfirma = false;
    }
}

void ControleEstacao::aplicaBotoesEstorno()
{
    // Each reversal by its own right: F11 any label ("T"), Alt+F11 the last one ("T" or "U").
    const DireitosEstorno d = m_login.contexto().estorno;
    m_tela.controles.B_Estorno.habilitado = d.estornaQualquer();
    m_tela.controles.b_EstornaUltimaEtiqueta.habilitado = d.estornaUltima();
}

// The table maps the login's origin letter to the station's Origem code and title; the letter "D"
// gives the code "P".
void ControleEstacao::aplicaOrigem(bool aposTrocaDeLinha)
{
    struct Origem {
        const char *tipo;
        const char *origem;
        const host::TextoFonte &texto;
    };
    static const Origem origens[] = {{"D", "P", kDesossa},
                                     {"E", "E", kEmbutidos},
                                     {"M", "M", kMiudos},
                                     {"I", "I", kIndustrializados},
                                     {"T", "T", kTendal}};
    const QString &tipo = m_login.contexto().vOrigem;
    // An origin not in the table changes nothing, so the copy and reversal buttons keep their
    // earlier state.
    for (const Origem &o : origens) {
        if (tipo != QLatin1String(o.tipo))
            continue;
        m_estado.origem.Origem = QString::fromLatin1(o.origem);
        m_tela.textos.Label15 = o.texto;
        // "F1-Embutidos" only after a line change; at the first show every origin shows production.
        m_tela.textos.B_Producao = aposTrocaDeLinha && tipo == QLatin1String("E") ? kF1Embutidos.texto() : kProducao.texto();
        m_tela.controles.B_SegundaVia.habilitado = true;
        m_tela.controles.B_UltimaEtiqueta.habilitado = true;
        aplicaBotoesEstorno();
        return;
    }
}

// The employee's rights are read again on each call, so a line change also picks up changed
// rights; the box is always left disabled and the weight field hidden.
void ControleEstacao::aplicaPesoPadrao()
{
    auto &k = m_tela.controles;
    k.CheckBox5.habilitado = false;
    k.ndtPesoPadrao.visivel = false;
    m_direitosFuncionario = leDireitosFuncionario(m_login.sessao());
    m_estado.recursos.permite_alterar_data_impressa = m_direitosFuncionario.permiteAlterarDataImpressa;
    k.CheckBox5.visivel = m_direitosFuncionario.utilizaPesoPadrao;
}

void ControleEstacao::validaCodigoFabrica(const LinhaProducao &l)
{
    m_estado.configuracao.vEmpresaEtiqueta = l.codigoFabrica;
    // The numbering parameters are read before the check, so m_numeroEtiqueta holds the company's
    // values even when the line is refused.
    m_numeroEtiqueta = leParametroNumeroEtiqueta(m_login.sessao(), l.codigoEmpresa);
    // The refusal is an exception: in FormShow and in a line change it skips every step after this
    // one.
    if (m_estado.configuracao.vEmpresaEtiqueta.isEmpty() && m_numeroEtiqueta.imprimeEmpresa == 1)
        throw RecusaEstacao(kSemCodigoFabrica, FormaRecusa::Erro);
}

void ControleEstacao::aplicaConfiguracaoProcessos()
{
    const ConfiguracaoProcessos &c = m_login.configuracaoProcessos();
    auto &k = m_tela.controles;
    k.pnlProcesso.visivel = c.modoProcesso;
    k.pnlProdutosProcessos.visivel = c.modoProcesso;
    // The production balance is offered only without process mode, where the process panels take
    // its place.
    k.B_SaldoProducao.visivel = !c.modoProcesso;
    k.pnlEtiqueta.visivel = c.etiquetaOpVisivel;
    m_tela.valores.modoProcesso = c.modoProcesso;
    emit telaMudou();
}

void ControleEstacao::reiniciaOrdem()
{
    m_tela.controles.cmbPrioridadeOP.habilitado = false;
    // The IN clause is cleared before the order reopens, so the new selection does not carry the
    // previous line's filter.
    LimpaClausulaIn(9, m_login.sessao().conexao);
    // The reopened order's item id replaces the stored one; without the hook the old id stays.
    if (ganchos.reabreOrdemProducao)
        m_estado.produto.id_item_tabela_pcp_new = ganchos.reabreOrdemProducao(m_estado.produto.codigo_produto_new);
}

// Puts weighing and operation back to plain production between line or process changes, without
// the file-level resets that FormShow also does.
void ControleEstacao::reiniciaCampos()
{
    auto &e = m_estado;
    auto &k = m_tela.controles;
    e.emissao.idioma = 0;
    e.multiplas.replicar = 0;
    e.pesagem.contador_botao = 0;
    m_tela.textos.Label22.clear();
    m_tela.valores.Edit2.clear();
    k.B_SaldoProducao.habilitado = false;
    m_tela.valores.AdrockDateTimeEdit1 = DataHoraServidor().date();
    m_tela.textos.Label5.clear();
    m_tela.textos.Label14 = UsuarioAtual();
    e.operacao.Operacao = QStringLiteral("PR");
    e.pesagem.ler_peso = false;
    e.operacao.reclassifica = false;
    e.operacao.producao = false;
    e.operacao.Estorno = false;
    e.pesagem.pesagemAtiva = false;
    e.pesagem.verifica_tara = false;
    e.emissao.numero_caixa.clear();
    e.operacao.layout_padrao = true;
    k.Edit2 = {true, false, true};
    k.SpeedButton1 = {true, false, true};
    k.AdrockSpinEdit1 = {true, false, true};
    // A line that does not ask for a piece count always weighs one piece; otherwise the operator's
    // count stays.
    if (linha().informarQtdePecas == 0)
        m_tela.valores.AdrockSpinEdit1 = 1;
}

void ControleEstacao::atualizaGradeProcessos()
{
    // The grid is refreshed only while the process panel is shown; an unset
    // minhaEstacaoTemProdutos hook counts as false.
    if (!m_tela.controles.pnlProcesso.visivel || !ganchos.atualizarGridProdutosProcessos)
        return;
    const bool minhaEstacao = ganchos.minhaEstacaoTemProdutos && ganchos.minhaEstacaoTemProdutos();
    ganchos.atualizarGridProdutosProcessos(m_estado.ordem.vIdTabelaPcP, m_login.configuracaoProcessos().idProcesso,
                                           minhaEstacao, m_estado.configuracao.nomeTerminal);
}

void ControleEstacao::configuraPreEtiqueta()
{
    auto &b = m_tela.controles.btnLerPreEtiqueta;
    b.visivel = ganchos.preEtiquetaVisivel && ganchos.preEtiquetaVisivel();
    // Reading a pre-label is only possible while weighing is active, and the piece count cannot be
    // typed when pre-weighing supplies it.
    b.habilitado = m_estado.pesagem.pesagemAtiva;
    m_tela.valores.pecasSomenteLeitura = m_estado.recursos.vUtilizaPrePesagem;
}

// The numbered steps run in order; a refusal from validaCodigoFabrica at step 12 leaves steps 13
// to 17 undone.
void ControleEstacao::FormShow()
{
    auto &e = m_estado;
    auto &k = m_tela.controles;
    auto &v = m_tela.valores;
    // 1. Reset.
    e.recursos.vUtilizaPrePesagem = false;
    e.lote.qtdePecaLoteOld = 0;
    e.emissao.p_pesoCarretilha = 0;
    e.emissao.p_pesoGancheira = 0;
    e.emissao.p_tara = 0;
    e.emissao.idioma = 0;
    e.lidos.codigoEAN13Lido.clear();
    e.lidos.codigoEAN13LidoOld.clear();
    e.emissao.numero_caixa.clear();
    e.ordem.generica = 1;
    e.multiplas.multiplas_etiquetas = false;
    e.recursos.utilizaControlePC = false;
    e.recursos.DataProducaoDataAbate = false;
    e.pesagem.verifica_tara = false;
    e.pesagem.pesagemAtiva = false;
    e.recursos.leituraEtiquetaPorcionado = false;
    e.pesagem.ler_peso = false;
    e.operacao.reclassifica = false;
    e.operacao.producao = false;
    e.operacao.Estorno = false;
    e.multiplas.replicar = 0;
    e.pesagem.contador_botao = 0;
    e.operacao.layout_padrao = true;
    e.operacao.Operacao = QStringLiteral("PR");
    k.gbRastreabilidadePc.visivel = false;
    m_tela.textos.Label22.clear();
    v.Edit2.clear();
    m_tela.textos.Label5.clear();
    m_tela.textos.Label14 = UsuarioAtual();
    v.AdrockDateTimeEdit1 = DataHoraServidor().date();
    k.Edit2 = {true, false, true};
    k.AdrockSpinEdit1 = {true, false, true};
    k.SpeedButton1.habilitado = false;
    k.Checkbox_Data.habilitado = false;
    k.cbDataFixa.habilitado = false;
    m_tela.textos.lblPesoBruto = peso(0);
    m_tela.textos.lblTara = peso(0);
    m_tela.textos.lblPesoLiq = peso(0);
    e.pesagem.pesoBruto = 0;
    e.pesagem.tara = 0.0;
    e.pesagem.Peso_Gravar = 0;
    e.pesagem.pedidoPrixPendente = false;
    // 2.
    const QVariant rendimento = LeConfig(QStringLiteral("utiliza_rendimento"));
    // A missing configuration becomes 0.0, so later reads never see a null value.
    e.configuracao.utiliza_rendimento = rendimento.isNull() ? QVariant(0.0) : rendimento;
    // 3. The station's line combo shows the login's current line.
    aplicaConfiguracaoProcessos();
    // The line is taken after aplicaConfiguracaoProcessos so every later step reads the same row.
    const LinhaProducao l = linha();
    // 4.
    leParametrosDaLinha(l.codigoEmpresa);
    // 5. Scales. 6: sql_carne_com_osso is never run (leParametrosDaLinha says so once).
    configuraBalancas(l.codigoEmpresa, false);
    // 7.
    confirmacaoPorOrigem();
    // 8.
    chama(ganchos.regraEsperaPrix);
    // 9.
    aplicaOrigem(false);
    // 10.
    if (m_parametros.temLinha) {
        e.origem.tipoMovimentoTexto = m_parametros.producao;
        // A production code that is not a number gives tipo_movimento 0.
        e.origem.tipo_movimento = m_parametros.producao.toDouble();
    }
    // 11.
    aplicaPesoPadrao();
    // 12.
    validaCodigoFabrica(l);
    // 13.
    aplicaBotoesEstorno();
    chama(ganchos.abreOrdemProducao);
    e.configuracao.nomeTerminal = m_login.sessao().estacao;
    k.pnlLoteAbate.visivel = ganchos.ConfiguraLoteAbate && ganchos.ConfiguraLoteAbate();
    if (ganchos.CarregaLotesAbateOP)
        ganchos.CarregaLotesAbateOP(0);
    k.edtEtiqueta = {true, false, true};
    // 14.
    k.pnlParar.visivel = m_parametros.utilizaControleParadas == 1;
    // The screen is updated before the stoppage manager runs, so the stop panel already shows when
    // it starts.
    emit telaMudou();
    if (k.pnlParar.visivel && m_paradas)
        m_paradas->gerenciarParada(TPrograma::SaidaProducao, l.idLinhaProducao);
    // 15.
    atualizaGradeProcessos();
    // 16.
    m_tela.textos.lblConfirmaPesagem = kPesagemRealizada;
    chama(ganchos.preparaRecipiente);
    configuraPreEtiqueta();
    // 17. Nothing of the station is written here, so nothing is committed: a commit on the
    // shared connection would end the host's transaction.
    e.preEtiqueta.vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    if (ganchos.BuscaResumoProducao)
        ganchos.BuscaResumoProducao(UsuarioAtual(), e.ordem.vIdTabelaPcP);
    emit telaMudou();
}

void ControleEstacao::entraNoCombo()
{
    m_tela.valores.Edit2.clear();
    emit telaMudou();
}

// The login selects the line first, so every later read, including the refusal of step 2, sees the
// new line.
void ControleEstacao::DBLookupComboBox2CloseUp(int indiceLinha)
{
    m_login.selecionaLinha(indiceLinha);
    const LinhaProducao l = linha();
    auto &k = m_tela.controles;
    auto &v = m_tela.valores;
    // 1.
    if (k.pnlParar.visivel && m_paradas)
        m_paradas->atualizaLinhaProducao(l.idLinhaProducao);
    // 2. A refusal ends the change here.
    leParametrosDaLinha(l.codigoEmpresa);
    // 3. The order selection starts again on another line.
    if (l.descricao != m_ultimaLinhaTexto) {
        reiniciaOrdem();
        m_ultimaLinhaTexto = l.descricao;
    }
    // 4.
    if (m_parametroPeriferico.protocoloBalancaPrix != 1)
        v.CheckBox2 = m_parametros.pesagemAutomatica(l.tipoProcesso);
    // 5.
    reiniciaCampos();
    // 6.
    confirmacaoPorOrigem();
    // 7.
    if (v.CheckBox5) {
        m_ciclo->Desliga();
        v.LedConfirma = false;
        k.BitBtn3.habilitado = false;
        chama(ganchos.AtualizaPesoPadrao);
        m_tela.textos.lblPesoBruto = peso(0);
        m_tela.textos.lblTara = peso(0);
        m_tela.textos.lblPesoLiq = peso(0);
        v.CheckBox5 = false;
    }
    // The reversal rights are the new line's company's.
    m_login.leDireitosEstorno();
    // 8.
    aplicaOrigem(true);
    // 9.
    if (m_parametros.temLinha) {
        m_estado.origem.tipoMovimentoTexto = m_parametros.producao;
        m_estado.origem.tipo_movimento = m_parametros.producao.toDouble();
    }
    // 10. Scales of another company are reconnected; the same company keeps its connections.
    // Without scales at all the show's warning stands; it is not repeated at every change.
    if (m_balancas && m_balancas->empresaLista() != l.codigoEmpresa)
        configuraBalancas(l.codigoEmpresa, true);
    else if (m_balancas)
        k.B_Producao.habilitado = true;
    // 11.
    aplicaPesoPadrao();
    // 12.
    validaCodigoFabrica(l);
    // 13.
    aplicaBotoesEstorno();
    // 14.
    k.pnlLoteAbate.visivel = ganchos.ConfiguraLoteAbate && ganchos.ConfiguraLoteAbate();
    // The label field and the processes grid are set again because the line may change whether
    // they apply.
    k.edtEtiqueta = {true, false, true};
    atualizaGradeProcessos();
    k.btnCarregarGRF.visivel = false;
    configuraPreEtiqueta();
    emit telaMudou();
}

// Unlike a line change, a process change always restarts the order selection and re-enables
// production.
void ControleEstacao::cmbProcessoDetalheCloseUp(int indiceProcesso)
{
    m_login.selecionaProcesso(indiceProcesso);
    const LinhaProducao l = linha();
    reiniciaOrdem();
    if (m_parametroPeriferico.protocoloBalancaPrix != 1)
        m_tela.valores.CheckBox2 = m_parametros.pesagemAutomatica(l.tipoProcesso);
    reiniciaCampos();
    m_tela.controles.B_Producao.habilitado = true;
    m_tela.controles.edtEtiqueta = {true, false, true};
    atualizaGradeProcessos();
    emit telaMudou();
}

void ControleEstacao::FormClose()
{
    m_estado.pesagem.pesagemAtiva = false;
    // Only a serial barcode reader ("S") is closed here; the scales stay open until FormDestroy or
    // the destructor.
    if (m_balancas && m_parametroPeriferico.TipoLeitor == QLatin1String("S"))
        m_balancas->fechaLeitor();
}

void ControleEstacao::FormDestroy()
{
    // The lamp timer stops before the ports close, so Timer1Timer never asks scales that are being
    // closed.
    m_timer1->stop();
    if (m_balancas)
        m_balancas->fechaTodas();
    m_balancas.reset();
    m_paradas.reset();
}

// A reader frame stops reading and clears the product and piece count before the code is handled,
// so a weight is not taken for the previous product.
void ControleEstacao::DataPacketLeitorPacket(const QString &pacote)
{
    m_ciclo->Desliga();
    m_tela.valores.Edit2.clear();
    m_tela.textos.Label5.clear();
    m_tela.valores.AdrockSpinEdit1 = 0;
    emit telaMudou();
    const QString codigo = pacote.trimmed();
    // A frame of blanks only clears the fields.
    if (!codigo.isEmpty() && ganchos.entradaProduto)
        ganchos.entradaProduto(codigo);
}

void ControleEstacao::limpaProduto()
{
    m_tela.valores.Edit2.clear();
    emit telaMudou();
}

void ControleEstacao::Timer1Timer()
{
    const bool acesa = m_balancas && m_balancas->lampada();
    // The poll emits only on a change, so the screen is not redrawn every 500 ms.
    if (acesa != m_tela.valores.StatusBalanca) {
        m_tela.valores.StatusBalanca = acesa;
        emit telaMudou();
    }
}

SituacaoTeclas ControleEstacao::situacaoTeclas(FocoTeclas foco) const
{
    const auto &k = m_tela.controles;
    // A key can act on a control only when it is both visible and enabled.
    auto ativo = [](const EstadoControle &c) { return c.visivel && c.habilitado; };
    SituacaoTeclas s;
    s.pnlLoteAbate = k.pnlLoteAbate.visivel;
    s.PnlPallet = k.PnlPallet.visivel;
    s.pnlEtiqueta = k.pnlEtiqueta.visivel;
    s.pnlParar = k.pnlParar.visivel;
    s.B_Producao = ativo(k.B_Producao);
    s.btnProduto = ativo(k.btnProduto);
    s.b_pallet = ativo(k.b_pallet);
    // The lot confirm also needs its panel visible, even when the button itself is active.
    s.b_confirmaLotePodeFocar = k.pnlLoteAbate.visivel && ativo(k.b_confirmaLote);
    s.BitBtn3 = ativo(k.BitBtn3);
    s.B_Tara = ativo(k.B_Tara);
    s.b_reabrirpallet = ativo(k.b_reabrirpallet);
    s.B_UltimaEtiqueta = ativo(k.B_UltimaEtiqueta);
    s.B_Lote = ativo(k.B_Lote);
    s.B_SegundaVia = ativo(k.B_SegundaVia);
    s.b_EstornaUltimaEtiqueta = ativo(k.b_EstornaUltimaEtiqueta);
    s.B_Estorno = ativo(k.B_Estorno);
    s.b_parar = ativo(k.b_parar);
    s.foco = foco;
    return s;
}

ResultadoTecla ControleEstacao::FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores, FocoTeclas foco)
{
    // The key is stored before the decision, for code that reads which key started the current
    // action.
    m_estado.teclaPressionada = tecla;
    return acaoDaTecla(tecla, modificadores, situacaoTeclas(foco));
}

void ControleEstacao::executa(AcaoTecla acao)
{
    switch (acao) {
    case AcaoTecla::Nenhuma: break;
    case AcaoTecla::B_Producao: B_ProducaoClick(); break;
    case AcaoTecla::btnProduto: emit focoPedido(QStringLiteral("Edit2")); break;
    case AcaoTecla::LotesFocaNumero:
    case AcaoTecla::LotesFocaPecas:
        chama(ganchos.preencheListaLotes);
        // The lot list is filled before focus moves, so the focused field already has its rows.
        emit focoPedido(acao == AcaoTecla::LotesFocaPecas ? QStringLiteral("AdrockSpinEdit1")
                                                          : QStringLiteral("ListaLotesNumero"));
        break;
    case AcaoTecla::ConfereEtiquetasInternas:
        chama(ganchos.ConfereEtiquetasInternas);
        // Focus goes to the piece count only when the product asks for no label reading and the
        // field is enabled.
        if (!m_estado.recursos.vProdutoExigeLeituraEtiqueta && m_tela.controles.AdrockSpinEdit1.habilitado)
            emit focoPedido(QStringLiteral("AdrockSpinEdit1"));
        break;
    case AcaoTecla::b_pallet: chama(ganchos.b_palletClick); break;
    case AcaoTecla::b_confirmaLote: chama(ganchos.b_confirmaLoteClick); break;
    case AcaoTecla::BitBtn3: chama(ganchos.BitBtn3Click); break;
    case AcaoTecla::B_Tara: chama(ganchos.B_TaraClick); break;
    case AcaoTecla::b_reabrirpallet: chama(ganchos.b_reabrirpalletClick); break;
    case AcaoTecla::edtEtiqueta: emit focoPedido(QStringLiteral("edtEtiqueta")); break;
    case AcaoTecla::UltimaEtiqueta: chama(ganchos.ultimaEtiqueta); break;
    case AcaoTecla::B_Lote: chama(ganchos.B_LoteClick); break;
    case AcaoTecla::LerPreEtiqueta: chama(ganchos.LerPreEtiqueta); break;
    case AcaoTecla::B_SegundaVia: chama(ganchos.segundaVia); break;
    case AcaoTecla::b_EstornaUltimaEtiqueta: b_EstornaUltimaEtiquetaClick(); break;
    case AcaoTecla::B_Estorno: B_EstornoClick(); break;
    case AcaoTecla::b_parar: b_pararClick(); break;
    case AcaoTecla::ListaFocaNumero: emit focoPedido(QStringLiteral("ListaLotesNumero")); break;
    case AcaoTecla::ListaFocaPecas: emit focoPedido(QStringLiteral("ListaLotesPecas")); break;
    case AcaoTecla::ListaAcima:
    case AcaoTecla::ListaAbaixo: break; // the slaughter-lot list arrives with its issue
    }
}

void ControleEstacao::B_ProducaoClick()
{
    // Frames are handled from the event loop, never inside this handler: the scale's reader
    // needs no detaching. Whatever happens, a weight must arrive after the start before a box
    // can be confirmed.
    struct Fim {
        ControleEstacao &c;
        ~Fim()
        {
            c.m_tela.controles.BitBtn3.habilitado = false;
            emit c.telaMudou();
        }
    } fim{*this};
    // 2.
    if (!m_tela.controles.B_Producao.habilitado)
        return;
    auto &e = m_estado;
    // 3. Reading on (with "Pesagem Automática" too: the weight file is read only while it is).
    m_tela.controles.b_Liga.habilitado = true;
    m_ciclo->Liga();
    // 4.
    e.operacao.Operacao = QStringLiteral("PR");
    e.operacao.producao = true;
    e.produto.codigo_produto_new.clear();
    e.produto.id_item_tabela_pcp_new.clear();
    e.pesagem.pedidoPrixPendente = false;
    // 5.
    chama(ganchos.BuscaLote);
    // 6.
    if (m_parametroPeriferico.TerminalSemPortaSerial == 0 && m_balancas)
        m_balancas->iniciaProducao();
    // 7.
    e.pesagem.Nova_Pesagem = true;
    e.pesagem.pesagemAtiva = true;
    if (m_balancas)
        m_balancas->defineNovaPesagem(true);
    // 8, 9.
    estacao::Habilita_Desabilita_Botoes(m_tela, true, condicoesBotoes());
    e.pesagem.AbortaProcesso = false;
    m_tela.controles.B_Producao.habilitado = false;
    // The label field is now used for reading labels during weighing.
    m_tela.controles.edtEtiqueta = {true, true, false};
    chama(ganchos.iniciaProducao);
    emit telaMudou();
    emit focoPedido(QStringLiteral("Edit2"));
    // 10.
    atualizaGradeProcessos();
    // 11.
    m_ciclo->regraEsperaPrix();
    configuraPreEtiqueta();
}

// Returns true when the right allowed the reversal, even when no reversal hook is installed.
bool ControleEstacao::B_EstornoClick()
{
    if (!m_tela.controles.B_Estorno.habilitado)
        return false;
    // The right is read again: the button may be older than a change of the user's rights.
    m_login.leDireitosEstorno();
    if (!m_login.contexto().estorno.estornaQualquer())
        return false;
    chama(ganchos.estorno);
    return true;
}

bool ControleEstacao::b_EstornaUltimaEtiquetaClick()
{
    if (!m_tela.controles.b_EstornaUltimaEtiqueta.habilitado)
        return false;
    m_login.leDireitosEstorno();
    // This reversal accepts "T" and "U", so a user who may not reverse any label can still reverse
    // the last one.
    if (!m_login.contexto().estorno.estornaUltima())
        return false;
    chama(ganchos.estornaUltimaEtiqueta);
    return true;
}

void ControleEstacao::b_pararClick()
{
    if (!m_tela.controles.pnlParar.visivel || !m_paradas)
        return;
    // An order id below zero is sent as 0: -1 becomes 0.
    m_paradas->setIdTabelaPCP(qMax(0.0, m_estado.ordem.vIdTabelaPcP));
    m_paradas->ativaParadaProducao();
}

void ControleEstacao::CheckBox5Click(bool marcado)
{
    // A request asked before the standard weight was ticked is answered by nothing now.
    m_estado.pesagem.pedidoPrixPendente = false;
    // The standard-weight change itself is handled by LoteTara.
    m_loteTara->CheckBox5Click(marcado);
}

// replicar is derived from CheckBox1's stored value, so ticking CheckBox2 leaves multiple labels
// exactly as CheckBox1 set them.
void ControleEstacao::CheckBox2Click(bool marcado)
{
    m_tela.valores.CheckBox2 = marcado;
    m_estado.multiplas.replicar = m_tela.valores.CheckBox1 ? 1 : 0;
    emit telaMudou();
}

void ControleEstacao::CheckBox1Click(bool marcado)
{
    // One handler for both boxes, as the plant's: multiple labels exactly when CheckBox1 is on.
    m_tela.valores.CheckBox1 = marcado;
    m_estado.multiplas.replicar = marcado ? 1 : 0;
    emit telaMudou();
}

// The same switch that B_ProducaoClick and the standard-weight handling use, so manual and
// automatic control share one state.
void ControleEstacao::b_LigaClick(bool ligado)
{
    if (ligado)
        m_ciclo->Liga();
    else
        m_ciclo->Desliga();
}

// Only the value is stored; the screen is not asked to redraw.
void ControleEstacao::cbPesoPadraoVariavelClick(bool marcado)
{
    m_tela.valores.cbPesoPadraoVariavel = marcado;
}

void ControleEstacao::ndtPesoPadraoChange(double peso)
{
    m_tela.valores.ndtPesoPadrao = peso;
}

// Leaving the product field tells the stoppage manager the current order, clamped to at least 0.
void ControleEstacao::Edit2Exit()
{
    if (m_tela.controles.pnlParar.visivel && m_paradas)
        m_paradas->setIdTabelaPCP(qMax(0.0, m_estado.ordem.vIdTabelaPcP));
}

void ControleEstacao::Edit2Change(const QString &texto)
{
    // A weight asked for another product is answered by nothing now.
    if (texto != m_tela.valores.Edit2)
        m_estado.pesagem.pedidoPrixPendente = false;
    m_entrada->Edit2Change(texto);
    // The readers are told after product entry, so they see the product it prepared.
    m_ciclo->sincronizaBalancas();
}

void ControleEstacao::AdrockSpinEdit1Change(int pecas)
{
    m_entrada->AdrockSpinEdit1Change(pecas);
}

void ControleEstacao::AdrockDateTimeEdit1Change(const QDate &data)
{
    m_entrada->AdrockDateTimeEdit1Change(data);
}

QStringList ControleEstacao::descricoesBalancas() const
{
    // Without scales an empty list is returned, so the combo shows nothing.
    return m_balancas ? m_balancas->descricoes() : QStringList();
}

void ControleEstacao::cmbBalancaClick(int indice)
{
    if (m_balancas)
        m_balancas->escolhe(indice);
}

// The date field and the fixed-date box are enabled only while the date box is ticked.
void ControleEstacao::Checkbox_DataClick(bool marcado)
{
    m_tela.valores.Checkbox_Data = marcado;
    m_tela.controles.AdrockDateTimeEdit1.habilitado = marcado;
    m_tela.controles.cbDataFixa.habilitado = marcado;
    emit telaMudou();
}

} // namespace estacao
