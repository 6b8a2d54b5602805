/*
 * Drives the scale simulator against the station's own scale readers, over a pseudo-terminal, a
 * TCP socket and the simulator program run as a child process. Leitura holds the station side: the
 * configuration, the TBalanca and the EstadoPesagem that each frame handed to le updates.
 * EstacaoSerial adds a pty-backed QSerialPort and a packet reader whose packets feed le. Each test
 * sets a weight and a state on SimuladorBalanca, pushes what envio or recebe returns piece by
 * piece, and waits until the frame count grows. It then checks the weight text, the weight to
 * record and whether confirmation is enabled, while the keyboard test checks TecladoSimulador's
 * handling of typed keys on its own.
 */
#include "peripherals/LeiturasBalanca.h"
#include "peripherals/ParametrizacaoPeriferico.h"
#include "peripherals/PortasPeriferico.h"
#include "peripherals/RotinaBalanca.h"
#include "peripherals/SimuladorBalanca.h"
#include "platform/LeitorPacotes.h"
#include "support/ConfiguracaoTeste.h"
#include "support/Espera.h"
#include "support/InteracaoTeste.h"
#include "support/Pty.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <poll.h>

#include <optional>

using namespace perifericos;
using teste::esperaAte;

namespace {

// Returns a C string for SCOPED_TRACE. The static buffer keeps the bytes alive after return, but
// each call overwrites it, so a pointer is only good until the next call.
const char *nomeDe(ProtocoloSimulado p)
{
    static QByteArray guardado;
    guardado = SimuladorBalanca::nome(p).toLatin1();
    return guardado.constData();
}

// The station's side of a scale: the configuration the simulator asks for, the weighing state
// the readers change, and a product ready to weigh without limits.
struct Leitura {
    TParametrizacaoPeriferico cfg;
    TBalanca balanca;
    EstadoPesagem estado;
    // Counts frames handed to le, whether or not the reader took a weight from them; tests wait on
    // it to know a frame has been processed.
    int quadros = 0;

    // Works on its own copy of the configuration, so later edits to cfg (port name, IP, port
    // number) happen on this copy before anything is opened.
    explicit Leitura(const TParametrizacaoPeriferico &c)
        : cfg(c)
    {
        estado.pesagemAtiva = true;
        estado.parametrizado = true;
        estado.detalhesProdutoAberto = true;
        estado.descricaoProduto = QStringLiteral("Picanha");
        estado.Nova_Pesagem = true;
        // The wait hook does nothing, so reading a frame never pauses the test.
        estado.aguarda = [](int) {};
        ConfiguraBalanca(balanca, cfg);
    }
    void le(const QString &quadro)
    {
        ++quadros;
        // A fresh LeiturasBalanca is built for every frame over the shared cfg, balanca and
        // estado, so whatever carries from one frame to the next lives in those members.
        LeiturasBalanca(cfg, balanca, estado).Leitura(quadro);
    }
};

// A serial scale on a pseudo-terminal: the simulator writes on the master, the station opens
// the slave as its configured port and frames it by the configured start and stop characters,
// delimiters kept, as the station binds its packet reader.
struct EstacaoSerial : Leitura {
    teste::ConfiguracaoTeste config;
    teste::Pty pty;
    QSerialPort porta;
    platform::LeitorPacotes leitor;
    int leituras = 0;

