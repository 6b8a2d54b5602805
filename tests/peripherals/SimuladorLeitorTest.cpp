/*
 * Checks the barcode reader simulator: how typed text becomes packets, how escapes in start and
 * stop strings become bytes, and the simulator program in reader mode. SimuladorLeitor::digita
 * keeps a partial line between calls and returns one packet per non-blank line, trimmed and
 * wrapped by its start and stop strings. The program tests start it as a child process on a
 * pseudo-terminal. In the reading test, the station reads it through a logical port mapped in the
 * test settings.
 */
#include "peripherals/ParametrizacaoPeriferico.h"
#include "peripherals/PortasPeriferico.h"
#include "peripherals/SimuladorLeitor.h"
#include "platform/LeitorPacotes.h"
#include "support/ConfiguracaoTeste.h"
#include "support/Espera.h"
#include "support/InteracaoTeste.h"

#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace perifericos;
using teste::esperaAte;

TEST(SimuladorLeitor, EachLineIsOnePacket)
{
    // pacotes lists what digita returns for the whole typed text; with no strings given, each code
    // ends in CR LF.
    struct Caso { const char *digitado; QList<QByteArray> pacotes; };
    const Caso casos[] = {
        {"7891234101013\n", {"7891234101013\r\n"}},
        {"7891234101013\r\n", {"7891234101013\r\n"}},     // CR LF is one line, not two
        {"7891234101013\r", {"7891234101013\r\n"}},
        {"789123\n4101013\n", {"789123\r\n", "4101013\r\n"}},
        {"  10101 \n", {"10101\r\n"}},                     // spaces around are not read
        {"\n\r\n \n", {}},                                 // no code, no packet
        {"78912", {}},                                     // not ended yet
    };
    for (const Caso &c : casos) {
        // A new simulator for each case, since a partial line would otherwise carry into the next
        // one.
        SimuladorLeitor scanner;
        EXPECT_EQ(scanner.digita(c.digitado), c.pacotes) << c.digitado;
    }

    // A line may arrive in pieces; the start and stop strings wrap every code.
    SimuladorLeitor comPrefixo("]C1", "\x03");
    EXPECT_TRUE(comPrefixo.digita("0012").isEmpty());
    EXPECT_TRUE(comPrefixo.digita("34\r").size() == 1);
    EXPECT_EQ(comPrefixo.digita("\n99\n"), QList<QByteArray>{"]C199\x03"}) << "the LF after a CR is no empty line";
}

TEST(SimuladorLeitor, Escapes)
{
    struct Caso { const char *texto; std::optional<QByteArray> bytes; };
    // nullopt marks refused text: a \x escape with too few or non-hex digits, an unknown escape,
    // or a lone trailing backslash.
    const Caso casos[] = {
        {"\\r\\n", QByteArray("\r\n")},
        {"", QByteArray()},
        {"]C1", QByteArray("]C1")},
        {"\\x02\\t\\\\", QByteArray("\x02\t\\")},
        {"\\x0", std::nullopt},
        {"\\xg1", std::nullopt},
        {"\\q", std::nullopt},
        {"fim\\", std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(SimuladorLeitor::textoComEscapes(QString::fromLatin1(c.texto)), c.bytes) << c.texto;
}

TEST(SimuladorLeitor, TheProgramReadsLinesFromAPipeIntoTheStationsReaderPort)
{
    // The program as ./run starts it: lines from a pipe, the pseudo-terminal at a fixed link,
    // read by the station's serial reader (CR LF ends a packet) through a logical port.
    teste::InteracaoTeste operador;
    teste::ConfiguracaoTeste config;
    QTemporaryDir pasta;
    // The program is asked to place a symbolic link to its pty here; the test waits for the link
    // before using it.
    const QString link = pasta.filePath(QStringLiteral("leitor"));
    QProcess programa;
    programa.start(QStringLiteral(ORVEX_SIMULADOR_BALANCA),
                   {QStringLiteral("--leitor"), QStringLiteral("--pty"), QStringLiteral("--link"), link});
    ASSERT_TRUE(programa.waitForStarted());
    ASSERT_TRUE(esperaAte([&] { return QFileInfo(link).isSymLink(); }, 10000));

    // COM4 is mapped to the link, so AbreLeitor reaches the pty through the configured logical
    // port.
    QSettings(config.arquivo, QSettings::IniFormat).setValue(QStringLiteral("devices/COM4"), link);
    TParametrizacaoPeriferico cfg;
    cfg.Parametrizado = true;
    cfg.TipoLeitor = QStringLiteral("S");
    cfg.PortaComunicacaoLeitor = QStringLiteral("COM4");
    cfg.BitsSegundosLeitor = 9600;
    cfg.BitsDadosLeitor = 8;
    cfg.BitsParadaLeitor = 1;
    cfg.StringFimLeitor = QStringLiteral("\r\n");
    QSerialPort porta;
    platform::LeitorPacotes leitor;
    QStringList lidos;
    QObject::connect(&leitor, &platform::LeitorPacotes::pacote, [&](const QString &q) { lidos << q; });
    ASSERT_TRUE(AbreLeitor(&porta, leitor, cfg)) << operador.textos().join(QLatin1Char('|')).toStdString();

    // The empty line yields no packet and the second code arrives over two writes, so exactly two
    // packets come back, without their CR LF.
    programa.write("7891234101013\n\n789123");
    programa.write("4101020\n");
    ASSERT_TRUE(esperaAte([&] { return lidos.size() == 2; }, 10000)) << lidos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("7891234101013"), QStringLiteral("7891234101020")}));

    // The port is closed and standard input ended before terminate; the test then waits for the
    // program to finish.
    porta.close();
    programa.closeWriteChannel();
    programa.terminate();
    ASSERT_TRUE(programa.waitForFinished(10000));
}

TEST(SimuladorLeitor, TheProgramRefusesABrokenStopString)
{
    QProcess programa;
    programa.start(QStringLiteral(ORVEX_SIMULADOR_BALANCA),
                   {QStringLiteral("--leitor"), QStringLiteral("--pty"), QStringLiteral("--fim"), QStringLiteral("\\x4")});
    ASSERT_TRUE(programa.waitForFinished(10000));
    EXPECT_EQ(programa.exitCode(), 2);
    EXPECT_TRUE(programa.readAllStandardError().contains("\\x4"));
}
