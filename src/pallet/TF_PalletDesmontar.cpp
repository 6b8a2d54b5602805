#include "pallet/TF_PalletDesmontar.h"

#include "db/Campos.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "pallet/AvisoPallet.h"
#include "pallet/LeitorTela.h"
#include "platform/LeitorPacotes.h"
#include "platform/PortaSerial.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QSerialPort>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using db::texto;

QString formataPeso(const QVariant &v)
{
    return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'f', 3);
}

} // namespace

TF_PalletDesmontar::TF_PalletDesmontar(QWidget *parent)
    : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_PalletDesmontar"));
    setWindowTitle(tr("Desmontar Pallet"));
    resize(900, 600);

    pallet::criaLeitor(this, ComPortLeitor, ComDataPacketLeitor,
                       [this](const QString &p) { ComDataPacketLeitorPacket(p); });

    pallet::AcoesDesmontagem acoes;
    acoes.mensagem = [this](const QString &t, pallet::Texto area, pallet::TipoMensagem tipo) {
        return mensagem(t, area, tipo);
    };
    acoes.purgaLeitor = [this] { purgaLeitor(); };
    acoes.palletMudou = [this] { mostraPallet(); };
    m_desmontagem = std::make_unique<pallet::DesmontagemPallet>(host::Sessao{}, std::move(acoes));

    montaTela();
    connect(this, &QDialog::finished, this, [this] { fechaPorta(); });
}

TF_PalletDesmontar::~TF_PalletDesmontar()
{
    fechaPorta();
}

void TF_PalletDesmontar::montaTela()
{
    SpeedButton2->setText(tr("<F5> &Confirma"));
    SpeedButton2->setEnabled(false);
    SpeedButton1->setText(tr("<F4> &Cancela"));
    B_CodBarManual = new QToolButton(ToolBar1);
    B_CodBarManual->setObjectName(QStringLiteral("B_CodBarManual"));
    B_CodBarManual->setText(tr("CodBar &Manual"));
    B_CodBarManual->setToolButtonStyle(Qt::ToolButtonTextOnly);
    B_CodBarManual->setAutoRaise(true);
    B_CodBarManual->setFocusPolicy(Qt::NoFocus);
    B_CodBarManual->setMinimumSize(72, 36);
    m_acaoManual = ToolBar1->addWidget(B_CodBarManual);
    m_acaoManual->setVisible(false);
    connect(B_CodBarManual, &QToolButton::clicked, this, [this] { host::protegido([this] { B_CodBarManualClick(); }); });

    auto *layout = new QVBoxLayout(corpo());

    auto *cabecalho = new QFrame(corpo());
    cabecalho->setObjectName(QStringLiteral("PanelPallet"));
    auto *grade = new QGridLayout(cabecalho);
    QFont negrito = font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    auto campo = [&](QLabel *&valor, const char *nome, const QString &rotulo, int linha, int coluna, int largura = 1) {
        valor = pallet::campoDetalhe(*grade, cabecalho, nome, rotulo, linha, coluna, largura, negrito, 26);
    };
    campo(DBTextPallet, "DBTextPallet", tr("Pallet"), 0, 0);
    campo(DBTextDataAbertura, "DBTextDataAbertura", tr("Data Abertura"), 0, 1);
    campo(DBTextUsuarioAbertura, "DBTextUsuarioAbertura", tr("Usuário Abertura"), 0, 2);
    campo(DBTextSituacao, "DBTextSituacao", tr("Situação"), 0, 3);
    campo(DBTextProduto, "DBTextProduto", tr("Produto"), 1, 0, 3);
    campo(DBTextTotalCaixas, "DBTextTotalCaixas", tr("Total Caixas"), 1, 3);
    campo(DBTextContrato, "DBTextContrato", tr("Contrato"), 2, 0, 2);
    campo(DBTextCliente, "DBTextCliente", tr("Cliente"), 2, 2, 2);
    for (int c = 0; c < 4; ++c)
        grade->setColumnStretch(c, 1);
    layout->addWidget(cabecalho);

    auto *etiquetas = new QGroupBox(tr("Etiquetas"), corpo());
    etiquetas->setObjectName(QStringLiteral("GroupBoxEtiquetas"));
    auto *gradeEtiquetas = new QVBoxLayout(etiquetas);
    DBGrid1 = new QTableView(etiquetas);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DS_Pallet_Item = new db::QueryModel(&m_desmontagem->Q_Pallet_Item(), this);
    DS_Pallet_Item->setColumns({
        {QStringLiteral("codigo_produto"), tr("Código")},
        {QStringLiteral("descricao_produto"), tr("Produto")},
        {QStringLiteral("numero_caixa"), tr("Número de Série")},
        {QStringLiteral("peso"), tr("Peso"), formataPeso},
        {QStringLiteral("quantidade"), tr("Quantidade")},
        {QStringLiteral("codigo_almoxarifado"), tr("Almoxarifado")},
        {QStringLiteral("data_producao"), tr("Data Produção")},
    });
    DBGrid1->setModel(DS_Pallet_Item);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    gradeEtiquetas->addWidget(DBGrid1);
    layout->addWidget(etiquetas, 1);

    pnlCodBar = new QFrame(corpo());
    pnlCodBar->setObjectName(QStringLiteral("pnlCodBar"));
    auto *linhaCodigo = new QVBoxLayout(pnlCodBar);
    auto *rotuloCodigo = new QLabel(tr("Código de Barras"), pnlCodBar);
    EdtCodBar = new QLineEdit(pnlCodBar);
    EdtCodBar->setObjectName(QStringLiteral("EdtCodBar"));
    QFont grande = EdtCodBar->font();
    grande.setPointSize(grande.pointSize() + 6);
    EdtCodBar->setFont(grande);
    rotuloCodigo->setBuddy(EdtCodBar);
    // An upper-case edit: what is typed is kept in capitals.
    connect(EdtCodBar, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString maiusculas = t.toUpper();
        if (maiusculas != t) {
            const int cursor = EdtCodBar->cursorPosition();
            EdtCodBar->setText(maiusculas);
            EdtCodBar->setCursorPosition(cursor);
        }
    });
    linhaCodigo->addWidget(rotuloCodigo);
    linhaCodigo->addWidget(EdtCodBar);
    pnlCodBar->hide();
    layout->addWidget(pnlCodBar);

    setTabOrder(EdtCodBar, DBGrid1);
    mostraPallet();
}

