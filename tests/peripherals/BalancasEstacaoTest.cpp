/*
 * Runs BalancasEstacao, the workstation's scale list, end to end. It uses a real database,
 * pseudo-terminals in place of serial devices and a local TCP server in place of a network scale.
 * Each test writes a station row and its scale items with estacao() and item(), opens the station
 * with abre(), switches weighing on with pesando(), and then feeds frames built by
 * SimuladorBalanca through a pty or the socket. Tela records every signal the station emits, and
 * Leituras lets a test wait until a port has really been read before asserting that nothing was
 * shown. Lamp checks, reconnection and pauses are driven by advancing the manual clock relogio.
 */
#include "db/Database.h"
#include "peripherals/BalancasEstacao.h"
#include "peripherals/PortasPeriferico.h"
#include "peripherals/SimuladorBalanca.h"
#include "platform/PortaSerial.h"
#include "platform/Temporizador.h"
#include "support/BancoTeste.h"
#include "support/ConfiguracaoTeste.h"
#include "support/Espera.h"
#include "support/InteracaoTeste.h"
#include "support/Pty.h"

#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QSerialPort>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace perifericos;
using teste::esperaAte;
using teste::Pty;

namespace {

// Every row written by estacao() and every abre() or recarrega() call uses this one station name,
// so all tests look up the same workstation.
const QString estacaoTeste = QStringLiteral("ESTACAO-TESTE");
// Both company codes match the empresa rows inserted in SetUp. Code 903, used as a company in
// AnotherCompanyReopensTheListTheSameCompanyKeepsIt, has no row there and serves as the company
// without scales.
constexpr int empresaA = 901;
constexpr int empresaB = 902;
// The model ids match the balanca rows from SetUp: TOLEDO and LIDER use routine F, and GENERICA
// uses routine G.
constexpr int modeloToledo = 901;
constexpr int modeloGenerica = 902;
constexpr int modeloLider = 903;

// Returns the port of the chosen item cast to a serial port; the cast gives null when the chosen
// item is a network scale.
QSerialPort *serial(BalancasEstacao &b)
{
    return qobject_cast<QSerialPort *>(b.portaDoItem(b.indiceEscolhido()));
}

// Counts the reads of the chosen scale's port; the station's own handler of a read has run
// by the time it counts (it was connected first).
class Leituras {
public:
    explicit Leituras(BalancasEstacao &b) : m_b(b) {}
    void marca()
    {
        // Replacing the context object destroys the previous one, which disconnects the earlier
        // counter. A second marca() therefore never counts a read twice, and m_inicio moves the
        // baseline to the current count.
        m_contexto = std::make_unique<QObject>();
        m_inicio = m_n;
        // The port is looked up when marca() runs, so after cmbBalancaClick() switches scales,
        // marca() must be called again to follow the new port.
        QObject::connect(qobject_cast<QIODevice *>(m_b.portaDoItem(m_b.indiceEscolhido())), &QIODevice::readyRead,
                         m_contexto.get(), [this] { ++m_n; });
    }
    // Waits for the port to have read what was written since marca().
    bool espera() { return esperaAte([this] { return m_n > m_inicio; }); }

private:
    BalancasEstacao &m_b;
    std::unique_ptr<QObject> m_contexto;
    // m_n counts every read since the first mark; m_inicio holds its value at the latest mark, and
    // espera() compares the two.
    int m_n = 0;
    int m_inicio = 0;
};

// Builds one frame the way the simulator of that protocol sends it. For example, quadro(Generica,
// 1.234) sent over the network is shown by the station as "ST,GS001234kg".
QByteArray quadro(ProtocoloSimulado protocolo, double kg)
{
    SimuladorBalanca s(protocolo);
    s.definePeso(kg);
    return s.quadro();
}

// A local TCP scale: the station connects, the test sends, drops and refuses.
struct BalancaRede {
    QTcpServer servidor;
    // A QPointer, so lado reads as null once Qt deletes the accepted socket, and derruba() also
    // clears it by hand.
    QPointer<QTcpSocket> lado;
    quint16 porta = 0;
    BalancaRede()
    {
        // Listening with no port lets the system pick a free one; porta keeps it so aceita() can
        // listen again on the same number after recusa().
        EXPECT_TRUE(servidor.listen(QHostAddress::LocalHost));
        porta = servidor.serverPort();
        // Each new connection replaces lado, so after a reconnection the test talks to the newest
        // socket.
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] { lado = servidor.nextPendingConnection(); });
    }
    // Waits until a connection has been accepted and is still in the connected state.
    bool conectada() { return esperaAte([this] { return lado && lado->state() == QAbstractSocket::ConnectedState; }); }
    void envia(const QByteArray &dados)
    {
        // ASSERT inside a void helper returns from envia() at once when no connection was
        // accepted, so nothing is written to a null socket.
        ASSERT_TRUE(lado);
        lado->write(dados);
        // flush() pushes the bytes now, so the station can read them while the test waits.
        lado->flush();
    }
    void derruba()
    {
        // abort() drops the connection at once without a graceful close, which the station sees as
        // the scale going away.
        if (lado)
            lado->abort();
        lado = nullptr;
    }
    void recusa()
    {
        // After dropping the current connection, closing the server makes further connection
        // attempts to porta fail until aceita() runs.
        derruba();
        servidor.close();
    }
    void aceita() { ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, porta)); }
};

// What the station's screen would see.
struct Tela {
    // Each list gets the values appended in emission order, so a test can compare a whole
    // sequence. For example, lampada becomes {true, false, true, ...} across a drop and a
    // reconnection.
    QStringList quadros;
    QStringList avisos;
    QList<bool> lampada;
    QStringList codigos;
    QList<bool> ligada;
    int limpaProduto = 0;
    int prix = 0;
    explicit Tela(BalancasEstacao &b)
    {
        QObject::connect(&b, &BalancasEstacao::quadroLido, [this](const QString &q) { quadros << q; });
        QObject::connect(&b, &BalancasEstacao::aviso, [this](const QString &t) { avisos << t; });
        QObject::connect(&b, &BalancasEstacao::lampadaMudou, [this](bool l) { lampada << l; });
        QObject::connect(&b, &BalancasEstacao::codigoLido, [this](const QString &c) { codigos << c; });
        QObject::connect(&b, &BalancasEstacao::leituraLigadaMudou, [this](bool l) { ligada << l; });
        // These two signals carry no value, so only their count is kept.
        QObject::connect(&b, &BalancasEstacao::limpaProduto, [this] { ++limpaProduto; });
        QObject::connect(&b, &BalancasEstacao::confirmacaoPrix, [this] { ++prix; });
    }
};

