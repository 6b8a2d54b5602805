/*
 * Builds the label-printing station screen and keeps it a thin view over estacao::ControleEstacao.
 * montaTela creates the widgets and forwards user input to the controller, most of it through
 * executa, and aplicaEstado copies the controller's EstadoTela back onto the widgets, finding the
 * controls by object name. executa runs an action inside host::protegido, shows a RecusaEstacao
 * through apresentaRecusa and then refreshes the screen, so a refused action still leaves the
 * widgets in the controller's state. Keys reach the controller through eventFilter, which hands
 * field events to eventoDeCampo and window key presses to FormKeyDown. The login object owns the
 * lines and processes, and its signals refill the two combos.
 */
#include "station/TF_ImpressaoEtiquetas.h"

#include "host/Guarda.h"
#include "shared_ui/TF_PesquisaGlobal5.h"
#include "shared_ui/Mensagens.h"
#include "shared_ui/TNumEdit.h"
#include "station/ControleEstacao.h"
#include "station/EntradaProduto.h"
#include "station/LoginEstacao.h"
#include "station/OrdemProducao.h"
#include "station/DialogosLoteTela.h"
#include "station/LoteTara.h"
#include "station/Recusa.h"
#include "station/TLampada.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

using estacao::EstadoControle;
using estacao::EstadoTela;

// The process panels take this width; without them the station is narrower by it.
constexpr int kLarguraProdutosProcessos = 240;
constexpr int kLarguraComProcessos = 1023;
// Not a width on its own: aplicaEstado subtracts the product panel from it, giving 1035 - 240 =
// 795 without processes, against 1023 with them.
constexpr int kLarguraSemProcessos = 1035;

// Pairs a widget's objectName with a pointer to the matching member of EstadoTela::Controles, so
// aplicaEstado walks one table instead of naming each control. A name here must match the
// setObjectName call in montaTela, or that control is skipped.
struct ControleNomeado {
    const char *nome;
    EstadoControle EstadoTela::Controles::*estado;
};

// Every control whose state the core decides, by its name on the screen.
const ControleNomeado kControles[] = {
    {"Edit2", &EstadoTela::Controles::Edit2},
    {"SpeedButton1", &EstadoTela::Controles::SpeedButton1},
    {"btnProduto", &EstadoTela::Controles::btnProduto},
    {"AdrockSpinEdit1", &EstadoTela::Controles::AdrockSpinEdit1},
    {"AdrockDateTimeEdit1", &EstadoTela::Controles::AdrockDateTimeEdit1},
    {"Checkbox_Data", &EstadoTela::Controles::Checkbox_Data},
    {"cbDataFixa", &EstadoTela::Controles::cbDataFixa},
    {"BitBtn3", &EstadoTela::Controles::BitBtn3},
    {"B_Lote", &EstadoTela::Controles::B_Lote},
    {"B_Tara", &EstadoTela::Controles::B_Tara},
    {"B_Estorno", &EstadoTela::Controles::B_Estorno},
    {"b_EstornaUltimaEtiqueta", &EstadoTela::Controles::b_EstornaUltimaEtiqueta},
    {"B_UltimaEtiqueta", &EstadoTela::Controles::B_UltimaEtiqueta},
    {"B_SegundaVia", &EstadoTela::Controles::B_SegundaVia},
    {"B_Producao", &EstadoTela::Controles::B_Producao},
    {"B_SaldoProducao", &EstadoTela::Controles::B_SaldoProducao},
    {"edtEtiqueta", &EstadoTela::Controles::edtEtiqueta},
    {"pnlEtiqueta", &EstadoTela::Controles::pnlEtiqueta},
    {"pnlProcesso", &EstadoTela::Controles::pnlProcesso},
    {"pnlProdutosProcessos", &EstadoTela::Controles::pnlProdutosProcessos},
    {"cmbPrioridadeOP", &EstadoTela::Controles::cmbPrioridadeOP},
    {"pnlParar", &EstadoTela::Controles::pnlParar},
    {"b_parar", &EstadoTela::Controles::b_parar},
    {"PnlPallet", &EstadoTela::Controles::PnlPallet},
    {"b_pallet", &EstadoTela::Controles::b_pallet},
    {"b_reabrirpallet", &EstadoTela::Controles::b_reabrirpallet},
    {"btnLerPreEtiqueta", &EstadoTela::Controles::btnLerPreEtiqueta},
    {"b_Liga", &EstadoTela::Controles::b_Liga},
    {"cmbBalanca", &EstadoTela::Controles::cmbBalanca},
    {"CheckBox2", &EstadoTela::Controles::CheckBox2},
    {"CheckBox5", &EstadoTela::Controles::CheckBox5},
    {"ndtPesoPadrao", &EstadoTela::Controles::ndtPesoPadrao},
    {"cbPesoPadraoVariavel", &EstadoTela::Controles::cbPesoPadraoVariavel},
    {"CheckBox1", &EstadoTela::Controles::CheckBox1},
    {"pnlEtiquetaExpedida", &EstadoTela::Controles::pnlEtiquetaExpedida},
    {"gbRastreabilidadePc", &EstadoTela::Controles::gbRastreabilidadePc},
    {"pnlLoteAbate", &EstadoTela::Controles::pnlLoteAbate},
    {"b_confirmaLote", &EstadoTela::Controles::b_confirmaLote},
    {"btnCarregarGRF", &EstadoTela::Controles::btnCarregarGRF},
};

// A field grey (the button face) while the core says so, white otherwise.
void defineCinza(QWidget *w, bool cinza)
{
    // Only the Base role changes, the background of editable fields; text and the other roles keep
    // the widget's palette. The grey is read from the application palette's Button colour on each
    // call.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cinza ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white));
    w->setPalette(p);
}

// Every station button is bold and at least 40 px high. It is named so that kControles and
// focaControle can find it with findChild.
QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai, const QString &dica = {})
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setMinimumHeight(40);
    // The keys of the station act; the buttons themselves never hold the keyboard.
    b->setFocusPolicy(Qt::NoFocus);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

QLabel *rotulo(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    return l;
}