    explicit EstacaoSerial(ProtocoloSimulado p)
        : Leitura(SimuladorBalanca::parametrizacao(p))
    {
        // Maps the logical port COM7 to the pty slave path in the test settings file, so opening
        // cfg's configured port opens the slave.
        QSettings(config.arquivo, QSettings::IniFormat).setValue(QStringLiteral("devices/COM7"), pty.caminho);
        cfg.PortaComunicacao = QStringLiteral("COM7");
        // A zero start or stop character leaves the reader without that delimiter.
        if (cfg.CaracterInicio != 0)
            leitor.defineInicio(QString(QChar(cfg.CaracterInicio)));
        if (cfg.CaracterFim != 0)
            leitor.defineFim(QString(QChar(cfg.CaracterFim)));
        leitor.enquadrador().defineIncluiDelimitadores(true);
        QObject::connect(&leitor, &platform::LeitorPacotes::pacote, [this](const QString &q) { le(q); });
    }
    bool abre()
    {
        if (!AbreBalanca(&porta, cfg))
            return false;
        leitor.vincula(&porta);
        // Counts readyRead signals so envia can tell the station has seen a piece.
        QObject::connect(&porta, &QSerialPort::readyRead, [this] { ++leituras; });
        return true;
    }
    // Writes a sending piece by piece, each one read by the station before the next is written.
    void envia(const QList<QByteArray> &pedacos)
    {
        for (const QByteArray &p : pedacos) {
            const int antes = leituras;
            pty.escreve(p);
            // Waits for at least one new reception and an empty input buffer, so each piece is a
            // separate read; this is what makes a split frame reach the packet reader in two
            // parts.
            ASSERT_TRUE(esperaAte([&] { return leituras > antes && porta.bytesAvailable() == 0; }));
        }
    }
    // Whatever the station wrote to the scale.
    QByteArray pedidoRecebido()
    {
        // Flushes the station's pending write before polling the master side.
        porta.waitForBytesWritten(2000);
        QByteArray r;
        pollfd pf{pty.mestre, POLLIN, 0};
        // The first poll waits up to 2000 ms for anything. Once bytes have arrived the timeout
        // drops to zero, so the loop only drains what is already there and then stops.
        while (::poll(&pf, 1, r.isEmpty() ? 2000 : 0) > 0) {
            char buf[64];
            const ssize_t n = ::read(pty.mestre, buf, sizeof buf);
            if (n <= 0)
                break;
            r.append(buf, n);
        }
        return r;
    }
};

struct Caso {
    ProtocoloSimulado protocolo;
    double peso;
    EstadoSimulado estado;
    std::optional<QString> bruto; // what the station shows at the end; nullopt: not checked
    bool confirma;                // confirmation enabled at the end
};

const EstadoSimulado E = EstadoSimulado::Estavel;
const EstadoSimulado I = EstadoSimulado::Instavel;
const QString nada; // the reader took nothing for a weight

// Each protocol gets four rows: 12.345 stable and unstable, -1.5, and 700, which no row accepts as
// a weight. After eight frames, bruto is compared with lblPesoBruto and confirma with
// confirmaHabilitado.
const Caso casos[] = {
    {ProtocoloSimulado::Lider, 12.345, E, QStringLiteral("012.345"), true},
    {ProtocoloSimulado::Lider, 12.345, I, std::nullopt, false},
    {ProtocoloSimulado::Lider, -1.5, E, QStringLiteral("-001.500"), false},
    {ProtocoloSimulado::Lider, 700, E, nada, false},
    {ProtocoloSimulado::Toledo, 12.345, E, QStringLiteral("12.345"), true},
    {ProtocoloSimulado::Toledo, 12.345, I, std::nullopt, false},
    {ProtocoloSimulado::Toledo, -1.5, E, QStringLiteral("-1.500"), false},
    {ProtocoloSimulado::Toledo, 700, E, nada, false},
    {ProtocoloSimulado::LibraTek, 12.345, E, QStringLiteral("12.345"), true},
    {ProtocoloSimulado::LibraTek, 12.345, I, nada, false}, // only stable frames are read
    {ProtocoloSimulado::LibraTek, -1.5, E, QStringLiteral("-1.500"), false},
    {ProtocoloSimulado::LibraTek, 700, E, nada, false},
    {ProtocoloSimulado::Digitron, 12.345, E, QStringLiteral("12.345"), true},
    {ProtocoloSimulado::Digitron, 12.345, I, std::nullopt, false},
    {ProtocoloSimulado::Digitron, -1.5, E, nada, false}, // no sign in its frame: out of range
    {ProtocoloSimulado::Digitron, 700, E, nada, false},
    {ProtocoloSimulado::Generica, 12.345, E, QStringLiteral("12.345"), true},
    {ProtocoloSimulado::Generica, 12.345, I, std::nullopt, false},
    // Out of range: the configurable routine keeps the previous weight (none yet) as unstable.
    {ProtocoloSimulado::Generica, -1.5, E, QStringLiteral("0.000"), false},
    {ProtocoloSimulado::Generica, 700, E, QStringLiteral("0.000"), false},
};

// Frame after frame the quirks change: plain, noise before it, split, both.
void quirks(SimuladorBalanca &sim, int i)
{
    // Over i = 0..3 the cycle is plain, noise, split, noise and split; at i = 3 both flags are on.
    // The same i % 4 >= 2 test tells callers to expect two pieces.
    sim.defineRuido(i % 2 == 1);
    sim.defineDivide(i % 4 >= 2);
}

TEST(SimuladorBalanca, EachProtocolReadThroughAPseudoTerminal)
{
    teste::InteracaoTeste operador;
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << nomeDe(c.protocolo) << " " << c.peso << (c.estado == E ? " stable" : " unstable"));
        // A fresh station and simulator for each row, so no reading carries over between cases.
        EstacaoSerial estacao(c.protocolo);
        // On failure, prints what the station told the operator, joined by '|'.
        ASSERT_TRUE(estacao.abre()) << operador.textos().join(QLatin1Char('|')).toStdString();
        SimuladorBalanca sim(c.protocolo);
        sim.definePeso(c.peso);
        sim.defineEstado(c.estado);
        bool habilitouOscilando = false;
        // Eight frames go through every quirk combination twice.
        for (int i = 0; i < 8; ++i) {
            quirks(sim, i);
            const QList<QByteArray> pedacos = sim.envio();
            // Split sendings come in exactly two pieces, plain or noisy ones in one.
            ASSERT_EQ(pedacos.size(), i % 4 >= 2 ? 2 : 1);
            estacao.envia(pedacos);
            ASSERT_TRUE(esperaAte([&] { return estacao.quadros == i + 1; })) << "frame " << i + 1;
            // Records whether confirmation was enabled at any frame of an unstable run, not only
            // at its end.
            habilitouOscilando |= c.estado == I && estacao.estado.confirmaHabilitado;
        }
        EXPECT_EQ(estacao.quadros, 8) << "one packet per frame, noise and pieces included";
        if (c.bruto) {
            EXPECT_EQ(estacao.estado.lblPesoBruto, *c.bruto);
        }
        EXPECT_EQ(estacao.estado.confirmaHabilitado, c.confirma);
        EXPECT_FALSE(habilitouOscilando);
        // Peso_Gravar is only checked when the row expects confirmation.
        if (c.confirma) {
            EXPECT_DOUBLE_EQ(estacao.estado.Peso_Gravar, c.peso);
        }
    }
}

TEST(SimuladorBalanca, TheWeightFollowsTheScale)
{
    // A box on, swinging, settled, taken off: the station sees each step.
    teste::InteracaoTeste operador;
    for (const ProtocoloSimulado p : {ProtocoloSimulado::Lider, ProtocoloSimulado::Toledo, ProtocoloSimulado::LibraTek,
                                      ProtocoloSimulado::Digitron, ProtocoloSimulado::Generica}) {
        SCOPED_TRACE(nomeDe(p));
        EstacaoSerial estacao(p);
        ASSERT_TRUE(estacao.abre());
        SimuladorBalanca sim(p);
        // The keyboard drives the simulator as an operator would; 8.25 is the weight the 'c' key
        // puts on, as Peso_Gravar shows after it.
        TecladoSimulador teclado(sim, 8.25);
        int enviados = 0;
        // Sends the given number of frames, continuing the quirk cycle from the count so far, and
        // waits for each to be read.
        auto manda = [&](int vezes) {
            for (int i = 0; i < vezes; ++i) {
                quirks(sim, enviados);
                estacao.envia(sim.envio());
                ++enviados;
                ASSERT_TRUE(esperaAte([&] { return estacao.quadros == enviados; }));
            }
        };
        teclado.digita(QStringLiteral("c"));
        manda(4);
        EXPECT_TRUE(estacao.estado.confirmaHabilitado);
        EXPECT_DOUBLE_EQ(estacao.estado.Peso_Gravar, 8.25);
        // 'o' sets the scale swinging.
        teclado.digita(QStringLiteral("o"));
        manda(4);
        // LibraTek reads stable frames only: while the box swings its last reading stands.
        EXPECT_EQ(estacao.estado.confirmaHabilitado, p == ProtocoloSimulado::LibraTek);
        // 's' settles it, then a number ended by a newline sets the weight.
        teclado.digita(QStringLiteral("s"));
        teclado.digita(QStringLiteral("20.5\n"));
        manda(4);
        EXPECT_TRUE(estacao.estado.confirmaHabilitado);
        EXPECT_DOUBLE_EQ(estacao.estado.Peso_Gravar, 20.5);
        // 'r' takes the load off, after which every protocol records zero.
        teclado.digita(QStringLiteral("r"));
        manda(4);
        EXPECT_DOUBLE_EQ(estacao.estado.Peso_Gravar, 0);
        // The configurable routine leaves the button alone at zero.
        if (p != ProtocoloSimulado::Generica) {
            EXPECT_FALSE(estacao.estado.confirmaHabilitado);
        }
    }
}

