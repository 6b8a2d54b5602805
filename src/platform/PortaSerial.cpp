#include "platform/PortaSerial.h"

#include "platform/Configuracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSettings>
#include <QTimer>

namespace platform {

namespace {
const char *const propriedadeNome = "orvexNomePorta";
const QString secaoIni = QStringLiteral("ComPort");
} // namespace

bool ehNomeLogico(const QString &nome)
{
    static const QRegularExpression logico(QStringLiteral("^(COM[0-9]{1,3}|LPT[0-9]{1,2}|PRN|TSPRN)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return logico.match(nome.trimmed()).hasMatch();
}

QString normalizaNomePorta(const QString &nome)
{
    const QString limpo = nome.trimmed();
    return ehNomeLogico(limpo) ? limpo.toUpper() : limpo;
}

QString dispositivoPorta(const QString &nome)
{
    const QString limpo = nome.trimmed();
    // A path (or any other name) is the device itself and keeps its case.
    if (limpo.isEmpty() || !ehNomeLogico(limpo))
        return limpo;
    const QString logico = limpo.toUpper();
    const QVariant mapa = Configuracao::valor(QStringLiteral("devices/") + logico);
    if (mapa.isValid() && !mapa.toString().trimmed().isEmpty())
        return mapa.toString().trimmed();
    static const QRegularExpression com(QStringLiteral("^COM([0-9]{1,3})$"));
    const QRegularExpressionMatch m = com.match(logico);
    if (m.hasMatch()) {
        const int n = m.captured(1).toInt();
        if (n >= 1)
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    static const QRegularExpression lpt(QStringLiteral("^LPT([0-9]{1,2})$"));
    const QRegularExpressionMatch l = lpt.match(logico);
    if (l.hasMatch() && l.captured(1).toInt() >= 1)
        return QStringLiteral("/dev/lp%1").arg(l.captured(1).toInt() - 1);
    if (logico == QLatin1String("PRN") || logico == QLatin1String("TSPRN"))
        return QStringLiteral("/dev/usb/lp0");
    return logico;
}

void definePorta(QSerialPort &porta, const QString &nome)
{
    porta.setProperty(propriedadeNome, normalizaNomePorta(nome));
    porta.setPortName(dispositivoPorta(nome));
}

QString nomePorta(const QSerialPort &porta)
{
    const QVariant v = porta.property(propriedadeNome);
    return v.isValid() ? v.toString() : porta.portName();
}

bool portaDisponivel(const QString &nome)
{
    const QString dispositivo = dispositivoPorta(nome);
    if (dispositivo.isEmpty())
        return false;
    if (dispositivo.startsWith(QLatin1Char('/')) && !QFileInfo::exists(dispositivo))
        return false;
    // QSerialPort takes the port's lock file and exclusive mode, so a port held by this
    // process or by another program fails here.
    QSerialPort sonda;
    sonda.setPortName(dispositivo);
    const bool ok = sonda.open(QIODevice::ReadWrite);
    if (ok)
        sonda.close();
    return ok;
}

QString problemaConfiguracao(const QSerialPort &porta)
{
#ifndef Q_OS_WIN
    if (porta.stopBits() == QSerialPort::OneAndHalfStop)
        return QCoreApplication::translate("PortaSerial", "1,5 bits de parada não são suportados por este sistema.");
#else
    Q_UNUSED(porta);
#endif
    return {};
}

bool salvaPortaIni(const QSerialPort &porta, const QString &arquivo)
{
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(secaoIni);
    ini.setValue(QStringLiteral("Port"), nomePorta(porta));
    ini.setValue(QStringLiteral("BaudRate"), porta.baudRate());
    ini.setValue(QStringLiteral("DataBits"), int(porta.dataBits()));
    ini.setValue(QStringLiteral("StopBits"), int(porta.stopBits()));
    ini.setValue(QStringLiteral("Parity"), int(porta.parity()));
    ini.setValue(QStringLiteral("FlowControl"), int(porta.flowControl()));
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool carregaPortaIni(QSerialPort &porta, const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return false;
    QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return false;
    ini.beginGroup(secaoIni);
    bool ok = false;
    if (ini.contains(QStringLiteral("Port")))
        definePorta(porta, ini.value(QStringLiteral("Port")).toString());
    const int baud = ini.value(QStringLiteral("BaudRate")).toInt(&ok);
    if (ok && baud > 0)
        porta.setBaudRate(baud);
    const int dados = ini.value(QStringLiteral("DataBits")).toInt(&ok);
    if (ok && dados >= 5 && dados <= 8)
        porta.setDataBits(QSerialPort::DataBits(dados));
    const int parada = ini.value(QStringLiteral("StopBits")).toInt(&ok);
    if (ok && (parada == QSerialPort::OneStop || parada == QSerialPort::OneAndHalfStop
               || parada == QSerialPort::TwoStop))
        porta.setStopBits(QSerialPort::StopBits(parada));
    const int paridade = ini.value(QStringLiteral("Parity")).toInt(&ok);
    if (ok && (paridade == QSerialPort::NoParity || (paridade >= QSerialPort::EvenParity
                                                     && paridade <= QSerialPort::MarkParity)))
        porta.setParity(QSerialPort::Parity(paridade));
    const int fluxo = ini.value(QStringLiteral("FlowControl")).toInt(&ok);
    if (ok && fluxo >= QSerialPort::NoFlowControl && fluxo <= QSerialPort::SoftwareControl)
        porta.setFlowControl(QSerialPort::FlowControl(fluxo));
    ini.endGroup();
    return true;
}

QString pastaPortas()
{
    QString pasta = Configuracao::valor(QStringLiteral("perifericos/pasta_portas")).toString().trimmed();
    if (pasta.isEmpty())
        pasta = QFileInfo(Configuracao::caminho()).absolutePath() + QStringLiteral("/portas");
    QDir().mkpath(pasta);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

void esperaProcessandoEventos(int milissegundos)
{
    if (milissegundos <= 0)
        return;
    QEventLoop laco;
    QTimer::singleShot(milissegundos, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform
