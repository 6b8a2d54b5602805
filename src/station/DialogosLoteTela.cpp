/*
 * Builds the Qt dialogs that the lot and tare logic asks for and wires each one to a core object
 * that holds the values. The lot dialog hands its text to AlteracaoLote and shows back what that
 * object kept. The release login hands the user and password pair to confirmaLiberacao. The tare
 * dialog forwards each recipient and rod change to LoteTara and then repaints every field from
 * LoteTara's screen state. DialogosLoteTela implements DialogosLote by running these dialogs
 * modally through host::Interacao and by filling the shared label message window, and
 * criaDialogosLote is the only way it is created. Handlers run inside host::protegido.
 */
#include "station/DialogosLoteTela.h"

#include "host/Guarda.h"
#include "host/Interacao.h"
#include "shared_ui/Mensagens.h"
#include "station/AberturaEstacao.h"
#include "station/Recusa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Any event may be passed in; it returns true only for a key press of Return or keypad Enter.
bool ehEnter(QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

// A dialog opened from the station's keys takes the keyboard at once.
void tomaTeclado(QWidget *janela, QWidget *foco)
{
    // Focus goes only to a control that exists and is enabled; otherwise Qt keeps its own choice.
    janela->activateWindow();
    janela->raise();
    if (foco && foco->isEnabled())
        foco->setFocus(Qt::ActiveWindowFocusReason);
}

// The lots of the search, narrowed by every word typed.
class PesquisaLote : public QDialog {
public:
    // The constructor copies the lot list and fills the table once, so every lot shows before
    // anything is typed. The filter installs on both widgets so that Enter and the arrow keys work
    // from either one.
    PesquisaLote(const QList<estacao::LoteListado> &lotes, QWidget *parent) : QDialog(parent), m_lotes(lotes)
    {
        setWindowTitle(QCoreApplication::translate("estacao", "Pesquisa Lote"));
        auto *l = new QVBoxLayout(this);
        m_filtro = new QLineEdit(this);
        m_filtro->setObjectName(QStringLiteral("edtPesquisa"));
        m_tabela = new QTableWidget(this);
        m_tabela->setObjectName(QStringLiteral("gridLotes"));
        m_tabela->setColumnCount(2);
        m_tabela->setHorizontalHeaderLabels({QCoreApplication::translate("estacao", "Número do Lote"),
                                             QCoreApplication::translate("estacao", "Descrição")});
        m_tabela->horizontalHeader()->setStretchLastSection(true);
        m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->addWidget(m_filtro);
        l->addWidget(m_tabela);
        connect(m_filtro, &QLineEdit::textChanged, this, [this] { filtra(); });
        connect(m_tabela, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
        m_filtro->installEventFilter(this);
        m_tabela->installEventFilter(this);
        filtra();
        resize(480, 360);
    }
    // Gives the lot number of the current row, or an empty text when no row is current; the caller
    // treats empty as no choice.
    QString escolhido() const
    {
        const int r = m_tabela->currentRow();
        return r >= 0 && m_tabela->item(r, 0) ? m_tabela->item(r, 0)->text() : QString();
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        tomaTeclado(this, m_filtro);
    }
    // Enter accepts from either widget. Up and Down inside the filter move the table's row without
    // leaving the text, clamped to the list: with 3 rows and row 2 current, Down stays on row 2.
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (ehEnter(evento)) {
            accept();
            return true;
        }
        if (alvo == m_filtro && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Down || tecla == Qt::Key_Up) {
                const int r = qBound(0, m_tabela->currentRow() + (tecla == Qt::Key_Down ? 1 : -1), m_tabela->rowCount() - 1);
                m_tabela->setCurrentCell(r, 0);
                return true;
            }
        }
        return QDialog::eventFilter(alvo, evento);
    }

private:
    void filtra()
    {
        // A lot stays only if "number description" contains every typed word, ignoring case. For
        // example, "12 fran" keeps "0012 Frango inteiro". An empty filter has no words and keeps
        // every lot.
        const QStringList palavras = m_filtro->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The table is rebuilt from scratch on each keystroke, from the full copied list.
        m_tabela->setRowCount(0);
        for (const estacao::LoteListado &l : m_lotes) {
            const QString linha = l.numero + QLatin1Char(' ') + l.descricao;
            bool todas = true;
            for (const QString &p : palavras)
                todas = todas && linha.contains(p, Qt::CaseInsensitive);
            if (!todas)
                continue;
            const int r = m_tabela->rowCount();
            m_tabela->insertRow(r);
            m_tabela->setItem(r, 0, new QTableWidgetItem(l.numero));
            m_tabela->setItem(r, 1, new QTableWidgetItem(l.descricao));
        }
        // The top match becomes current so that Enter right after typing takes it. With no match,
        // nothing is current and escolhido() is empty.
        if (m_tabela->rowCount() > 0)
            m_tabela->setCurrentCell(0, 0);
    }

    QList<estacao::LoteListado> m_lotes;
    QLineEdit *m_filtro;
    QTableWidget *m_tabela;
};

