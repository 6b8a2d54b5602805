#include "pallet/TF_PalletManualDetalhe.h"

#include "db/Campos.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "host/Sessao.h"
#include "pallet/ControlePallet.h"
#include "pallet/DialogoPortaSerial.h"
#include "pallet/LeitorTela.h"
#include "platform/LeitorPacotes.h"
#include "platform/PortaSerial.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QSerialPort>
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

TF_PalletManualDetalhe::TF_PalletManualDetalhe(pallet::AlocacaoManual &alocacao, int tipoProcesso, QWidget *parent)
    : TFilter5(parent), m_alocacao(alocacao), m_tipoProcesso(tipoProcesso)
{
    setObjectName(QStringLiteral("F_PalletManualDetalhe"));
    setWindowTitle(tr("Detalhes Pallet Manual"));
    resize(640, 380);

    pallet::criaLeitor(this, ComPortLeitor, ComDataPacketLeitor,
                       [this](const QString &p) { ComDataPacketLeitorPacket(p); });

    // While the detail is open the allocation's messages stop our scanner around them.
    m_mensagemAnterior = m_alocacao.acoes().mensagem;
    m_alocacao.acoes().mensagem = [this, anterior = m_mensagemAnterior](const QString &t, const pallet::EstiloMensagem &e) {
        const pallet::LeitorEmEspera espera(m_processando, *ComPortLeitor, *ComDataPacketLeitor);
        return anterior ? anterior(t, e) : pallet::mensagemOperador(t, e.area, e.tipo);
    };
    connect(this, &QDialog::finished, this, [this] { fechaPorta(); });
    m_alocacao.limpaCaixa();
    montaTela();
}

TF_PalletManualDetalhe::~TF_PalletManualDetalhe()
{
    m_alocacao.acoes().mensagem = m_mensagemAnterior;
    fechaPorta();
}

void TF_PalletManualDetalhe::montaTela()
{
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    B_Configurar = new QToolButton(ToolBar1);
    B_Configurar->setObjectName(QStringLiteral("B_Configurar"));
    B_Configurar->setText(tr("<F8> Configurar"));
    B_Configurar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    B_Configurar->setAutoRaise(true);
    B_Configurar->setFocusPolicy(Qt::NoFocus);
    B_Configurar->setMinimumSize(72, 36);
    ToolBar1->addWidget(B_Configurar);
    B_Configurar->hide();
    connect(B_Configurar, &QToolButton::clicked, this, [this] { host::protegido([this] { B_ConfigurarClick(); }); });

    auto *layout = new QVBoxLayout(corpo());
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(tr("Etiqueta"), corpo());
    Edit1 = new QLineEdit(corpo());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    QFont grande = Edit1->font();
    grande.setPointSize(grande.pointSize() + 4);
    Edit1->setFont(grande);
    rotulo->setBuddy(Edit1);
    SpeedButton3 = new QToolButton(corpo());
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(tr("<F9>"));
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { host::protegido([this] { SpeedButton3Click(); }); });
    linha->addWidget(rotulo);
    linha->addWidget(Edit1, 1);
    linha->addWidget(SpeedButton3);
    layout->addLayout(linha);

    auto *detalhes = new QGroupBox(tr("Detalhes"), corpo());
    detalhes->setObjectName(QStringLiteral("GroupBox1"));
    auto *grade = new QGridLayout(detalhes);
    QFont negrito = font();
    negrito.setBold(true);
    auto campo = [&](QLabel *&valor, const char *nome, const QString &texto, int l, int c, int largura = 1) {
        valor = pallet::campoDetalhe(*grade, detalhes, nome, texto, l, c, largura, negrito, 22);
    };
    campo(DBTextProduto, "DBTextProduto", tr("Produto"), 0, 0, 4);
    campo(DBTextLote, "DBTextLote", tr("Lote"), 1, 0, 2);
    campo(DBTextDataProducao, "DBTextDataProducao", tr("Data de Produção"), 1, 2);
    campo(DBTextQuantidade, "DBTextQuantidade", tr("Quantidade"), 1, 3);
    campo(DBTextNumeroSerie, "DBTextNumeroSerie", tr("Número de Série"), 2, 0);
    campo(DBTextPesoBruto, "DBTextPesoBruto", tr("Peso Bruto"), 2, 1);
    campo(DBTextTara, "DBTextTara", tr("Tara"), 2, 2);
    campo(DBTextPesoLiquido, "DBTextPesoLiquido", tr("Peso Líquido"), 2, 3);
    for (int c = 0; c < 4; ++c)
        grade->setColumnStretch(c, 1);
    layout->addWidget(detalhes, 1);
    mostraCaixa();
}

bool TF_PalletManualDetalhe::leitorSerial() const
{
    return parametroPeriferico.TipoLeitor == QLatin1String("S");
}

// ---- showing ----

void TF_PalletManualDetalhe::showEvent(QShowEvent *evento)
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

