/*
 * Shows the details of one scanned box and, on confirmation, hands it to pallet::RetiradaCaixa and
 * closes. The constructor wires a scanner reader whose packets reach ComDataPacketLeitorPacket. It
 * also gives RetiradaCaixa callbacks for messages, sounds, pausing and purging the reader, echoing
 * the number into Edit1 and repainting the details through mostraCaixa. On first show, FormShow
 * loads the peripheral parameters for the session's company and station. A serial scanner then
 * opens its port from the settings file; otherwise labels typed into Edit1 go through Enter or F9.
 * m_processando drops any code that arrives while another is being handled.
 */
#include "pallet/TF_PalletConsulta.h"

#include "db/Campos.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "pallet/AvisoPallet.h"
#include "pallet/DialogoPortaSerial.h"
#include "pallet/LeitorTela.h"
#include "peripherals/PortasPeriferico.h"
#include "platform/LeitorPacotes.h"
#include "platform/PortaSerial.h"
#include "platform/Sons.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSerialPort>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using db::texto;

// A null value gives empty text; otherwise the current locale's format with three decimals, so
// 12.5 shows as "12.500" in an English locale.
QString formataPeso(const QVariant &v)
{
    return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'f', 3);
}

} // namespace

TF_PalletConsulta::TF_PalletConsulta(host::Sessao sessao, bool mensagemAutomatica, QWidget *parent)
    : TF_Single_Form5(parent), m_mensagemAutomatica(mensagemAutomatica)
{
    setObjectName(QStringLiteral("F_PalletConsulta"));
    setWindowTitle(tr("Consulta Caixa"));
    resize(760, 520);

    pallet::criaLeitor(this, ComPortLeitor, ComDataPacketLeitor,
                       [this](const QString &p) { ComDataPacketLeitorPacket(p); });

    pallet::AcoesRetirada acoes;
    acoes.mensagem = [this](const QString &t) { mensagem(t); };
    acoes.informacao = [](const QString &t) {
        host::Interacao::atual().mensagem(host::Icone::Informacao, QString(), t, host::Botoes::Ok);
    };
    acoes.somOk = [this] { somOk(); };
    acoes.pausaLeitor = [this] { ComDataPacketLeitor->pausa(); };
    // Resuming purges the port, so codes scanned while paused are discarded rather than processed
    // late.
    acoes.retomaLeitor = [this] { pallet::purgaLeitor(*ComPortLeitor, *ComDataPacketLeitor); };
    acoes.mostraNumero = [this](const QString &n) { Edit1->setText(n); };
    acoes.caixaMudou = [this] { mostraCaixa(); };
    // This must exist before montaTela, whose final mostraCaixa reads the box fields from it.
    m_retirada = std::make_unique<pallet::RetiradaCaixa>(std::move(sessao), std::move(acoes));

    montaTela();
    // Closing by any route that emits finished also releases the serial port.
    connect(this, &QDialog::finished, this, [this] { pallet::fechaLeitor(*ComPortLeitor); });
}

TF_PalletConsulta::~TF_PalletConsulta()
{
    pallet::fechaLeitor(*ComPortLeitor);
}

// Toolbar buttons are shown or hidden through their QAction; every action whose widget is `botao`
// is changed.
void TF_PalletConsulta::visivel(QToolButton *botao, bool sim)
{
    for (QAction *a : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(a) == botao)
            a->setVisible(sim);
    }
}