// A named, styled frame; the name lets aplicaEstado show, hide or disable the whole panel from the
// core's state.
QFrame *painel(const QString &nome, QWidget *pai)
{
    auto *f = new QFrame(pai);
    f->setObjectName(nome);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// The weights: large, right-aligned, "." as decimal separator (the core formats them).
QLabel *peso(const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setPointSize(30);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // Needed for the black Window colour to be painted behind the green digits; a QLabel does not
    // fill its background otherwise.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, QColor(0, 230, 0));
    l->setPalette(p);
    l->setMinimumWidth(120);
    return l;
}

// Turns CR LF and lone CR line ends into LF for Qt. CR LF is replaced first, or each pair would
// become two breaks: "a\r\nb\rc" gives "a\nb\nc".
QString naTela(QString texto)
{
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

// Order matters here. montaTela creates every widget before any connection can reach aplicaEstado,
// and the lot dialogs and the optional scale, stop and hook factories are handed to the controller
// before the first refresh at the end. An empty factory leaves that feature unset.
TF_ImpressaoEtiquetas::TF_ImpressaoEtiquetas(estacao::LoginEstacao &login, const estacao::FabricasEstacao &fabricas,
                                             QWidget *parent)
    : TF_Single_Form5(parent)
    , m_login(login)
    , m_controle(new estacao::ControleEstacao(login, this))
    , m_produtosProcesso(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetas"));
    setWindowTitle(tr("Saída da Produção"));
    montaTela();
    const host::Sessao &sessao = login.sessao();
    // The lot dialogs are created with this form as their parent.
    m_controle->loteTara().defineDialogos(estacao::criaDialogosLote(this));
    if (fabricas.balancas)
        m_controle->defineBalancas(fabricas.balancas(this, sessao));
    if (fabricas.paradas)
        m_controle->defineParadas(fabricas.paradas(this, sessao));
    if (fabricas.ganchos)
        fabricas.ganchos(*m_controle);
    // The controller's push path: it refreshes the widgets for changes the controller announces
    // outside an executa call.
    connect(m_controle, &estacao::ControleEstacao::telaMudou, this, [this] { aplicaEstado(); });
    connect(m_controle, &estacao::ControleEstacao::focoPedido, this, [this](const QString &n) { focaControle(n); });
    // Text is normalised with naTela before the standard message window shows it, using the
    // controller's font size and sound flag.
    connect(m_controle, &estacao::ControleEstacao::mensagemPadrao, this,
            [](const QString &texto, int fonte, bool som) { MostraMensagemPadrao(naTela(texto), fonte, som); });
    // The line and process lists live in the login object; these signals refill the combos
    // whenever it changes them.
    connect(&m_login, &estacao::LoginEstacao::linhaMudou, this, [this] { preencheLinhas(); });
    connect(&m_login, &estacao::LoginEstacao::processoMudou, this, [this] { preencheProcessos(); });
    // Filled once here, because the signals only cover later changes.
    preencheLinhas();
    preencheProcessos();
    aplicaEstado();
}

// Runs while m_controle still exists. It was created with this form as parent, so Qt deletes it
// only in the base destructors, after this body.
TF_ImpressaoEtiquetas::~TF_ImpressaoEtiquetas()
{
    host::protegido([this] { m_controle->FormDestroy(); });
}

// Creates each widget with the object name the controller's state refers to, lays the widgets out
// and wires their signals. Nothing reads the controller's state here; aplicaEstado does that
// afterwards.
void TF_ImpressaoEtiquetas::montaTela()
{
    QFont base = font();
    base.setPointSize(12);
    // Size 12 on corpo() is inherited by every child that does not set its own font.
    corpo()->setFont(base);

    auto *geral = new QVBoxLayout(corpo());
    geral->setContentsMargins(8, 6, 8, 8);
    geral->setSpacing(6);

    // Top: origin, user, line, process, order.
    auto *topo = new QHBoxLayout;
    Label15 = new QLabel(corpo());
    Label15->setObjectName(QStringLiteral("Label15"));
    QFont origem = Label15->font();
    origem.setPointSize(18);
    origem.setBold(true);
    Label15->setFont(origem);
    Label15->setMinimumWidth(140);
    Label14 = new QLabel(corpo());
    Label14->setObjectName(QStringLiteral("Label14"));
    DBLookupComboBox2 = new QComboBox(corpo());
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(180);
    auto *rotuloLinha = rotulo(tr("Linha"), corpo());
    rotuloLinha->setBuddy(DBLookupComboBox2);
    topo->addWidget(Label15);
    topo->addWidget(rotulo(tr("Usuário:"), corpo()));
    topo->addWidget(Label14);
    topo->addSpacing(12);
    topo->addWidget(rotuloLinha);
    topo->addWidget(DBLookupComboBox2, 1);
    B_SaldoProducao = botao(QStringLiteral("B_SaldoProducao"), tr("Saldo &Produção"), corpo());
    topo->addWidget(B_SaldoProducao);
    geral->addLayout(topo);

    pnlProcesso = painel(QStringLiteral("pnlProcesso"), corpo());
    auto *processo = new QHBoxLayout(pnlProcesso);
    processo->setContentsMargins(6, 4, 6, 4);
    cmbProcessoDetalhe = new QComboBox(pnlProcesso);
    cmbProcessoDetalhe->setObjectName(QStringLiteral("cmbProcessoDetalhe"));
    auto *rotuloProcesso = rotulo(tr("Processo"), pnlProcesso);
    rotuloProcesso->setBuddy(cmbProcessoDetalhe);
    pbPercentual = new QProgressBar(pnlProcesso);
    pbPercentual->setObjectName(QStringLiteral("pbPercentual"));
    // The bar holds only 0..100. aplicaOrdens clamps the produced percentage into this range and
    // shows the controller's text as its format.
    pbPercentual->setRange(0, 100);
    pbPercentual->setValue(0);
    pbPercentual->setAlignment(Qt::AlignCenter);
    processo->addWidget(rotuloProcesso);
    processo->addWidget(cmbProcessoDetalhe, 1);
    processo->addWidget(pbPercentual, 1);
    geral->addWidget(pnlProcesso);

    auto *meio = new QHBoxLayout;
    geral->addLayout(meio, 1);
    auto *esquerda = new QVBoxLayout;
    meio->addLayout(esquerda, 1);

    auto *ordem = new QHBoxLayout;
    // The title only shows the key; the group box binds no shortcut itself.
    pnlEtiqueta = new QGroupBox(tr("Etiqueta O.P(F7)"), corpo());
    pnlEtiqueta->setObjectName(QStringLiteral("pnlEtiqueta"));
    auto *etiqueta = new QHBoxLayout(pnlEtiqueta);
    edtEtiqueta = new QLineEdit(pnlEtiqueta);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    etiqueta->addWidget(edtEtiqueta);
    ordem->addWidget(pnlEtiqueta, 1);
    cmbPrioridadeOP = new QComboBox(corpo());
    cmbPrioridadeOP->setObjectName(QStringLiteral("cmbPrioridadeOP"));
    auto *rotuloOrdem = rotulo(tr("O.P."), corpo());
    rotuloOrdem->setBuddy(cmbPrioridadeOP);
    ordem->addWidget(rotuloOrdem);
    ordem->addWidget(cmbPrioridadeOP, 1);
    esquerda->addLayout(ordem);

    auto *produto = new QGridLayout;
    btnProduto = botao(QStringLiteral("btnProduto"), tr("<F2> Produto"), corpo());
    Edit2 = new QLineEdit(corpo());
    Edit2->setObjectName(QStringLiteral("Edit2"));
    QFont campo = Edit2->font();
    campo.setPointSize(16);
    campo.setBold(true);
    Edit2->setFont(campo);
    Edit2->setMaximumWidth(180);
    SpeedButton1 = new QToolButton(corpo());
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(tr("Pesquisa Produto"));
    // NoFocus, like the station buttons, so clicking it does not take focus away from the field
    // being edited.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    Label5 = new QLabel(corpo());
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setFont(campo);
    Label5->setWordWrap(true);
    produto->addWidget(btnProduto, 0, 0);
    produto->addWidget(Edit2, 0, 1);
    produto->addWidget(SpeedButton1, 0, 2);
    produto->addWidget(Label5, 0, 3);
    produto->setColumnStretch(3, 1);
    esquerda->addLayout(produto);

    auto *dados = new QHBoxLayout;
    AdrockSpinEdit1 = new QSpinBox(corpo());
    AdrockSpinEdit1->setObjectName(QStringLiteral("AdrockSpinEdit1"));
    // QSpinBox::setValue clamps, so a value from the controller outside 0..99999 is shown clamped.
    AdrockSpinEdit1->setRange(0, 99999);
    AdrockSpinEdit1->setFont(campo);
    auto *rotuloPecas = rotulo(tr("Peças"), corpo());
    rotuloPecas->setBuddy(AdrockSpinEdit1);
    Checkbox_Data = new QCheckBox(tr("Data"), corpo());
    Checkbox_Data->setObjectName(QStringLiteral("Checkbox_Data"));
    AdrockDateTimeEdit1 = new QDateEdit(corpo());
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDateTimeEdit1->setCalendarPopup(true);
    cbDataFixa = new QCheckBox(tr("Data Fixa"), corpo());
    cbDataFixa->setObjectName(QStringLiteral("cbDataFixa"));
    Label22 = new QLabel(corpo());
    Label22->setObjectName(QStringLiteral("Label22"));
    Label16 = new QLabel(corpo());
    Label16->setObjectName(QStringLiteral("Label16"));
    dados->addWidget(rotuloPecas);
    dados->addWidget(AdrockSpinEdit1);
    dados->addSpacing(10);
    dados->addWidget(Checkbox_Data);
    dados->addWidget(AdrockDateTimeEdit1);
    dados->addWidget(cbDataFixa);
    dados->addSpacing(10);
    dados->addWidget(rotulo(tr("Lote:"), corpo()));
    dados->addWidget(Label22);
    dados->addWidget(Label16, 1);
    esquerda->addLayout(dados);

    gbRastreabilidadePc = new QGroupBox(tr("Rastreabilidade Peças"), corpo());
    gbRastreabilidadePc->setObjectName(QStringLiteral("gbRastreabilidadePc"));
    auto *rastreio = new QGridLayout(gbRastreabilidadePc);
    rastreio->setContentsMargins(6, 2, 6, 4);
    auto valorRastreio = [this](const QString &nome) {
        auto *l = new QLabel(gbRastreabilidadePc);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(60);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    lblProduzidas = valorRastreio(QStringLiteral("lblProduzidas"));
    lblProduzidasGrupo = valorRastreio(QStringLiteral("lblProduzidasGrupo"));
    lblPecasTotais = valorRastreio(QStringLiteral("lblPecasTotais"));
    lblRestante = valorRastreio(QStringLiteral("lblRestante"));
    // Captions go on row 0 and values on row 1, one column per pair, in this order.
    const std::pair<QString, QLabel *> rastreioValores[] = {{tr("Produzidas"), lblProduzidas},
                                                            {tr("Produzidas Grupo"), lblProduzidasGrupo},
                                                            {tr("Peças Totais"), lblPecasTotais},
                                                            {tr("Restante"), lblRestante}};
    int coluna = 0;
    for (const auto &[texto, valor] : rastreioValores) {
        rastreio->addWidget(rotulo(texto, gbRastreabilidadePc), 0, coluna);
        rastreio->addWidget(valor, 1, coluna);
        ++coluna;
    }
    esquerda->addWidget(gbRastreabilidadePc);

    PnlPesos = painel(QStringLiteral("PnlPesos"), corpo());
    auto *pesos = new QGridLayout(PnlPesos);
    lblPesoBruto = peso(QStringLiteral("lblPesoBruto"), PnlPesos);
    lblTara = peso(QStringLiteral("lblTara"), PnlPesos);
    lblPesoLiq = peso(QStringLiteral("lblPesoLiq"), PnlPesos);
    pesos->addWidget(rotulo(tr("Peso Bruto"), PnlPesos), 0, 0);
    pesos->addWidget(rotulo(tr("Tara"), PnlPesos), 0, 1);
    pesos->addWidget(rotulo(tr("Peso Líquido"), PnlPesos), 0, 2);
    pesos->addWidget(lblPesoBruto, 1, 0);
    pesos->addWidget(lblTara, 1, 1);
    pesos->addWidget(lblPesoLiq, 1, 2);
    pnlEtiquetaExpedida = painel(QStringLiteral("pnlEtiquetaExpedida"), PnlPesos);
    auto *expedida = new QVBoxLayout(pnlEtiquetaExpedida);
    lblConfirmaPesagem = new QLabel(pnlEtiquetaExpedida);
    lblConfirmaPesagem->setObjectName(QStringLiteral("lblConfirmaPesagem"));
    lblConfirmaPesagem->setAlignment(Qt::AlignCenter);
    lblConfirmaPesagem->setWordWrap(true);
    expedida->addWidget(lblConfirmaPesagem);
    // Hidden at start; aplicaEstado shows it when the controller's state marks pnlEtiquetaExpedida
    // visible.
    pnlEtiquetaExpedida->hide();
    // Spans both rows of column 3, beside the three weights.
    pesos->addWidget(pnlEtiquetaExpedida, 0, 3, 2, 1);
    esquerda->addWidget(PnlPesos);

    auto *balanca = new QHBoxLayout;
    cmbBalanca = new QComboBox(corpo());
    cmbBalanca->setObjectName(QStringLiteral("cmbBalanca"));
    auto *rotuloBalanca = rotulo(tr("Balança"), corpo());
    rotuloBalanca->setBuddy(cmbBalanca);
    StatusBalanca = new TLampada(QColor(0, 200, 0), corpo());
    StatusBalanca->setObjectName(QStringLiteral("StatusBalanca"));
    StatusBalanca->setToolTip(tr("Conexão com a balança"));
    b_Liga = botao(QStringLiteral("b_Liga"), tr("Leitura"), corpo());
    // Checkable, so aplicaEstado can mirror the reading state on it; a click passes the new
    // checked state to b_LigaClick.
    b_Liga->setCheckable(true);
    CheckBox2 = new QCheckBox(tr("&Pesagem Automática"), corpo());
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setToolTip(tr("Registra a pesagem automaticamente assim que a balança é estabilizada"));
    CheckBox5 = new QCheckBox(tr("Peso Padrão"), corpo());
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    ndtPesoPadrao = new TNumEdit(corpo());
    ndtPesoPadrao->setObjectName(QStringLiteral("ndtPesoPadrao"));
    ndtPesoPadrao->setMaximumWidth(110);
    ndtPesoPadrao->setDecimals(3);
    ndtPesoPadrao->setShowSeparator(false);
    // Routes its focus and Enter events to eventFilter, which runs the lot's enter and exit
    // handling for the standard weight.
    ndtPesoPadrao->installEventFilter(this);
    CheckBox1 = new QCheckBox(tr("&Múltiplas Etiquetas"), corpo());
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    cbPesoPadraoVariavel = new QCheckBox(tr("&Peso Padrão Variável"), corpo());
    cbPesoPadraoVariavel->setObjectName(QStringLiteral("cbPesoPadraoVariavel"));
    balanca->addWidget(rotuloBalanca);
    balanca->addWidget(cmbBalanca, 1);
    balanca->addWidget(StatusBalanca);
    balanca->addWidget(b_Liga);
    balanca->addWidget(CheckBox2);
    balanca->addWidget(CheckBox5);
    balanca->addWidget(ndtPesoPadrao);
    esquerda->addLayout(balanca);
    auto *modos = new QHBoxLayout;
    modos->addWidget(CheckBox1);
    modos->addWidget(cbPesoPadraoVariavel);
    modos->addStretch(1);
    esquerda->addLayout(modos);

    pnlLoteAbate = painel(QStringLiteral("pnlLoteAbate"), corpo());
    auto *lotes = new QHBoxLayout(pnlLoteAbate);
    b_confirmaLote = botao(QStringLiteral("b_confirmaLote"), tr("Confirma (F5)"), pnlLoteAbate);
    lotes->addStretch(1);
    lotes->addWidget(b_confirmaLote);
    esquerda->addWidget(pnlLoteAbate);

    PnlPallet = painel(QStringLiteral("PnlPallet"), corpo());
    auto *pallet = new QHBoxLayout(PnlPallet);
    b_pallet = botao(QStringLiteral("b_pallet"), tr("<F4>Encerrar"), PnlPallet);
    b_reabrirpallet = botao(QStringLiteral("b_reabrirpallet"), tr("<F6> Reabrir "), PnlPallet);
    pallet->addWidget(b_pallet);
    pallet->addWidget(b_reabrirpallet);
    esquerda->addWidget(PnlPallet);
    esquerda->addStretch(1);

    // Right: the station's buttons, one under the other.
    auto *botoes = new QVBoxLayout;
    meio->addLayout(botoes);
    B_Producao = botao(QStringLiteral("B_Producao"), QString(), corpo());
    auto *confirma = new QHBoxLayout;
    BitBtn3 = botao(QStringLiteral("BitBtn3"), tr("<F5> Confirma"), corpo(), tr("Confirma Impressão da Etiqueta"));
    LedConfirma = new TLampada(QColor(230, 0, 0), corpo());
    LedConfirma->setObjectName(QStringLiteral("LedConfirma"));
    confirma->addWidget(BitBtn3, 1);
    confirma->addWidget(LedConfirma);
    B_Lote = botao(QStringLiteral("B_Lote"), tr("<Alt+F9>&Lote"), corpo());
    B_Tara = botao(QStringLiteral("B_Tara"), tr("<Alt+F6>Tara"), corpo());
    B_UltimaEtiqueta = botao(QStringLiteral("B_UltimaEtiqueta"), tr("<F8> Última Etq"), corpo(), tr("Última Etiqueta"));
    B_SegundaVia = botao(QStringLiteral("B_SegundaVia"), tr("<F10>2ª &Via"), corpo(), tr("Imprime a Segunda Via da Etiqueta"));
    B_Estorno = botao(QStringLiteral("B_Estorno"), tr("<F11>&Estorno"), corpo(), tr("Estornar Etiqueta"));
    b_EstornaUltimaEtiqueta = botao(QStringLiteral("b_EstornaUltimaEtiqueta"), tr("<Alt+F11>&Est. Última"), corpo());
    btnLerPreEtiqueta = botao(QStringLiteral("btnLerPreEtiqueta"), tr("<F9> &Ler Pré-Etiqueta"), corpo());
    btnCarregarGRF = botao(QStringLiteral("btnCarregarGRF"), tr("Carregar GRF"), corpo());
    pnlParar = painel(QStringLiteral("pnlParar"), corpo());
    auto *parar = new QVBoxLayout(pnlParar);
    parar->setContentsMargins(2, 2, 2, 2);
    b_parar = botao(QStringLiteral("b_parar"), tr("<F12> Parar"), pnlParar);
    QPalette vermelho = b_parar->palette();
    vermelho.setColor(QPalette::ButtonText, QColor(200, 0, 0));
    b_parar->setPalette(vermelho);
    parar->addWidget(b_parar);
    for (QWidget *w : {static_cast<QWidget *>(B_Producao)})
        botoes->addWidget(w);
    botoes->addLayout(confirma);
    for (QWidget *w : std::initializer_list<QWidget *>{B_Lote, B_Tara, B_UltimaEtiqueta, B_SegundaVia, B_Estorno,
                                                       b_EstornaUltimaEtiqueta, btnLerPreEtiqueta, btnCarregarGRF})
        botoes->addWidget(w);
    botoes->addStretch(1);
    botoes->addWidget(pnlParar);

    // Far right: the products of the chosen process.
    pnlProdutosProcessos = painel(QStringLiteral("pnlProdutosProcessos"), corpo());
    // The same constant is subtracted in aplicaEstado when the panel is hidden, so the form
    // shrinks by exactly this width.
    pnlProdutosProcessos->setFixedWidth(kLarguraProdutosProcessos);
    auto *grade = new QVBoxLayout(pnlProdutosProcessos);
    grade->setContentsMargins(2, 2, 2, 2);
    cmbItens = new QComboBox(pnlProdutosProcessos);
    cmbItens->setObjectName(QStringLiteral("cmbItens"));
    cmbItens->addItems({tr("Todos"), tr("Minha Estação")});
    cmbClassificar = new QComboBox(pnlProdutosProcessos);
    cmbClassificar->setObjectName(QStringLiteral("cmbClassificar"));
    // The item order must match OrdemProducao's ordenacao values, because aplicaOrdens casts that
    // value straight to an index.
    cmbClassificar->addItems({tr("Descrição"), tr("Código Produto"), tr("Mais Produzido")});
    auto *rotuloItens = rotulo(tr("Itens a Produzir"), pnlProdutosProcessos);
    rotuloItens->setBuddy(cmbItens);
    auto *rotuloClassificar = rotulo(tr("Classificar por"), pnlProdutosProcessos);
    rotuloClassificar->setBuddy(cmbClassificar);
    grade->addWidget(rotuloItens);
    grade->addWidget(cmbItens);
    grade->addWidget(rotuloClassificar);
    grade->addWidget(cmbClassificar);
    gridProdutosProcessos = new QTableView(pnlProdutosProcessos);
    gridProdutosProcessos->setObjectName(QStringLiteral("gridProdutosProcessos"));
    gridProdutosProcessos->horizontalHeader()->setStretchLastSection(true);
    gridProdutosProcessos->setModel(m_produtosProcesso);
    gridProdutosProcessos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridProdutosProcessos->setSelectionMode(QAbstractItemView::SingleSelection);
    gridProdutosProcessos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridProdutosProcessos->setFocusPolicy(Qt::NoFocus);
    gridProdutosProcessos->verticalHeader()->hide();
    // Four columns, which aplicaOrdens fills in this same order.
    m_produtosProcesso->setHorizontalHeaderLabels({tr("Descrição"), tr("Cód."), tr("CX"), tr("Produzido")});
    grade->addWidget(gridProdutosProcessos);
    meio->addWidget(pnlProdutosProcessos);

    // User input goes to the core; the core's state comes back through aplicaEstado.
    connect(DBLookupComboBox2, &QComboBox::activated, this,
            [this](int i) { executa([this, i] { m_controle->DBLookupComboBox2CloseUp(i); }); });
    // activated fires only on a user's choice, not on clear, addItem or setCurrentIndex, so
    // refilling the combos never calls back into the controller.
    connect(cmbProcessoDetalhe, &QComboBox::activated, this,
            [this](int i) { executa([this, i] { m_controle->cmbProcessoDetalheCloseUp(i); }); });
    connect(cmbBalanca, &QComboBox::activated, this,
            [this](int i) { executa([this, i] { m_controle->cmbBalancaClick(i); }); });
    // textEdited fires for typing only, not for setText in aplicaEstado, so the controller sees
    // the operator's edits without its own echoes.
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString &t) { m_controle->Edit2Change(t); });
    // valueChanged also fires on setValue, which is why aplicaEstado blocks this box's signals and
    // the date's while it writes the controller's values.
    connect(AdrockSpinEdit1, &QSpinBox::valueChanged, this, [this](int v) { m_controle->AdrockSpinEdit1Change(v); });
    connect(AdrockDateTimeEdit1, &QDateEdit::dateChanged, this,
            [this](const QDate &d) { m_controle->AdrockDateTimeEdit1Change(d); });
    // clicked, not toggled: setChecked in aplicaEstado emits no clicked, so these boxes do not
    // loop back into the controller.
    connect(Checkbox_Data, &QCheckBox::clicked, this, [this](bool m) { m_controle->Checkbox_DataClick(m); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this](bool m) { m_controle->CheckBox2Click(m); });
    connect(CheckBox5, &QCheckBox::clicked, this,
            [this](bool m) { executa([this, m] { m_controle->CheckBox5Click(m); }); });
    // One handler for both boxes; it looks at CheckBox5 only.
    connect(cbPesoPadraoVariavel, &QCheckBox::clicked, this,
            [this] { executa([this] { m_controle->CheckBox5Click(CheckBox5->isChecked()); }); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool m) { m_controle->CheckBox1Click(m); });
    connect(b_Liga, &QPushButton::clicked, this, [this](bool m) { executa([this, m] { m_controle->b_LigaClick(m); }); });
    // Value() is read at the moment editing finishes; the event filter also applies the weight on
    // focus out and on Enter.
    connect(ndtPesoPadrao, &QLineEdit::editingFinished, this,
            [this] { m_controle->ndtPesoPadraoChange(ndtPesoPadrao->Value()); });
    // This goes to the controller's Edit2Exit, separate from the entry's Edit2Exit that
    // eventoDeCampo calls on focus loss.
    connect(Edit2, &QLineEdit::editingFinished, this, [this] { executa([this] { m_controle->Edit2Exit(); }); });
    // Only moves the focus; focaControle does nothing while Edit2 is disabled or hidden.
    connect(btnProduto, &QPushButton::clicked, this, [this] { focaControle(QStringLiteral("Edit2")); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { executa([this] { SpeedButton1Click(); }); });
    // Called directly, not through executa, like the other direct calls above: there is no refusal
    // handling and no refresh afterwards, so the screen changes only when the controller emits
    // telaMudou.
    connect(cbDataFixa, &QCheckBox::clicked, this, [this](bool m) { m_controle->entrada().cbDataFixaClick(m); });
    // Edit2, the pieces and the print date reach eventoDeCampo through the form's key preview
    // (an application filter), so they install no filter of their own.
    connect(B_Producao, &QPushButton::clicked, this, [this] { executa([this] { m_controle->B_ProducaoClick(); }); });
    connect(B_Estorno, &QPushButton::clicked, this, [this] { executa([this] { m_controle->B_EstornoClick(); }); });
    connect(b_EstornaUltimaEtiqueta, &QPushButton::clicked, this,
            [this] { executa([this] { m_controle->b_EstornaUltimaEtiquetaClick(); }); });
    connect(b_parar, &QPushButton::clicked, this, [this] { executa([this] { m_controle->b_pararClick(); }); });
    // Buttons that share a path with keys: each click runs the controller's executa with the
    // AcaoTecla that FormKeyDown can also return.
    const std::pair<QPushButton *, estacao::AcaoTecla> acoes[] = {
        {BitBtn3, estacao::AcaoTecla::BitBtn3},
        {B_Lote, estacao::AcaoTecla::B_Lote},
        {B_Tara, estacao::AcaoTecla::B_Tara},
        {B_UltimaEtiqueta, estacao::AcaoTecla::UltimaEtiqueta},
        {B_SegundaVia, estacao::AcaoTecla::B_SegundaVia},
        {btnLerPreEtiqueta, estacao::AcaoTecla::LerPreEtiqueta},
        {b_pallet, estacao::AcaoTecla::b_pallet},
        {b_reabrirpallet, estacao::AcaoTecla::b_reabrirpallet},
        {b_confirmaLote, estacao::AcaoTecla::b_confirmaLote},
    };
    for (const auto &[b, acao] : acoes) {
        // Copied so that the lambda holds the enum by value rather than naming an element of an
        // array that ends with montaTela.
        const estacao::AcaoTecla a = acao;
        connect(b, &QPushButton::clicked, this, [this, a] { executa([this, a] { m_controle->executa(a); }); });
    }
    // The order: the combo's choice, the order label (typed or read), a product of the grid.
    connect(cmbPrioridadeOP, &QComboBox::activated, this, [this](int i) {
        executa([this, i] {
            // Click, then close-up, in this order, for every choice the operator makes.
            m_controle->ordemProducao().cmbPrioridadeOPClick(i);
            m_controle->ordemProducao().cmbPrioridadeOPCloseUp();
        });
    });
    connect(edtEtiqueta, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_controle->ordemProducao().edtEtiquetaChange(t); });
    connect(edtEtiqueta, &QLineEdit::editingFinished, this,
            [this] { executa([this] { m_controle->ordemProducao().edtEtiquetaExit(); }); });
    connect(edtEtiqueta, &QLineEdit::returnPressed, this, [this] { focaControle(QStringLiteral("Edit2")); });
    connect(gridProdutosProcessos, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // The row is captured by value from the clicked index.
        executa([this, i] { m_controle->ordemProducao().ctrlProdutosClick(i.row()); });
    });
    connect(cmbItens, &QComboBox::activated, this,
            [this](int i) { executa([this, i] { m_controle->ordemProducao().cmbItensCloseUp(i); }); });
    connect(cmbClassificar, &QComboBox::activated, this,
            [this](int i) { executa([this, i] { m_controle->ordemProducao().cmbClassificarCloseUp(i); }); });
    // These filters give eventFilter the focus-in of the three combos, which the controller needs
    // before a choice is made.
    cmbPrioridadeOP->installEventFilter(this);
    DBLookupComboBox2->installEventFilter(this);
    cmbProcessoDetalhe->installEventFilter(this);
    // The initial width; aplicaEstado corrects it to the controller's mode at each refresh.
    resize(kLarguraComProcessos, 700);
}

