/*
 * Shows a report (Relatorio) one page at a time in a maximized window built around a
 * RelatorioVisualizador, with a toolbar for printing, PDF export, page navigation, a page field
 * (TNumEdit) and a zoom list, plus a popup menu whose actions also act as window shortcuts. A
 * report is attached with anexa or Execute, and it is rendered lazily: m_renderizado is cleared on
 * each attach and each showing, and renderizaSeNecessario draws it on the next focus of the page
 * field or at the end of showEvent. The page field and the viewer track each other. The viewer's
 * paginaMudou writes the field, and Enter or leaving the field jumps the viewer to the typed page.
 * Keys, focus and Ctrl+Z that reach eventFilter for NumEdit1 are routed to the viewer's scrolling
 * and paging calls.
 */
#include "shared_ui/TF_Preview.h"

#include "host/Guarda.h"
#include "host/Interacao.h"
#include "shared_ui/Relatorio.h"
#include "shared_ui/RelatorioVisualizador.h"
#include "shared_ui/TNumEdit.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One entry of the zoom list; percentual is used only with Zoom::Percentual and is 0 for the two
// fit modes.
struct OpcaoZoom {
    const char *texto;
    RelatorioVisualizador::Zoom modo;
    int percentual;
};
using Z = RelatorioVisualizador::Zoom;
// The array order is the combo's item order: AdrockComboBox1Change indexes it with the combo's
// current index, so items and entries must stay aligned, and index 0 (page width) is what
// showEvent selects. "Tamanho Normal" and "100%" both give 100 percent.
const OpcaoZoom kZoom[] = {
    {QT_TRANSLATE_NOOP("TF_Preview", "Largura da Página"), Z::LarguraPagina, 0},
    {QT_TRANSLATE_NOOP("TF_Preview", "Página Inteira"), Z::PaginaInteira, 0},
    {QT_TRANSLATE_NOOP("TF_Preview", "Tamanho Normal"), Z::Percentual, 100},
    {"10%", Z::Percentual, 10},
    {"25%", Z::Percentual, 25},
    {"50%", Z::Percentual, 50},
    {"75%", Z::Percentual, 75},
    {"100%", Z::Percentual, 100},
    {"150%", Z::Percentual, 150},
};

// A control with its caption above it, as one toolbar item.
QWidget *comLegenda(QWidget *pai, const QString &legenda, QWidget *controle)
{
    // The Maximum horizontal policy keeps the captioned group from widening inside the toolbar.
    auto *grupo = new QWidget(pai);
    grupo->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(grupo);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(1);
    auto *rotulo = new QLabel(legenda, grupo);
    layout->addWidget(rotulo);
    // The control is reparented into the group; the group, not the control, is what the caller
    // adds to the toolbar.
    controle->setParent(grupo);
    layout->addWidget(controle);
    return grupo;
}

} // namespace

