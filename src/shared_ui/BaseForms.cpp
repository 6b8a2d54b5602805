/*
 * Builds the two base dialog types of the screens and the Enter-moves-to-next-field rule they
 * share. TF_Global_Form5 stacks a white toolbar strip over a body widget, and TF_Single_Form5 adds
 * an exit button and an Esc action on top of it. TFilter5 is a separate dialog with OK and Cancel
 * buttons and the same toolbar-over-body shape. Both TF_Global_Form5 and TFilter5 install
 * themselves as application-wide filters when built and remove themselves when destroyed, so their
 * eventFilter sees key presses aimed at any object. controleDaJanela and the focus-widget check
 * narrow this to the focused control of the filtering window, and trataEnter then moves the focus.
 */
#include "shared_ui/BaseForms.h"

#include "host/Biblioteca.h"
#include "host/Guarda.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates a text-only button parented to the bar and appends it; both base forms use it, so their
// toolbar buttons look and behave alike.
QToolButton *botaoDaBarra(QToolBar *barra, const QString &nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(barra);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // Toolbar buttons never take the focus: Enter and Tab walk the fields only.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(72, 36);
    barra->addWidget(b);
    return b;
}

// Only presses count, so releases pass through; the main Return key and the keypad Enter are
// treated alike.
bool ehEnter(QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// The event goes to a control of this window (or the window itself).
QWidget *controleDaJanela(QObject *alvo, QWidget *janela)
{
    // Targets that are not widgets, and widgets in other top-level windows, give null, so a filter
    // installed for the whole application reacts only to its own window.
    auto *w = qobject_cast<QWidget *>(alvo);
    return (w && w->window() == janela) ? w : nullptr;
}

} // namespace