bool TF_PalletDesmontar::leitorSerial() const
{
    return parametroPeriferico.TipoLeitor == QLatin1String("S");
}

QString TF_PalletDesmontar::arquivoPortaLeitor()
{
    return pallet::arquivoLeitorTelas();
}

// ---- showing ----

void TF_PalletDesmontar::showEvent(QShowEvent *evento)
{
    TFilter5::showEvent(evento);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    activateWindow();
    raise();
    if (!m_mostrada) {
        m_mostrada = true;
        host::protegido([this] { FormShow(); });
    }
}

void TF_PalletDesmontar::FormShow()
{
    const host::Sessao sessao = host::Sessao::daTela();
    parametroPeriferico = perifericos::CarregaParametrosPeriferico(sessao.empresa, sessao.estacao);

    if (!leitorSerial()) {
        m_acaoManual->setVisible(false);
        pnlCodBar->show();
        EdtCodBar->clear();
        EdtCodBar->setFocus(Qt::OtherFocusReason);
        return;
    }
    // "CodBar Manual" stays offered also when the port does not open.
    pnlCodBar->hide();
    m_acaoManual->setVisible(true);
    DBGrid1->setFocus(Qt::OtherFocusReason);
    if (!pallet::abreLeitorArquivo(*ComPortLeitor, *ComDataPacketLeitor, arquivoPortaLeitor()))
        mensagem(tr("Não foi possível iniciar o leitor na porta: ") + platform::nomePorta(*ComPortLeitor),
                 pallet::Texto::Grande, pallet::TipoMensagem::Aviso);
}

void TF_PalletDesmontar::fechaPorta()
{
    pallet::fechaLeitor(*ComPortLeitor);
}

void TF_PalletDesmontar::purgaLeitor()
{
    pallet::purgaLeitor(*ComPortLeitor, *ComDataPacketLeitor);
}