// A RecusaEstacao becomes the operator's message through apresentaRecusa instead of leaving the
// slot; other exceptions are left to host::protegido. The refresh runs after the action either
// way, refused or not.
void TF_ImpressaoEtiquetas::executa(const std::function<void()> &acao)
{
    host::protegido([&] {
        try {
            acao();
        } catch (const estacao::RecusaEstacao &r) {
            estacao::apresentaRecusa(r);
        }
    });
    aplicaEstado();
}

// The entry builds the search SQL. A null result leaves the product as it was; any other result is
// passed on as text.
void TF_ImpressaoEtiquetas::SpeedButton1Click()
{
    const QString sql = m_controle->entrada().preparaPesquisa();
    const QVariant escolhido = AbrePesquisaGlobal(sql, 1, 2, 3, pgWordSearch);
    if (!escolhido.isNull())
        m_controle->entrada().produtoEscolhido(escolhido.toString());
}

// Translates focus and key events of Edit2, the pieces box and the print date into the entry's
// enter, exit and key handlers. Returning true swallows the event; false lets the widget and
// eventFilter handle it as usual.
bool TF_ImpressaoEtiquetas::eventoDeCampo(QObject *alvo, QEvent *evento)
{
    estacao::EntradaProduto &entrada = m_controle->entrada();
    const QEvent::Type tipo = evento->type();
    // Leaving for another window (a message, the search) is not leaving the field.
    auto saiu = [&] {
        if (tipo != QEvent::FocusOut)
            return false;
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        return razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
    };
    if (alvo == Edit2) {
        // Focus that comes back when the window is reactivated is not a new entry into the field,
        // matching how saiu treats leaving.
        if (tipo == QEvent::FocusIn && static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason)
            executa([&] { entrada.Edit2Enter(); });
        else if (saiu())
            executa([&] { entrada.Edit2Exit(); });
        else if (tipo == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(evento);
            // Enter is swallowed: the entry decides what follows, and the line edit never sees
            // this key, so it produces no returnPressed or editingFinished.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                executa([&] { entrada.Edit2KeyDownEnter(); });
                return true;
            }
            const QString texto = k->text();
            // A single printable character is offered to Edit2KeyPress first; when it returns
            // false, the key is swallowed and never typed. Control keys, arrows and
            // multi-character text pass untouched.
            if (texto.size() == 1 && texto.at(0).isPrint() && !entrada.Edit2KeyPress(texto.at(0)))
                return true;
        }
        return false;
    }
    if (alvo == AdrockSpinEdit1) {
        if (tipo == QEvent::FocusIn && static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason)
            executa([&] { entrada.AdrockSpinEdit1Enter(); });
        else if (saiu())
            executa([&] { entrada.AdrockSpinEdit1Exit(); });
        else if (tipo == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(evento);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter in the pieces box only moves to Edit2, when Edit2 is enabled and visible,
                // and is swallowed either way.
                focaControle(QStringLiteral("Edit2"));
                return true;
            }
        }
        return false;
    }
    // For the date only leaving matters; its keys pass unchanged.
    if (alvo == AdrockDateTimeEdit1 && saiu())
        executa([&] { entrada.AdrockDateTimeEdit1Exit(); });
    return false;
}

