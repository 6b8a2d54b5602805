#include "pallet/LeitorTela.h"

#include "host/Guarda.h"
#include "platform/Configuracao.h"
#include "platform/LeitorPacotes.h"
#include "platform/PortaSerial.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QSerialPort>

namespace pallet {

QString arquivoLeitorTelas()
{
    return QFileInfo(platform::Configuracao::caminho()).absolutePath() + QStringLiteral("/PORT.INI");
}

void criaLeitor(QWidget *tela, QSerialPort *&porta, platform::LeitorPacotes *&leitor,
                std::function<void(const QString &)> aoLer)
{
    porta = new QSerialPort(tela);
    porta->setObjectName(QStringLiteral("ComPortLeitor"));
    leitor = new platform::LeitorPacotes(tela);
    leitor->setObjectName(QStringLiteral("ComDataPacketLeitor"));
    QObject::connect(leitor, &platform::LeitorPacotes::pacote, tela,
                     [aoLer = std::move(aoLer)](const QString &p) { host::protegido([&] { aoLer(p); }); });
}

bool abreLeitorArquivo(QSerialPort &porta, platform::LeitorPacotes &leitor, const QString &arquivo)
{
    fechaLeitor(porta);
    platform::carregaPortaIni(porta, arquivo);
    leitor.defineInicio(QString());
    leitor.defineFim(QStringLiteral("\r\n"));
    leitor.vincula(&porta);
    leitor.retoma();
    if (!platform::problemaConfiguracao(porta).isEmpty() || !porta.open(QIODevice::ReadWrite))
        return false;
    porta.clear(QSerialPort::AllDirections);
    return true;
}

void fechaLeitor(QSerialPort &porta)
{
    if (porta.isOpen()) {
        porta.clear(QSerialPort::AllDirections);
        porta.close();
    }
}

void purgaLeitor(QSerialPort &porta, platform::LeitorPacotes &leitor)
{
    leitor.enquadrador().pausa();
    if (porta.isOpen()) {
        porta.readAll();
        porta.clear(QSerialPort::AllDirections);
    }
    leitor.retoma();
}

LeitorEmEspera::LeitorEmEspera(int &ocupado, QSerialPort &porta, platform::LeitorPacotes &leitor)
    : m_ocupado(ocupado), m_porta(porta), m_leitor(leitor)
{
    ++m_ocupado;
    m_leitor.pausa();
}

LeitorEmEspera::~LeitorEmEspera()
{
    --m_ocupado;
    purgaLeitor(m_porta, m_leitor);
}

QLabel *campoDetalhe(QGridLayout &grade, QWidget *pai, const char *nome, const QString &titulo, int linha,
                     int coluna, int largura, const QFont &fonte, int alturaMinima)
{
    auto *rotulo = new QLabel(titulo, pai);
    auto *valor = new QLabel(pai);
    valor->setObjectName(QString::fromLatin1(nome));
    valor->setFont(fonte);
    valor->setFrameShape(QFrame::StyledPanel);
    valor->setMinimumHeight(alturaMinima);
    rotulo->setBuddy(valor);
    grade.addWidget(rotulo, linha * 2, coluna, 1, largura);
    grade.addWidget(valor, linha * 2 + 1, coluna, 1, largura);
    return valor;
}

} // namespace pallet
