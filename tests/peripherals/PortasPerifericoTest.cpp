/*
 * Tests for opening, configuring and closing scale and scanner devices. Logical port names such as
 * COM5 or LPT2 are resolved through a settings file named by ORVEX_CONFIG, and ConfiguracaoTeste
 * writes one in a temporary folder. Pseudo-terminals stand in for serial devices, and a local TCP
 * server stands in for a network scale. esperaAte runs the event loop until data written to the
 * device side reaches the QSerialPort or QTcpSocket under test. InteracaoTeste and CapturaAvisos
 * record the warnings the routines produce, so each test can check both the opened port's settings
 * and the exact texts an operator would see.
 */
#include "db/Database.h"
#include "peripherals/LeiturasBalanca.h"
#include "peripherals/PortasPeriferico.h"
#include "platform/LeitorPacotes.h"
#include "platform/PortaSerial.h"
#include "support/Espera.h"
#include "support/Pty.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

using namespace perifericos;

namespace {

using teste::esperaAte;
using teste::Pty;



// Runs the event loop for ms with a predicate that never holds, so the wait lasts until
// esperaAte's time limit.
void esperaEventos(int ms)
{
    esperaAte([] { return false; }, ms);
}

// Settings file of its own: COM1..COM20 lead nowhere unless a test maps them to a pty.
class ConfiguracaoTeste {
public:
    // The previous ORVEX_CONFIG is saved before it is overwritten so the destructor can put it
    // back.
    ConfiguracaoTeste()
        : m_anterior(qgetenv("ORVEX_CONFIG"))
    {
        arquivo = dir.filePath(QStringLiteral("orvex.ini"));
        QSettings s(arquivo, QSettings::IniFormat);
        // Each of COM1..COM20 points at a path under a folder that is never created, so an
        // unmapped name can never open a real device.
        for (int n = 1; n <= 20; ++n)
            s.setValue(QStringLiteral("devices/COM%1").arg(n), dir.filePath(QStringLiteral("nenhum/tty%1").arg(n)));
        // The file is synced before ORVEX_CONFIG names it, so the code under test reads the
        // mappings already written.
        s.sync();
        qputenv("ORVEX_CONFIG", arquivo.toLocal8Bit());
    }
    ~ConfiguracaoTeste() { qputenv("ORVEX_CONFIG", m_anterior); }
    // Uses a separate QSettings on the same file; the value is written when that object goes out
    // of scope at the end of the call.
    void mapeia(const QString &nome, const QString &dispositivo)
    {
        QSettings s(arquivo, QSettings::IniFormat);
        s.setValue(QStringLiteral("devices/") + nome, dispositivo);
    }
    // The temporary folder and its settings file are removed when the object is destroyed, after
    // the environment variable has been restored.
    QTemporaryDir dir;
    QString arquivo;

private:
    QByteArray m_anterior;
};

// Scanner settings of 19200 baud, 8 data bits, 1 stop bit, hardware flow and a CRLF terminator.
// Parametrizado is set so the given port is used instead of the one stored in PORT.INI.
TParametrizacaoPeriferico leitorSerial(const QString &porta)
{
    TParametrizacaoPeriferico cfg;
    cfg.Parametrizado = true;
    cfg.PortaComunicacaoLeitor = porta;
    cfg.BitsSegundosLeitor = 19200;
    cfg.BitsDadosLeitor = 8;
    cfg.BitsParadaLeitor = 1;
    cfg.ControleFluxoLeitor = cfHardware;
    cfg.StringFimLeitor = QStringLiteral("\r\n");
    return cfg;
}

TEST(PortasPeriferico, DeviceMap)
{
    ConfiguracaoTeste config;
    config.mapeia(QStringLiteral("COM3"), QStringLiteral("/dev/ttyUSB0"));
    // An empty or missing entry falls back to /dev/ttyS with the COM number minus one: COM2 gives
    // /dev/ttyS1 and COM12 gives /dev/ttyS11.
    config.mapeia(QStringLiteral("COM2"), QString());
    QSettings(config.arquivo, QSettings::IniFormat).remove(QStringLiteral("devices/COM12"));
    EXPECT_EQ(platform::dispositivoPorta(QStringLiteral("COM3")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(platform::dispositivoPorta(QStringLiteral("com3")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(platform::dispositivoPorta(QStringLiteral("COM2")), QStringLiteral("/dev/ttyS1")) << "empty entry: default";
    EXPECT_EQ(platform::dispositivoPorta(QStringLiteral("COM12")), QStringLiteral("/dev/ttyS11"));
    EXPECT_EQ(platform::dispositivoPorta(QStringLiteral("/dev/pts/9")), QStringLiteral("/dev/pts/9"));
    // The ports folder is "portas" beside the settings file, with a trailing slash.
    EXPECT_EQ(PastaPortas(), config.dir.filePath(QStringLiteral("portas")) + QLatin1Char('/'));
}

// Logical names are matched without case; anything else is a path and keeps its case.
// A caller that decides how to show port failures gets them back instead of a prompt.
TEST(PortasPeriferico, FailuresComeBackToACallerThatCapturesThem)
{
    teste::InteracaoTeste operador;
    ConfiguracaoTeste config;
    QSerialPort porta;
    platform::LeitorPacotes leitor;
    // Warnings are collected while avisos exists, so the two failures below go to it instead of
    // the operator.
    CapturaAvisos avisos;
    // COM7 still points at the nonexistent default path, so opening it fails.
    EXPECT_FALSE(AbreLeitor(&porta, leitor, leitorSerial(QStringLiteral("COM7"))));
    QObject estranho;
    // A plain QObject is neither a serial port nor a socket, which gives the unknown-device
    // warning.
    EXPECT_FALSE(AbreBalanca(&estranho, TParametrizacaoPeriferico{}));
    ASSERT_EQ(avisos.textos.size(), 2);
    EXPECT_EQ(avisos.textos.first(),
              QStringLiteral("Leitor Serial parametrizado \"COM7\" não existe ou está indisponível."));
    EXPECT_TRUE(avisos.textos.last().startsWith(QStringLiteral("Dispositivo desconhecido.")));
    EXPECT_TRUE(operador.mensagens.isEmpty()) << "nothing shown by the routine itself";
}

TEST(PortasPeriferico, LogicalNamesIgnoreCasePathsKeepIt)
{
    ConfiguracaoTeste config;
    config.mapeia(QStringLiteral("LPT2"), QStringLiteral("/dev/usb/lp7"));
    // LPT1 and PRN fall back to their own defaults when they are not mapped. Names that are not
    // logical names pass through unchanged, whether they are full paths or bare device names.
    const struct {
        const char *nome;
        const char *dispositivo;
        const char *normalizado;
    } casos[] = {
        {"lpt2", "/dev/usb/lp7", "LPT2"},
        {"Lpt1", "/dev/lp0", "LPT1"},
        {"prn", "/dev/usb/lp0", "PRN"},
        {"/dev/serial/by-id/usb-Leitor_ABC-if00", "/dev/serial/by-id/usb-Leitor_ABC-if00",
         "/dev/serial/by-id/usb-Leitor_ABC-if00"},
        {"ttyUSB0", "ttyUSB0", "ttyUSB0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(platform::dispositivoPorta(QString::fromUtf8(c.nome)), QString::fromUtf8(c.dispositivo));
        EXPECT_EQ(platform::normalizaNomePorta(QString::fromUtf8(c.nome)), QString::fromUtf8(c.normalizado));
    }
    QSerialPort porta;
    // A path set with definePorta is reported back by nomePorta unchanged.
    platform::definePorta(porta, QStringLiteral("/dev/pts/Leitor"));
    EXPECT_EQ(platform::nomePorta(porta), QStringLiteral("/dev/pts/Leitor"));
    EXPECT_TRUE(porta.portName().endsWith(QStringLiteral("pts/Leitor"))) << porta.portName().toStdString();
}

// The pallet screen and the station share one opener: stored texts read the same way.
TEST(PortasPeriferico, ScannerLineTextsWithoutCase)
{
    // Parity texts match without regard to case, including the accented capital. An unknown parity
    // text gives space parity, and an unknown or empty flow text leaves the port's flow as it was.
    const struct {
        const char *paridade;
        QSerialPort::Parity esperada;
        const char *fluxo;
        QSerialPort::FlowControl fluxoEsperado;
    } casos[] = {
        {"Ímpar", QSerialPort::OddParity, "Nenhum", QSerialPort::NoFlowControl},
        {"ÍMPAR", QSerialPort::OddParity, "software", QSerialPort::SoftwareControl},
        {"par", QSerialPort::EvenParity, "HARDWARE", QSerialPort::HardwareControl},
        {"nenhum", QSerialPort::NoParity, "outro", QSerialPort::SoftwareControl}, // unknown flow: unchanged
        {"qualquer", QSerialPort::SpaceParity, "", QSerialPort::SoftwareControl},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.paridade);
        QSerialPort porta;
        // Software flow is preset so that a flow text that is not recognised can be seen to leave
        // it unchanged.
        porta.setFlowControl(QSerialPort::SoftwareControl);
        ConfiguracaoPortaLeitor cfg;
        cfg.porta = QStringLiteral("com4");
        cfg.baud = 19200;
        cfg.dados = 7;
        cfg.parada = 1.5;
        cfg.paridade = QString::fromUtf8(c.paridade);
        cfg.fluxo = QString::fromUtf8(c.fluxo);
        // The stop-bit count 1.5 maps to OneAndHalfStop, and the lower-case port name is
        // normalised to "COM4".
        cfg.aplica(porta);
        EXPECT_EQ(porta.parity(), c.esperada);
        EXPECT_EQ(porta.flowControl(), c.fluxoEsperado);
        EXPECT_EQ(porta.baudRate(), 19200);
        EXPECT_EQ(porta.dataBits(), QSerialPort::Data7);
        EXPECT_EQ(porta.stopBits(), QSerialPort::OneAndHalfStop);
        EXPECT_EQ(platform::nomePorta(porta), QStringLiteral("COM4"));
    }
}

TEST(PortasPeriferico, ScannerPacketsPauseAndSettings)
{
    teste::InteracaoTeste operador;
    ConfiguracaoTeste config;
    Pty pty;
    config.mapeia(QStringLiteral("COM5"), pty.caminho);
    TParametrizacaoPeriferico cfg = leitorSerial(QStringLiteral("COM5"));
    cfg.BitsDadosLeitor = 7;
    cfg.BitsParadaLeitor = 2;
    cfg.ParidadeLeitor = ppImpar;

    QSerialPort porta;
    platform::LeitorPacotes leitor;
    QStringList pacotes;
    QObject::connect(&leitor, &platform::LeitorPacotes::pacote, [&](const QString &p) { pacotes << p; });
    // On failure, the operator texts are printed to show why the port would not open.
    ASSERT_TRUE(AbreLeitor(&porta, leitor, cfg)) << operador.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(porta.baudRate(), 19200);
    EXPECT_EQ(porta.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(porta.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(porta.parity(), QSerialPort::OddParity);
    const termios t = pty.atributos();
    // A pty always keeps 8 bits without parity; stop bits and speed reach the device.
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_EQ(cfgetispeed(&t), speed_t(B19200));

    // While the reader holds the port, PortaExiste reports it as unavailable.
    EXPECT_FALSE(PortaExiste(QStringLiteral("COM5"))) << "held by the reader";

    // The first code is split across two writes with a pause between them. "5551\r" then "\nP12"
    // splits the CRLF terminator itself, and the packets must still come out whole.
    pty.escreve("789123");
    esperaEventos(50);
    pty.escreve("4\r\n5551\r");
    pty.escreve("\nP12\r\n");
    ASSERT_TRUE(esperaAte([&] { return pacotes.size() >= 3; }));
    EXPECT_EQ(pacotes, (QStringList{QStringLiteral("7891234"), QStringLiteral("5551"), QStringLiteral("P12")}));

    // Paused: the bytes are read off the port (a delivery the test sees) and dropped.
    int entregas = 0;
    QObject::connect(&porta, &QSerialPort::readyRead, [&] { ++entregas; });
    leitor.pausa();
    pty.escreve("perdido\r\n");
    // The wait ends only once readyRead has fired and the buffer is empty, which shows the paused
    // reader took the bytes in.
    ASSERT_TRUE(esperaAte([&] { return entregas > 0 && porta.bytesAvailable() == 0; }));
    leitor.retoma();
    pty.escreve("novo\r\n");
    ASSERT_TRUE(esperaAte([&] { return pacotes.size() >= 4; }));
    EXPECT_EQ(pacotes.last(), QStringLiteral("novo"));
    // Exactly four packets arrive, so "perdido" was never delivered.
    EXPECT_EQ(pacotes.size(), 4);

    // Closing frees the port and records its name and rate in PORT.INI inside the ports folder.
    FechaPeriferico(&porta);
    EXPECT_FALSE(porta.isOpen());
    EXPECT_TRUE(PortaExiste(QStringLiteral("COM5")));
    QSettings ini(PastaPortas() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("ComPort/Port")).toString(), QStringLiteral("COM5"));
    EXPECT_EQ(ini.value(QStringLiteral("ComPort/BaudRate")).toInt(), 19200);

    // A fresh port closed without use keeps the file as it was.
    QSerialPort nova;
    // Closing a port that was never opened does not overwrite PORT.INI.
    FechaPeriferico(&nova);
    EXPECT_EQ(QSettings(PastaPortas() + QStringLiteral("PORT.INI"), QSettings::IniFormat)
                  .value(QStringLiteral("ComPort/Port")).toString(),
              QStringLiteral("COM5"));

    // An unconfigured station opens the reader named in PORT.INI with its settings.
    platform::LeitorPacotes leitor2;
    // An unconfigured record opens the port named in PORT.INI. The expected odd parity shows that
    // the stored line settings come back as well.
    ASSERT_TRUE(AbreLeitor(&nova, leitor2, TParametrizacaoPeriferico{}));
    EXPECT_EQ(platform::nomePorta(nova), QStringLiteral("COM5"));
    EXPECT_EQ(nova.baudRate(), 19200);
    EXPECT_EQ(nova.parity(), QSerialPort::OddParity);
    EXPECT_TRUE(operador.textos().isEmpty()) << operador.textos().join(QLatin1Char('|')).toStdString();
}

TEST(PortasPeriferico, PortsThatCannotBeUsedAreTold)
{
    teste::InteracaoTeste operador;
    ConfiguracaoTeste config;
    Pty pty;
    config.mapeia(QStringLiteral("COM6"), pty.caminho);
    // COM8 points at a regular file, which PortaExiste does not accept as a port.
    config.mapeia(QStringLiteral("COM8"), QStringLiteral("/etc/hostname"));

    EXPECT_TRUE(PortaExiste(QStringLiteral("COM6")));
    EXPECT_FALSE(PortaExiste(QStringLiteral("COM4"))) << "no such device";
    EXPECT_FALSE(PortaExiste(QStringLiteral("COM8"))) << "a file is not a port";
    EXPECT_FALSE(PortaExiste(QString()));

    // Another QSerialPort holds the pty, so opening the scale on COM6 fails with the
    // unavailable-port warning.
    QSerialPort dono;
    dono.setPortName(pty.caminho);
    ASSERT_TRUE(dono.open(QIODevice::ReadWrite));
    TParametrizacaoPeriferico cfg;
    cfg.Parametrizado = true;
    cfg.PortaComunicacao = QStringLiteral("COM6");
    cfg.BitsParada = 1;
    cfg.ControleFluxo = cfHardware;
    QSerialPort balanca;
    EXPECT_FALSE(AbreBalanca(&balanca, cfg));
    dono.close();

    // With the port free again, 1.5 stop bits is refused with its own warning, and the port stays
    // closed.
    cfg.BitsParada = 1.5;
    EXPECT_FALSE(AbreBalanca(&balanca, cfg));
    EXPECT_FALSE(balanca.isOpen());

    platform::LeitorPacotes leitor;
    EXPECT_FALSE(AbreLeitor(&balanca, leitor, leitorSerial(QStringLiteral("COM4"))));
    QObject outro;
    // A plain QObject gives the unknown-device warning for both the scale and the reader, hence
    // the two identical texts.
    EXPECT_FALSE(AbreBalanca(&outro, cfg));
    EXPECT_FALSE(AbreLeitor(&outro, leitor, cfg));

    const QString desconhecido = QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!");
    EXPECT_EQ(operador.textos(),
              (QStringList{QStringLiteral("Porta de Comunicação parametrizada \"COM6\" não existe ou está indisponível."),
                           QStringLiteral("A porta de comunicação \"COM6\" não pode ser aberta com a configuração "
                                          "parametrizada: 1,5 bits de parada não são suportados por este sistema."),
                           QStringLiteral("Leitor Serial parametrizado \"COM4\" não existe ou está indisponível."),
                           desconhecido, desconhecido}));
    for (const auto &m : operador.mensagens)
        EXPECT_EQ(m.titulo, QStringLiteral(".:: Advertência ::."));

    // Rates outside the list leave the port's own rate.
    operador.mensagens.clear();
    // A rate of 4000 leaves the 2400 set beforehand, while 115200 is applied and reaches the pty.
    cfg.BitsParada = 1;
    cfg.BitsSegundos = 4000;
    QSerialPort outra;
    outra.setBaudRate(2400);
    ASSERT_TRUE(AbreBalanca(&outra, cfg));
    EXPECT_EQ(outra.baudRate(), 2400);
    cfg.BitsSegundos = 115200;
    ASSERT_TRUE(AbreBalanca(&outra, cfg));
    EXPECT_EQ(outra.baudRate(), 115200);
    const termios depois = pty.atributos();
    EXPECT_EQ(cfgetospeed(&depois), speed_t(B115200));
}

TEST(PortasPeriferico, ContinuousSerialScale)
{
    ConfiguracaoTeste config;
    Pty pty;
    config.mapeia(QStringLiteral("COM3"), pty.caminho);
    TParametrizacaoPeriferico cfg;
    // Each frame is the start byte 2, one stability character, six weight digits and the end byte
    // 3, and the weight has three decimals.
    cfg.Parametrizado = true;
    cfg.PortaComunicacao = QStringLiteral("COM3");
    cfg.BitsSegundos = 9600;
    cfg.BitsParada = 1;
    cfg.ControleFluxo = cfHardware;
    cfg.Balanca = QStringLiteral("DIGITRON");
    cfg.TipoRotinaBalanca = QStringLiteral("F");
    cfg.CaracterInicio = 2;
    cfg.CaracterFim = 3;
    cfg.CaracterEstab = QStringLiteral("E");
    cfg.PosicoesInicioEstab = 2;
    cfg.PosicoesInicioPeso = 3;
    cfg.TamanhoString = 6;
    cfg.NumeroDecimais = 3;

    QSerialPort porta;
    ASSERT_TRUE(AbreBalanca(&porta, cfg));
    platform::LeitorPacotes leitor;
    // Packets are cut on the start and end bytes instead of a line terminator, and are kept with
    // their delimiters. They are read from the port opened above.
    leitor.defineInicio(QStringLiteral("\x02"));
    leitor.defineFim(QStringLiteral("\x03"));
    leitor.enquadrador().defineIncluiDelimitadores(true);
    leitor.vincula(&porta);

    TBalanca balanca;
    EstadoPesagem estado;
    // Flags for an active, configured, new weighing, under which a stable reading updates the
    // screen state.
    estado.pesagemAtiva = true;
    estado.parametrizado = true;
    estado.descricaoProduto = QStringLiteral("Picanha");
    estado.Nova_Pesagem = true;
    LeiturasBalanca leituras(cfg, balanca, estado);
    int quadros = 0;
    QObject::connect(&leitor, &platform::LeitorPacotes::pacote, [&](const QString &p) {
        ++quadros;
        leituras.Leitura(p);
    });
    // A continuous scale: frames cut at arbitrary points, and noise after power-up.
    pty.escreve(QByteArray("\xff\x00garbage", 10));
    const QByteArray fluxo = QByteArray("\x02" "M011000\x03\x02" "E012500\x03\x02" "E012500\x03");
    // Writing in 4-byte chunks with short pauses cuts frames at arbitrary points.
    for (qsizetype i = 0; i < fluxo.size(); i += 4) {
        pty.escreve(fluxo.mid(i, 4));
        esperaEventos(5);
    }
    ASSERT_TRUE(esperaAte([&] { return quadros >= 3; }));
    // Exactly three frames come through, so the noise before the first start byte produced none.
    EXPECT_EQ(quadros, 3);
    // Counting from 1 with the start byte kept, position 2 is the stability character and
    // positions 3 to 8 hold "012500", which gives "12.500" with three decimals. The 'M' frame is
    // not the configured stable character.
    EXPECT_EQ(estado.lblPesoBruto, QStringLiteral("12.500"));
    EXPECT_TRUE(estado.confirmaHabilitado);
}

// The fixture connects to the test database, makes item 1 a scale model whose port may be searched
// for, maps COM4 to a scanner pty and COM7 to a scale pty, and feeds both from a 20 ms timer.
class DetectaPortaTest : public teste::BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        banco = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        banco->adopt(host);
        // The demo item becomes a Líder scale that may be searched for.
        teste::sql(host, QStringLiteral("update orvex_pcp.parametro_balanca_item set id_balanca = 2, detectar_porta_serial = 1,"
                                        " caracter_zerada = 'I' where id_parametro_balanca_item = 1"));
        // The configuration is loaded after the update, so it carries detectar_porta_serial = 1.
        cfg = CarregaParametrosPeriferico(1, QStringLiteral("ESTACAO-DEMO"));
        config.mapeia(QStringLiteral("COM4"), leitor.caminho);
        config.mapeia(QStringLiteral("COM7"), balanca.caminho);
        // Both devices talk all the time, as a scanner test pattern and a scale do.
        QObject::connect(&relogio, &QTimer::timeout, [this] {
            ::write(leitor.mestre, "7891234567895\r\n", 15);
            // A test can switch the scale off to leave only the scanner talking.
            if (balancaLigada)
                ::write(balanca.mestre, "\x02" "  12.500E\x03", 11);
        });
        relogio.start(20);
    }
    void TearDown() override
    {
        // The timer is stopped before the database goes, so no more writes reach the ptys during
        // cleanup.
        relogio.stop();
        banco.reset();
        BancoTeste::TearDown();
    }
    QString portaGravada()
    {
        return teste::sql(host, QStringLiteral("select porta from orvex_pcp.parametro_balanca_item where id_parametro_balanca_item = 1"));
    }
    std::unique_ptr<db::Database> banco;
    ConfiguracaoTeste config;
    Pty leitor;
    Pty balanca;
    bool balancaLigada = true;
    QTimer relogio;
    TParametrizacaoPeriferico cfg;
};

TEST_F(DetectaPortaTest, ScaleFoundOnAnotherPortIsStored)
{
    teste::InteracaoTeste operador;
    ASSERT_EQ(cfg.PortaComunicacao, QStringLiteral("COM3"));
    ASSERT_EQ(cfg.detectar_porta_serial, 1);
    QSerialPort porta;
    platform::definePorta(porta, cfg.PortaComunicacao);
    // The scanner on COM4 sends no scale frames, so the search goes on to COM7, stores it for item
    // 1 and leaves the port open there.
    EXPECT_TRUE(DetectaPortaBalanca(cfg, porta));
    EXPECT_EQ(portaGravada(), QStringLiteral("COM7")) << "the scanner on COM4 answered first but is no scale";
    EXPECT_TRUE(porta.isOpen());
    EXPECT_EQ(platform::nomePorta(porta), QStringLiteral("COM7"));
    EXPECT_TRUE(operador.textos().isEmpty());

    // Found where it already is: nothing to store.
    teste::sql(host, QStringLiteral("update orvex_pcp.parametro_balanca_item set porta = 'COM9' where id_parametro_balanca_item = 1"));
    EXPECT_TRUE(DetectaPortaBalanca(cfg, porta));
    // The port is already open on COM7, so the COM9 written directly stays untouched.
    EXPECT_EQ(portaGravada(), QStringLiteral("COM9"));
}

TEST_F(DetectaPortaTest, NoScaleAnywhere)
{
    teste::InteracaoTeste operador;
    balancaLigada = false;
    QSerialPort porta;
    platform::definePorta(porta, cfg.PortaComunicacao);
    // Without a scale, the search fails, shows one warning and leaves the item's stored port
    // empty.
    EXPECT_FALSE(DetectaPortaBalanca(cfg, porta));
    EXPECT_EQ(portaGravada(), QString()) << "the scanner's port is not taken for the scale";
    EXPECT_EQ(operador.textos(), QStringList{QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está "
                                                            "ligada e conectada na Estação de Trabalho!!")});
    // With detection off, the call returns false without searching or warning again.
    cfg.detectar_porta_serial = 0;
    EXPECT_FALSE(DetectaPortaBalanca(cfg, porta));
    EXPECT_EQ(operador.textos().size(), 1) << "no search when the item does not ask for it";
}

TEST(PortasPeriferico, NetworkScale)
{
    teste::InteracaoTeste operador;
    // The local server stands in for a network scale; lado receives the server side of each
    // connection.
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    QTcpSocket *lado = nullptr;
    QObject::connect(&servidor, &QTcpServer::newConnection, [&] { lado = servidor.nextPendingConnection(); });

    TParametrizacaoPeriferico cfg;
    cfg.Parametrizado = true;
    cfg.balancaComunicacao = QStringLiteral("SOCKET");
    cfg.balancaIP = QStringLiteral("127.0.0.1");
    cfg.balancaIpPorta = servidor.serverPort();
    // A frame is the start byte 2 followed by 13 characters; "ST,GS001234kg" is 13 long.
    cfg.CaracterInicio = 2;
    cfg.TamanhoBuffer = 13;

    QTcpSocket socket;
    TBalanca balanca;
    ConfiguraBalanca(balanca, cfg);
    QStringList quadros;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        // After the new bytes are fed, geraStringLeitura is called with an empty string until no
        // complete frame is left. This drains a read that carries more than one frame.
        for (QString q = balanca.geraStringLeitura(QString::fromLatin1(socket.readAll())); !q.isEmpty();
             q = balanca.geraStringLeitura(QString()))
            quadros << q;
    });
    EXPECT_FALSE(AbreBalanca(&socket, cfg)) << "sockets report through SocketConectado";
    ASSERT_TRUE(SocketConectado(socket));
    ASSERT_TRUE(esperaAte([&] { return lado != nullptr; }));

    // The first frame is split across two writes. The second write completes it, holds a whole
    // second frame and starts a third, which the next write completes.
    lado->write("\x02ST,GS0012");
    lado->flush();
    esperaEventos(50);
    lado->write("34kg\x02ST,GS001250kg\x02US,G");
    ASSERT_TRUE(esperaAte([&] { return quadros.size() >= 2; }));
    lado->write("S001300kg");
    ASSERT_TRUE(esperaAte([&] { return quadros.size() >= 3; }));
    EXPECT_EQ(quadros, (QStringList{QStringLiteral("ST,GS001234kg"), QStringLiteral("ST,GS001250kg"),
                                    QStringLiteral("US,GS001300kg")}));
    // 300 bytes with no start byte must not make the serial buffer grow past MaximoStringSerial.
    lado->write(QByteArray(300, 'z'));
    esperaEventos(100);
    EXPECT_LE(balanca.StringSerial().size(), TBalanca::MaximoStringSerial);

    // The scale drops the connection; opening again reconnects.
    lado->abort();
    lado = nullptr;
    ASSERT_TRUE(esperaAte([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    // AbreBalanca on an unconnected socket connects again.
    AbreBalanca(&socket, cfg);
    EXPECT_TRUE(SocketConectado(socket));
    ASSERT_TRUE(esperaAte([&] { return lado != nullptr; }));
    lado->write("\x02ST,GS002000kg");
    ASSERT_TRUE(esperaAte([&] { return quadros.size() >= 4; }));
    EXPECT_EQ(quadros.last(), QStringLiteral("ST,GS002000kg"));

    FechaPeriferico(&socket);
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
    // The server's port is kept before closing so the expected warning can name it.
    const quint16 porta = servidor.serverPort();
    servidor.close();
    // With the server closed, the connection fails and the warning names the address as IP:port.
    AbreBalanca(&socket, cfg);
    EXPECT_FALSE(SocketConectado(socket));
    EXPECT_EQ(operador.textos(), QStringList{QStringLiteral("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe "
                                                            "ou está indisponível.").arg(porta)});
}

} // namespace