// FormShow is called directly, not through executa, so a RecusaEstacao it throws reaches the
// caller and the refresh below is skipped.
void TF_ImpressaoEtiquetas::preparaExibicao()
{
    m_controle->FormShow();
    aplicaEstado();
}

void TF_ImpressaoEtiquetas::preencheLinhas()
{
    // The rebuild runs with the combo's signals blocked. The index comes from the login; a
    // negative one leaves no item selected.
    const QSignalBlocker bloqueio(DBLookupComboBox2);
    DBLookupComboBox2->clear();
    for (const estacao::LinhaProducao &l : m_login.linhas())
        DBLookupComboBox2->addItem(l.descricao);
    DBLookupComboBox2->setCurrentIndex(m_login.indiceLinha());
}

void TF_ImpressaoEtiquetas::preencheProcessos()
{
    const QSignalBlocker bloqueio(cmbProcessoDetalhe);
    cmbProcessoDetalhe->clear();
    for (const estacao::ProcessoLinha &p : m_login.processos())
        cmbProcessoDetalhe->addItem(p.descricaoProcesso);
    cmbProcessoDetalhe->setCurrentIndex(m_login.indiceProcesso());
}

// Copies the controller's EstadoTela onto the screen: first visibility, enabling and grey for
// every control in kControles, then the texts, values, lot colours, scale list, orders and window
// width. Values are written only where they differ, or with signals blocked, so a refresh does not
// feed back into the controller.
void TF_ImpressaoEtiquetas::aplicaEstado()
{
    const EstadoTela &t = m_controle->tela();
    for (const ControleNomeado &c : kControles) {
        QWidget *w = findChild<QWidget *>(QString::fromLatin1(c.nome));
        // A name with no matching widget is skipped.
        if (!w)
            continue;
        const EstadoControle &e = t.controles.*(c.estado);
        w->setVisible(e.visivel);
        w->setEnabled(e.habilitado);
        // Grey applies only to editable kinds; buttons and panels keep their palette.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w))
            defineCinza(w, e.cinza);
    }
    Label14->setText(t.textos.Label14);
    Label15->setText(t.textos.Label15);
    Label5->setText(t.textos.Label5);
    // The font is replaced only when the size differs.
    if (Label5->font().pointSize() != t.valores.fonteLabel5) {
        QFont f = Label5->font();
        f.setPointSize(t.valores.fonteLabel5);
        Label5->setFont(f);
    }
    Label22->setText(t.textos.Label22);
    // An empty caption from the core falls back to the default text and shortcut.
    B_Producao->setText(t.textos.B_Producao.isEmpty() ? tr("<F1> Pr&odução") : t.textos.B_Producao);
    lblConfirmaPesagem->setText(naTela(t.textos.lblConfirmaPesagem));
    lblPesoBruto->setText(t.textos.lblPesoBruto);
    lblTara->setText(t.textos.lblTara);
    lblPesoLiq->setText(t.textos.lblPesoLiq);
    lblProduzidas->setText(t.textos.lblProduzidas);
    lblProduzidasGrupo->setText(t.textos.lblProduzidasGrupo);
    lblPecasTotais->setText(t.textos.lblPecasTotais);
    lblRestante->setText(t.textos.lblRestante);
    // The lot: red when the operator chose it, blue (the button navy) when the station found it.
    const estacao::TelaLote &lote = m_controle->loteTara().tela();
    // No lot number, no description (a line change empties the number).
    Label16->setText(t.textos.Label22.isEmpty() ? QString() : t.textos.Label16);
    B_Lote->setText(lote.B_Lote);
    for (QWidget *w : std::initializer_list<QWidget *>{Label22, Label16, B_Lote}) {
        QPalette p = w->palette();
        // For the button the ButtonText role is set; for the two labels, WindowText.
        const QColor cor = lote.loteDoOperador ? QColor(Qt::red) : (w == B_Lote ? QColor(0, 0, 128) : QColor(Qt::blue));
        p.setColor(w == B_Lote ? QPalette::ButtonText : QPalette::WindowText, cor);
        w->setPalette(p);
    }
    // Not overwritten while the operator is typing a weight; the typed value applies on exit
    // through the event filter.
    if (!ndtPesoPadrao->hasFocus())
        ndtPesoPadrao->setValue(lote.ndtPesoPadrao);
    // Rewritten only when different, because setText would move the cursor while the operator
    // types.
    if (Edit2->text() != t.valores.Edit2)
        Edit2->setText(t.valores.Edit2);
    Edit2->setReadOnly(t.valores.Edit2SomenteLeitura);
    {
        const QSignalBlocker b1(AdrockSpinEdit1);
        const QSignalBlocker b2(AdrockDateTimeEdit1);
        AdrockSpinEdit1->setValue(t.valores.AdrockSpinEdit1);
        AdrockSpinEdit1->setReadOnly(t.valores.pecasSomenteLeitura);
        // An invalid date from the controller leaves the shown date unchanged.
        if (t.valores.AdrockDateTimeEdit1.isValid())
            AdrockDateTimeEdit1->setDate(t.valores.AdrockDateTimeEdit1);
    }
    Checkbox_Data->setChecked(t.valores.Checkbox_Data);
    cbDataFixa->setChecked(t.valores.cbDataFixa);
    CheckBox2->setChecked(t.valores.CheckBox2);
    CheckBox5->setChecked(t.valores.CheckBox5);
    CheckBox1->setChecked(t.valores.CheckBox1);
    cbPesoPadraoVariavel->setChecked(t.valores.cbPesoPadraoVariavel);
    b_Liga->setChecked(t.valores.b_Liga);
    LedConfirma->setAcesa(t.valores.LedConfirma);
    StatusBalanca->setAcesa(t.valores.StatusBalanca);
    if (edtEtiqueta->text() != t.valores.edtEtiqueta)
        edtEtiqueta->setText(t.valores.edtEtiqueta);
    const QStringList balancas = m_controle->descricoesBalancas();
    QStringList atuais;
    for (int i = 0; i < cmbBalanca->count(); ++i)
        atuais << cmbBalanca->itemText(i);
    // Rebuilt only when the descriptions change, so an unchanged list keeps the operator's
    // selected scale.
    if (atuais != balancas) {
        const QSignalBlocker b(cmbBalanca);
        cmbBalanca->clear();
        cmbBalanca->addItems(balancas);
    }
    aplicaOrdens();
    // ConfiguraProcessos: 1023 wide with the process panels, else narrower by the product grid.
    const int largura = t.valores.modoProcesso ? kLarguraComProcessos : kLarguraSemProcessos - kLarguraProdutosProcessos;
    // Only the width follows the mode; the height stays as it is.
    if (width() != largura)
        resize(largura, height());
}

// Mirrors OrdemProducao onto the order combo, the product grid and the progress bar, with the same
// compare-before-write rule as aplicaEstado.
void TF_ImpressaoEtiquetas::aplicaOrdens()
{
    const estacao::OrdemProducao &o = m_controle->ordemProducao();
    QStringList ordens;
    for (const estacao::ItemOrdemProducao &i : o.ordens())
        ordens << i.descricao;
    QStringList atuais;
    for (int i = 0; i < cmbPrioridadeOP->count(); ++i)
        atuais << cmbPrioridadeOP->itemText(i);
    // The blocker also covers setCurrentIndex below, so setting the index from the controller
    // emits nothing.
    const QSignalBlocker b(cmbPrioridadeOP);
    if (atuais != ordens) {
        cmbPrioridadeOP->clear();
        cmbPrioridadeOP->addItems(ordens);
    }
    cmbPrioridadeOP->setCurrentIndex(o.indiceOrdem());

    {
        const QSignalBlocker b1(cmbItens);
        const QSignalBlocker b2(cmbClassificar);
        // A negative itensAProduzir shows the first item.
        cmbItens->setCurrentIndex(qMax(0, o.itensAProduzir()));
        cmbClassificar->setCurrentIndex(int(o.ordenacao));
    }
    const QList<estacao::ProdutoProcesso> &produtos = o.produtosProcesso();
    // Grows or shrinks the model to the product count; new rows have no items yet, so they are
    // created below.
    m_produtosProcesso->setRowCount(int(produtos.size()));
    // The C locale has no group separators, and 'f' with 0 decimals rounds: 12.6 boxes show "13".
    const QLocale c = QLocale::c();
    for (int r = 0; r < produtos.size(); ++r) {
        const estacao::ProdutoProcesso &p = produtos[r];
        const QString textos[] = {p.descricao, p.codigo_produto, c.toString(p.caixas, 'f', 0), p.descricao_percentual};
        for (int col = 0; col < 4; ++col) {
            auto *item = m_produtosProcesso->item(r, col);
            if (!item) {
                item = new QStandardItem;
                m_produtosProcesso->setItem(r, col, item);
            }
            // Only changed cells are written, which keeps unchanged rows from emitting
            // dataChanged.
            if (item->text() != textos[col])
                item->setText(textos[col]);
        }
    }
    const int atual = o.indiceProduto();
    // With no current product the selection is left as it was.
    if (atual >= 0)
        gridProdutosProcessos->selectRow(atual);
    // The percentage is truncated to int and then clamped: 104.7 shows 100, and -3 shows 0.
    pbPercentual->setValue(atual >= 0 ? qBound(0, int(produtos[atual].percentual_produzido), 100) : 0);
    pbPercentual->setFormat(atual >= 0 ? produtos[atual].descricao_percentual : QString());
}

