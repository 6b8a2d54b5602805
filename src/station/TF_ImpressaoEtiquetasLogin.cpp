#include "station/TF_ImpressaoEtiquetasLogin.h"

#include "host/Guarda.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "station/LoginEstacao.h"
#include "station/Recusa.h"
#include "station/TF_ImpressaoEtiquetas.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

TF_ImpressaoEtiquetasLogin::TF_ImpressaoEtiquetasLogin(estacao::FabricasEstacao fabricas, QWidget *parent)
    : TF_Global_Form5(parent)
    , m_fabricas(std::move(fabricas))
    , m_login(std::make_unique<estacao::LoginEstacao>(host::Sessao::daTela()))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasLogin"));
    setWindowTitle(tr("Login"));
    B_Ok = adicionaBotao(QStringLiteral("B_Ok"), tr("&OK"), tr("Loga o usuário"));
    B_Cancel = adicionaBotao(QStringLiteral("B_Cancel"), tr("&Cancelar"), tr("Fecha a tela"));
    connect(B_Ok, &QToolButton::clicked, this, [this] { host::protegido([this] { B_OkClick(); }); });
    connect(B_Cancel, &QToolButton::clicked, this, [this] { host::protegido([this] { B_CancelClick(); }); });

    QFont grande = font();
    grande.setPointSize(12);
    corpo()->setFont(grande);
    auto *grade = new QGridLayout(corpo());
    grade->setContentsMargins(16, 12, 16, 16);
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(8);

    Label1 = new QLabel(tr("Usuário"), corpo());
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(corpo());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::NoFocus);
    Label1->setBuddy(Edit1);
    Label2 = new QLabel(tr("Senha"), corpo());
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(corpo());
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    Label2->setBuddy(Edit2);

    GroupBox1 = new QGroupBox(tr("Porta Impressora"), corpo());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *porta = new QVBoxLayout(GroupBox1);
    porta->setContentsMargins(8, 4, 8, 6);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems(estacao::LoginEstacao::portasSugeridas());
    porta->addWidget(ComboBox1);

    Label3 = new QLabel(tr("Linha"), corpo());
    Label3->setObjectName(QStringLiteral("Label3"));
    DBLookupComboBox2 = new QComboBox(corpo());
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    Label3->setBuddy(DBLookupComboBox2);
    lblProcessos = new QLabel(tr("Processo"), corpo());
    lblProcessos->setObjectName(QStringLiteral("lblProcessos"));
    cmbProcessos = new QComboBox(corpo());
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    lblProcessos->setBuddy(cmbProcessos);

    grade->addWidget(Label1, 0, 0);
    grade->addWidget(Edit1, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(Edit2, 1, 1);
    grade->addWidget(GroupBox1, 2, 0, 1, 2);
    grade->addWidget(Label3, 3, 0);
    grade->addWidget(DBLookupComboBox2, 3, 1);
    grade->addWidget(lblProcessos, 4, 0);
    grade->addWidget(cmbProcessos, 4, 1);
    grade->setColumnStretch(1, 1);
    setTabOrder(Edit2, ComboBox1);
    setTabOrder(ComboBox1, DBLookupComboBox2);
    setTabOrder(DBLookupComboBox2, cmbProcessos);

    connect(m_login.get(), &estacao::LoginEstacao::linhaMudou, this, [this] { preencheLinhas(); });
    connect(m_login.get(), &estacao::LoginEstacao::processoMudou, this, [this] { preencheProcessos(); });
    connect(DBLookupComboBox2, &QComboBox::activated, this,
            [this](int i) { host::protegido([this, i] { m_login->selecionaLinha(i); }); });
    connect(cmbProcessos, &QComboBox::activated, this,
            [this](int i) { host::protegido([this, i] { m_login->selecionaProcesso(i); }); });
    resize(460, 300);
}

TF_ImpressaoEtiquetasLogin::~TF_ImpressaoEtiquetasLogin()
{
    // The station goes before the login it reads.
    delete m_estacao;
}

