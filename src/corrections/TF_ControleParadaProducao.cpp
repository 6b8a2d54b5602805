/*
 * Builds the full-screen, frameless stop window and keeps it in step with a ControleParada. The
 * constructor lays out a dark left strip with Back and Logoff, the "stopped since" label above the
 * category column, the chronometer above a three-column reason grid, and a footer with line,
 * workstation and operator. It then connects the controller's signals to the methods that rebuild
 * or repaint those parts. exibe fills everything once and runs the dialog through the host's
 * interaction layer. Clicks become selections on the controller and flash locally, and every close
 * goes through the controller's consent.
 */
#include "corrections/TF_ControleParadaProducao.h"

#include "host/Guarda.h"
#include "host/Interacao.h"
#include "platform/Temporizador.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

namespace paradas {

namespace {

// With kEspaco and kLinhasVisiveis this sets the scroll area height: 5 × 84 + 4 × 6 = 444 px, so
// exactly five rows fit before a list scrolls.
constexpr int kAlturaEntrada = 84;
constexpr int kEspaco = 6;
constexpr int kLinhasVisiveis = 5;
constexpr int kColunasMotivos = 3;
constexpr int kAlturaCabecalho = 52;

const QColor kVermelho(236, 0, 0);
const QColor kVermelhoEscuro(140, 0, 0);

// Sizes the font in pixels rather than points, so entry text keeps its place in the fixed 84 px
// rows whatever the screen's DPI.
QFont arial(int pixels, bool negrito)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

// Sets the window and button roles together, so one call colours a frame, a label or a flat
// button. Without autoFillBackground a child widget would never paint the Window colour and would
// show its parent's instead.
void pintaFundo(QWidget *w, const QColor &fundo, const QColor &texto = Qt::white)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Button, fundo);
    p.setColor(QPalette::ButtonText, texto);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The object name matters: the constructor finds the "stopped since" caption again by it with
// findChild.
QLabel *rotulo(const QString &nome, const QString &texto, int pixels, bool negrito, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setFont(arial(pixels, negrito));
    return l;
}

// A category or reason: a word-wrapped label that answers a left click.
class EntradaParada final : public QLabel {
public:
    // The entry knows no id; the caller's callback captures it. The text is the item's
    // description, wrapped and centred in the fixed height.
    EntradaParada(const ItemParada &item, std::function<void()> aoClicar, QWidget *pai)
        : QLabel(item.descricao, pai), m_aoClicar(std::move(aoClicar))
    {
        setWordWrap(true);
        setAlignment(Qt::AlignCenter);
        setFont(arial(24, true));
        setFixedHeight(kAlturaEntrada);
        setMargin(4);
    }

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        // Only the left button selects. The base handler still runs afterwards, so the label's
        // default press handling is kept.
        if (evento->button() == Qt::LeftButton)
            m_aoClicar();
        QLabel::mousePressEvent(evento);
    }

private:
    std::function<void()> m_aoClicar;
};

// widgetResizable makes the content follow the viewport width, and horizontal scrolling is off.
// The minimum width is 160 px per column, e.g. 480 for the three reason columns. The content
// widget is set later, by montaCategorias or montaMotivos.
QScrollArea *listaRolavel(const QString &nome, int colunas, QWidget *pai)
{
    auto *area = new QScrollArea(pai);
    area->setObjectName(nome);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(kLinhasVisiveis * kAlturaEntrada + (kLinhasVisiveis - 1) * kEspaco);
    area->setMinimumWidth(colunas * 160);
    pintaFundo(area->viewport(), kVermelho);
    return area;
}

} // namespace

// Each call of the returned factory builds a new window bound to the given controller, and the
// caller owns it through the unique_ptr.
FabricaJanelaParada fabricaTelaParada()
{
    return [](ControleParada &controle) -> std::unique_ptr<JanelaParada> {
        return std::make_unique<TF_ControleParadaProducao>(controle);
    };
}

QColor TF_ControleParadaProducao::corNormal()
{
    return QColor(255, 206, 206);
}

QColor TF_ControleParadaProducao::corSelecionada()
{
    return QColor(Qt::yellow);
}

QColor TF_ControleParadaProducao::corPiscando() const
{
    // The workspace colour of the desktop (a darker grey than the windows).
    return palette().color(QPalette::Dark);
}