// Returns whether the key was consumed. It is false when there is no focused widget or the control
// keeps Enter, so the event goes on to the control. In every other case it is true, even when no
// next field was found.
bool trataEnter(QWidget *janela, QWidget *foco, bool deixaAoControle)
{
    if (!foco || deixaAoControle)
        return false;
    // In an item view Enter moves to the next column of the same row and wraps from the last
    // column to column 0: with 4 columns, column 3 goes to (3+1)%4 = 0. qMax keeps the modulo from
    // dividing by zero when the model reports no columns.
    if (auto *grade = qobject_cast<QAbstractItemView *>(foco)) {
        const QModelIndex atual = grade->currentIndex();
        if (grade->model() && atual.isValid()) {
            const int colunas = grade->model()->columnCount(atual.parent());
            const int proxima = (atual.column() + 1) % qMax(1, colunas);
            grade->setCurrentIndex(atual.sibling(atual.row(), proxima));
        }
        // A grid consumes Enter even when it has no model or no current index.
        return true;
    }
    // The tab chain wraps inside the window: Enter in the last field goes to the first.
    for (QWidget *w = foco->nextInFocusChain(); w && w != foco; w = w->nextInFocusChain()) {
        // A field is eligible when it belongs to this window, is visible within it, is enabled,
        // accepts Tab focus and has no focus proxy.
        if (w->window() == janela && w->isVisibleTo(janela) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : QDialog(parent)
{
    // A zero-margin stack: Panel_ToolBar holds a 2 px top strip, the toolbar, a 2 px separator and
    // a sunken line, and below it the body gets stretch 1, so it takes all the remaining height.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    // Without autoFillBackground the white Window colour set on the palette would not be painted.
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette branco = Panel_ToolBar->palette();
    branco.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(branco);
    auto *barraLayout = new QVBoxLayout(Panel_ToolBar);
    barraLayout->setContentsMargins(0, 0, 0, 0);
    barraLayout->setSpacing(0);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(2);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    Panel_Separator_1 = new QFrame(Panel_ToolBar);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedHeight(2);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    barraLayout->addWidget(Panel_TopToolBar);
    barraLayout->addWidget(ToolBar1);
    barraLayout->addWidget(Panel_Separator_1);
    barraLayout->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    m_corpo = new QWidget(this);
    m_corpo->setObjectName(QStringLiteral("Corpo"));
    layout->addWidget(m_corpo, 1);

    // Key preview: the form sees keys before its controls. LibExit removes the filter of a
    // form still alive then.
    host::instalaFiltroAplicacao(this);
}

TF_Global_Form5::~TF_Global_Form5()
{
    // Pairs with the install in the constructor.
    host::removeFiltroAplicacao(this);
}

QToolButton *TF_Global_Form5::adicionaBotao(const QString &nome, const QString &texto, const QString &dica)
{
    return botaoDaBarra(ToolBar1, nome, texto, dica);
}

// True for plain and rich text editors and for any control nested under an item view below this
// form, such as a cell editor; the parent walk stops at the form itself. It is virtual, so a
// screen can keep Enter in other controls as well.
bool TF_Global_Form5::enterPertenceAoControle(QWidget *controle) const
{
    // Memos and the editor of a grid cell keep their Enter.
    if (qobject_cast<QPlainTextEdit *>(controle) || qobject_cast<QTextEdit *>(controle))
        return true;
    for (QWidget *p = controle->parentWidget(); p && p != this; p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(p))
            return true;
    }
    return false;
}

bool TF_Global_Form5::eventFilter(QObject *alvo, QEvent *evento)
{
    if (ehEnter(evento)) {
        // The filter sees the event each time it is delivered, including when it propagates to
        // parents. Acting only when the target is the focus widget handles each press once.
        if (QWidget *c = controleDaJanela(alvo, this); c && c == QApplication::focusWidget()) {
            // Ctrl+Enter and Alt+Enter pass on untouched, so controls and shortcuts can still use
            // them.
            if (static_cast<QKeyEvent *>(evento)->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            return trataEnter(this, c, enterPertenceAoControle(c));
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent)
{
    B_Sair = adicionaBotao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a tela"));
    // The button and the Esc action share one handler, and each call is wrapped in
    // host::protegido.
    connect(B_Sair, &QToolButton::clicked, this, [this] { host::protegido([this] { B_SairClick(); }); });
    Sair1 = new QAction(tr("&Sair"), this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    // With WindowShortcut and the action added to the form, Esc works anywhere in this window and
    // only there.
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);
    connect(Sair1, &QAction::triggered, this, [this] { host::protegido([this] { B_SairClick(); }); });
    // Let pending window messages run before the screen goes on.
    QCoreApplication::processEvents();
}

void TF_Single_Form5::B_SairClick()
{
    // Virtual; by default a screen just closes.
    close();
}

// Not derived from TF_Global_Form5. It has only the white toolbar, with OK as SpeedButton2 and
// Cancela as SpeedButton1, each without a hint.
TFilter5::TFilter5(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAutoFillBackground(true);
    QPalette branco = ToolBar1->palette();
    branco.setColor(QPalette::Window, Qt::white);
    ToolBar1->setPalette(branco);
    SpeedButton2 = botaoDaBarra(ToolBar1, QStringLiteral("SpeedButton2"), tr("&OK"), {});
    SpeedButton1 = botaoDaBarra(ToolBar1, QStringLiteral("SpeedButton1"), tr("&Cancela"), {});
    layout->addWidget(ToolBar1);
    m_corpo = new QWidget(this);
    m_corpo->setObjectName(QStringLiteral("Corpo"));
    layout->addWidget(m_corpo, 1);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { host::protegido([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { host::protegido([this] { SpeedButton1Click(); }); });
    // The form is installed as an application-wide key filter here, as TF_Global_Form5 does.
    host::instalaFiltroAplicacao(this);
}

TFilter5::~TFilter5()
{
    host::removeFiltroAplicacao(this);
}

void TFilter5::SpeedButton2Click()
{
    // Leaving the active control runs its exit checks before the dialog ends.
    if (QWidget *f = focusWidget())
        f->clearFocus();
    accept();
}

void TFilter5::SpeedButton1Click()
{
    // Cancel also leaves the active control before reject, the same order as OK.
    if (QWidget *f = focusWidget())
        f->clearFocus();
    reject();
}

bool TFilter5::eventFilter(QObject *alvo, QEvent *evento)
{
    if (ehEnter(evento)) {
        if (QWidget *c = controleDaJanela(alvo, this); c && c == QApplication::focusWidget()) {
            // Unlike TF_Global_Form5, no control keeps Enter here and modifiers are not checked,
            // so Enter in a memo or grid editor also moves the focus.
            return trataEnter(this, c, false);
        }
    }
    return QDialog::eventFilter(alvo, evento);
}