// Creates a right-aligned value label with an object name. It shows "0.000" until aplica() writes
// the core's text.
QLabel *valor(const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(QStringLiteral("0.000"), pai);
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

} // namespace

// ---- "Informe o Lote" ---------------------------------------------------------------------------

TF_ImpressaoEtiquetasAlteraLote::TF_ImpressaoEtiquetasAlteraLote(estacao::AlteracaoLote &alteracao, QWidget *parent)
    : TFilter5(parent)
    , m_alteracao(alteracao)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasAlteraLote"));
    setWindowTitle(tr("Informe o Lote"));
    auto *grade = new QGridLayout(corpo());
    auto *rotulo = new QLabel(tr("Lote"), corpo());
    // Only Edit1 and CheckBox1 get the event filter: F3 and Enter in the edit, Enter on the check
    // box.
    Edit1 = new QLineEdit(corpo());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    QFont f = Edit1->font();
    f.setPointSize(14);
    Edit1->setFont(f);
    rotulo->setBuddy(Edit1);
    btnPesquisa = new QToolButton(corpo());
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    btnPesquisa->setText(QStringLiteral("..."));
    btnPesquisa->setToolTip(tr("Pesquisa Produto"));
    // NoFocus keeps the focus in Edit1 when the search button is clicked.
    btnPesquisa->setFocusPolicy(Qt::NoFocus);
    Label16 = new QLabel(m_alteracao.Label16, corpo());
    Label16->setObjectName(QStringLiteral("Label16"));
    CheckBox1 = new QCheckBox(tr("Alterar Definitivo"), corpo());
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    grade->addWidget(rotulo, 0, 0);
    grade->addWidget(Edit1, 0, 1);
    grade->addWidget(btnPesquisa, 0, 2);
    grade->addWidget(Label16, 1, 0, 1, 3);
    grade->addWidget(CheckBox1, 2, 0, 1, 3);
    Edit1->installEventFilter(this);
    CheckBox1->installEventFilter(this);
    connect(btnPesquisa, &QToolButton::clicked, this, [this] { host::protegido([this] { pesquisa(); }); });
    // The check box is written straight to the core, with no validation step.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool m) { m_alteracao.CheckBox1 = m; });
    resize(420, 150);
}

// Edit1Exit decides whether the typed lot is valid. The edit and Label16 then show the core's
// values whether it passed or not. On failure the text is selected so that new typing replaces it.
bool TF_ImpressaoEtiquetasAlteraLote::valida()
{
    const bool ok = m_alteracao.Edit1Exit(Edit1->text());
    Edit1->setText(m_alteracao.Edit1);
    Label16->setText(m_alteracao.Label16);
    if (!ok) {
        Edit1->setFocus(Qt::OtherFocusReason);
        Edit1->selectAll();
    }
    return ok;
}

// Cancelling, or accepting with no row, leaves Edit1 as it was. A chosen lot goes through the same
// validation as typed text before focus moves on.
void TF_ImpressaoEtiquetasAlteraLote::pesquisa()
{
    PesquisaLote p(m_alteracao.pesquisa(), this);
    if (host::Interacao::atual().executaModal(&p) != QDialog::Accepted || p.escolhido().isEmpty())
        return;
    Edit1->setText(p.escolhido());
    if (valida())
        CheckBox1->setFocus(Qt::OtherFocusReason);
}

// Validation runs again only when nothing has been accepted yet or when the text changed since
// then. For example, "A1" was validated and then "A2" was typed without leaving the field.
void TF_ImpressaoEtiquetasAlteraLote::SpeedButton2Click()
{
    // The edit's exit runs first; OK closes only with a valid lot.
    if (!m_alteracao.valido || Edit1->text().trimmed() != m_alteracao.Edit1) {
        if (!valida())
            return;
    }
    TFilter5::SpeedButton2Click();
}