// No parent and no frame: the dialog is a top-level window of its own, later made full screen by
// exibe.
TF_ControleParadaProducao::TF_ControleParadaProducao(ControleParada &controle)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_controle(controle)
{
    setObjectName(QStringLiteral("TF_ControleParadaProducao"));
    setWindowTitle(tr("Controle Parada Produção"));
    setModal(true);
    pintaFundo(this, kVermelho);

    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Left strip: back at the top, logoff at the bottom.
    auto *faixa = new QFrame(this);
    faixa->setObjectName(QStringLiteral("pnlBotoes"));
    pintaFundo(faixa, kVermelhoEscuro);
    faixa->setFixedWidth(150);
    auto *colunaBotoes = new QVBoxLayout(faixa);
    colunaBotoes->setContentsMargins(8, 12, 8, 12);
    // Builds each flat dark-red button of the strip. The & in the texts gives the Alt+V and Alt+L
    // mnemonics.
    auto botao = [&](const QString &nome, const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, faixa);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setFont(arial(18, true));
        b->setFlat(true);
        b->setMinimumHeight(64);
        pintaFundo(b, kVermelhoEscuro);
        return b;
    };
    b_voltar = botao(QStringLiteral("b_voltar"), tr("&Voltar"), tr("Fechar a tela"));
    b_logoff = botao(QStringLiteral("b_logoff"), tr("&Logoff"), tr("Logoff na aplicação"));
    colunaBotoes->addWidget(b_voltar);
    colunaBotoes->addStretch(1);
    colunaBotoes->addWidget(b_logoff);
    raiz->addWidget(faixa);

    auto *corpo = new QWidget(this);
    auto *colunas = new QVBoxLayout(corpo);
    colunas->setContentsMargins(16, 12, 16, 12);
    colunas->setSpacing(10);
    raiz->addWidget(corpo, 1);

    lblTitulo = rotulo(QStringLiteral("lblTitulo"), tr("Estação de Trabalho Parada"), 32, true, corpo);
    lblTitulo->setAlignment(Qt::AlignCenter);
    colunas->addWidget(lblTitulo);

    auto *meio = new QHBoxLayout;
    meio->setSpacing(16);
    auto *esquerda = new QVBoxLayout;
    auto *parado = new QHBoxLayout;
    parado->addWidget(rotulo(QStringLiteral("lblParadoDesdeTitulo"), tr("Parado desde"), 21, false, corpo));
    lblParadoDesde = rotulo(QStringLiteral("lblParadoDesde"), QString(), 21, true, corpo);
    parado->addWidget(lblParadoDesde, 1);
    // the same height as the chronometer, so both lists start on one line
    for (QLabel *l : {lblParadoDesde, corpo->findChild<QLabel *>(QStringLiteral("lblParadoDesdeTitulo"))})
        l->setFixedHeight(kAlturaCabecalho);
    esquerda->addLayout(parado);
    // The category list gets one column and the reason grid kColunasMotivos. The stretch factors 1
    // and 3 below give the reason side three times the width.
    grdCategorias = listaRolavel(QStringLiteral("grdCategorias"), 1, corpo);
    esquerda->addWidget(grdCategorias);
    esquerda->addStretch(1);
    meio->addLayout(esquerda, 1);

    auto *direita = new QVBoxLayout;
    // The chronometer starts at 00:00:00. Later texts arrive straight from cronometroAlterado, or
    // from textoCronometro when the window is shown.
    lblCronometro = rotulo(QStringLiteral("lblCronometro"), QStringLiteral("00:00:00"), 37, true, corpo);
    lblCronometro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCronometro->setFixedHeight(kAlturaCabecalho);
    {
        // Only the text colour changes to yellow. With no autofill the label shows the red of its
        // parent.
        QPalette p = lblCronometro->palette();
        p.setColor(QPalette::WindowText, Qt::yellow);
        lblCronometro->setPalette(p);
    }
    direita->addWidget(lblCronometro);
    grdMotivos = listaRolavel(QStringLiteral("grdMotivos"), kColunasMotivos, corpo);
    direita->addWidget(grdMotivos);
    direita->addStretch(1);
    meio->addLayout(direita, 3);
    colunas->addLayout(meio, 1);

    // Along the bottom: line, workstation, operator.
    auto *rodape = new QHBoxLayout;
    // Each footer field is a small caption named with the suffix "Titulo" above a bold value
    // label. With stretch 1 per block, the three fields share the footer width evenly, and the
    // value label is returned for filling in.
    auto campo = [&](const QString &nome, const QString &legenda) {
        auto *bloco = new QVBoxLayout;
        bloco->addWidget(rotulo(nome + QStringLiteral("Titulo"), legenda, 13, false, corpo));
        QLabel *valor = rotulo(nome, QString(), 21, true, corpo);
        bloco->addWidget(valor);
        rodape->addLayout(bloco, 1);
        return valor;
    };
    lblLinhaProducao = campo(QStringLiteral("lblLinhaProducao"), tr("Linha de Produção"));
    lblEstacaoTrabalho = campo(QStringLiteral("lblEstacaoTrabalho"), tr("Estação de Trabalho"));
    lblOperador = campo(QStringLiteral("lblOperador"), tr("Operador"));
    colunas->addLayout(rodape);

    connect(b_voltar, &QPushButton::clicked, this, [this] { b_voltarClick(); });
    connect(b_logoff, &QPushButton::clicked, this, [this] { b_logoffClick(); });
    // Only the operator's scrolling counts (a list filled again moves its bar by itself).
    connect(grdCategorias->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { listaRolada(ListaParada::Categorias, grdCategorias); });
    connect(grdMotivos->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { listaRolada(ListaParada::Motivos, grdMotivos); });
    // A reload from the controller rebuilds the whole list, while a selection change only repaints
    // the colours. The chronometer's string is wired directly to the label's setText.
    connect(&m_controle, &ControleParada::paradaAlterada, this, [this] { atualizaDados(); });
    connect(&m_controle, &ControleParada::categoriasRecarregadas, this, [this] { montaCategorias(); });
    connect(&m_controle, &ControleParada::motivosRecarregados, this, [this] { montaMotivos(); });
    connect(&m_controle, &ControleParada::selecaoAlterada, this, [this] { pinta(); });
    connect(&m_controle, &ControleParada::cronometroAlterado, lblCronometro, &QLabel::setText);
}