// The base SetUp runs first and supplies host, which sql() uses. The override then adds the COM
// mapping and the fixed company and model rows.
class BalancasEstacaoTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        {
            // COM1..COM20 lead nowhere unless a test maps them.
            QSettings s(config.arquivo, QSettings::IniFormat);
            // The QSettings lives in its own block, so its destructor writes the file before
            // anything reads it. Each COMn maps to config.dir/nenhum/ttyn.
            for (int n = 1; n <= 20; ++n)
                s.setValue(QStringLiteral("devices/COM%1").arg(n), config.dir.filePath(QStringLiteral("nenhum/tty%1").arg(n)));
        }
        sql(QStringLiteral("insert into orvex_fis.empresa (codigo_empresa, razao_social) values"
                           " (901, 'Frigorífico de teste'), (902, 'Filial de teste')"));
        // Item rows refer to these model rows through id_balanca; the routine letter is what
        // RoutineGPause relies on for GENERICA.
        sql(QStringLiteral("insert into orvex_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) values"
                           " (901, 'TOLEDO', 'F'), (902, 'GENERICA', 'G'), (903, 'LIDER', 'F')"));
    }

    // Runs one statement on the fixture's host, with params bound to $1, $2 and so on in order.
    void sql(const QString &comando, const QStringList &params = {}) { teste::sql(host, comando, params); }

    void mapeia(const QString &porta, const QString &dispositivo)
    {
        // The temporary QSettings is destroyed at the end of the statement, which writes the
        // change out at once. A remap therefore takes effect before the station's next open or
        // reconnection.
        QSettings(config.arquivo, QSettings::IniFormat).setValue(QStringLiteral("devices/") + porta, dispositivo);
    }

    // The workstation's row (id 900 + id, clear of any demo row); a serial barcode reader on
    // `portaLeitor` when given.
    void estacao(int id, int empresa, const QString &portaLeitor = {})
    {
        // With a reader port, tipo_leitor is S and the port is stored. Without one it is T, and
        // nullif stores porta_leitor as null. Reader packets end at CR LF, which the barcode test
        // writes; terminal_sem_porta_serial starts at 0.
        sql(QStringLiteral("insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa,"
                           " tipo_leitor, porta_leitor, string_fim_leitor, bits_segundos_leitor, bits_dados_leitor,"
                           " bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, terminal_sem_porta_serial)"
                           " values ($1::numeric, $2, $3::numeric, $4, nullif($5, ''), E'\\r\\n', 9600, 8, 1, 'Nenhum',"
                           " 'Hardware', 0)"),
            {QString::number(900 + id), estacaoTeste, QString::number(empresa),
             portaLeitor.isEmpty() ? QStringLiteral("T") : QStringLiteral("S"), portaLeitor});
    }

    // Filled positionally. For example, {11, 1, modeloToledo, "1", "SERIAL", "com3"} is item 9011
    // of station 901, marked as default, on a serial port. A nonzero ipPorta makes it a network
    // item, detectar 1 lets the station search other ports, and sleep is the pause in ms that
    // RoutineGPause uses.
    struct Item {
        int id;
        int estacao;
        int modelo;
        QString padrao;      // "" = null
        QString comunicacao; // as a plant stores it
        QString porta;
        quint16 ipPorta = 0;
        ProtocoloSimulado protocolo = ProtocoloSimulado::Toledo;
        int detectar = 0;
        int sleep = 0;
    };
    // A scale item (id 9000 + id) read as the simulator of its protocol speaks.
    void item(const Item &i)
    {
        const bool rede = i.ipPorta != 0;
        // The frame layout (start and stop characters, weight positions, decimals, buffer size)
        // comes from the simulator, so frames made by quadro() fit the item the station reads.
        const TParametrizacaoPeriferico c = SimuladorBalanca::parametrizacao(i.protocolo, rede);
        auto n = [](int v) { return QString::number(v); };
        // nullif turns an empty padrao, porta, ip or stability character into SQL null, and
        // ip_porta "0" into null, so a serial item stores no network port.
        sql(QStringLiteral(
                "insert into orvex_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca,"
                " id_balanca, padrao, descricao_balanca, comunicacao, porta, ip, ip_porta, detectar_porta_serial,"
                " caracter_estab, caracter_zerada, tamanho_string, numero_decimais, inicio_string, fim_string,"
                " posicoes_peso, posicoes_estab, tamanho_buffer, utiliza_estabilizacao_balanca,"
                " quantidade_verificacao_peso, protocolo_captura_peso, comando_leitura_balanca, sleep,"
                " bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo)"
                " values ($1::numeric, $2::numeric, $3::numeric, nullif($4, '')::numeric, $5, $6, nullif($7, ''),"
                " nullif($8, ''), nullif($9, '0')::numeric, $10::numeric, nullif($11, ''), nullif($12, ''),"
                " $13::numeric, $14::numeric, $15::numeric, $16::numeric, $17::numeric, $18::numeric, $19::numeric,"
                " $20::numeric, 0, $21::numeric, $22::numeric, $23::numeric, 9600, 8, 1, 'Nenhum', 'Hardware')"),
            {n(9000 + i.id), n(900 + i.estacao), n(i.modelo), i.padrao, QStringLiteral("Balança %1").arg(i.id), i.comunicacao,
             rede ? QString() : i.porta, rede ? QStringLiteral("127.0.0.1") : QString(), n(i.ipPorta), n(i.detectar),
             c.CaracterEstab, c.CaracterOsc, n(c.TamanhoString), n(c.NumeroDecimais), n(c.CaracterInicio),
             n(c.CaracterFim), n(c.PosicoesInicioPeso), n(c.PosicoesInicioEstab), n(c.TamanhoBuffer),
             n(c.UtilizaEstabilizacaoBalanca), n(c.protocoloBalancaPrix), n(c.ComandoLeituraPrix), n(i.sleep)});
    }

    // Weighing switched on for a product, as F1 leaves it.
    static void pesando(BalancasEstacao &b)
    {
        // Product and details are set before iniciaProducao(), so the production start sees a
        // chosen product.
        b.estado().descricaoProduto = QStringLiteral("Picanha");
        b.estado().detalhesProdutoAberto = true;
        b.iniciaProducao();
    }

    void lampadaDepoisDe(BalancasEstacao &b, bool acesa)
    {
        // Advances the manual clock by one lamp interval so the lamp is updated, then compares it
        // with the expected state.
        relogio.avanca(BalancasEstacao::IntervaloLampada);
        EXPECT_EQ(b.lampada(), acesa);
    }

    teste::ConfiguracaoTeste config;
    // Tests expect operador.textos() to stay empty, showing that failures reach the screen through
    // aviso and not through a modal box.
    teste::InteracaoTeste operador;
    platform::TemporizadorManual relogio;
};