TEST(SimuladorBalanca, RequestAnswerScaleAnswersOnlyItsRequestCharacter)
{
    teste::InteracaoTeste operador;
    EstacaoSerial estacao(ProtocoloSimulado::Prix);
    ASSERT_TRUE(estacao.abre());
    // Guards that the Prix configuration has protocoloBalancaPrix set to 1 before any request is
    // made.
    ASSERT_EQ(estacao.cfg.protocoloBalancaPrix, 1);
    SimuladorBalanca sim(ProtocoloSimulado::Prix);
    sim.definePeso(31.5);
    sim.defineRuido(true);
    sim.defineDivide(true);

    EXPECT_TRUE(sim.envio().isEmpty()) << "it never sends by itself";
    // Bytes other than the request character go out first and must draw no answer; the pty passes
    // them through unchanged.
    estacao.porta.write("P\x06Z");
    const QByteArray outros = estacao.pedidoRecebido();
    ASSERT_EQ(outros, QByteArray("P\x06Z"));
    EXPECT_TRUE(sim.recebe(outros).isEmpty());

    // The station's request, as the confirm step writes it.
    estacao.porta.write(QByteArray(1, char(estacao.cfg.ComandoLeituraPrix)));
    // Noise and splitting are still on, so the single answer comes in two pieces.
    const QList<QByteArray> resposta = sim.recebe(estacao.pedidoRecebido());
    ASSERT_EQ(resposta.size(), 2) << "split";
    estacao.envia(resposta);
    ASSERT_TRUE(esperaAte([&] { return estacao.quadros == 1; }));
    EXPECT_DOUBLE_EQ(estacao.estado.Peso_Gravar, 31.5);
    EXPECT_TRUE(estacao.estado.confirmaHabilitado);

    sim.defineDivide(false);
    // With splitting off, two request bytes in one reception, with another byte between them, give
    // two answers.
    EXPECT_EQ(sim.recebe(QByteArray("\x05x\x05", 3)).size(), 2) << "one answer per request";
}