TF_Preview::TF_Preview(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    setWindowState(windowState() | Qt::WindowMaximized);
    B_Sair->setToolTip(tr("Fechar a janela"));

    // Turns a member-function pointer into a slot that runs that handler through host::protegido;
    // used for the print, PDF and zoom handlers.
    auto protege = [this](void (TF_Preview::*manipulador)()) {
        return [this, manipulador] { host::protegido([this, manipulador] { (this->*manipulador)(); }); };
    };

    B_Imprime = adicionaBotao(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    B_Pdf = adicionaBotao(QStringLiteral("B_Pdf"), tr("&PDF"), tr("Gravar o relatório em PDF"));
    ToolBar1->addSeparator();
    // Each entry holds a reference to a member pointer, so the loop below stores the created
    // button straight into SpeedButton3 to SpeedButton6.
    const struct {
        QToolButton *&botao;
        const char *nome;
        QString dica;
        QStyle::StandardPixmap icone;
    } navegacao[] = {
        {SpeedButton3, "SpeedButton3", tr("Primeira página"), QStyle::SP_MediaSkipBackward},
        {SpeedButton4, "SpeedButton4", tr("Página anterior"), QStyle::SP_MediaSeekBackward},
        {SpeedButton5, "SpeedButton5", tr("Próxima página"), QStyle::SP_MediaSeekForward},
        {SpeedButton6, "SpeedButton6", tr("Última página"), QStyle::SP_MediaSkipForward},
    };
    for (const auto &n : navegacao) {
        n.botao = adicionaBotao(QString::fromLatin1(n.nome), QString(), n.dica);
        n.botao->setIcon(style()->standardIcon(n.icone));
        n.botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
        n.botao->setMinimumSize(36, 36);
    }
    ToolBar1->addSeparator();

    // Created without a parent; comLegenda gives it one. With 0 decimals the field holds whole
    // page numbers only.
    NumEdit1 = new TNumEdit;
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setValue(1);
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->setFixedWidth(70);
    ToolBar1->addWidget(comLegenda(ToolBar1, tr("Paginação"), NumEdit1));

    AdrockComboBox1 = new QComboBox;
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(tr("Zoom"));
    for (const OpcaoZoom &z : kZoom)
        AdrockComboBox1->addItem(tr(z.texto));
    ToolBar1->addWidget(comLegenda(ToolBar1, tr("Zoom"), AdrockComboBox1));

    // The viewer gets stretch 1 so the status label below it keeps its natural height.
    ppViewer1 = new RelatorioVisualizador(corpo());
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // Starts with the viewer's current status; later text comes through statusMudou.
    L_Status = new QLabel(ppViewer1->status(), corpo());
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setContentsMargins(6, 2, 6, 2);
    auto *layout = new QVBoxLayout(corpo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(L_Status);

    // The popup; its shortcuts work anywhere in the window. Esc is the base form's Sair1.
    Imprime1 = new QAction(tr("Imprime"), this);
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    IrPagina1 = new QAction(tr("Ir para página ..."), this);
    IrPagina1->setObjectName(QStringLiteral("IrPagina1"));
    IrPagina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = new QAction(tr("Zoom"), this);
    Zoom1->setObjectName(QStringLiteral("Zoom1"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sair1->setText(tr("Sair"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action goes both into the popup and onto the window, so its shortcut fires anywhere in
    // the window even while the menu is closed.
    for (QAction *a : {Imprime1, IrPagina1, Zoom1, Sair1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        PopupMenu1->addAction(a);
        addAction(a);
    }
    // With CustomContextMenu the viewer only emits a position in its own coordinates, which is
    // mapped to global coordinates for the popup.
    ppViewer1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ppViewer1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(ppViewer1->mapToGlobal(pos)); });

    connect(B_Imprime, &QToolButton::clicked, this, protege(&TF_Preview::B_ImprimeClick));
    connect(Imprime1, &QAction::triggered, this, protege(&TF_Preview::B_ImprimeClick));
    connect(B_Pdf, &QToolButton::clicked, this, protege(&TF_Preview::B_PdfClick));
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { host::protegido([this] { ppViewer1->primeira(); }); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { host::protegido([this] { ppViewer1->anterior(); }); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { host::protegido([this] { ppViewer1->proxima(); }); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { host::protegido([this] { ppViewer1->ultima(); }); });
    // Focusing and selecting the field lets a newly typed number replace the current page at once.
    connect(IrPagina1, &QAction::triggered, this, [this] {
        NumEdit1->setFocus(Qt::ShortcutFocusReason);
        NumEdit1->selectAll();
    });
    connect(Zoom1, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    // showEvent blocks this signal while it resets the index, so this handler runs only on the
    // operator's choice.
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this, protege(&TF_Preview::AdrockComboBox1Change));
    // The viewer's page number is copied into the page field.
    connect(ppViewer1, &RelatorioVisualizador::paginaMudou, this,
            [this](int pagina) { host::protegido([&] { ppViewer1PageChange(pagina); }); });
    connect(ppViewer1, &RelatorioVisualizador::statusMudou, L_Status, &QLabel::setText);

    setTabOrder(NumEdit1, AdrockComboBox1);
}

// Only the report pointer is handed to the viewer; clearing the flag makes the next focus or
// showing render the new report.
void TF_Preview::anexa(Relatorio &relatorio)
{
    ppViewer1->defineRelatorio(&relatorio);
    m_renderizado = false;
}

// Returns whatever executaModal returns for this window.
int TF_Preview::Execute(Relatorio &relatorio)
{
    anexa(relatorio);
    return host::Interacao::atual().executaModal(this);
}

// Every showing starts at page width, in both the combo and the viewer. The combo is changed with
// its signals blocked so that AdrockComboBox1Change, which would apply the zoom again and move the
// focus, does not run.
void TF_Preview::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    m_renderizado = false;
    {
        // The blocker lasts only until the closing brace, so later changes to the combo reach
        // AdrockComboBox1Change again.
        const QSignalBlocker semAplicar(AdrockComboBox1);
        AdrockComboBox1->setCurrentIndex(0);
    }
    ppViewer1->defineZoom(RelatorioVisualizador::Zoom::LarguraPagina);
    NumEdit1->setFocus(Qt::OtherFocusReason);
    // The page field is the first control to take the focus; its focus renders the report.
    // Rendering here as well keeps the window right when it is shown without being activated.
    host::protegido([this] { renderizaSeNecessario(); });
}

// Does nothing without a report or once rendered. The flag is set only after renderiza returns, so
// if renderiza throws, the next attempt tries again.
void TF_Preview::renderizaSeNecessario()
{
    if (m_renderizado || !ppViewer1->relatorio())
        return;
    ppViewer1->renderiza();
    m_renderizado = true;
}

// Focus entering the page field is the usual trigger for the first render of a showing.
void TF_Preview::NumEdit1Enter()
{
    renderizaSeNecessario();
}

void TF_Preview::NumEdit1Exit()
{
    irParaPaginaDoCampo();
}

// The viewer is asked for the typed page. If the viewer reports a page other than the one typed,
// for example 12 after 99 was typed, the field is rewritten to 12. A current page of 0 leaves the
// field as typed.
void TF_Preview::irParaPaginaDoCampo()
{
    ppViewer1->irPara(qRound(NumEdit1->Value()));
    // A number beyond the report lands on the nearest page; the field says which.
    if (ppViewer1->paginaAtual() > 0 && qRound(NumEdit1->Value()) != ppViewer1->paginaAtual())
        NumEdit1->setValue(ppViewer1->paginaAtual());
}

// Returns true when the key is consumed, so eventFilter stops it before the edit sees it. Home and
// End scroll without Ctrl and jump to the first or last page with it, and the arrow keys scroll
// the viewer one step instead of moving the caret.
bool TF_Preview::NumEdit1KeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
    const bool ctrl = modificadores & Qt::ControlModifier;
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter: irParaPaginaDoCampo(); return true;
    case Qt::Key_PageUp: ppViewer1->paginaAcima(); return true;
    case Qt::Key_PageDown: ppViewer1->paginaAbaixo(); return true;
    case Qt::Key_Home: ctrl ? ppViewer1->primeira() : ppViewer1->rolaParaTopo(); return true;
    case Qt::Key_End: ctrl ? ppViewer1->ultima() : ppViewer1->rolaParaFim(); return true;
    case Qt::Key_Up: ppViewer1->rolaVertical(-1); return true;
    case Qt::Key_Down: ppViewer1->rolaVertical(1); return true;
    case Qt::Key_Left: ppViewer1->rolaHorizontal(-1); return true;
    case Qt::Key_Right: ppViewer1->rolaHorizontal(1); return true;
    case Qt::Key_Z:
        // QLineEdit would take Ctrl+Z as undo; here it is the zoom list.
        if (ctrl) {
            Zoom1->trigger();
            return true;
        }
        return false;
    default: return false;
    }
}

// Only events aimed at NumEdit1 are intercepted; focus events are handled and then still passed
// on, so the edit keeps its own focus behaviour.
bool TF_Preview::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == NumEdit1) {
        switch (evento->type()) {
        case QEvent::ShortcutOverride: {
            // Leave Ctrl+Z to the window's shortcut instead of the edit's undo.
            const auto *k = static_cast<QKeyEvent *>(evento);
            // Consuming the override keeps the edit from claiming Ctrl+Z, so the key goes to
            // Zoom1's window shortcut.
            if (k->key() == Qt::Key_Z && (k->modifiers() & Qt::ControlModifier))
                return true;
            break;
        }
        case QEvent::KeyPress: {
            const auto *k = static_cast<QKeyEvent *>(evento);
            bool tratada = false;
            // tratada stays false if the handler throws, and the key then goes on to the base
            // filter.
            host::protegido([&] { tratada = NumEdit1KeyDown(k->key(), k->modifiers()); });
            if (tratada)
                return true;
            break;
        }
        case QEvent::FocusIn: host::protegido([this] { NumEdit1Enter(); }); break;
        case QEvent::FocusOut: host::protegido([this] { NumEdit1Exit(); }); break;
        default: break;
        }
    }
    return TF_Single_Form5::eventFilter(alvo, evento);
}

// The bounds check covers the -1 index of an empty combo. Returning the focus to the page field
// keeps keyboard paging working, and that focus also renders the report if it is not rendered yet.
void TF_Preview::AdrockComboBox1Change()
{
    const int i = AdrockComboBox1->currentIndex();
    if (i >= 0 && i < int(std::size(kZoom)))
        ppViewer1->defineZoom(kZoom[i].modo, kZoom[i].percentual);
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::ppViewer1PageChange(int pagina)
{
    NumEdit1->setValue(pagina);
}

// Without a report nothing happens. The dialog limits the range to 1 through the report's page
// count and offers the current page. The chosen range becomes de and ate: pages 3 to 5 give 3 and
// 5, and current page 7 gives 7 and 7. Any other choice leaves de=1 and ate=0.
void TF_Preview::B_ImprimeClick()
{
    Relatorio *relatorio = ppViewer1->relatorio();
    if (!relatorio)
        return;
    // The operator chooses the printer and the pages; printing itself is the report's own path.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(relatorio->titulo());
    QPrintDialog dialogo(&impressora, this);
    dialogo.setMinMax(1, relatorio->paginas());
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    // A cancelled dialog prints nothing.
    if (host::Interacao::atual().executaModal(&dialogo) != QDialog::Accepted)
        return;
    int de = 1, ate = 0;
    switch (impressora.printRange()) {
    case QPrinter::PageRange:
        de = impressora.fromPage();
        ate = impressora.toPage();
        break;
    case QPrinter::CurrentPage:
        de = ate = ppViewer1->paginaAtual();
        break;
    default: break;
    }
    imprimeRelatorio(*relatorio, impressora, de, ate);
}

// Offers relatorio.pdf in the home folder. setDefaultSuffix adds ".pdf" when the operator types a
// name without a suffix.
void TF_Preview::B_PdfClick()
{
    if (!ppViewer1->relatorio())
        return;
    QFileDialog dialogo(this, tr("Gravar em PDF"), QDir::home().filePath(QStringLiteral("relatorio.pdf")),
                        tr("Arquivos PDF (*.pdf)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    if (host::Interacao::atual().executaModal(&dialogo) != QDialog::Accepted)
        return;
    // value(0) yields an empty string when no file was selected, and gravaPdf is then skipped.
    const QString arquivo = dialogo.selectedFiles().value(0);
    if (!arquivo.isEmpty())
        gravaPdf(arquivo);
}

// Public and dialog-free, so it can be called without the operator. It does nothing without a
// report and reports the path with native separators in the status line, which the viewer's next
// statusMudou can overwrite.
void TF_Preview::gravaPdf(const QString &arquivo)
{
    if (Relatorio *relatorio = ppViewer1->relatorio()) {
        exportaPdf(*relatorio, arquivo);
        L_Status->setText(tr("Relatório gravado em %1").arg(QDir::toNativeSeparators(arquivo)));
    }
}