int TF_PalletDesmontar::mensagem(const QString &t, pallet::Texto area, pallet::TipoMensagem tipo)
{
    // Codes scanned while the operator reads the message are not taken afterwards.
    const pallet::LeitorEmEspera espera(m_processando, *ComPortLeitor, *ComDataPacketLeitor);
    return pallet::AvisoPallet(t, area, tipo, m_desmontagem->mensagemAutomatica());
}

void TF_PalletDesmontar::mostraPallet()
{
    const db::Query &q = m_desmontagem->Q_Pallet();
    auto campo = [&q](const char *nome) -> QVariant {
        if (!q.isActive() || q.isEmpty())
            return {};
        return q.fieldByName(QString::fromLatin1(nome));
    };
    DBTextPallet->setText(db::QueryModel::defaultText(campo("id_pallet")));
    DBTextDataAbertura->setText(db::QueryModel::defaultText(campo("data_abertura")));
    DBTextUsuarioAbertura->setText(texto(campo("usuario_abertura")));
    DBTextSituacao->setText(texto(campo("situacao")));
    DBTextProduto->setText(texto(campo("produto")));
    DBTextTotalCaixas->setText(db::QueryModel::defaultText(campo("quantidade_caixas")));
    DBTextContrato->setText(texto(campo("contrato")));
    DBTextCliente->setText(texto(campo("cliente")));
    SpeedButton2->setEnabled(m_desmontagem->confirmaHabilitado());
    DBGrid1->resizeColumnsToContents();
}

// ---- keys ----

void TF_PalletDesmontar::keyPressEvent(QKeyEvent *evento)
{
    QToolButton *botao = nullptr;
    if (evento->key() == Qt::Key_F5)
        botao = SpeedButton2;
    else if (evento->key() == Qt::Key_F4)
        botao = SpeedButton1;
    if (!botao) {
        TFilter5::keyPressEvent(evento);
        return;
    }
    evento->accept();
    if (botao->isEnabled())
        botao->click();
}

void TF_PalletDesmontar::SpeedButton2Click()
{
    if (!SpeedButton2->isEnabled() || m_processando > 0)
        return;
    // The focus stays where it is: a half-typed code must not be read and dismantled unseen.
    pallet::DesmontagemPallet::Resultado r;
    try {
        r = m_desmontagem->Confirma();
    } catch (...) {
        // The screen closes also when the server refused; the list behind it is refreshed.
        done(QDialog::Rejected);
        throw;
    }
    if (r == pallet::DesmontagemPallet::Resultado::Desmontado)
        accept();
}

// ---- codes ----

void TF_PalletDesmontar::ComDataPacketLeitorPacket(const QString &codigo)
{
    if (m_processando > 0)
        return;
    ++m_processando;
    struct Fim {
        int &n;
        ~Fim() { --n; }
    } fim{m_processando};
    m_desmontagem->ComDataPacketLeitorPacket(codigo);
}

bool TF_PalletDesmontar::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == EdtCodBar) {
        if (evento->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent *>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                host::protegido([this] { EdtCodBarExit(); });
            return false;
        }
        // An empty line keeps its Enter and the focus.
        if (evento->type() == QEvent::KeyPress && EdtCodBar->text().trimmed().isEmpty()) {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                return true;
        }
    }
    return TFilter5::eventFilter(alvo, evento);
}

void TF_PalletDesmontar::EdtCodBarExit()
{
    EdtCodBar->setReadOnly(true);
    const QString codigo = EdtCodBar->text().trimmed();
    struct Editavel {
        QLineEdit *e;
        ~Editavel() { e->setReadOnly(false); }
    } editavel{EdtCodBar};
    if (codigo.isEmpty())
        return;
    EdtCodBar->clear();
    // Ready for the next label once this one is handled.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible() && pnlCodBar->isVisible())
                EdtCodBar->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
    ComDataPacketLeitorPacket(codigo);
}

void TF_PalletDesmontar::B_CodBarManualClick()
{
    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("InputBoxCodBar"));
    caixa.setWindowTitle(tr("Código de Barras - Manual"));
    caixa.setLabelText(tr("Código de Barras"));
    caixa.setInputMode(QInputDialog::TextInput);
    if (host::Interacao::atual().executaModal(&caixa) != QDialog::Accepted)
        return;
    const QString codigo = caixa.textValue().trimmed();
    if (!codigo.isEmpty())
        ComDataPacketLeitorPacket(codigo);
}