TEST(SimuladorBalanca, ConfigurableScaleOverTcp)
{
    // The simulator serves the socket; the station connects as it does to a network scale and
    // cuts frames out of whatever each reception brings.
    teste::InteracaoTeste operador;
    teste::ConfiguracaoTeste config;
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    Leitura estacao(SimuladorBalanca::parametrizacao(ProtocoloSimulado::Generica, true));
    estacao.cfg.balancaIP = QStringLiteral("127.0.0.1");
    estacao.cfg.balancaIpPorta = servidor.serverPort();
    QTcpSocket cliente;
    int recepcoes = 0;
    QObject::connect(&cliente, &QTcpSocket::readyRead, [&] {
        ++recepcoes;
        // Each reception goes through geraStringLeitura, and only a non-blank result counts as a
        // frame. The per-frame wait below therefore requires exactly one non-blank result per
        // frame, however it was split.
        const QString quadro = estacao.balanca.geraStringLeitura(QString::fromLatin1(cliente.readAll()));
        if (!quadro.trimmed().isEmpty())
            estacao.le(quadro);
    });
    // The return value is not used; SocketConectado is checked next instead.
    AbreBalanca(&cliente, estacao.cfg);
    ASSERT_TRUE(SocketConectado(cliente)) << operador.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(esperaAte([&] { return servidor.hasPendingConnections(); }));
    // Takes the server's end of the connection, through which the simulator writes.
    QTcpSocket *balanca = servidor.nextPendingConnection();

    SimuladorBalanca sim(ProtocoloSimulado::Generica);
    struct Passo { double peso; EstadoSimulado estado; std::optional<bool> confirma; };
    // At zero the configurable routine leaves the button as it was.
    const Passo passos[] = {{14.2, I, false}, {14.2, E, true}, {0, E, std::nullopt}, {9.875, I, false}, {9.875, E, true}};
    // Runs across all steps, so the quirk cycle continues from one step to the next.
    int enviados = 0;
    for (const Passo &p : passos) {
        sim.definePeso(p.peso);
        sim.defineEstado(p.estado);
        for (int i = 0; i < 4; ++i, ++enviados) {
            quirks(sim, enviados);
            for (const QByteArray &pedaco : sim.envio()) {
                const int antes = recepcoes;
                balanca->write(pedaco);
                // Same waiting scheme as EstacaoSerial::envia: each piece must be a separate
                // reception.
                ASSERT_TRUE(esperaAte([&] { return recepcoes > antes && cliente.bytesAvailable() == 0; }));
            }
            ASSERT_TRUE(esperaAte([&] { return estacao.quadros == enviados + 1; })) << "frame " << enviados + 1;
        }
        if (p.confirma) {
            EXPECT_EQ(estacao.estado.confirmaHabilitado, *p.confirma) << p.peso;
        }
        // Only stable steps must have their weight recorded.
        if (p.estado == E) {
            EXPECT_DOUBLE_EQ(estacao.estado.Peso_Gravar, p.peso);
        }
    }
}