void TF_ImpressaoEtiquetasAlteraLote::showEvent(QShowEvent *evento)
{
    TFilter5::showEvent(evento);
    tomaTeclado(this, Edit1);
}

// Each handled key is consumed. Enter in the edit moves to the check box only after a successful
// validation, and Enter on the check box acts as OK.
bool TF_ImpressaoEtiquetasAlteraLote::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == Edit1 && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) {
        host::protegido([this] { pesquisa(); });
        return true;
    }
    if (alvo == Edit1 && ehEnter(evento)) {
        bool ok = false;
        host::protegido([this, &ok] { ok = valida(); });
        if (ok)
            CheckBox1->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (alvo == CheckBox1 && ehEnter(evento)) {
        host::protegido([this] { SpeedButton2Click(); });
        return true;
    }
    return TFilter5::eventFilter(alvo, evento);
}

// ---- "Login para Liberação" --------------------------------------------------------------------

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(const host::Sessao &sessao, const QString &usuario,
                                                                 QWidget *parent)
    : TFilter5(parent)
    , m_sessao(sessao)
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    setWindowTitle(tr("Login para Liberação"));
    auto *grade = new QGridLayout(corpo());
    // The user name starts filled in; the focus is placed on the password field when the dialog is
    // shown.
    edtUsuario = new QLineEdit(usuario, corpo());
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtSenha = new QLineEdit(corpo());
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    auto *u = new QLabel(tr("Usuário"), corpo());
    u->setBuddy(edtUsuario);
    auto *s = new QLabel(tr("Senha"), corpo());
    s->setBuddy(edtSenha);
    grade->addWidget(u, 0, 0);
    grade->addWidget(edtUsuario, 0, 1);
    grade->addWidget(s, 1, 0);
    grade->addWidget(edtSenha, 1, 1);
    edtUsuario->installEventFilter(this);
    edtSenha->installEventFilter(this);
    resize(360, 130);
}

void TF_LoginLiberacaoPesagemDesossa::SpeedButton2Click()
{
    // The password is cleared as soon as it has been checked, so it does not stay in the field
    // after closing.
    resultado = estacao::confirmaLiberacao(m_sessao, edtUsuario->text(), edtSenha->text());
    edtSenha->clear();
    // Closes either way: the station reads whether the pair was proved.
    TFilter5::SpeedButton2Click();
}

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent *evento)
{
    TFilter5::showEvent(evento);
    tomaTeclado(this, edtSenha);
}

bool TF_LoginLiberacaoPesagemDesossa::eventFilter(QObject *alvo, QEvent *evento)
{
    // Enter confirms from either field. Escape cancels directly, outside host::protegido.
    if ((alvo == edtUsuario || alvo == edtSenha) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (ehEnter(evento)) {
            host::protegido([this] { SpeedButton2Click(); });
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            SpeedButton1Click();
            return true;
        }
    }
    return TFilter5::eventFilter(alvo, evento);
}

// ---- "Informe a Tara..." -------------------------------------------------------------------------