void TF_ImpressaoEtiquetasLogin::showEvent(QShowEvent *evento)
{
    TF_Global_Form5::showEvent(evento);
    if (evento->spontaneous())
        return;
    if (!m_mostrada) {
        m_mostrada = true;
        host::protegido([this] { FormShow(); });
    }
    FormActivate();
}

void TF_ImpressaoEtiquetasLogin::FormShow()
{
    m_login->abre();
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEditText(m_login->portaInicial());
}

void TF_ImpressaoEtiquetasLogin::FormActivate()
{
    host::protegido([this] { Edit1->setText(UsuarioAtual()); });
    // The dialog takes the keyboard: the operator types the password at once.
    activateWindow();
    raise();
    Edit2->setFocus(Qt::ActiveWindowFocusReason);
}

void TF_ImpressaoEtiquetasLogin::preencheLinhas()
{
    const QSignalBlocker bloqueio(DBLookupComboBox2);
    DBLookupComboBox2->clear();
    for (const estacao::LinhaProducao &l : m_login->linhas())
        DBLookupComboBox2->addItem(l.descricao);
    DBLookupComboBox2->setCurrentIndex(m_login->indiceLinha());
}

void TF_ImpressaoEtiquetasLogin::preencheProcessos()
{
    const bool modo = m_login->configuracaoProcessos().modoProcesso;
    lblProcessos->setVisible(modo);
    cmbProcessos->setVisible(modo);
    const QSignalBlocker bloqueio(cmbProcessos);
    cmbProcessos->clear();
    for (const estacao::ProcessoLinha &p : m_login->processos())
        cmbProcessos->addItem(p.descricaoProcesso);
    cmbProcessos->setCurrentIndex(m_login->indiceProcesso());
}

void TF_ImpressaoEtiquetasLogin::B_OkClick()
{
    // 1 to 7: a refusal leaves the login open for another try.
    const std::optional<estacao::RecusaEstacao> recusa = m_login->confirma(Edit2->text(), ComboBox1->currentText());
    if (recusa) {
        estacao::apresentaRecusa(*recusa);
        if (recusa->foco() == estacao::FocoRecusa::Porta) {
            ComboBox1->setFocus();
            ComboBox1->lineEdit()->selectAll();
        } else {
            Edit2->setFocus();
            Edit2->selectAll();
        }
        return;
    }
    ComboBox1->setEditText(m_login->contexto().portaImpressora);
    // 8. The station, owned by the login.
    QPointer<TF_ImpressaoEtiquetasLogin> vivo(this);
    m_estacao = new TF_ImpressaoEtiquetas(*m_login, m_fabricas, this);
    bool mostrou = false;
    try {
        // 9.
        m_login->ValidaLocalProducao();
        // 10. The station's show runs before its window opens; a refusal there frees it.
        m_estacao->preparaExibicao();
        mostrou = true;
        host::Interacao::atual().executaModal(m_estacao);
    } catch (const estacao::RecusaEstacao &r) {
        if (vivo)
            estacao::apresentaRecusa(r);
    } catch (...) {
        if (vivo) {
            delete std::exchange(m_estacao, nullptr);
            reject();
        }
        throw;
    }
    if (!vivo)
        return;
    delete std::exchange(m_estacao, nullptr);
    if (mostrou)
        accept();
    else
        reject();
}

void TF_ImpressaoEtiquetasLogin::B_CancelClick()
{
    reject();
}

bool TF_ImpressaoEtiquetasLogin::eventFilter(QObject *alvo, QEvent *evento)
{
    // FormKeyDown: Enter is OK and Esc is Cancel anywhere in the login.
    if (evento->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(alvo);
        if (w && w->window() == this && (w == QApplication::focusWidget() || (w == this && !QApplication::focusWidget()))) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                host::protegido([this] { B_OkClick(); });
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                host::protegido([this] { B_CancelClick(); });
                return true;
            }
        }
    }
    return TF_Global_Form5::eventFilter(alvo, evento);
}
