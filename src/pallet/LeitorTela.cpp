#include "pallet/LeitorTela.h"

#include "platform/LeitorPacotes.h"
#include "platform/PortaSerial.h"

#include <QSerialPort>

namespace pallet {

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

} // namespace pallet