void TF_PalletConsulta::montaTela()
{
    B_Sair->setText(tr("<F10> &Sair"));
    SpeedButton4 = adicionaBotao(QStringLiteral("SpeedButton4"), tr("<F5> &OK"), tr("Confirmar"));
    SpeedButton2 = adicionaBotao(QStringLiteral("SpeedButton2"), tr("<F4> &Cancel"), tr("Cancelar"));
    SpeedButton3 = adicionaBotao(QStringLiteral("SpeedButton3"), tr("<F8> Configurar"),
                                 tr("Configurar a porta do leitor"));
    // Stays disabled until mostraCaixa finds a box shown.
    SpeedButton4->setEnabled(false);

    auto *raiz = new QVBoxLayout(corpo());

    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(tr("Etiqueta"), corpo());
    Edit1 = new QLineEdit(corpo());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    QFont grande = Edit1->font();
    grande.setPointSize(grande.pointSize() + 6);
    Edit1->setFont(grande);
    rotulo->setBuddy(Edit1);
    SpeedButton1 = new QToolButton(corpo());
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(tr("<F9>"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(rotulo);
    linha->addWidget(Edit1, 1);
    linha->addWidget(SpeedButton1);
    raiz->addLayout(linha);

    GroupBox1 = new QGroupBox(tr("Detalhes"), corpo());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grade = new QGridLayout(GroupBox1);
    QFont negrito = font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    // Places one caption/value pair in the details grid; `largura` is the number of columns the
    // value spans.
    auto campo = [&](QLabel *&valor, const char *nome, const QString &titulo, int linhaGrade, int coluna,
                     int largura = 1) {
        valor = pallet::campoDetalhe(*grade, GroupBox1, nome, titulo, linhaGrade, coluna, largura, negrito, 26);
    };
    campo(DBTextProduto, "DBTextProduto", tr("Produto"), 0, 0, 4);
    campo(DBTextLote, "DBTextLote", tr("Lote"), 1, 0, 2);
    campo(DBTextDataProducao, "DBTextDataProducao", tr("Data de Produção"), 1, 2);
    campo(DBTextQuantidade, "DBTextQuantidade", tr("Quantidade"), 1, 3);
    campo(DBTextNumeroCaixa, "DBTextNumeroCaixa", tr("Número de Série"), 2, 0);
    campo(DBTextPesoBruto, "DBTextPesoBruto", tr("Peso Bruto"), 2, 1);
    campo(DBTextTara, "DBTextTara", tr("Tara"), 2, 2);
    campo(DBTextPesoLiquido, "DBTextPesoLiquido", tr("Peso Líquido"), 2, 3);
    campo(DBTextPallet, "DBTextPallet", tr("Pallet"), 3, 0);
    campo(DBTextSituacao, "DBTextSituacao", tr("Situação do Pallet"), 3, 1);
    campo(DBTextEndereco, "DBTextEndereco", tr("Endereço"), 3, 2);
    campo(DBTextCamara, "DBTextCamara", tr("Câmara"), 3, 3);
    // Gives the four detail columns equal width.
    for (int c = 0; c < 4; ++c)
        grade->setColumnStretch(c, 1);
    raiz->addWidget(GroupBox1, 1);

    // Each toolbar click runs its handler inside host::protegido.
    auto liga = [this](QToolButton *b, void (TF_PalletConsulta::*metodo)()) {
        connect(b, &QToolButton::clicked, this, [this, metodo] { host::protegido([&] { (this->*metodo)(); }); });
    };
    liga(SpeedButton1, &TF_PalletConsulta::SpeedButton1Click);
    liga(SpeedButton4, &TF_PalletConsulta::SpeedButton4Click);
    liga(SpeedButton2, &TF_PalletConsulta::SpeedButton2Click);
    liga(SpeedButton3, &TF_PalletConsulta::SpeedButton3Click);
    mostraCaixa();
}

// In withdrawal mode B_Sair is hidden and F10 is ignored, so only OK or Cancel leave the screen.
void TF_PalletConsulta::defineRetirar(bool retirar)
{
    m_retirada->retirar = retirar;
    visivel(B_Sair, !retirar);
    visivel(SpeedButton4, true);
    visivel(SpeedButton2, true);
}

bool TF_PalletConsulta::leitorSerial() const
{
    // Only a TipoLeitor of "S" counts as a serial scanner; anything else is handled as typed
    // input.
    return parametroPeriferico.TipoLeitor == QLatin1String("S");
}

QString TF_PalletConsulta::arquivoPortaLeitor()
{
    return pallet::arquivoLeitorTelas();
}

// ---- showing ----

void TF_PalletConsulta::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    // Opened from a screen with the focus elsewhere: the scanner types here.
    activateWindow();
    raise();
    // FormShow runs on the first show only, even if the dialog is shown again.
    if (!m_mostrada) {
        m_mostrada = true;
        host::protegido([this] { FormShow(); });
    }
}

void TF_PalletConsulta::FormShow()
{
    const host::Sessao &sessao = m_retirada->sessao();
    parametroPeriferico = perifericos::CarregaParametrosPeriferico(sessao.empresa, sessao.estacao);
    // With no serial scanner there is no port to configure, so the F8 button is hidden.
    if (!leitorSerial()) {
        visivel(SpeedButton3, false);
        Edit1->setFocus(Qt::OtherFocusReason);
        Edit1->selectAll();
        return;
    }
    visivel(SpeedButton3, true);
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
    // A port that fails to open only produces a message; the screen stays usable for typed labels.
    if (!pallet::abreLeitorArquivo(*ComPortLeitor, *ComDataPacketLeitor, arquivoPortaLeitor()))
        mensagem(tr("Não foi possível iniciar o leitor na porta: ") + platform::nomePorta(*ComPortLeitor));
}

// ---- box ----

void TF_PalletConsulta::mostraCaixa()
{
    const pallet::RetiradaCaixa &r = *m_retirada;
    // Reads one named field of the current box from RetiradaCaixa.
    auto f = [&r](const char *nome) { return r.campo(QString::fromLatin1(nome)); };
    DBTextProduto->setText(texto(f("produto")));
    DBTextLote->setText(texto(f("lote")));
    DBTextDataProducao->setText(texto(f("data_producao")));
    // Quantity and pallet id use the model's default formatting; text fields use texto and weights
    // use formataPeso.
    DBTextQuantidade->setText(db::QueryModel::defaultText(f("quantidade")));
    DBTextNumeroCaixa->setText(texto(f("numero_caixa")));
    DBTextPesoBruto->setText(formataPeso(f("peso_bruto")));
    DBTextTara->setText(formataPeso(f("tara_total")));
    DBTextPesoLiquido->setText(formataPeso(f("peso_liquido")));
    DBTextPallet->setText(db::QueryModel::defaultText(f("id_pallet")));
    DBTextSituacao->setText(texto(f("situacao")));
    DBTextEndereco->setText(texto(f("endereco")));
    DBTextCamara->setText(texto(f("camara")));
    // OK is enabled only while a box is on screen.
    SpeedButton4->setEnabled(r.caixaMostrada());
}

void TF_PalletConsulta::mensagem(const QString &t)
{
    // Codes scanned while the operator reads the message are not taken afterwards.
    const pallet::LeitorEmEspera espera(m_processando, *ComPortLeitor, *ComDataPacketLeitor);
    // The LeitorEmEspera above stays alive until this message returns.
    pallet::AvisoPallet(t, pallet::Texto::Grande, pallet::TipoMensagem::Aviso, m_mensagemAutomatica);
}

void TF_PalletConsulta::somOk()
{
    platform::Sons::atual().toca(platform::kSomOk);
}

void TF_PalletConsulta::ComDataPacketLeitorPacket(const QString &codigo)
{
    // A code arriving while another is still being handled is dropped, not queued.
    if (m_processando > 0)
        return;
    ++m_processando;
    struct Fim {
        int &n;
        // Decrements on scope exit, so the counter is restored even if RetiradaCaixa throws.
        ~Fim() { --n; }
    } fim{m_processando};
    m_retirada->ComDataPacketLeitorPacket(codigo);
}

void TF_PalletConsulta::SpeedButton1Click()
{
    // Blank or whitespace-only input is ignored.
    if (Edit1->text().trimmed().isEmpty())
        return;
    if (!leitorSerial()) {
        // A keyboard-wedge scanner typed the label here.
        ComDataPacketLeitorPacket(Edit1->text());
        return;
    }
    // With a serial scanner, typed text is looked up instead; on success it is selected so the
    // next entry replaces it.
    if (m_retirada->localizaDigitado(Edit1->text()))
        Edit1->selectAll();
}

// ---- toolbar ----

void TF_PalletConsulta::fecha(int resultado)
{
    // The port is closed before done, so the caller regains the scanner.
    pallet::fechaLeitor(*ComPortLeitor);
    done(resultado);
}

void TF_PalletConsulta::SpeedButton4Click()
{
    // Confirmation is refused while a scanned code is still being handled.
    if (!SpeedButton4->isEnabled() || m_processando > 0)
        return;
    try {
        m_retirada->Confirma();
    } catch (...) {
        // The refusal is shown before the screen closes; nothing was changed.
        host::apresentaExcecao(std::current_exception());
        // A failed confirmation still closes the dialog, as Rejected.
        fecha(QDialog::Rejected);
        return;
    }
    // One box per opening.
    fecha(QDialog::Accepted);
}

void TF_PalletConsulta::SpeedButton2Click()
{
    fecha(QDialog::Rejected);
}

void TF_PalletConsulta::B_SairClick()
{
    fecha(QDialog::Rejected);
}

void TF_PalletConsulta::SpeedButton3Click()
{
    if (!leitorSerial())
        return;
    // Reconfiguration closes the port, reloads the saved settings, and saves only on Accepted. The
    // port is then reopened either way and purged.
    pallet::fechaLeitor(*ComPortLeitor);
    platform::carregaPortaIni(*ComPortLeitor, arquivoPortaLeitor());
    TF_DialogoPortaSerial dialogo(perifericos::ConfiguracaoPortaLeitor::daPorta(*ComPortLeitor), this);
    if (host::Interacao::atual().executaModal(&dialogo) == QDialog::Accepted) {
        dialogo.configuracao().aplica(*ComPortLeitor);
        platform::salvaPortaIni(*ComPortLeitor, arquivoPortaLeitor());
    }
    if (!pallet::abreLeitorArquivo(*ComPortLeitor, *ComDataPacketLeitor, arquivoPortaLeitor()))
        mensagem(tr("Não foi possível iniciar o leitor na porta: ") + platform::nomePorta(*ComPortLeitor));
    // Drops anything received during reconfiguration.
    pallet::purgaLeitor(*ComPortLeitor, *ComDataPacketLeitor);
}

// ---- keys ----

bool TF_PalletConsulta::enterPertenceAoControle(QWidget *controle) const
{
    // Enter in the label edit is "<F9>".
    return controle == Edit1 || TF_Single_Form5::enterPertenceAoControle(controle);
}

bool TF_PalletConsulta::eventFilter(QObject *alvo, QEvent *evento)
{
    // Enter in the label edit is consumed here, so it triggers the lookup and not a default
    // button.
    if (alvo == Edit1 && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            host::protegido([this] { SpeedButton1Click(); });
            return true;
        }
    }
    return TF_Single_Form5::eventFilter(alvo, evento);
}

void TF_PalletConsulta::keyPressEvent(QKeyEvent *evento)
{
    QToolButton *botao = nullptr;
    // Handled function keys are always accepted, even when mapped to no button or a disabled one,
    // so the base form never acts on them.
    switch (evento->key()) {
    // Hidden when "Retirar" opened the screen: the key that opened it must not close it.
    case Qt::Key_F10: botao = retirar() ? nullptr : B_Sair; break;
    case Qt::Key_F9: botao = SpeedButton1; break;
    case Qt::Key_F5: botao = SpeedButton4; break;
    case Qt::Key_F4: botao = SpeedButton2; break;
    // F8 does nothing without a serial scanner.
    case Qt::Key_F8: botao = leitorSerial() ? SpeedButton3 : nullptr; break;
    default:
        TF_Single_Form5::keyPressEvent(evento);
        return;
    }
    evento->accept();
    if (botao && botao->isEnabled())
        botao->click();
}