TEST(SimuladorBalanca, TheProgramDrivenThroughAPipe)
{
    // The program itself, keys from a pipe, read through the pseudo-terminal it prints.
    teste::InteracaoTeste operador;
    teste::ConfiguracaoTeste config;
    QProcess programa;
    // The macro gives the simulator program's path; it is run in Toledo mode on a pty with weight
    // 12.5, noise and splitting.
    programa.start(QStringLiteral(ORVEX_SIMULADOR_BALANCA),
                   {QStringLiteral("--protocolo"), QStringLiteral("toledo"), QStringLiteral("--pty"),
                    QStringLiteral("--peso"), QStringLiteral("12.5"), QStringLiteral("--ruido"), QStringLiteral("--divide")});
    ASSERT_TRUE(programa.waitForStarted());
    QString caminho;
    // Peeks at standard output without consuming it until a /dev/ path appears, which is taken as
    // the pty to open; up to 10000 ms are allowed.
    ASSERT_TRUE(esperaAte([&] {
        programa.waitForReadyRead(50);
        const QString linha = QString::fromLocal8Bit(programa.peek(4096));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(/dev/\\S+)")).match(linha);
        caminho = m.captured(1);
        return m.hasMatch();
    }, 10000));

    Leitura estacao(SimuladorBalanca::parametrizacao(ProtocoloSimulado::Toledo));
    QSettings(config.arquivo, QSettings::IniFormat).setValue(QStringLiteral("devices/COM7"), caminho);
    estacao.cfg.PortaComunicacao = QStringLiteral("COM7");
    QSerialPort porta;
    platform::LeitorPacotes leitor;
    // Same framing as EstacaoSerial, set up by hand because the pty belongs to the program and not
    // to this test.
    leitor.defineInicio(QString(QChar(estacao.cfg.CaracterInicio)));
    leitor.defineFim(QString(QChar(estacao.cfg.CaracterFim)));
    leitor.enquadrador().defineIncluiDelimitadores(true);
    QObject::connect(&leitor, &platform::LeitorPacotes::pacote, [&](const QString &q) { estacao.le(q); });
    ASSERT_TRUE(AbreBalanca(&porta, estacao.cfg)) << operador.textos().join(QLatin1Char('|')).toStdString();
    leitor.vincula(&porta);

    // The program sends without being asked, so the station must reach a confirmable 12.5 on its
    // own.
    ASSERT_TRUE(esperaAte([&] { return estacao.estado.confirmaHabilitado; }, 10000));
    EXPECT_DOUBLE_EQ(estacao.estado.Peso_Gravar, 12.5);
    // Commands reach the program as lines on its standard input: 'r' removes the load, a number
    // sets a new weight.
    programa.write("r\n");
    ASSERT_TRUE(esperaAte([&] { return estacao.estado.Peso_Gravar == 0; }, 10000));
    programa.write("7.75\n");
    ASSERT_TRUE(esperaAte([&] { return estacao.estado.Peso_Gravar == 7.75 && estacao.estado.confirmaHabilitado; }, 10000));
    // 'q' ends the program, which must exit normally with code 0.
    programa.write("q\n");
    ASSERT_TRUE(programa.waitForFinished(10000));
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 0);
}

TEST(SimuladorBalanca, Keyboard)
{
    using A = TecladoSimulador::Acao;
    // Each step types its text and lists the actions reported, then the simulator's weight and
    // state after it; weight and state carry over from the earlier steps.
    struct Passo { const char *texto; QList<A> acoes; double peso; EstadoSimulado estado; };
    const Passo passos[] = {
        {"12.5\n", {A::Peso}, 12.5, E},
        {"1,75\r\n", {A::Peso}, 1.75, E},
        {"o", {A::Oscila}, 1.75, I},
        {"s", {A::Estabiliza}, 1.75, E},
        {"c", {A::Caixa}, 8.25, E},
        {"o\nr\n", {A::Oscila, A::Retira}, 0, E},
        {"4", {}, 0, E},                     // typed, not entered yet
        {"2\n", {A::Peso}, 42, E},
        {"99C", {A::Caixa}, 8.25, E},        // a key drops the number half typed
        {"5\x7f" "6\n", {A::Peso}, 6, E},    // backspace
        {"--\n", {A::Invalido}, 6, E},
        {"x", {A::Invalido}, 6, E},
        {"\n\n", {}, 6, E},
        {"q", {A::Sai}, 6, E},
    };
    SimuladorBalanca sim(ProtocoloSimulado::Toledo);
    TecladoSimulador teclado(sim, 8.25);
    for (const Passo &p : passos) {
        const QList<TecladoSimulador::Resposta> r = teclado.digita(QString::fromLatin1(p.texto));
        QList<A> acoes;
        for (const auto &x : r)
            acoes << x.acao;
        EXPECT_EQ(acoes, p.acoes) << p.texto;
        EXPECT_DOUBLE_EQ(sim.peso(), p.peso) << p.texto;
        EXPECT_EQ(sim.estado(), p.estado) << p.texto;
    }
    // After the 'q' step the keyboard still answers; the first response to an invalid key carries
    // the help text.
    EXPECT_EQ(teclado.digita(QStringLiteral("x")).value(0).texto, TecladoSimulador::ajuda());
}

} // namespace