TEST_F(BalancasEstacaoTest, OneListKeyedByAddressEachItemReachesItsOwnPort)
{
    // The network address sorts before the serial port: ranking addresses one way and
    // ports another would hand the serial items the socket.
    BalancaRede rede;
    Pty com3;
    mapeia(QStringLiteral("COM3"), com3.caminho);
    estacao(1, empresaA);
    // Item 11 is the default and writes the port in lower case with SERIAL; item 12 uses S and
    // COM3. Both must end up on the same port.
    item({11, 1, modeloToledo, QStringLiteral("1"), QStringLiteral("SERIAL"), QStringLiteral("com3")});
    item({12, 1, modeloLider, QStringLiteral("0"), QStringLiteral("S"), QStringLiteral("COM3"), 0,
          ProtocoloSimulado::Lider});
    item({13, 1, modeloGenerica, QStringLiteral("0"), QStringLiteral("SOCKET"), {}, rede.porta,
          ProtocoloSimulado::Generica});

    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    ASSERT_EQ(b.itens().size(), 3);
    // Ids come back as 9000 + id, and the item marked padrao 1 comes first, ahead of the network
    // item that sorts before it.
    EXPECT_EQ(b.itens().at(0).id.toDouble(), 9011.0) << "the default item first";
    EXPECT_EQ(b.itens().at(0).endereco, QStringLiteral("COM3"));
    EXPECT_EQ(b.itens().at(2).endereco, QStringLiteral("127.0.0.1:%1").arg(rede.porta));
    // Three items share two ports: both COM3 items hold one QSerialPort.
    EXPECT_EQ(b.quantidadePortas(), 2);
    auto *serial = qobject_cast<QSerialPort *>(b.portaDoItem(0));
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(b.portaDoItem(1), serial);
    EXPECT_EQ(platform::nomePorta(*serial), QStringLiteral("COM3"));
    EXPECT_NE(qobject_cast<QTcpSocket *>(b.portaDoItem(2)), nullptr);
    EXPECT_TRUE(b.comboVisivel());
    EXPECT_TRUE(b.comboHabilitado());

    // The Lider item shares the port and reads it with its own routine.
    pesando(b);
    // Chooses the Lider item, which opens the shared serial port and reads it with Lider's own
    // routine.
    b.cmbBalancaClick(1);
    EXPECT_TRUE(serial->isOpen());
    EXPECT_EQ(b.parametroPeriferico().Balanca, QStringLiteral("LIDER"));
    com3.escreve(quadro(ProtocoloSimulado::Lider, 7.25));
    ASSERT_TRUE(esperaAte([&] { return !tela.quadros.isEmpty(); }));
    // The Lider frame for 7.25 kg shows as "007.250", while a Toledo frame for 12.5 kg shows as
    // "12.500".
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("007.250")) << "Líder's format";

    b.cmbBalancaClick(2);
    EXPECT_FALSE(serial->isOpen()) << "choosing the network scale closes the serial port";
    EXPECT_TRUE(rede.conectada());
    EXPECT_TRUE(tela.avisos.isEmpty()) << tela.avisos.join(QLatin1Char('|')).toStdString();
}

TEST_F(BalancasEstacaoTest, SwitchingScalesSendsEachOnesFramesToItsOwnReader)
{
    BalancaRede rede;
    Pty com3;
    mapeia(QStringLiteral("COM3"), com3.caminho);
    estacao(1, empresaA);
    item({11, 1, modeloToledo, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3")});
    item({12, 1, modeloGenerica, QStringLiteral("0"), QStringLiteral("SOCKET"), {}, rede.porta,
          ProtocoloSimulado::Generica});

    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    pesando(b);
    auto *serial = qobject_cast<QSerialPort *>(b.portaDoItem(0));
    auto *socket = qobject_cast<QTcpSocket *>(b.portaDoItem(1));
    ASSERT_TRUE(serial && socket);
    // Lamp on once the serial scale, the default item, is open after one lamp interval.
    lampadaDepoisDe(b, true);

    com3.escreve(quadro(ProtocoloSimulado::Toledo, 12.5));
    ASSERT_TRUE(esperaAte([&] { return tela.quadros.size() == 1; }));
    EXPECT_EQ(tela.quadros.last(), QString::fromLatin1(quadro(ProtocoloSimulado::Toledo, 12.5)))
        << "a serial packet keeps its start and stop characters";
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("12.500"));

    b.cmbBalancaClick(1);
    // Switching scales resets the shown weight to "0.00" and disables confirmation until the new
    // scale sends a frame.
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("0.00"));
    EXPECT_FALSE(b.estado().confirmaHabilitado);
    EXPECT_FALSE(serial->isOpen());
    ASSERT_TRUE(rede.conectada());
    lampadaDepoisDe(b, true);
    com3.escreve(quadro(ProtocoloSimulado::Toledo, 30));
    rede.envia(quadro(ProtocoloSimulado::Generica, 1.234));
    ASSERT_TRUE(esperaAte([&] { return tela.quadros.size() == 2; }));
    EXPECT_EQ(tela.quadros.last(), QStringLiteral("ST,GS001234kg"));
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("1.234"));

    b.cmbBalancaClick(0);
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(esperaAte([&] { return !rede.lado || rede.lado->state() != QAbstractSocket::ConnectedState; }));
    EXPECT_TRUE(serial->isOpen());
    lampadaDepoisDe(b, true);
    com3.escreve(quadro(ProtocoloSimulado::Toledo, 20));
    ASSERT_TRUE(esperaAte([&] { return tela.quadros.size() == 3; }));
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("20.000")) << "the frame sent while closed was not kept";
    EXPECT_EQ(tela.quadros.size(), 3);
    // The lamp was checked on three times across switches, yet a single true was emitted, so a
    // tick that finds no change emits nothing.
    EXPECT_EQ(tela.lampada, QList<bool>{true});
}