TF_ImpressaoEtiquetasTara::TF_ImpressaoEtiquetasTara(estacao::LoteTara &lote, QWidget *parent)
    : TFilter5(parent)
    , m_lote(lote)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasTara"));
    setWindowTitle(tr("Informe a Tara..."));
    auto *geral = new QVBoxLayout(corpo());
    auto *taras = new QGroupBox(tr("Taras"), corpo());
    taras->setObjectName(QStringLiteral("gbTaras"));
    auto *g = new QGridLayout(taras);
    lblEmbalagem = valor(QStringLiteral("lblEmbalagem"), taras);
    lblEmbalagemPlastica = valor(QStringLiteral("lblEmbalagemPlastica"), taras);
    lblEmbalagemIndividual = valor(QStringLiteral("lblEmbalagemIndividual"), taras);
    lblEmbalagemColetiva = valor(QStringLiteral("lblEmbalagemColetiva"), taras);
    lblCarretilha = valor(QStringLiteral("lblCarretilha"), taras);
    lblGancheira = valor(QStringLiteral("lblGancheira"), taras);
    const std::pair<QString, QLabel *> linhas[] = {
        {tr("Embalagem"), lblEmbalagem},
        {tr("Embalagem Plástica"), lblEmbalagemPlastica},
        {tr("Embalagem Individual"), lblEmbalagemIndividual},
        {tr("Embalagem Coletiva"), lblEmbalagemColetiva},
        {tr("Carretilha"), lblCarretilha},
        {tr("Gancheira"), lblGancheira},
    };
    int r = 0;
    for (const auto &[texto, rotulo] : linhas) {
        g->addWidget(new QLabel(texto, taras), r, 0);
        g->addWidget(rotulo, r++, 1);
    }
    auto *recipiente = new QGroupBox(tr("Recipiente Industrial"), corpo());
    recipiente->setObjectName(QStringLiteral("pnlTaraRecipienteIndustrial"));
    auto *gr = new QGridLayout(recipiente);
    cmbRecipienteIndustrial = new QComboBox(recipiente);
    cmbRecipienteIndustrial->setObjectName(QStringLiteral("cmbRecipienteIndustrial"));
    edtVaras = new QSpinBox(recipiente);
    edtVaras->setObjectName(QStringLiteral("edtVaras"));
    edtVaras->setRange(0, 9999);
    lblTaraRecipiente = valor(QStringLiteral("lblTaraRecipiente"), recipiente);
    lblTaraVara = valor(QStringLiteral("lblTaraVara"), recipiente);
    auto *rr = new QLabel(tr("Recipiente"), recipiente);
    rr->setBuddy(cmbRecipienteIndustrial);
    auto *rv = new QLabel(tr("Varas"), recipiente);
    rv->setBuddy(edtVaras);
    gr->addWidget(rr, 0, 0);
    gr->addWidget(cmbRecipienteIndustrial, 0, 1);
    gr->addWidget(lblTaraRecipiente, 0, 2);
    gr->addWidget(rv, 1, 0);
    gr->addWidget(edtVaras, 1, 1);
    gr->addWidget(lblTaraVara, 1, 2);
    geral->addWidget(taras);
    geral->addWidget(recipiente);
    // `activated` fires only on a user choice, so the combo refill in aplica() never reaches the
    // core through this connection.
    connect(cmbRecipienteIndustrial, &QComboBox::activated, this,
            [this](int i) { executa([this, i] { m_lote.cmbRecipienteIndustrialChange(i); }); });
    connect(edtVaras, &QSpinBox::valueChanged, this,
            [this](int v) { executa([this, v] { m_lote.edtVarasChange(v); }); });
    edtVaras->installEventFilter(this);
    // The first aplica() shows the lot's current values before the dialog opens.
    aplica();
    resize(380, 360);
}

// A RecusaEstacao goes to apresentaRecusa. Other exceptions are left to host::protegido. aplica()
// then runs in every case, so the fields always show what LoteTara holds, even after a refusal.
void TF_ImpressaoEtiquetasTara::executa(const std::function<void()> &acao)
{
    host::protegido([&] {
        try {
            acao();
        } catch (const estacao::RecusaEstacao &r) {
            estacao::apresentaRecusa(r);
        }
    });
    aplica();
}

void TF_ImpressaoEtiquetasTara::aplica()
{
    const estacao::TelaLote &t = m_lote.tela();
    lblEmbalagem->setText(t.lblEmbalagem);
    lblEmbalagemPlastica->setText(t.lblEmbalagemPlastica);
    lblEmbalagemIndividual->setText(t.lblEmbalagemIndividual);
    lblEmbalagemColetiva->setText(t.lblEmbalagemColetiva);
    lblCarretilha->setText(t.lblCarretilha);
    lblGancheira->setText(t.lblGancheira);
    lblTaraRecipiente->setText(t.lblTaraRecipiente);
    lblTaraVara->setText(t.lblTaraVara);
    // With signals blocked, clearing and refilling the combo and setting the rods do not trigger
    // the change handlers. Otherwise each repaint would call LoteTara again and repaint once more.
    const QSignalBlocker b1(cmbRecipienteIndustrial);
    const QSignalBlocker b2(edtVaras);
    cmbRecipienteIndustrial->clear();
    for (const estacao::RecipienteIndustrial &r : t.recipientes)
        cmbRecipienteIndustrial->addItem(r.codigo + QStringLiteral(" - ") + r.descricao);
    cmbRecipienteIndustrial->setCurrentIndex(t.indiceRecipiente);
    edtVaras->setValue(t.edtVaras);
    // The panel is not kept as a member, so it is found by its object name.
    if (auto *p = findChild<QWidget *>(QStringLiteral("pnlTaraRecipienteIndustrial")))
        p->setEnabled(t.pnlTaraRecipienteIndustrial);
}