void TF_PalletManualDetalhe::FormShow()
{
    const host::Sessao &sessao = m_alocacao.controle().sessao();
    parametroPeriferico = perifericos::CarregaParametrosPeriferico(sessao.empresa, sessao.estacao);
    if (!leitorSerial()) {
        B_Configurar->hide();
        Edit1->setFocus(Qt::OtherFocusReason);
    } else {
        B_Configurar->show();
        abrePorta();
        Edit1->setFocus(Qt::OtherFocusReason);
    }
    Edit1->selectAll();
}

void TF_PalletManualDetalhe::abrePorta()
{
    // Failures are ignored: the box number can still be typed.
    pallet::abreLeitorArquivo(*ComPortLeitor, *ComDataPacketLeitor, pallet::arquivoLeitorTelas());
}

void TF_PalletManualDetalhe::fechaPorta()
{
    pallet::fechaLeitor(*ComPortLeitor);
}

void TF_PalletManualDetalhe::B_ConfigurarClick()
{
    if (!leitorSerial())
        return;
    fechaPorta();
    TF_DialogoPortaSerial dialogo(perifericos::ConfiguracaoPortaLeitor::daPorta(*ComPortLeitor), this);
    if (host::Interacao::atual().executaModal(&dialogo) == QDialog::Accepted) {
        dialogo.configuracao().aplica(*ComPortLeitor);
        platform::salvaPortaIni(*ComPortLeitor, pallet::arquivoLeitorTelas());
    }
    abrePorta();
}

// ---- the box ----

// A code or typed number is being handled: the box is shown again after it, also when the
// reading failed.
TF_PalletManualDetalhe::Leitura::Leitura(TF_PalletManualDetalhe &tela) : m_tela(tela)
{
    ++m_tela.m_processando;
}

TF_PalletManualDetalhe::Leitura::~Leitura()
{
    --m_tela.m_processando;
    m_tela.mostraCaixa();
    m_tela.Edit1->selectAll();
}

void TF_PalletManualDetalhe::mostraCaixa()
{
    const db::Query &q = m_alocacao.Q_Caixa();
    auto campo = [&q](const char *nome) -> QVariant {
        if (!q.isActive() || q.isEmpty())
            return {};
        return q.fieldByName(QString::fromLatin1(nome));
    };
    DBTextProduto->setText(texto(campo("produto")));
    DBTextLote->setText(texto(campo("lote")));
    DBTextDataProducao->setText(db::QueryModel::defaultText(campo("data_producao")));
    DBTextQuantidade->setText(db::QueryModel::defaultText(campo("quantidade")));
    DBTextNumeroSerie->setText(texto(campo("numero_caixa")));
    DBTextPesoBruto->setText(formataPeso(campo("peso_bruto")));
    DBTextTara->setText(formataPeso(campo("tara_total")));
    DBTextPesoLiquido->setText(formataPeso(campo("peso_liquido")));
}

void TF_PalletManualDetalhe::ComDataPacketLeitorPacket(const QString &codigo)
{
    if (m_processando > 0)
        return;
    const Leitura leitura(*this);
    m_alocacao.limpaCaixa();
    const std::optional<QString> numero = m_alocacao.leCodigo(codigo);
    if (numero)
        Edit1->setText(*numero);
}

void TF_PalletManualDetalhe::SpeedButton3Click()
{
    if (Edit1->text().isEmpty())
        return;
    if (!leitorSerial()) {
        ComDataPacketLeitorPacket(Edit1->text());
        return;
    }
    // The serial scanner reads labels; what is typed here is a box number.
    const Leitura leitura(*this);
    m_alocacao.limpaCaixa();
    m_alocacao.procuraCaixa(Edit1->text().trimmed());
}

// ---- keys and buttons ----

bool TF_PalletManualDetalhe::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == Edit1 && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            SpeedButton3->click();
            return true;
        }
    }
    return TFilter5::eventFilter(alvo, evento);
}

void TF_PalletManualDetalhe::keyPressEvent(QKeyEvent *evento)
{
    QToolButton *botao = nullptr;
    switch (evento->key()) {
    case Qt::Key_F5: botao = SpeedButton2; break;
    case Qt::Key_F4: botao = SpeedButton1; break;
    case Qt::Key_F9: botao = SpeedButton3; break;
    case Qt::Key_F8: botao = leitorSerial() ? B_Configurar : nullptr; break;
    default: break;
    }
    if (!botao) {
        TFilter5::keyPressEvent(evento);
        return;
    }
    evento->accept();
    if (botao->isEnabled())
        botao->click();
}

void TF_PalletManualDetalhe::SpeedButton2Click()
{
    if (m_processando > 0)
        return;
    const pallet::LeitorEmEspera espera(m_processando, *ComPortLeitor, *ComDataPacketLeitor);
    // A server failure is thrown from here to the error window; the detail stays open.
    const auto r = m_tipoProcesso == 1 ? m_alocacao.retira() : m_alocacao.adiciona();
    if (r != pallet::AlocacaoManual::Resultado::Recusado)
        accept();
}

void TF_PalletManualDetalhe::SpeedButton1Click()
{
    fechaPorta();
    reject();
}
