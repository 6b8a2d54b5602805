/*
 * Opens, configures and closes the station's scale and barcode-reader devices, which may be serial
 * ports or, for the scale, a TCP socket. Settings from TParametrizacaoPeriferico pass through
 * aplicaLinha and then abre. Unparametrized stations instead load the port from PORT.INI, which
 * FechaPeriferico rewrites from every open port it closes. Every problem goes through adverte,
 * which a thread-local CapturaAvisos can redirect from a dialog into a list of texts.
 * DetectaPortaBalanca probes candidate ports for a valid scale frame and stores a newly found port
 * through a stored procedure.
 */
#include "peripherals/PortasPeriferico.h"

#include "db/Query.h"
#include "db/Transaction.h"
#include "host/Sessao.h"
#include "host/Interacao.h"
#include "peripherals/LeiturasBalanca.h"
#include "platform/LeitorPacotes.h"
#include "platform/PortaSerial.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <initializer_list>

Q_LOGGING_CATEGORY(lcPerifericos, "orvex.perifericos")

namespace perifericos {

namespace {

// Read from the port folder when the station is not parametrized, and rewritten by FechaPeriferico
// whenever an open serial port is closed.
const QString arquivoPortas = QStringLiteral("PORT.INI");

QString tituloAdvertencia()
{
    return QCoreApplication::translate("Perifericos", ".:: Advertência ::.");
}

// Per-thread top of the CapturaAvisos stack; null means warnings are shown to the operator as
// dialogs.
thread_local CapturaAvisos *capturaAtual = nullptr;

// Always logs the text. While a capture is installed on this thread, the text is only collected
// and no dialog appears.
void adverte(const QString &texto)
{
    qCWarning(lcPerifericos).noquote() << texto;
    if (capturaAtual) {
        capturaAtual->textos << texto;
        return;
    }
    host::Interacao::atual().mensagem(host::Icone::Aviso, tituloAdvertencia(), texto, host::Botoes::Ok);
}

void dispositivoDesconhecido()
{
    adverte(QCoreApplication::translate("Perifericos", "Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
}

QString entreAspas(const QString &texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

QString portaIndisponivel(const QString &porta)
{
    return QCoreApplication::translate("Perifericos",
                                       "Porta de Comunicação parametrizada %1 não existe ou está indisponível.")
        .arg(entreAspas(porta));
}

// Each setting is filtered separately. A baud rate outside the accepted list, or data bits outside
// 5..8, leaves the port's previous value in place. Stop bits map 1 to one, 1.5 to one and a half,
// and anything else to two, so an unset 0 gives TwoStop. Parity and flow control are always set
// from the enums.
void aplicaLinha(QSerialPort &porta, const QString &nome, int baud, std::initializer_list<int> baudsAceitos,
                 int dados, double parada, TParidadePeriferico paridade, TControleFluxo fluxo)
{
    platform::definePorta(porta, nome);
    if (std::find(baudsAceitos.begin(), baudsAceitos.end(), baud) != baudsAceitos.end())
        porta.setBaudRate(baud);
    if (dados >= 5 && dados <= 8)
        porta.setDataBits(QSerialPort::DataBits(dados));
    if (parada == 1)
        porta.setStopBits(QSerialPort::OneStop);
    else if (parada == 1.5)
        porta.setStopBits(QSerialPort::OneAndHalfStop);
    else
        porta.setStopBits(QSerialPort::TwoStop);
    switch (paridade) {
    case ppNenhum: porta.setParity(QSerialPort::NoParity); break;
    case ppPar: porta.setParity(QSerialPort::EvenParity); break;
    case ppImpar: porta.setParity(QSerialPort::OddParity); break;
    case ppMarca: porta.setParity(QSerialPort::MarkParity); break;
    case ppEspaco: porta.setParity(QSerialPort::SpaceParity); break;
    }
    switch (fluxo) {
    case cfNenhum: porta.setFlowControl(QSerialPort::NoFlowControl); break;
    case cfHardware: porta.setFlowControl(QSerialPort::HardwareControl); break;
    case cfSoftware: porta.setFlowControl(QSerialPort::SoftwareControl); break;
    }
}

// Opens with the settings already applied. A setting the system cannot honour is told
// to the operator and written to the log instead of being dropped quietly.
bool abre(QSerialPort &porta)
{
    const QString nome = platform::nomePorta(porta);
    const QString problema = platform::problemaConfiguracao(porta);
    if (!problema.isEmpty()) {
        adverte(QCoreApplication::translate("Perifericos",
                                            "A porta de comunicação %1 não pode ser aberta com a configuração "
                                            "parametrizada: %2")
                    .arg(entreAspas(nome), problema));
        return false;
    }
    if (!porta.open(QIODevice::ReadWrite)) {
        adverte(QCoreApplication::translate("Perifericos",
                                            "Não foi possível abrir a porta de comunicação %1 (%2) com a "
                                            "configuração parametrizada: %3")
                    .arg(entreAspas(nome), porta.portName(), porta.errorString()));
        return false;
    }
    // Discards whatever was buffered in either direction, so the first read only sees bytes that
    // arrive after opening.
    porta.clear(QSerialPort::AllDirections);
    return true;
}

// The reader list is narrower than the scale list: a reader configured at 57600 keeps the port's
// current rate.
constexpr std::initializer_list<int> baudsBalanca = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200,
                                                      38400, 56000, 57600, 115200, 128000, 256000};
constexpr std::initializer_list<int> baudsLeitor = {2400, 4800, 9600, 14400, 19200, 38400};

} // namespace

// An inactive or empty query makes every field null, giving blank texts and zero numbers. Numbers
// are read as double, so baud and data bits are truncated to int.
ConfiguracaoPortaLeitor ConfiguracaoPortaLeitor::daConsulta(const db::Query &q)
{
    auto campo = [&q](const char *nome) {
        if (!q.isActive() || q.isEmpty())
            return QVariant();
        return q.fieldByName(QLatin1String(nome));
    };
    auto texto = [&](const char *nome) {
        const QVariant v = campo(nome);
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    auto numero = [&](const char *nome) {
        const QVariant v = campo(nome);
        return v.isNull() ? 0.0 : v.toDouble();
    };
    ConfiguracaoPortaLeitor c;
    c.porta = texto("porta_leitor");
    c.baud = int(numero("bits_segundos_leitor"));
    c.dados = int(numero("bits_dados_leitor"));
    c.parada = numero("bits_parada_leitor");
    c.paridade = texto("paridade_leitor");
    c.fluxo = texto("controle_fluxo_leitor");
    return c;
}

// The flow text is compared in upper case. An unrecognised value, including an empty one, keeps
// the port's current flow control, and any current mode other than none or software counts as
// hardware. Parity text goes through ParidadeDoTexto.
void ConfiguracaoPortaLeitor::aplica(QSerialPort &p) const
{
    const QString f = fluxo.toUpper();
    const TControleFluxo atual = p.flowControl() == QSerialPort::NoFlowControl   ? cfNenhum
                                 : p.flowControl() == QSerialPort::SoftwareControl ? cfSoftware
                                                                                   : cfHardware;
    const TControleFluxo escolhido = f == QLatin1String("NENHUM")     ? cfNenhum
                                     : f == QLatin1String("HARDWARE") ? cfHardware
                                     : f == QLatin1String("SOFTWARE") ? cfSoftware
                                                                      : atual;
    aplicaLinha(p, platform::normalizaNomePorta(porta), baud, baudsLeitor, dados, parada, ParidadeDoTexto(paridade),
                escolhido);
}

// Builds the texts that aplica and grava expect from a live port. Any stop-bit value other than
// one or one-and-a-half becomes 2, and any parity not listed falls to "Espaço".
ConfiguracaoPortaLeitor ConfiguracaoPortaLeitor::daPorta(const QSerialPort &p)
{
    ConfiguracaoPortaLeitor c;
    c.porta = platform::nomePorta(p);
    c.baud = int(p.baudRate());
    c.dados = int(p.dataBits());
    c.parada = p.stopBits() == QSerialPort::OneStop ? 1 : p.stopBits() == QSerialPort::OneAndHalfStop ? 1.5 : 2;
    switch (p.parity()) {
    case QSerialPort::NoParity: c.paridade = QStringLiteral("Nenhum"); break;
    case QSerialPort::EvenParity: c.paridade = QStringLiteral("Par"); break;
    case QSerialPort::OddParity: c.paridade = QStringLiteral("Ímpar"); break;
    case QSerialPort::MarkParity: c.paridade = QStringLiteral("Marca"); break;
    default: c.paridade = QStringLiteral("Espaço"); break;
    }
    c.fluxo = p.flowControl() == QSerialPort::NoFlowControl   ? QStringLiteral("Nenhum")
              : p.flowControl() == QSerialPort::SoftwareControl ? QStringLiteral("Software")
                                                                : QStringLiteral("Hardware");
    return c;
}

// Updates only an existing row for this station and the session's company; returns false when no
// row matched, and nothing is inserted. The commit runs even when zero rows were affected.
bool ConfiguracaoPortaLeitor::grava(const host::Sessao &sessao, const QString &estacao) const
{
    db::Transaction transacao(sessao.banco());
    db::Query q(nullptr, sessao.conexao);
    q.setSql({
        QStringLiteral("update /*PRG #7842*/ orvex_pcp.parametro_balanca"),
        QStringLiteral("   set porta_leitor = :porta, bits_segundos_leitor = :baud, bits_dados_leitor = :dados,"),
        QStringLiteral("       bits_parada_leitor = :parada, paridade_leitor = :paridade,"),
        QStringLiteral("       controle_fluxo_leitor = :fluxo"),
        QStringLiteral(" where estacao = :estacao and codigo_empresa = :empresa"),
    });
    q.paramByName(QStringLiteral("porta")).setValue(porta);
    q.paramByName(QStringLiteral("baud")).setValue(baud);
    q.paramByName(QStringLiteral("dados")).setValue(dados);
    q.paramByName(QStringLiteral("parada")).setValue(parada);
    q.paramByName(QStringLiteral("paridade")).setValue(paridade);
    q.paramByName(QStringLiteral("fluxo")).setValue(fluxo);
    q.paramByName(QStringLiteral("estacao")).setValue(estacao);
    q.paramByName(QStringLiteral("empresa")).setValue(sessao.empresa);
    q.execSql();
    const bool gravou = q.rowsAffected() > 0;
    transacao.commit();
    return gravou;
}

// Captures nest like a stack: each one saves the previous pointer and its destructor restores it.
// Captures on one thread must therefore be destroyed in reverse order of creation, as scoped
// objects are.
CapturaAvisos::CapturaAvisos() : m_anterior(capturaAtual)
{
    capturaAtual = this;
}

CapturaAvisos::~CapturaAvisos()
{
    capturaAtual = m_anterior;
}

QString PastaPortas()
{
    return platform::pastaPortas();
}

void SalvaConfiguracaoPorta(const QSerialPort &porta, const QString &pasta, const QString &arquivo)
{
    // A blank folder means the default port folder. Exactly one slash joins folder and file, e.g.
    // "C:/orvex" and "PORT.INI" give "C:/orvex/PORT.INI".
    const QString destino = (pasta.trimmed().isEmpty() ? PastaPortas() : pasta);
    const QString caminho = destino.endsWith(QLatin1Char('/')) ? destino + arquivo : destino + QLatin1Char('/') + arquivo;
    if (!platform::salvaPortaIni(porta, caminho))
        qCWarning(lcPerifericos) << "não foi possível gravar" << caminho;
}

bool PortaExiste(const QString &porta)
{
    return platform::portaDisponivel(porta);
}

// Only configures the scale line; it neither opens the port nor checks that it exists.
void PreparaPortaBalanca(QSerialPort &porta, const TParametrizacaoPeriferico &cfg, const QString &nome)
{
    aplicaLinha(porta, nome, cfg.BitsSegundos, baudsBalanca, cfg.BitsDados, cfg.BitsParada, cfg.Paridade,
                cfg.ControleFluxo);
}

// Closes the device first, which saves an open port's settings to PORT.INI. For a serial port the
// existence check always uses cfg.PortaComunicacao, even when settings came from the file. An
// empty name fails without a warning.
bool AbreBalanca(QObject *componente, const TParametrizacaoPeriferico &cfg)
{
    const QString pasta = PastaPortas();
    FechaPeriferico(componente);
    if (auto *porta = qobject_cast<QSerialPort *>(componente)) {
        if (cfg.Parametrizado)
            aplicaLinha(*porta, cfg.PortaComunicacao, cfg.BitsSegundos, baudsBalanca, cfg.BitsDados, cfg.BitsParada,
                        cfg.Paridade, cfg.ControleFluxo);
        else
            platform::carregaPortaIni(*porta, pasta + arquivoPortas);
        if (cfg.PortaComunicacao.isEmpty())
            return false;
        if (!PortaExiste(cfg.PortaComunicacao)) {
            adverte(portaIndisponivel(cfg.PortaComunicacao));
            return false;
        }
        return abre(*porta);
    }
    if (auto *socket = qobject_cast<QTcpSocket *>(componente)) {
        // The previous connection is dropped and events are processed for 250 ms before
        // reconnecting to the configured address.
        socket->abort();
        socket->close();
        platform::esperaProcessandoEventos(250);
        // Stored on the socket so SocketConectado can name the configured destination in its
        // warning.
        socket->setProperty("orvexHost", cfg.balancaIP);
        socket->setProperty("orvexPorta", cfg.balancaIpPorta);
        socket->connectToHost(cfg.balancaIP, quint16(cfg.balancaIpPorta));
        if (socket->state() == QAbstractSocket::UnconnectedState)
            adverte(QCoreApplication::translate("Perifericos", "Não foi possível abrir a porta de comunicação \"%1\n%2")
                        .arg(cfg.balancaIP + QLatin1Char(':') + QString::number(cfg.balancaIpPorta),
                             socket->errorString()));
        // connectToHost only starts the connection, so this branch reports false; callers learn
        // the outcome from SocketConectado.
        return false;
    }
    dispositivoDesconhecido();
    return false;
}

bool AbreLeitor(QObject *componente, platform::LeitorPacotes &leitor, const TParametrizacaoPeriferico &cfg)
{
    const QString pasta = PastaPortas();
    auto *porta = qobject_cast<QSerialPort *>(componente);
    if (!porta) {
        dispositivoDesconhecido();
        return false;
    }
    FechaPeriferico(porta);
    QString nome = cfg.PortaComunicacaoLeitor;
    if (!cfg.Parametrizado) {
        platform::carregaPortaIni(*porta, pasta + arquivoPortas);
        nome = platform::normalizaNomePorta(platform::nomePorta(*porta));
    }
    if (!PortaExiste(nome)) {
        adverte(QCoreApplication::translate("Perifericos", "Leitor Serial parametrizado %1 não existe ou está "
                                                           "indisponível.")
                    .arg(entreAspas(nome)));
        return false;
    }
    if (cfg.Parametrizado)
        aplicaLinha(*porta, nome, cfg.BitsSegundosLeitor, baudsLeitor, cfg.BitsDadosLeitor, cfg.BitsParadaLeitor,
                    cfg.ParidadeLeitor, cfg.ControleFluxoLeitor);
    // The packet reader receives its start and end delimiters and the port before the port is
    // opened.
    leitor.defineInicio(cfg.StringInicioLeitor);
    leitor.defineFim(cfg.StringFimLeitor);
    leitor.vincula(porta);
    return abre(*porta);
}

// A serial port that is open has its settings saved to the default folder before its buffers are
// cleared and it is closed. A socket is aborted. Any other object is ignored without a warning.
void FechaPeriferico(QObject *componente)
{
    if (auto *porta = qobject_cast<QSerialPort *>(componente)) {
        // Only a port in use has settings worth keeping; a fresh one would overwrite the
        // station's file with defaults.
        if (porta->isOpen()) {
            SalvaConfiguracaoPorta(*porta, QString(), arquivoPortas);
            porta->clear(QSerialPort::AllDirections);
            porta->close();
        }
        return;
    }
    if (auto *socket = qobject_cast<QTcpSocket *>(componente)) {
        socket->abort();
        socket->close();
    }
}

bool SocketConectado(QTcpSocket &socket)
{
    // Only a connection still in progress is waited for: up to 600 ms, ending early on connected
    // or an error, with user input excluded. An already connected or unconnected socket is judged
    // at once.
    if (socket.state() != QAbstractSocket::ConnectedState && socket.state() != QAbstractSocket::UnconnectedState) {
        QEventLoop laco;
        QObject::connect(&socket, &QTcpSocket::connected, &laco, &QEventLoop::quit);
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &laco, &QEventLoop::quit);
        QTimer::singleShot(600, &laco, &QEventLoop::quit);
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (socket.state() == QAbstractSocket::ConnectedState)
        return true;
    const QVariant host = socket.property("orvexHost");
    const QVariant porta = socket.property("orvexPorta");
    // Prefers the host and port stored by AbreBalanca, falling back to the peer's, in the form
    // host:port.
    const QString destino = (host.isValid() ? host.toString() : socket.peerName()) + QLatin1Char(':')
                            + (porta.isValid() ? porta.toString() : QString::number(socket.peerPort()));
    adverte(portaIndisponivel(destino));
    return false;
}

namespace {

// Listens on one port. Only a frame of the configured scale counts: a scanner or a modem
// on that port also sends bytes, and storing it as the scale's port would lose the scale.
bool sondaPorta(QSerialPort &porta, const QString &nome, const TParametrizacaoPeriferico &cfg)
{
    if (porta.isOpen())
        porta.close();
    platform::definePorta(porta, nome);
    // A blank name, a configuration the system cannot honour, or a failed open skips the port
    // without warning the operator.
    if (nome.trimmed().isEmpty() || !platform::problemaConfiguracao(porta).isEmpty()
        || !porta.open(QIODevice::ReadWrite))
        return false;

    QByteArray recebido;
    bool valido = false;
    QEventLoop laco;
    QTimer prazo;
    prazo.setSingleShot(true);
    QElapsedTimer relogio;
    relogio.start();
    // The buffer is capped at 4096 bytes: each read asks only for the remaining room, and a full
    // buffer without a valid frame ends the wait.
    auto le = [&] {
        recebido += porta.read(4096 - recebido.size());
        if (QuadroBalancaValido(cfg, QString::fromLatin1(recebido))) {
            valido = true;
            laco.quit();
        } else if (recebido.size() >= 4096) {
            laco.quit();
        }
    };
    const auto c1 = QObject::connect(&porta, &QSerialPort::readyRead, &laco, le);
    const auto c2 = QObject::connect(&porta, &QSerialPort::errorOccurred, &laco, [&](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::NoError)
            laco.quit();
    });
    // After the first wait, silence ends the probe. If some bytes have arrived, the timer restarts
    // for what remains of EsperaQuadroCompleto measured from the start: a timeout at elapsed time
    // t waits EsperaQuadroCompleto − t more.
    QObject::connect(&prazo, &QTimer::timeout, &laco, [&] {
        const qint64 passado = relogio.elapsed();
        if (recebido.isEmpty() || passado >= EsperaQuadroCompleto)
            laco.quit();
        else
            prazo.start(int(EsperaQuadroCompleto - passado));
    });
    // Bytes already buffered before the connections were made would not emit readyRead again, so
    // they are read at once.
    if (porta.bytesAvailable() > 0)
        le();
    if (!valido && recebido.size() < 4096) {
        prazo.start(EsperaPrimeiraLeitura);
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The lambdas capture locals by reference, so they are disconnected before those locals go out
    // of scope.
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    // A failed probe closes the port. A successful one leaves it open under the probed name for
    // the caller.
    if (!valido) {
        if (!recebido.isEmpty())
            qCWarning(lcPerifericos).noquote()
                << QStringLiteral("porta %1: %2 bytes recebidos não formam um quadro da balança")
                       .arg(nome).arg(recebido.size());
        porta.close();
    }
    return valido;
}

} // namespace

// Runs only when detectar_porta_serial is 1. The port's current name is tried first, then COM1
// through COM20 in order, and the first port giving a valid scale frame wins and stays open. The
// final "not found" message goes straight to host::Interacao, so a CapturaAvisos does not collect
// it.
bool DetectaPortaBalanca(const TParametrizacaoPeriferico &cfg, QSerialPort &porta)
{
    if (cfg.detectar_porta_serial != 1)
        return false;
    if (sondaPorta(porta, platform::nomePorta(porta), cfg))
        return true;
    for (int n = 1; n <= 20; ++n) {
        const QString nome = QStringLiteral("COM%1").arg(n);
        if (sondaPorta(porta, nome, cfg)) {
            // The found port is stored only when it differs from the configured one, ignoring
            // case, e.g. "com3" against "COM3" writes nothing.
            if (nome.compare(cfg.PortaComunicacao, Qt::CaseInsensitive) != 0)
                GravaPortaBalanca(cfg, nome);
            return true;
        }
    }
    host::Interacao::atual().mensagem(
        host::Icone::Aviso, tituloAdvertencia(),
        QCoreApplication::translate("Perifericos", "Atenção! Balança não localizada! Verifique se a Balança está "
                                                   "ligada e conectada na Estação de Trabalho!!"),
        host::Botoes::Ok);
    return false;
}

// A blank name is ignored. The port is stored for the scale item whose id is passed as a double,
// on the "data_base" connection and without a transaction of its own. Database errors reach the
// caller.
void GravaPortaBalanca(const TParametrizacaoPeriferico &cfg, const QString &porta)
{
    if (porta.trimmed().isEmpty())
        return;
    db::Query q(nullptr, QStringLiteral("data_base"));
    q.setSql(QStringLiteral("CALL pkg_parametro_balanca_item.setar_porta_serial_balanca("
                            ":p_id_parametro_balanca_item, :p_porta)"));
    q.paramByName(QStringLiteral("p_id_parametro_balanca_item")).setValue(cfg.id_parametro_balanca_item.toDouble());
    q.paramByName(QStringLiteral("p_porta")).setValue(porta);
    q.execSql();
}

} // namespace perifericos