TF_ControleParadaProducao::~TF_ControleParadaProducao() = default;

// The signals cover only later changes, so labels, both lists and the chronometer are filled from
// the controller here before the window goes full screen and runs modally.
void TF_ControleParadaProducao::exibe()
{
    atualizaDados();
    montaCategorias();
    montaMotivos();
    lblCronometro->setText(m_controle.textoCronometro());
    setWindowState(windowState() | Qt::WindowFullScreen);
    host::Interacao::atual().executaModal(this);
}

// Raises and activates the window each time it is shown, and puts keyboard focus on Back, since
// the entries are labels.
void TF_ControleParadaProducao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    activateWindow();
    raise();
    b_voltar->setFocus(Qt::ActiveWindowFocusReason);
}

// QDialog calls reject for Esc, and closeEvent and Back route here too. The dialog ends, as
// Accepted, only when solicitaFechamento returns true; otherwise it stays up.
void TF_ControleParadaProducao::reject()
{
    host::protegido([&] {
        if (m_controle.solicitaFechamento())
            QDialog::done(QDialog::Accepted);
    });
}

void TF_ControleParadaProducao::closeEvent(QCloseEvent *evento)
{
    // The close happens, if at all, through done(): the reason is mandatory.
    evento->ignore();
    reject();
}

void TF_ControleParadaProducao::b_voltarClick()
{
    reject();
}

// Logoff ends the dialog as Rejected, only when solicitaLogoff agrees, so its outcome carries a
// different result code from an accepted close.
void TF_ControleParadaProducao::b_logoffClick()
{
    host::protegido([&] {
        if (m_controle.solicitaLogoff())
            QDialog::done(QDialog::Rejected);
    });
}

// A stop with no valid start time leaves the field blank instead of showing a formatted empty
// date.
void TF_ControleParadaProducao::atualizaDados()
{
    const Parada &p = m_controle.parada();
    lblParadoDesde->setText(p.dataHoraInicio.isValid() ? p.dataHoraInicio.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                                       : QString());
    lblLinhaProducao->setText(p.descricaoLinhaProducao);
    lblEstacaoTrabalho->setText(p.descricaoEstacaoTrabalho);
    lblOperador->setText(p.operador);
}

// The flash id and the id-to-label hash are cleared before setWidget deletes the old content and
// its labels, so no pointer to a deleted label is kept. After the rebuild, pinta colours the new
// entries from the controller's selection.
void TF_ControleParadaProducao::montaCategorias()
{
    m_piscandoCategoria = 0;
    m_entradasCategorias.clear();
    // setWidget deletes the old list
    m_conteudoCategorias = new QWidget;
    pintaFundo(m_conteudoCategorias, kVermelho);
    auto *coluna = new QVBoxLayout(m_conteudoCategorias);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(kEspaco);
    for (const ItemParada &item : m_controle.categorias()) {
        const double id = item.id;
        auto *e = new EntradaParada(item, [this, id] { entradaClicada(ListaParada::Categorias, id); }, m_conteudoCategorias);
        // The id is written without decimals, e.g. 12.0 gives "categoria_12".
        e->setObjectName(QStringLiteral("categoria_%1").arg(id, 0, 'f', 0));
        coluna->addWidget(e);
        m_entradasCategorias.insert(id, e);
    }
    // The trailing stretch keeps entries packed at the top when there are fewer than fill the
    // area.
    coluna->addStretch(1);
    grdCategorias->setWidget(m_conteudoCategorias);
    pinta();
}