// Finds the widget by object name; a missing, disabled or hidden one is ignored.
void TF_ImpressaoEtiquetas::focaControle(const QString &nome)
{
    if (auto *w = findChild<QWidget *>(nome); w && w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

void TF_ImpressaoEtiquetas::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    // The station takes the keyboard when it opens: its keys act at once.
    activateWindow();
    raise();
    // The form itself takes focus, and only while B_Producao is enabled. ActiveWindowFocusReason
    // is the reason eventoDeCampo does not count as entering a field.
    if (B_Producao->isEnabled())
        setFocus(Qt::ActiveWindowFocusReason);
}

void TF_ImpressaoEtiquetas::closeEvent(QCloseEvent *evento)
{
    // The controller's close handling runs before the base class processes the event.
    host::protegido([this] { m_controle->FormClose(); });
    TF_Single_Form5::closeEvent(evento);
}

// Receives events from the combos, the standard weight and, through the form's key preview, from
// the other widgets. Field handling comes first; a key press still unconsumed from the focused
// widget of this window is then offered to the controller's FormKeyDown.
bool TF_ImpressaoEtiquetas::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn && alvo == cmbPrioridadeOP) {
        // Called directly without executa, and the event goes on to the base filter, so the combo
        // still takes focus.
        m_controle->ordemProducao().cmbPrioridadeOPEnter();
        return TF_Single_Form5::eventFilter(alvo, evento);
    }
    if (evento->type() == QEvent::FocusIn && (alvo == DBLookupComboBox2 || alvo == cmbProcessoDetalhe)) {
        m_controle->entraNoCombo();
        return TF_Single_Form5::eventFilter(alvo, evento);
    }
    // Only a true result stops here; other events of these fields, key presses included, fall
    // through to the key handling below.
    if ((alvo == Edit2 || alvo == AdrockSpinEdit1 || alvo == AdrockDateTimeEdit1) && eventoDeCampo(alvo, evento))
        return true;
    // The standard weight: entering it turns confirmation off; leaving it (or Enter) applies it.
    if (alvo == ndtPesoPadrao && evento->type() == QEvent::FocusIn)
        executa([this] { m_controle->loteTara().ndtPesoPadraoEnter(); });
    // Focus out and Enter both apply the value read at that moment; Enter is swallowed, while
    // focus out continues to the widget.
    if (alvo == ndtPesoPadrao && evento->type() == QEvent::FocusOut)
        executa([this] { m_controle->loteTara().ndtPesoPadraoExit(ndtPesoPadrao->Value()); });
    if (alvo == ndtPesoPadrao && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            executa([this] { m_controle->loteTara().ndtPesoPadraoExit(ndtPesoPadrao->Value()); });
            return true;
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(alvo);
        // A key counts only at the widget that holds focus in this window, or at the form itself
        // when nothing has focus. Under an application-wide filter the same key also passes
        // through each parent, so this check keeps it from acting twice.
        const bool daJanela = w && w->window() == this
                              && (w == QApplication::focusWidget() || (w == this && !QApplication::focusWidget()));
        if (daJanela) {
            auto *k = static_cast<QKeyEvent *>(evento);
            const estacao::ResultadoTecla r = m_controle->FormKeyDown(k->key(), k->modifiers(), estacao::FocoTeclas::Outro);
            // The action runs through executa, so it gets refusal handling and a refresh.
            // Consumption is decided separately: a key can run an action and still reach the
            // widget, or be swallowed without one.
            if (r.acao != estacao::AcaoTecla::Nenhuma)
                executa([this, r] { m_controle->executa(r.acao); });
            if (r.consumida)
                return true;
        }
    }
    return TF_Single_Form5::eventFilter(alvo, evento);
}