TEST_F(BalancasEstacaoTest, FramesIgnoredUnderStandardWeightOrWeightFile)
{
    BalancaRede rede;
    Pty com3;
    mapeia(QStringLiteral("COM3"), com3.caminho);
    estacao(1, empresaA);
    item({11, 1, modeloToledo, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3")});
    item({12, 1, modeloGenerica, QStringLiteral("0"), QStringLiteral("SOCKET"), {}, rede.porta,
          ProtocoloSimulado::Generica});
    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    pesando(b);

    struct Caso {
        const char *nome;
        bool pesoPadrao;
        QString arquivo;
    };
    // Each pass covers one blocking condition (standard weight, or a weight file set) on both the
    // serial and the network scale.
    for (const Caso &caso : {Caso{"Peso Padrão", true, {}}, Caso{"weight file", false, QStringLiteral("/tmp/peso.txt")}}) {
        SCOPED_TRACE(caso.nome);
        for (int escolhido : {0, 1}) {
            b.cmbBalancaClick(escolhido);
            if (escolhido == 1) {
                ASSERT_TRUE(rede.conectada());
            }
            // Either flag being set makes the station read and drop incoming frames.
            b.setPesoPadrao(caso.pesoPadrao);
            b.setArquivoBalanca(caso.arquivo);
            const int antes = int(tela.quadros.size());
            // A new Leituras on each pass, because the chosen port changes with escolhido.
            Leituras leituras(b);
            leituras.marca();
            auto envia = [&](double kg) {
                if (escolhido == 0)
                    com3.escreve(quadro(ProtocoloSimulado::Toledo, kg));
                else
                    rede.envia(quadro(ProtocoloSimulado::Generica, kg));
            };
            envia(5);
            // The port is read (and the frame dropped) before the switch goes back.
            ASSERT_TRUE(leituras.espera());
            teste::processa();
            EXPECT_EQ(tela.quadros.size(), antes);
            // Clearing both conditions lets the 6 kg frame through, while the 5 kg one stays lost.
            b.setPesoPadrao(false);
            b.setArquivoBalanca(QString());
            envia(6);
            ASSERT_TRUE(esperaAte([&] { return tela.quadros.size() == antes + 1; }));
            teste::processa();
            EXPECT_EQ(tela.quadros.size(), antes + 1) << "only the frame sent after the switch went back";
        }
    }
}

TEST_F(BalancasEstacaoTest, SplitAndJoinedFramesInArrivalOrder)
{
    BalancaRede rede;
    Pty com3;
    mapeia(QStringLiteral("COM3"), com3.caminho);
    estacao(1, empresaA);
    item({11, 1, modeloToledo, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3")});
    item({12, 1, modeloGenerica, QStringLiteral("0"), QStringLiteral("SOCKET"), {}, rede.porta,
          ProtocoloSimulado::Generica});
    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    pesando(b);

    const QByteArray t1 = quadro(ProtocoloSimulado::Toledo, 1);
    const QByteArray t2 = quadro(ProtocoloSimulado::Toledo, 2);
    const QByteArray t3 = quadro(ProtocoloSimulado::Toledo, 3);
    Leituras leituras(b);
    leituras.marca();
    // Only the first five bytes of a Toledo frame: the station must buffer them and show nothing
    // yet.
    com3.escreve(t1.left(5));
    ASSERT_TRUE(leituras.espera());
    teste::processa();
    EXPECT_TRUE(tela.quadros.isEmpty()) << "half a frame is no frame";
    // The rest of t1 and two whole frames arrive in one write; the station must cut out three
    // frames in arrival order.
    com3.escreve(t1.mid(5) + t2 + t3);
    ASSERT_TRUE(esperaAte([&] { return tela.quadros.size() == 3; }));
    EXPECT_EQ(tela.quadros, (QStringList{QString::fromLatin1(t1), QString::fromLatin1(t2), QString::fromLatin1(t3)}));
    // The last frame in the burst sets the shown weight: 3 kg becomes "3.000".
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("3.000"));

    tela.quadros.clear();
    b.cmbBalancaClick(1);
    ASSERT_TRUE(rede.conectada());
    // marca() again, because the chosen port is now the socket.
    leituras.marca();
    // A network frame cut mid-weight; the next write completes it and carries two more frames,
    // each delimited by start and stop bytes.
    rede.envia("\x02ST,GS0012");
    ASSERT_TRUE(leituras.espera());
    teste::processa();
    EXPECT_TRUE(tela.quadros.isEmpty());
    rede.envia("34kg\x03\x02ST,GS001250kg\x03\x02US,GS001300kg\x03");
    ASSERT_TRUE(esperaAte([&] { return tela.quadros.size() == 3; }));
    EXPECT_EQ(tela.quadros, (QStringList{QStringLiteral("ST,GS001234kg"), QStringLiteral("ST,GS001250kg"),
                                         QStringLiteral("US,GS001300kg")}));
}

TEST_F(BalancasEstacaoTest, StartCharacterZeroCutsFramesByTheStopAlone)
{
    Pty com3;
    mapeia(QStringLiteral("COM3"), com3.caminho);
    estacao(1, empresaA);
    item({11, 1, modeloGenerica, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3"), 0, ProtocoloSimulado::Generica});
    // Start character 0 means frames carry no start byte. The weight and stability positions are
    // moved to fit a frame that begins directly with its text.
    sql(QStringLiteral("update orvex_pcp.parametro_balanca_item set inicio_string = 0, posicoes_estab = 1,"
                       " posicoes_peso = 6 where id_parametro_balanca_item = 9011"));
    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    pesando(b);
    com3.escreve("ST,GS001234kg\x03US,GS002000kg\x03");
    ASSERT_TRUE(esperaAte([&] { return tela.quadros.size() == 2; }));
    // Cut by the stop byte alone, each frame keeps that byte, and the weight is taken from the
    // second frame: 2.000.
    EXPECT_EQ(tela.quadros, (QStringList{QStringLiteral("ST,GS001234kg\x03"), QStringLiteral("US,GS002000kg\x03")}));
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("2.000"));
}

TEST_F(BalancasEstacaoTest, WorkstationWithoutSerialPortConnectsNothing)
{
    Pty com3;
    mapeia(QStringLiteral("COM3"), com3.caminho);
    estacao(1, empresaA);
    // Marking the station as a terminal without a serial port; the COM3 pty is still mapped, to
    // show the station leaves it unopened.
    sql(QStringLiteral("update orvex_pcp.parametro_balanca set terminal_sem_porta_serial = 1"
                       " where id_parametro_balanca = 901"));
    item({11, 1, modeloToledo, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3")});
    BalancasEstacao b;
    // A weight file is set before abre(), so the station has a weight source other than a port.
    b.setArquivoBalanca(QStringLiteral("/tmp/peso.txt"));
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    EXPECT_FALSE(b.comboVisivel());
    EXPECT_FALSE(b.bLigaVisivel());
    EXPECT_FALSE(b.estado().parametrizado);
    // F1 still turns weighing on and builds the item list, but no port is opened and the lamp
    // stays off.
    b.iniciaProducao();
    EXPECT_TRUE(b.estado().pesagemAtiva);
    ASSERT_NE(b.portaDoItem(0), nullptr) << "F1 builds the list";
    EXPECT_FALSE(qobject_cast<QSerialPort *>(b.portaDoItem(0))->isOpen());
    lampadaDepoisDe(b, false);
}

TEST_F(BalancasEstacaoTest, ReaderThatLetsEventsRunIsNeverReentered)
{
    Pty com3;
    mapeia(QStringLiteral("COM3"), com3.caminho);
    estacao(1, empresaA);
    item({11, 1, modeloGenerica, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3"), 0, ProtocoloSimulado::Generica});
    // The host's numbers are its own: a comma locale stays what it was.
    const QLocale doHost(QLocale::German, QLocale::Germany);
    const QLocale anterior;
    QLocale::setDefault(doHost);

    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    pesando(b);

    const QByteArray a = quadro(ProtocoloSimulado::Generica, 1.5);
    const QByteArray bb = quadro(ProtocoloSimulado::Generica, 2.5);
    const QByteArray c = quadro(ProtocoloSimulado::Generica, 3.5);
    int profundidade = 0;
    int maxima = 0;
    QStringList pintados;
    bool primeiro = true;
    Leituras leituras(b);
    // The screen's repaint lets events run (as a message box or a repaint pump would)
    // while the scale goes on sending.
    b.estado().repinta = [&] {
        ++profundidade;
        maxima = std::max(maxima, profundidade);
        pintados << b.estado().lblPesoBruto;
        if (primeiro) {
            primeiro = false;
            leituras.marca();
            com3.escreve(c);
            EXPECT_TRUE(leituras.espera());
            teste::processa();
        }
        --profundidade;
    };
    // Frames a and bb arrive in one write; c is written during a's repaint and must be handled
    // after bb.
    com3.escreve(a + bb);
    ASSERT_TRUE(esperaAte([&] { return tela.quadros.size() == 3; }));
    EXPECT_EQ(maxima, 1) << "a frame was read while the previous one was still being read";
    EXPECT_EQ(tela.quadros, (QStringList{QString::fromLatin1(a), QString::fromLatin1(bb), QString::fromLatin1(c)}));
    EXPECT_EQ(pintados, (QStringList{QStringLiteral("1.500"), QStringLiteral("2.500"), QStringLiteral("3.500")}));
    EXPECT_EQ(QLocale(), doHost);
    // Puts back the locale captured before the test changed it.
    QLocale::setDefault(anterior);
}

TEST_F(BalancasEstacaoTest, RoutineGPauseWaitsOnTheClockAndDropsWhatArrivesMeanwhile)
{
    Pty com3;
    mapeia(QStringLiteral("COM3"), com3.caminho);
    estacao(1, empresaA);
    // Routine G with sleep 300: after a frame the station pauses 300 ms on the timer before
    // showing it.
    item({11, 1, modeloGenerica, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3"), 0, ProtocoloSimulado::Generica,
          0, 300});
    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    pesando(b);
    Leituras leituras(b);
    leituras.marca();
    com3.escreve(quadro(ProtocoloSimulado::Generica, 1));
    ASSERT_TRUE(leituras.espera());
    teste::processa();
    // The first frame was read but not shown: the pause waits on relogio, which has not moved.
    EXPECT_TRUE(tela.quadros.isEmpty()) << "waits 300 ms on the timer, not in a loop";
    leituras.marca();
    // This frame arrives during the pause and must be dropped.
    com3.escreve(quadro(ProtocoloSimulado::Generica, 2));
    ASSERT_TRUE(leituras.espera());
    teste::processa();
    // Advancing 300 ms ends the pause, and only the 1 kg frame is shown.
    relogio.avanca(300);
    ASSERT_EQ(tela.quadros.size(), 1);
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("1.000"));
}

TEST_F(BalancasEstacaoTest, LampFollowsTheConnectionAndReconnectsQuietly)
{
    // Held in a unique_ptr so reset() can destroy the pty, which the station sees as the scale
    // being unplugged.
    auto com3 = std::make_unique<Pty>();
    mapeia(QStringLiteral("COM3"), com3->caminho);
    BalancaRede rede;
    estacao(1, empresaA);
    item({11, 1, modeloToledo, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3")});
    item({12, 1, modeloGenerica, QStringLiteral("0"), QStringLiteral("SOCKET"), {}, rede.porta,
          ProtocoloSimulado::Generica});
    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    pesando(b);
    lampadaDepoisDe(b, true);

    // The serial scale is unplugged: the port is closed and the lamp goes off.
    com3.reset();
    // Its device node is gone (and may be another test's pty by now).
    mapeia(QStringLiteral("COM3"), config.dir.filePath(QStringLiteral("nenhum/desligado")));
    ASSERT_TRUE(esperaAte([&] { return !serial(b)->isOpen(); }));
    lampadaDepoisDe(b, false);
    // Three reconnection intervals with the device missing leave the lamp off.
    relogio.avanca(3 * BalancasEstacao::IntervaloReconexao);
    lampadaDepoisDe(b, false);
    // Plugged again (another device node, as a USB adapter gets).
    com3 = std::make_unique<Pty>();
    mapeia(QStringLiteral("COM3"), com3->caminho);
    // One reconnection interval is enough to find the remapped COM3, open it and turn the lamp
    // back on.
    relogio.avanca(BalancasEstacao::IntervaloReconexao);
    lampadaDepoisDe(b, true);
    com3->escreve(quadro(ProtocoloSimulado::Toledo, 8));
    ASSERT_TRUE(esperaAte([&] { return !tela.quadros.isEmpty(); }));
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("8.000"));

    // The network scale drops, refuses, comes back, and half-sends before dropping again.
    b.cmbBalancaClick(1);
    ASSERT_TRUE(rede.conectada());
    lampadaDepoisDe(b, true);
    rede.derruba();
    ASSERT_TRUE(esperaAte([&] { return qobject_cast<QTcpSocket *>(b.portaDoItem(1))->state()
                                       == QAbstractSocket::UnconnectedState; }));
    lampadaDepoisDe(b, false);
    // With the server closed, the reconnection attempt is refused and the socket falls back to
    // unconnected, lamp still off.
    rede.recusa();
    relogio.avanca(BalancasEstacao::IntervaloReconexao);
    ASSERT_TRUE(esperaAte([&] { return qobject_cast<QTcpSocket *>(b.portaDoItem(1))->state()
                                       == QAbstractSocket::UnconnectedState; }));
    lampadaDepoisDe(b, false);
    rede.aceita();
    relogio.avanca(BalancasEstacao::IntervaloReconexao);
    ASSERT_TRUE(rede.conectada());
    lampadaDepoisDe(b, true);
    // Half a frame is sent and the wait confirms it sits in the reader's buffer before the drop.
    rede.envia("\x02ST,GS00");
    ASSERT_TRUE(esperaAte([&] { return !b.objBalanca().StringSerial().isEmpty(); }));
    rede.derruba();
    ASSERT_TRUE(esperaAte([&] { return qobject_cast<QTcpSocket *>(b.portaDoItem(1))->state()
                                       == QAbstractSocket::UnconnectedState; }));
    relogio.avanca(BalancasEstacao::IntervaloReconexao);
    ASSERT_TRUE(rede.conectada());
    const qsizetype antes = tela.quadros.size();
    rede.envia("\x02ST,GS004321kg\x03");
    ASSERT_TRUE(esperaAte([&] { return tela.quadros.size() > antes; }));
    // After the reconnection the buffer was emptied, so the new frame is shown alone and not glued
    // to "ST,GS00".
    EXPECT_EQ(tela.quadros.mid(antes), QStringList{QStringLiteral("ST,GS004321kg")})
        << "half a frame of the lost connection never joins the next one";

    lampadaDepoisDe(b, true);
    // On, unplugged, replugged, network drop, network back, second drop, back again: seven
    // changes, with no entry for the refused attempt or the switch.
    EXPECT_EQ(tela.lampada, (QList<bool>{true, false, true, false, true, false, true}));
    EXPECT_TRUE(tela.avisos.isEmpty()) << tela.avisos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(operador.textos().isEmpty());
}

TEST_F(BalancasEstacaoTest, FailureAtShowIsToldOnceRetriesAreSilent)
{
    struct Caso {
        const char *nome;
        bool rede;
    };
    for (const Caso &caso : {Caso{"serial", false}, Caso{"network", true}}) {
        SCOPED_TRACE(caso.nome);
        // Removes the station rows of the previous pass, so each pass opens a single station.
        sql(QStringLiteral("delete from orvex_pcp.parametro_balanca where id_parametro_balanca > 900"));
        BalancaRede rede;
        // The free port is kept, then the server closes, so connecting to it is refused. In the
        // serial case COM3 still points under nenhum/ and does not exist.
        const quint16 recusada = rede.porta;
        rede.recusa();
        estacao(1, empresaA);
        if (caso.rede)
            item({12, 1, modeloGenerica, {}, QStringLiteral("I"), {}, recusada, ProtocoloSimulado::Generica});
        else
            item({11, 1, modeloToledo, {}, QStringLiteral("S"), QStringLiteral("COM3")});
        BalancasEstacao b;
        Tela tela(b);
        ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
        const QString esperado = caso.rede ? QStringLiteral("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não "
                                                            "existe ou está indisponível.").arg(recusada)
                                           : QStringLiteral("Porta de Comunicação parametrizada \"COM3\" não existe ou "
                                                            "está indisponível.");
        ASSERT_TRUE(esperaAte([&] { return !tela.avisos.isEmpty(); }));
        // Three reconnection intervals, then F1 and one more interval: none of these retries may
        // add a second notice.
        for (int i = 0; i < 3; ++i) {
            relogio.avanca(BalancasEstacao::IntervaloReconexao);
            teste::processa();
        }
        b.iniciaProducao();
        relogio.avanca(BalancasEstacao::IntervaloReconexao);
        teste::processa();
        EXPECT_EQ(tela.avisos, QStringList{esperado});
        EXPECT_FALSE(b.lampada());
        EXPECT_TRUE(operador.textos().isEmpty()) << "nothing modal";
    }
}

TEST_F(BalancasEstacaoTest, BarcodePacketSwitchesReadingOffAndHandsTheCodeOn)
{
    Pty leitor;
    Pty com3;
    // The barcode reader is on COM1, matching the porta_leitor given to estacao(); the scale is on
    // COM3.
    mapeia(QStringLiteral("COM1"), leitor.caminho);
    mapeia(QStringLiteral("COM3"), com3.caminho);
    estacao(1, empresaA, QStringLiteral("COM1"));
    item({11, 1, modeloToledo, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3")});
    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    pesando(b);
    b.setCodigoProduto(QStringLiteral("1234"));
    b.Liga();
    ASSERT_TRUE(b.ligada());

    // Before a barcode, a null in a scale frame stays (and spoils the weight).
    QByteArray comNulo = quadro(ProtocoloSimulado::Toledo, 4);
    // Puts a null byte at index 3 of a Toledo frame.
    comNulo.insert(3, '\0');
    com3.escreve(comNulo);
    ASSERT_TRUE(esperaAte([&] { return tela.quadros.size() == 1; }));
    EXPECT_TRUE(tela.quadros.last().contains(QChar(0)));

    // Spaces around the code are trimmed, and CR LF ends the packet as string_fim_leitor sets.
    leitor.escreve("  7891234567895 \r\n");
    ASSERT_TRUE(esperaAte([&] { return !tela.codigos.isEmpty(); }));
    EXPECT_EQ(tela.codigos, QStringList{QStringLiteral("7891234567895")});
    // The packet switched reading off (ligada goes true then false), asked for the product to be
    // cleared and emptied the description.
    EXPECT_FALSE(b.ligada());
    EXPECT_EQ(tela.ligada, (QList<bool>{true, false}));
    EXPECT_EQ(tela.limpaProduto, 1);
    EXPECT_EQ(b.estado().descricaoProduto, QString());
    EXPECT_FALSE(b.aplicaEsperaPrix()) << "the product code was cleared";

    // An empty packet clears the product but hands nothing on.
    leitor.escreve(" \r\n");
    ASSERT_TRUE(esperaAte([&] { return tela.limpaProduto == 2; }));
    EXPECT_EQ(tela.codigos.size(), 1);

    // From now on the scale's nulls are dropped.
    b.estado().descricaoProduto = QStringLiteral("Picanha");
    com3.escreve(comNulo);
    ASSERT_TRUE(esperaAte([&] { return tela.quadros.size() == 2; }));
    // After a barcode the null is stripped, so the frame equals the plain Toledo frame and the
    // weight reads 4.000.
    EXPECT_EQ(tela.quadros.last(), QString::fromLatin1(quadro(ProtocoloSimulado::Toledo, 4)));
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("4.000"));
}

TEST_F(BalancasEstacaoTest, LigaResetsTheReadingsAndDeletesTheWeightFile)
{
    // No pty is mapped for COM3 here; the test covers only Liga() and Desliga() state, not
    // reading.
    estacao(1, empresaA);
    item({11, 1, modeloToledo, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3")});
    BalancasEstacao b;
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    const QString arquivo = config.dir.filePath(QStringLiteral("peso.txt"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("  12.500\n");
    }
    b.setArquivoBalanca(arquivo);
    EXPECT_TRUE(b.bLigaVisivel());
    EstadoPesagem &e = b.estado();
    // Arbitrary values before Liga(), which must set ligou to 1, zero both counters, set nPeso1..3
    // to 1, 2 and 3, disable confirmation and delete the weight file.
    e.ligou = 0;
    e.contador1 = 3;
    e.contador2 = 1;
    e.nPeso1 = e.nPeso2 = e.nPeso3 = 9;
    e.confirmaHabilitado = true;
    b.Liga();
    EXPECT_TRUE(b.ligada());
    EXPECT_EQ(e.ligou, 1);
    EXPECT_EQ(e.contador1, 0);
    EXPECT_EQ(e.contador2, 0);
    EXPECT_EQ(e.nPeso1, 1);
    EXPECT_EQ(e.nPeso2, 2);
    EXPECT_EQ(e.nPeso3, 3);
    EXPECT_FALSE(e.confirmaHabilitado);
    EXPECT_FALSE(QFile::exists(arquivo));
    b.Desliga();
    EXPECT_FALSE(b.ligada());
}

TEST_F(BalancasEstacaoTest, PrixScale)
{
    Pty com3;
    mapeia(QStringLiteral("COM3"), com3.caminho);
    estacao(1, empresaA);
    // Item 0 is a Toledo default and item 1 a Prix scale, both on COM3.
    item({11, 1, modeloToledo, QStringLiteral("1"), QStringLiteral("SERIAL"), QStringLiteral("COM3")});
    item({12, 1, modeloGenerica, QStringLiteral("0"), QStringLiteral("SERIAL"), QStringLiteral("COM3"), 0,
          ProtocoloSimulado::Prix});
    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    pesando(b);

    struct Caso {
        const char *nome;
        QString produto;
        bool pesoPadrao;
        bool espera;
    };
    // Waiting starts only with a non-blank product code and no standard weight; a code of two
    // spaces counts as no product.
    for (const Caso &caso : {Caso{"product entered", QStringLiteral("1234"), false, true},
                             Caso{"no product", QStringLiteral("  "), false, false},
                             Caso{"standard weight", QStringLiteral("1234"), true, false}}) {
        SCOPED_TRACE(caso.nome);
        // Choosing item 0 and then 1 makes selecting the Prix item check the new code and weight
        // flag again.
        b.cmbBalancaClick(0);
        b.setCodigoProduto(caso.produto);
        b.setPesoPadrao(caso.pesoPadrao);
        b.cmbBalancaClick(1);
        EXPECT_EQ(b.estado().confirmaHabilitado, caso.espera);
        EXPECT_EQ(b.estado().lblPesoBruto, caso.espera ? QStringLiteral("Aguardando pesagem...") : QStringLiteral("0.00"));
        if (caso.espera) {
            EXPECT_EQ(b.estado().lblPesoLiq, QStringLiteral("0.000"));
        }
    }
    b.setPesoPadrao(false);

    // The request goes to the scale; its answer runs the confirm step.
    b.enviaPedidoPrix();
    ::fcntl(com3.mestre, F_SETFL, ::fcntl(com3.mestre, F_GETFL) | O_NONBLOCK);
    char pedido = 0;
    ASSERT_TRUE(esperaAte([&] { return ::read(com3.mestre, &pedido, 1) == 1; }));
    EXPECT_EQ(pedido, SimuladorBalanca::CaracterPedido);
    // The scale's answer of 2.5 kg emits confirmacaoPrix once and sets the shown weight.
    com3.escreve(quadro(ProtocoloSimulado::Prix, 2.5));
    ASSERT_TRUE(esperaAte([&] { return tela.prix == 1; }));
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("2.500"));
}

TEST_F(BalancasEstacaoTest, AnotherCompanyReopensTheListTheSameCompanyKeepsIt)
{
    Pty com3;
    mapeia(QStringLiteral("COM3"), com3.caminho);
    BalancaRede rede;
    estacao(1, empresaA);
    item({11, 1, modeloToledo, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3")});
    // Station 2 belongs to the second company and has one network item, so switching companies
    // changes both the list and the kind of port.
    estacao(2, empresaB);
    item({21, 2, modeloGenerica, {}, QStringLiteral("SOCKET"), {}, rede.porta, ProtocoloSimulado::Generica});

    BalancasEstacao b;
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    EXPECT_EQ(b.empresaDaLista(), empresaA);
    EXPECT_FALSE(b.comboHabilitado()) << "one item: the combo is disabled";
    // A QPointer, so the test can see when the serial port object is deleted after the company
    // changes.
    QPointer<QObject> porta = b.portaDoItem(0);
    ASSERT_TRUE(porta);
    ASSERT_TRUE(qobject_cast<QSerialPort *>(porta)->isOpen());

    EXPECT_TRUE(b.recarrega(empresaA, estacaoTeste));
    // Reloading for the same company keeps the same port object, open.
    EXPECT_EQ(b.portaDoItem(0), porta.data());
    EXPECT_TRUE(qobject_cast<QSerialPort *>(porta)->isOpen()) << "the same company keeps the connection";

    EXPECT_TRUE(b.recarrega(empresaB, estacaoTeste));
    EXPECT_EQ(b.empresaDaLista(), empresaB);
    EXPECT_FALSE(qobject_cast<QSerialPort *>(porta)->isOpen());
    // The old port is deleted with a deferred delete; sending DeferredDelete events runs it now,
    // so the QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(porta.isNull()) << "the port of the other company is freed";
    ASSERT_EQ(b.itens().size(), 1);
    EXPECT_NE(qobject_cast<QTcpSocket *>(b.portaDoItem(0)), nullptr);
    EXPECT_TRUE(rede.conectada());

    // Company 903 has no station row: recarrega() fails and leaves no ports.
    EXPECT_FALSE(b.recarrega(903, estacaoTeste)) << "no scale for that company";
    EXPECT_EQ(b.quantidadePortas(), 0);
    EXPECT_FALSE(BalancasEstacao::avisoSemBalancas().isEmpty());
}

TEST_F(BalancasEstacaoTest, ScaleOnAnotherPortIsFoundWithoutWaitingInALoop)
{
    Pty scanner;
    Pty com7;
    mapeia(QStringLiteral("COM4"), scanner.caminho);
    mapeia(QStringLiteral("COM7"), com7.caminho);
    estacao(1, empresaA);
    // The item names COM3, which points under nenhum/, with detectar 1, so the station must search
    // other ports for the scale.
    item({11, 1, modeloToledo, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3"), 0, ProtocoloSimulado::Toledo, 1});
    // Both devices talk all the time, as a scanner test pattern and a scale do.
    QTimer dispositivos;
    // A real Qt timer, not relogio, keeps both ptys talking every 20 ms: a barcode pattern on COM4
    // and a 12.5 kg Toledo frame on COM7.
    QObject::connect(&dispositivos, &QTimer::timeout, [&] {
        ::write(scanner.mestre, "7891234567895\r\n", 15);
        const QByteArray q = quadro(ProtocoloSimulado::Toledo, 12.5);
        ::write(com7.mestre, q.constData(), size_t(q.size()));
    });
    dispositivos.start(20);

    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    // COM4 talks, but no scale frame comes: each port is listened to on the timer clock,
    // once its bytes had the time to arrive.
    auto achou = [&] { return b.itens().at(0).endereco == QStringLiteral("COM7"); };
    // Up to five rounds: wait until the scale is found or the search has received bytes, then
    // advance relogio by EsperaQuadroCompleto so the search judges what arrived on that port.
    for (int i = 0; i < 5 && !achou(); ++i) {
        ASSERT_TRUE(esperaAte([&] { return achou() || b.busca().recebidos() > 0; }));
        if (!achou())
            relogio.avanca(EsperaQuadroCompleto);
    }
    ASSERT_TRUE(achou());
    // The found port is written back to the item's row as COM7.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select porta from orvex_pcp.parametro_balanca_item"
                                              " where id_parametro_balanca_item = 9011")),
              QStringLiteral("COM7"));
    EXPECT_EQ(b.quantidadePortas(), 1);
    EXPECT_EQ(platform::nomePorta(*serial(b)), QStringLiteral("COM7"));
    lampadaDepoisDe(b, true);
    pesando(b);
    tela.quadros.clear();
    ASSERT_TRUE(esperaAte([&] { return !tela.quadros.isEmpty(); }));
    EXPECT_EQ(b.estado().lblPesoBruto, QStringLiteral("12.500"));
    EXPECT_TRUE(tela.avisos.isEmpty()) << tela.avisos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(operador.textos().isEmpty());
}

TEST_F(BalancasEstacaoTest, ScaleNowhereIsToldOnce)
{
    estacao(1, empresaA);
    // COM3 points nowhere and detectar 1 finds no scale on any port, so the station gives up with
    // a notice.
    item({11, 1, modeloToledo, {}, QStringLiteral("SERIAL"), QStringLiteral("COM3"), 0, ProtocoloSimulado::Toledo, 1});
    BalancasEstacao b;
    Tela tela(b);
    ASSERT_TRUE(b.abre(empresaA, estacaoTeste));
    ASSERT_TRUE(esperaAte([&] { return !tela.avisos.isEmpty(); }));
    // Three more reconnection intervals must not repeat the notice, and nothing is shown as a
    // modal box.
    relogio.avanca(3 * BalancasEstacao::IntervaloReconexao);
    teste::processa();
    EXPECT_EQ(tela.avisos, QStringList{QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está "
                                                      "ligada e conectada na Estação de Trabalho!!")});
    EXPECT_TRUE(operador.textos().isEmpty());
}

} // namespace
