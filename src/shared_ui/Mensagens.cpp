/*
 * Implements the large frameless operator message window, a scope helper that shares its single
 * global instance, and a framed standard message dialog. aviso or pergunta (or a caller setting
 * labels and buttons) prepares the window. exibe then fits the height to the text, centres the
 * window, plays the error sound and runs it modally. Each button goes through responde, which
 * records resultado and closes the window. A single-shot timer can close an OK-only notice by
 * itself; only exibe starts it, and it is stopped on each closing path.
 */
#include "shared_ui/Mensagens.h"

#include "host/Guarda.h"
#include "host/Interacao.h"
#include "platform/Sons.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

// The shared window; null while none exists. The window's destructor resets it.
TF_ImpressaoEtiquetasMensagem *F_ImpressaoEtiquetasMensagem = nullptr;
// Empty until the pallet screen sets it; responde calls it only when it is set.
std::function<void()> TF_ImpressaoEtiquetasMensagem::ReiniciaLeituraPorta;

namespace {
const QColor kVermelhoEscuro(191, 0, 0);

QFont fonte(const QString &familia, int pixels, bool negrito = true)
{
    QFont f(familia);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setMinimumSize(120, 36);
    b->setFont(fonte(QStringLiteral("Verdana"), 14));
    // With auto-default off, a focused button does not become the dialog's default, so Enter does
    // not press it implicitly.
    b->setAutoDefault(false);
    return b;
}

void centraNaTela(QWidget *w)
{
    // Centring uses the current size, so it has to follow the height adjustment, as exibe does.
    if (QScreen *s = QGuiApplication::primaryScreen())
        w->move(s->availableGeometry().center() - w->rect().center());
}
} // namespace

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setFixedSize(kLargura, kAlturaMinima);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, kVermelhoEscuro);
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(fonte(QStringLiteral("Times New Roman"), 24));
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setWordWrap(true);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setFont(fonte(QStringLiteral("Times New Roman"), 21));
    layout->addWidget(Label1);
    layout->addWidget(Panel1, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    SpeedButton2 = botao(this, QStringLiteral("SpeedButton2"), tr("&Sim"));
    SpeedButton3 = botao(this, QStringLiteral("SpeedButton3"), tr("&Não"));
    SpeedButton1 = botao(this, QStringLiteral("SpeedButton1"), tr("&OK"));
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton3);
    botoes->addWidget(SpeedButton1);
    botoes->addStretch();
    layout->addLayout(botoes);

    connect(SpeedButton2, &QPushButton::clicked, this, [this] { host::protegido([this] { SpeedButton2Click(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { host::protegido([this] { SpeedButton3Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { host::protegido([this] { SpeedButton1Click(); }); });

    m_timer.setSingleShot(true);
    m_timer.setInterval(3000);
    // Fires OK only while the window is still a notice (OK visible, Sim hidden), so a window
    // turned into a question in the meantime stays open.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (isVisible() && SpeedButton1->isVisible() && !SpeedButton2->isVisible())
            host::protegido([this] { SpeedButton1Click(); });
    });
}

TF_ImpressaoEtiquetasMensagem::~TF_ImpressaoEtiquetasMensagem()
{
    m_timer.stop();
    // Clears the global only when it points to this window, so deleting another instance leaves
    // the shared one reachable.
    if (F_ImpressaoEtiquetasMensagem == this)
        F_ImpressaoEtiquetasMensagem = nullptr;
}

void TF_ImpressaoEtiquetasMensagem::ajustaAltura()
{
    // Callers set texts and fonts directly on the labels, so this runs at every showing.
    QLayout *l = layout();
    l->invalidate();
    // The height is the largest of 130, the height the layout needs at width 896 with word wrap,
    // and the layout's minimum height. A text needing 210 px gives 210, while a one-liner needing
    // 90 keeps 130.
    const int altura = std::max({kAlturaMinima, l->totalHeightForWidth(kLargura), l->totalMinimumSize().height()});
    if (height() != altura)
        setFixedSize(kLargura, altura);
    // Re-applies the layout to the new fixed size.
    l->activate();
}

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent *evento)
{
    // Also adjusts on show, which covers callers that show the window without going through exibe.
    ajustaAltura();
    QDialog::showEvent(evento);
}

int TF_ImpressaoEtiquetasMensagem::exibe(bool fechamentoAutomatico)
{
    // Reset so a showing closed without any of the three buttons leaves resultado at 0.
    resultado = 0;
    ajustaAltura();
    centraNaTela(this);
    platform::Sons::atual().toca(platform::kSomErro);
    // isHidden reads the buttons' own hidden flags. isVisible would be false for every child while
    // the window itself is not yet shown.
    const bool soOk = SpeedButton2->isHidden() && SpeedButton3->isHidden() && !SpeedButton1->isHidden();
    if (fechamentoAutomatico && soOk)
        m_timer.start();
    // Returns the modal code; aviso and pergunta return resultado instead.
    const int r = host::Interacao::atual().executaModal(this);
    m_timer.stop();
    return r;
}

int TF_ImpressaoEtiquetasMensagem::aviso(const QString &texto, bool fechamentoAutomatico)
{
    Label1->clear();
    Panel1->setText(texto);
    SpeedButton2->hide();
    SpeedButton3->hide();
    SpeedButton1->show();
    exibe(fechamentoAutomatico);
    return resultado;
}

int TF_ImpressaoEtiquetasMensagem::pergunta(const QString &texto)
{
    Label1->clear();
    Panel1->setText(texto);
    SpeedButton2->show();
    SpeedButton3->show();
    SpeedButton1->hide();
    exibe(false);
    return resultado;
}

void TF_ImpressaoEtiquetasMensagem::responde(int valor, int modal, bool limpaFoco)
{
    // Stopping first keeps the timeout from firing OK again during the close.
    m_timer.stop();
    if (montagem_pallet && ReiniciaLeituraPorta)
        ReiniciaLeituraPorta();
    // Clearing the focus first lets the focused control run its exit handling before the window
    // closes.
    if (limpaFoco && focusWidget())
        focusWidget()->clearFocus();
    resultado = valor;
    // Goes straight to QDialog::done because the timer is already stopped.
    QDialog::done(modal);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton2Click()
{
    // Sim records 6 and accepts, Não records 7 and rejects, and OK records 1 and accepts without
    // clearing the focus.
    responde(6, QDialog::Accepted, true);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click()
{
    responde(7, QDialog::Rejected, true);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton1Click()
{
    responde(1, QDialog::Accepted, false);
}

void TF_ImpressaoEtiquetasMensagem::done(int r)
{
    // Whatever closes the window, its timer dies with this showing.
    m_timer.stop();
    QDialog::done(r);
}

void TF_ImpressaoEtiquetasMensagem::reject()
{
    // Esc answers "&Não".
    host::protegido([this] { SpeedButton3Click(); });
}

UsoMensagem::UsoMensagem()
{
    // Creates the window only when none exists; m_criou marks this scope as its owner.
    if (!F_ImpressaoEtiquetasMensagem) {
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem();
        m_criou = true;
    }
}

UsoMensagem::~UsoMensagem()
{
    if (m_criou)
        delete F_ImpressaoEtiquetasMensagem; // clears the reference
}

// A stay-on-top dialog of fixed size whose three buttons end it with host::mrOk, host::mrSim and
// host::mrNao. Ok is the default button, so Enter presses it.
TF_MensagemPadrao::TF_MensagemPadrao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(tr("Mensagem"));
    setFixedSize(710, 295);
    auto *layout = new QVBoxLayout(this);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    lblMsg->setFont(fonte(QStringLiteral("Verdana"), 16));
    QPalette pal = lblMsg->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    lblMsg->setPalette(pal);
    layout->addWidget(lblMsg, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnSim = botao(this, QStringLiteral("btnSim"), tr("&Sim"));
    btnNao = botao(this, QStringLiteral("btnNao"), tr("&Não"));
    btnOk = botao(this, QStringLiteral("btnOk"), tr("Ok"));
    btnOk->setDefault(true);
    botoes->addWidget(btnSim);
    botoes->addWidget(btnNao);
    botoes->addWidget(btnOk);
    botoes->addStretch();
    layout->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(host::mrOk); });
    connect(btnSim, &QPushButton::clicked, this, [this] { done(host::mrSim); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(host::mrNao); });
}

int TF_MensagemPadrao::exibe()
{
    centraNaTela(this);
    // The sound plays only when the caller asked for it through DisparaSomErro.
    if (DisparaSomErro)
        platform::Sons::atual().toca(platform::kSomErro);
    QCoreApplication::processEvents();
    return host::Interacao::atual().executaModal(this);
}

void MostraMensagemPadrao(const QString &texto, int tamanhoFonte, bool somErro)
{
    TF_MensagemPadrao dialogo;
    QFont f = dialogo.lblMsg->font();
    // The size is in points and at least 1, so 0 or a negative size gives 1. Only Ok is shown, and
    // the result is discarded.
    f.setPointSize(qMax(1, tamanhoFonte));
    dialogo.lblMsg->setFont(f);
    dialogo.lblMsg->setText(texto.trimmed());
    dialogo.DisparaSomErro = somErro;
    dialogo.btnSim->hide();
    dialogo.btnNao->hide();
    dialogo.exibe();
}