void TF_ImpressaoEtiquetasTara::showEvent(QShowEvent *evento)
{
    TFilter5::showEvent(evento);
    tomaTeclado(this, cmbRecipienteIndustrial);
}

bool TF_ImpressaoEtiquetasTara::eventFilter(QObject *alvo, QEvent *evento)
{
    // Enter in the rods: the recipient tare again, then the recipient.
    if (alvo == edtVaras && ehEnter(evento)) {
        // The rods are sent again even when the value has not changed, so Enter always recomputes
        // the tare.
        executa([this] { m_lote.edtVarasChange(edtVaras->value()); });
        cmbRecipienteIndustrial->setFocus(Qt::TabFocusReason);
        return true;
    }
    return TFilter5::eventFilter(alvo, evento);
}

// ---- The views -----------------------------------------------------------------------------------

namespace estacao {

namespace {

class DialogosLoteTela : public DialogosLote {
public:
    // A QPointer becomes null if the station widget goes away, so later dialogs get no parent
    // instead of a dangling one.
    explicit DialogosLoteTela(QWidget *estacao) : m_estacao(estacao) {}

    void mensagem(const QString &texto, EstiloMensagemLote estilo) override
    {
        // All messages share the one label message window. Rotulo writes to Label1 and clears
        // Panel1; every other style writes to Panel1 and clears Label1. The red colour or the 13
        // or 15 point size is set on Panel1 only for this message. The saved palette and font are
        // restored after exibe, so the next message starts plain. Only SpeedButton1 is left
        // visible.
        UsoMensagem janela;
        TF_ImpressaoEtiquetasMensagem *w = F_ImpressaoEtiquetasMensagem;
        QString visto = texto;
        visto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const bool rotulo = estilo == EstiloMensagemLote::Rotulo;
        QLabel *usado = rotulo ? w->Label1 : w->Panel1;
        (rotulo ? w->Panel1 : w->Label1)->clear();
        const QPalette paleta = w->Panel1->palette();
        const QFont fonte = w->Panel1->font();
        if (estilo == EstiloMensagemLote::PainelVermelho) {
            QPalette p = paleta;
            p.setColor(QPalette::WindowText, Qt::red);
            w->Panel1->setPalette(p);
        } else if (estilo == EstiloMensagemLote::Painel13 || estilo == EstiloMensagemLote::Painel15) {
            QFont f = fonte;
            f.setPointSize(estilo == EstiloMensagemLote::Painel13 ? 13 : 15);
            w->Panel1->setFont(f);
        }
        usado->setText(visto);
        w->SpeedButton2->hide();
        w->SpeedButton3->hide();
        w->SpeedButton1->show();
        w->exibe(false);
        w->Panel1->setPalette(paleta);
        w->Panel1->setFont(fonte);
    }

    // True only when the dialog was accepted and the core marked the lot valid.
    bool alteraLote(AlteracaoLote &alteracao) override
    {
        TF_ImpressaoEtiquetasAlteraLote d(alteracao, m_estacao);
        return host::Interacao::atual().executaModal(&d) == QDialog::Accepted && alteracao.valido;
    }

    // Cancelling gives nullopt. Accepting returns whatever confirmaLiberacao produced, whether the
    // pair was proved or not.
    std::optional<Liberacao> loginLiberacao(const host::Sessao &sessao, const QString &usuario) override
    {
        TF_LoginLiberacaoPesagemDesossa d(sessao, usuario, m_estacao);
        if (host::Interacao::atual().executaModal(&d) != QDialog::Accepted)
            return std::nullopt;
        return d.resultado;
    }

    // The dialog changes `lote` as the operator works, so there is no result to return.
    void tara(LoteTara &lote) override
    {
        TF_ImpressaoEtiquetasTara d(lote, m_estacao);
        host::Interacao::atual().executaModal(&d);
    }

private:
    QPointer<QWidget> m_estacao;
};

} // namespace

std::unique_ptr<DialogosLote> criaDialogosLote(QWidget *estacao)
{
    return std::make_unique<DialogosLoteTela>(estacao);
}

} // namespace estacao