void TF_ControleParadaProducao::montaMotivos()
{
    m_piscandoMotivo = 0;
    m_entradasMotivos.clear();
    // Built the same way as the categories: the hash and the flash are emptied first, and
    // setWidget then drops the old grid.
    m_conteudoMotivos = new QWidget;
    pintaFundo(m_conteudoMotivos, kVermelho);
    auto *grade = new QGridLayout(m_conteudoMotivos);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(kEspaco);
    int n = 0;
    for (const ItemParada &item : m_controle.motivos()) {
        const double id = item.id;
        auto *e = new EntradaParada(item, [this, id] { entradaClicada(ListaParada::Motivos, id); }, m_conteudoMotivos);
        e->setObjectName(QStringLiteral("motivo_%1").arg(id, 0, 'f', 0));
        // Entries fill the grid row by row. For example n = 4 lands on row 1, column 1.
        grade->addWidget(e, n / kColunasMotivos, n % kColunasMotivos);
        m_entradasMotivos.insert(id, e);
        ++n;
    }
    for (int c = 0; c < kColunasMotivos; ++c)
        grade->setColumnStretch(c, 1);
    // The stretch row sits below the last filled row and pushes the entries up. With 7 reasons,
    // rows 0–2 are filled and row 3 stretches.
    grade->setRowStretch(n / kColunasMotivos + 1, 1);
    grdMotivos->setWidget(m_conteudoMotivos);
    pinta();
}

// Every entry is recoloured on each call, with dark red text. The flash colour wins over the
// selection, so a clicked entry flashes even when it is already selected.
void TF_ControleParadaProducao::pinta()
{
    auto pintaLista = [this](const QHash<double, QLabel *> &entradas, double selecionado, double piscando) {
        for (auto i = entradas.cbegin(); i != entradas.cend(); ++i) {
            const QColor fundo = i.key() == piscando      ? corPiscando()
                                 : i.key() == selecionado ? corSelecionada()
                                                          : corNormal();
            pintaFundo(i.value(), fundo, kVermelhoEscuro);
        }
    };
    pintaLista(m_entradasCategorias, m_controle.categoriaSelecionada(), m_piscandoCategoria);
    pintaLista(m_entradasMotivos, m_controle.motivoSelecionado(), m_piscandoMotivo);
}

// The selection reaches the controller first, and the flash is only local. The whole call runs
// inside host::protegido.
void TF_ControleParadaProducao::entradaClicada(ListaParada lista, double id)
{
    host::protegido([&] {
        // The choice is stored now; the entry flashes and a single-shot timer turns it yellow,
        // while the event loop goes on with everything else.
        double &piscando = lista == ListaParada::Categorias ? m_piscandoCategoria : m_piscandoMotivo;
        if (lista == ListaParada::Categorias)
            m_controle.selecionaCategoria(id);
        else
            m_controle.selecionaMotivo(id);
        piscando = id;
        pinta();
        // When it fires, the timer clears the flash only if the same entry is still the one
        // flashing. A second click within kPiscaMs, a rebuild or a scroll has changed the id by
        // then, and the older timer does nothing.
        platform::Temporizador::singleShot(kPiscaMs, this, [this, lista, id] {
            double &p = lista == ListaParada::Categorias ? m_piscandoCategoria : m_piscandoMotivo;
            if (p == id) {
                p = 0;
                pinta();
            }
        });
    });
}

void TF_ControleParadaProducao::listaRolada(ListaParada lista, QScrollArea *area)
{
    QScrollBar *barra = area->verticalScrollBar();
    // actionTriggered fires before the bar moves: sliderPosition already holds the new position
    // and value the old one. When they are equal, the action moved nothing, e.g. a step down at
    // the bottom.
    if (barra->sliderPosition() == barra->value())
        return; // at the end already: nothing moved
    (lista == ListaParada::Categorias ? m_piscandoCategoria : m_piscandoMotivo) = 0;
    m_controle.listaRolada(lista);
}

} // namespace paradas
