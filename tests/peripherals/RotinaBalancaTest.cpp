/*
 * Tests the scale-reading code from the bottom up. It covers extracting frames from raw text,
 * parsing numbers without regard to locale, and small text helpers. It then checks the
 * configurable TBalanca routine: the weight field, the stability character, buffer length,
 * stability from repeated readings and socket framing. It also checks the platform Enquadrador
 * packet splitter and the per-model LeiturasBalanca readers, which decide when weight confirmation
 * is enabled. Station tests share one Estacao that holds the configuration, the scale and the
 * weighing state, and each frame is read by reapplying the configuration and building a new
 * reader.
 */
#include "peripherals/LeiturasBalanca.h"
#include "peripherals/ParametrizacaoPeriferico.h"
#include "peripherals/RotinaBalanca.h"
#include "platform/Enquadrador.h"
#include "support/InteracaoTeste.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace perifericos;

namespace {

// Frames are built by concatenation around these one-character start and end strings, the way the
// devices send them.
const QString STX(QChar(2)), ETX(QChar(3));
QString q(const char *s) { return QString::fromLatin1(s); }

TEST(RotinaBalanca, RetornaValorGivesTheLastCompleteFrame)
{
    // Only a frame closed by ETX counts. A stray ETX before the first STX is skipped, an
    // unfinished last frame falls back to the previous complete one, and with two STX in a row the
    // value begins after the first one, so it keeps the second.
    struct Caso { QString entrada; QString esperado; } casos[] = {
        {STX + q("123") + ETX, q("123")},
        {STX + q("1") + ETX + STX + q("2") + ETX, q("2")},
        {ETX + q("lixo") + STX + q("5") + ETX, q("5")},       // end before the first start
        {STX + q("1") + ETX + STX + q("2"), q("1")},           // last frame incomplete
        {STX + q("sem fim"), QString()},
        {q("nada"), QString()},
        {QString(), QString()},
        {STX + STX + q("7") + ETX, STX + q("7")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RetornaValor(QChar(2), QChar(3), c.entrada), c.esperado) << c.entrada.toStdString();
    // When start and end are the same character, even text full of that delimiter gives an empty
    // result.
    EXPECT_EQ(RetornaValor(QChar('|'), QChar('|'), q("|a|b|")), QString()) << "same start and end ends";
}

TEST(RotinaBalanca, NumbersUseThePointWhateverTheLocale)
{
    // Brazilian Portuguese uses a comma as the decimal separator, so passing these cases shows the
    // parsers ignore the default locale. It is restored to C at the end, and the EXPECT macros do
    // not abort, so the restore always runs.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Accepted forms include outer blanks, a sign, a leading or trailing point and an exponent. A
    // comma, an inner blank, inf, nan, hex, a bare exponent, a second point and an overflowing
    // exponent are all rejected.
    struct Caso { const char *texto; bool ok; double valor; } casos[] = {
        {"12.5", true, 12.5}, {" 001234 ", true, 1234}, {"-3", true, -3}, {"+4.", true, 4},
        {".5", true, 0.5}, {"1e3", true, 1000}, {"12,5", false, 0}, {"1,234.5", false, 0},
        {"", false, 0}, {"  ", false, 0}, {"12 5", false, 0}, {"inf", false, 0}, {"nan", false, 0},
        {"0x10", false, 0}, {"1e", false, 0}, {"1.2.3", false, 0}, {"1e999", false, 0},
    };
    for (const Caso &c : casos) {
        double v = -99;
        EXPECT_EQ(ConverteReal(QString::fromLatin1(c.texto), v), c.ok) << c.texto;
        // TestaReal must agree with ConverteReal on every case. The converted value is compared
        // only for accepted texts.
        EXPECT_EQ(TestaReal(QString::fromLatin1(c.texto)), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        }
    }
    QLocale::setDefault(QLocale::c());
}

TEST(RotinaBalanca, TextRoutines)
{
    // Every character outside 0 to 9 is dropped, including a digit from another script.
    EXPECT_EQ(SomenteDigitos(q("a1 b2.3-4x")), q("1234"));
    EXPECT_EQ(SomenteDigitos(QStringLiteral("٣7")), q("7")) << "only 0 to 9";
    EXPECT_EQ(TrocaCaracter(q("1,234,5"), ',', '.'), q("1.234.5"));
    // With no occurrence of the old character, the text comes back unchanged.
    EXPECT_EQ(TrocaCaracter(q("abc"), 'x', 'y'), q("abc"));
}

// Positions are one-based. For "ST,GS001234kg" the six characters from position 6 are "001234",
// which with 3 decimals gives 1.234. Position 1 holds "S", so the frame is stable.
TBalanca balancaSTGS()
{
    TBalanca b;
    b.setPosicaoInicioPeso(6);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(3);
    b.setPosicaoCaracterEstabilizacao(1);
    b.setCaracterPesoEstavel(q("S"));
    b.setUtilizaEstabilizacaoBalanca(1);
    return b;
}

TEST(RotinaBalanca, ConfigurableRoutineReadsWeightAndStability)
{
    TBalanca b = balancaSTGS();
    // The trailing CR LF lies outside the weight field, and a QVariant is accepted as well as a
    // plain string.
    b.processarString(QVariant(q("ST,GS001234kg\r\n")));
    EXPECT_TRUE(b.StringProcessada());
    EXPECT_DOUBLE_EQ(b.Peso(), 1.234);
    EXPECT_TRUE(b.PesoEstavel());

    // StringProcessada stays true even when the weight field is rejected, so it does not mean the
    // weight changed. In "ST,GS1,5.00kg" the field "1,5.00" loses its first comma and first point,
    // giving "1500", which is 1.500.
    struct Caso { const char *quadro; double peso; bool estavel; } casos[] = {
        {"US,GS001250kg", 1.250, false},
        {"ST,GS0012A4kg", 1.250, true},   // invalid field keeps the weight, stability is the frame's
        {"ST,GS 1.500kg", 1.500, true},   // blanks and one point are accepted
        {"ST,GS1,5.00kg", 1.500, true},   // first "," and first "." removed: 1500
        {"ST,GS1.5.0.kg", 1.500, true},   // a third point: invalid
        {"ST,GS-00100kg", 1.500, true},   // a sign is not a digit
        {"ST,GS", 1.500, true},           // empty field: no number
        {"", 1.500, false},
    };
    for (const Caso &c : casos) {
        b.processarString(q(c.quadro));
        EXPECT_TRUE(b.StringProcessada()) << c.quadro;
        EXPECT_DOUBLE_EQ(b.Peso(), c.peso) << c.quadro;
        EXPECT_EQ(b.PesoEstavel(), c.estavel) << c.quadro;
    }
}

TEST(RotinaBalanca, FrameLengthRule)
{
    TBalanca b = balancaSTGS();
    // 13 is the exact length of "ST,GS001234kg".
    b.setTamanhoBuffer(13);
    b.processarString(q("ST,GS001234kg"));
    ASSERT_DOUBLE_EQ(b.Peso(), 1.234);
    // A frame shorter than the buffer is rejected as a whole, so the previous weight and stability
    // remain.
    b.processarString(q("US,GS00999"));
    EXPECT_FALSE(b.StringProcessada()) << "short frame";
    EXPECT_DOUBLE_EQ(b.Peso(), 1.234);
    EXPECT_TRUE(b.PesoEstavel());
    // The frame is cut to its first 13 characters, "ST,GS002000kg", which gives 2.000.
    b.processarString(q("ST,GS002000kgXXXXX"));
    EXPECT_TRUE(b.StringProcessada()) << "long frame is cut";
    EXPECT_DOUBLE_EQ(b.Peso(), 2.0);
}

TEST(RotinaBalanca, StabilityByRepeatedReadings)
{
    // Stability from the frame is switched off below, so only repeats count. With a count of 3 the
    // fourth identical reading is stable, a count of 0 never becomes stable, and Prt1 makes every
    // reading stable.
    struct Caso { int quantidade; bool prt1; std::vector<bool> esperado; } casos[] = {
        {3, false, {false, false, false, true, true}}, // stable on the fourth identical reading
        {0, false, {false, false, false, false, false}},
        {0, true, {true, true, true, true, true}},
    };
    for (const Caso &c : casos) {
        TBalanca b = balancaSTGS();
        b.setUtilizaEstabilizacaoBalanca(0);
        b.setQuantidadeVerificacoesPeso(c.quantidade);
        b.setUtilizaProtocoloPrt1(c.prt1);
        for (size_t i = 0; i < c.esperado.size(); ++i) {
            b.processarString(q("ST,GS001234kg"));
            EXPECT_EQ(b.PesoEstavel(), c.esperado[i]) << c.quantidade << " reading " << i + 1;
        }
        // A change of one unit in the last digit restarts the count, but under Prt1 the reading
        // stays stable.
        b.processarString(q("ST,GS001235kg"));
        EXPECT_EQ(b.PesoEstavel(), c.prt1) << "a new weight starts counting again";
    }
}

TEST(RotinaBalanca, SocketFramesByStartCharacterAndLength)
{
    TBalanca b;
    // No buffer size is set here, and the frames returned have 25 characters after the start
    // character.
    b.setCaracterInicioString(2);
    const QString corpo = QString(25, QLatin1Char('a'));
    const QString resto = QString(10, QLatin1Char('b'));
    // The leading "xy" is dropped. The first body is returned whole, and the second start
    // character with its ten characters stays pending.
    EXPECT_EQ(b.geraStringLeitura(q("xy") + STX + corpo + STX + resto), corpo);
    EXPECT_EQ(b.StringSerial(), STX + resto);
    // The rest of the second frame arrives later, split.
    EXPECT_EQ(b.geraStringLeitura(QString(10, QLatin1Char('c'))), QString());
    // The pending 11 characters plus 15 new ones make 25 characters after the start, so the second
    // body is returned without a following start character.
    EXPECT_EQ(b.geraStringLeitura(QString(5, QLatin1Char('d'))), resto + QString(10, QLatin1Char('c')) + q("ddddd"));
    EXPECT_EQ(b.StringSerial(), QString());

    // Noise without a start character never grows past 200 characters.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(b.geraStringLeitura(QString(37, QLatin1Char('z'))), QString());
    // 740 characters of noise leave the pending text at exactly the cap.
    EXPECT_EQ(b.StringSerial().size(), TBalanca::MaximoStringSerial);

    TBalanca curto;
    curto.setCaracterInicioString('S');
    curto.setTamanhoBuffer(4);
    EXPECT_EQ(curto.geraStringLeitura(q("--S12")), QString());
    EXPECT_EQ(curto.StringSerial(), q("S12")) << "what precedes the start is dropped";
    // A buffer size of 4 returns "1234" once four characters follow the start.
    EXPECT_EQ(curto.geraStringLeitura(q("34S")), q("1234"));
}

TEST(Enquadrador, PacketsSplitJoinedAndBounded)
{
    platform::Enquadrador e;
    // Data accumulates across calls, and a CR alone does not end a packet.
    e.defineFim("\r\n");
    EXPECT_TRUE(e.recebe("7891").isEmpty());
    EXPECT_EQ(e.recebe("234\r"), QList<QByteArray>());
    // One call can yield several packets, and the trailing "C" waits for more data.
    EXPECT_EQ(e.recebe("\nA1\r\nB2\r\nC"), (QList<QByteArray>{"7891234", "A1", "B2"}));
    e.defineIncluiDelimitadores(true);
    // With delimiters included, the packet carries its CR LF.
    EXPECT_EQ(e.recebe("3\r\n"), (QList<QByteArray>{"C3\r\n"}));

    platform::Enquadrador s;
    s.defineInicio("<<");
    s.defineFim(">");
    // A single "<" is not the two-character start, so "lixo<" yields nothing. That "<" joins the
    // next chunk to form "<<12>", and the "xx" between frames is dropped.
    EXPECT_EQ(s.recebe("lixo<"), QList<QByteArray>());
    EXPECT_EQ(s.recebe("<12>xx<<34><"), (QList<QByteArray>{"12", "34"}));
    // The "<" left at the end of the previous chunk joins this one to start "<<5>".
    EXPECT_EQ(s.recebe("<5>"), (QList<QByteArray>{"5"}));
    s.defineIncluiDelimitadores(true);
    EXPECT_EQ(s.recebe("<<6>"), (QList<QByteArray>{"<<6>"}));

    platform::Enquadrador t;
    t.defineInicio("\x02");
    t.defineTamanho(3);
    EXPECT_EQ(t.recebe("a\x02" "12"), QList<QByteArray>());
    // With a start and a fixed size, "a" is dropped and "12" waits until "3" completes it.
    EXPECT_EQ(t.recebe("3\x02" "456"), (QList<QByteArray>{"123", "456"}));

    platform::Enquadrador limite;
    limite.defineFim("\n");
    // 1000 bytes with no end delimiter must never leave more than 64 pending.
    limite.defineMaximoBuffer(64);
    for (int i = 0; i < 100; ++i)
        limite.recebe(QByteArray(10, 'x'));
    EXPECT_LE(limite.pendente(), 64);
    EXPECT_EQ(limite.recebe("ok\n").size(), 1) << "reading goes on after the noise";

    platform::Enquadrador pausa;
    pausa.defineFim("\n");
    pausa.recebe("meio");
    // The partial "meio" and everything received while paused are discarded.
    pausa.pausa();
    EXPECT_TRUE(pausa.recebe("perdido\n").isEmpty());
    pausa.retoma();
    EXPECT_EQ(pausa.recebe("novo\n"), (QList<QByteArray>{"novo"})) << "nothing of the paused time remains";
}

// --- Station readers -------------------------------------------------------------------

struct Estacao {
    TParametrizacaoPeriferico cfg;
    TBalanca balanca;
    EstadoPesagem estado;
    // Counts calls to confirmaPesoEstavel, which tests use to see whether automatic weighing
    // happened.
    int confirmacoes = 0;
    Estacao()
    {
        estado.pesagemAtiva = true;
        estado.parametrizado = true;
        estado.detalhesProdutoAberto = true;
        estado.descricaoProduto = q("Picanha");
        estado.Nova_Pesagem = true;
        estado.validaPesoMinimoMaximo = true;
        // The product limit is 5, so a 4.000 reading never enables confirmation.
        estado.limite_peso = 5;
        // A no-op wait keeps the tests from sleeping.
        estado.aguarda = [](int) {};
        estado.confirmaPesoEstavel = [this] { ++confirmacoes; };
        cfg.Parametrizado = true;
        cfg.CaracterInicio = 2;
        cfg.CaracterFim = 3;
    }
    void le(const QString &quadro)
    {
        // Applying cfg on every read picks up changes made after construction, such as by prepara
        // or a changed model name. The reader is rebuilt per frame from the same cfg, balanca and
        // estado.
        ConfiguraBalanca(balanca, cfg);
        LeiturasBalanca(cfg, balanca, estado).Leitura(quadro);
    }
};

QString lider(const char *peso, char status) { return STX + q(peso) + QChar(status) + ETX; }
// The CR ending this frame matches the end character 13 set in estacaoToledo.
QString toledo(char status, const char *peso) { return STX + q("?") + QChar(status) + q(" ") + q(peso) + QChar(13); }
// The stability character is followed by 17 filler characters and a 7-character weight.
QString libratek(const char *peso7, char estab = 'S') { return STX + QChar(estab) + QString(17, QLatin1Char('.')) + q(peso7) + ETX; }
QString digitron(char status, const char *peso) { return STX + QChar(status) + q(peso) + ETX; }

Estacao estacaoLider()
{
    Estacao e;
    e.cfg.Balanca = q("LIDER");
    e.cfg.TipoRotinaBalanca = q("F");
    e.cfg.CaracterOsc = q("I");
    return e;
}
Estacao estacaoToledo()
{
    Estacao e;
    // The blanks and lower case in this name still select the Toledo reader, as the Toledo
    // sequences below show.
    e.cfg.Balanca = q(" toledo ");
    e.cfg.TipoRotinaBalanca = q("F");
    e.cfg.CaracterFim = 13;
    e.cfg.CaracterEstab = q("E");
    e.cfg.CaracterOsc = q("O");
    e.cfg.NumeroDecimais = 3;
    return e;
}
Estacao estacaoLibraTek()
{
    Estacao e;
    e.cfg.Balanca = q("LIBRATEK");
    e.cfg.TipoRotinaBalanca = q("F");
    e.cfg.CaracterEstab = q("S");
    return e;
}
Estacao estacaoDigitron()
{
    Estacao e;
    e.cfg.Balanca = q("DIGITRON");
    e.cfg.TipoRotinaBalanca = q("F");
    e.cfg.CaracterEstab = q("E");
    // In digitron('E', "012500") the STX is position 1, the status is position 2, and positions 3
    // to 8 hold "012500", which gives 12.500.
    e.cfg.PosicoesInicioEstab = 2;
    e.cfg.PosicoesInicioPeso = 3;
    e.cfg.TamanhoString = 6;
    e.cfg.NumeroDecimais = 3;
    return e;
}
Estacao estacaoGenerica()
{
    Estacao e;
    // Uses the same field layout as balancaSTGS.
    e.cfg.TipoRotinaBalanca = q("G");
    e.cfg.PosicoesInicioPeso = 6;
    e.cfg.TamanhoString = 6;
    e.cfg.NumeroDecimais = 3;
    e.cfg.PosicoesInicioEstab = 1;
    e.cfg.CaracterEstab = q("S");
    e.cfg.UtilizaEstabilizacaoBalanca = 1;
    return e;
}

// Frames read in order; after each one, whether confirmation is enabled.
struct Sequencia {
    const char *nome;
    Estacao (*estacao)();
    // prepara may be null. When set, it adjusts the station before any frame is read.
    std::function<void(Estacao &)> prepara;
    QStringList quadros;
    // Must have one entry per frame, which is asserted before reading.
    std::vector<bool> habilitado;
};

TEST(LeiturasBalanca, ConfirmDecisionPerRoutine)
{
    // Lider needs four equal stable readings, while Toledo, LibraTek and Digitron need two, and G
    // enables on the first stable one. Under the 1 kg rule, tare 11.5 on 12.5 gives a net of 1.0,
    // which is refused, and tare 11.4 gives 1.1, which is enabled. G refuses only a net of 0 or
    // less, so tare 12 still enables. With ligou set, the heavy readings enable only after a 3.000
    // reading intervenes. The broken Digitron frame lacks STX and ETX, and 012600 then differs
    // from 012500.
    const Sequencia casos[] = {
        {"Lider: four equal stable readings", estacaoLider, nullptr,
         {lider("12.500", 'E'), lider("12.500", 'E'), lider("12.500", 'E'), lider("12.500", 'E')},
         {false, false, false, true}},
        {"Lider: an unstable reading disables", estacaoLider, nullptr,
         {lider("12.500", 'E'), lider("12.500", 'E'), lider("12.500", 'E'), lider("12.500", 'E'), lider("12.600", 'I')},
         {false, false, false, true, false}},
        {"Lider: below the product limit", estacaoLider, nullptr,
         {lider("4.000", 'E'), lider("4.000", 'E'), lider("4.000", 'E'), lider("4.000", 'E')},
         {false, false, false, false}},
        {"Lider: loaded when reading was switched on", estacaoLider, [](Estacao &e) { e.estado.ligou = 1; },
         {lider("12.500", 'E'), lider("12.500", 'E'), lider("12.500", 'E'), lider("12.500", 'E'), lider("12.500", 'E'),
          lider("3.000", 'E'), lider("12.500", 'E'), lider("12.500", 'E'), lider("12.500", 'E'), lider("12.500", 'E')},
         {false, false, false, false, false, false, false, false, false, true}},
        {"Lider: product details closed", estacaoLider, [](Estacao &e) { e.estado.detalhesProdutoAberto = false; },
         {lider("12.500", 'E'), lider("12.500", 'E'), lider("12.500", 'E'), lider("12.500", 'E')},
         {false, false, false, false}},
        {"Toledo: two equal stable readings", estacaoToledo, nullptr,
         {toledo('E', "012500"), toledo('E', "012500")}, {false, true}},
        {"Toledo: oscillating never enables", estacaoToledo, nullptr,
         {toledo('O', "012500"), toledo('O', "012500")}, {false, false}},
        {"Toledo: net of 1 kg or less", estacaoToledo, [](Estacao &e) { e.estado.p_tara = 11.5; },
         {toledo('E', "012500"), toledo('E', "012500")}, {false, false}},
        {"Toledo: net just above 1 kg", estacaoToledo, [](Estacao &e) { e.estado.p_tara = 11.4; },
         {toledo('E', "012500"), toledo('E', "012500")}, {false, true}},
        {"Toledo: a short weight is not read", estacaoToledo, nullptr,
         {toledo('E', "012500"), toledo('E', "0125")}, {false, false}},
        {"LibraTek: two equal stable readings", estacaoLibraTek, nullptr,
         {libratek("0012.50"), libratek("0012.50")}, {false, true}},
        {"LibraTek: no stability character", estacaoLibraTek, nullptr,
         {libratek("0012.50", 'U'), libratek("0012.50", 'U')}, {false, false}},
        {"LibraTek: unconfigured never reads", estacaoLibraTek, [](Estacao &e) { e.estado.parametrizado = false; },
         {libratek("0012.50"), libratek("0012.50")}, {false, false}},
        {"LibraTek: 1 kg rule", estacaoLibraTek, [](Estacao &e) { e.estado.p_tara = 11.5; },
         {libratek("0012.50"), libratek("0012.50")}, {false, false}},
        {"Digitron: two equal stable readings", estacaoDigitron, nullptr,
         {digitron('E', "012500"), digitron('E', "012500")}, {false, true}},
        {"Digitron: unstable status", estacaoDigitron, nullptr,
         {digitron('M', "012500"), digitron('M', "012500")}, {false, false}},
        {"Digitron: a broken frame is not the previous one again", estacaoDigitron, nullptr,
         {digitron('E', "012500"), q("E012500"), digitron('E', "012600")}, {false, false, false}},
        {"Digitron: 1 kg rule", estacaoDigitron, [](Estacao &e) { e.estado.p_tara = 12; },
         {digitron('E', "012500"), digitron('E', "012500")}, {false, false}},
        {"G: stable weight enables at once", estacaoGenerica, nullptr,
         {q("US,GS012500kg"), q("ST,GS012500kg")}, {false, true}},
        {"G: refuses only at a net of 0 or less", estacaoGenerica, [](Estacao &e) { e.estado.p_tara = 12; },
         {q("ST,GS012500kg")}, {true}},
        {"G: net 0", estacaoGenerica, [](Estacao &e) { e.estado.p_tara = 12.5; },
         {q("ST,GS012500kg")}, {false}},
        {"G: not armed until the scale is emptied", estacaoGenerica, [](Estacao &e) { e.estado.Nova_Pesagem = false; },
         {q("ST,GS012500kg"), q("US,GS000000kg"), q("ST,GS012500kg")}, {false, false, true}},
    };
    for (const Sequencia &c : casos) {
        Estacao e = c.estacao();
        if (c.prepara)
            c.prepara(e);
        ASSERT_EQ(size_t(c.quadros.size()), c.habilitado.size()) << c.nome;
        for (qsizetype i = 0; i < c.quadros.size(); ++i) {
            e.le(c.quadros[i]);
            EXPECT_EQ(e.estado.confirmaHabilitado, c.habilitado[size_t(i)]) << c.nome << ", frame " << i + 1;
        }
        // pesagemAutomatica is left unset, so enabling confirmation must never trigger it.
        EXPECT_EQ(e.confirmacoes, 0) << c.nome << ": no automatic weighing";
    }
}

TEST(LeiturasBalanca, WeightsShownAndInvalidFramesKeepThePrevious)
{
    // Lider shows the gross label zero-padded, as "012.500". Every model has net 12.5 minus tare
    // 2, which is 10.5.
    struct Caso { Estacao (*estacao)(); QString bom; QString ruim; QString bruto; QString liquido; } casos[] = {
        {estacaoLider, lider("12.5", 'E'), lider("12,5", 'E'), q("012.500"), q("010.500")},
        {estacaoToledo, toledo('E', "012500"), toledo('E', "01A500"), q("12.500"), q("10.500")},
        {estacaoLibraTek, libratek("0012.50"), libratek("0012,50"), q("12.500"), q("10.500")},
        {estacaoDigitron, digitron('E', "012500"), digitron('E', "......"), q("12.500"), q("10.500")},
        {estacaoGenerica, q("ST,GS012500kg"), q("ST,GS01A500kg"), q("12.500"), q("10.500")},
    };
    for (const Caso &c : casos) {
        Estacao e = c.estacao();
        e.estado.p_tara = 2;
        e.le(c.bom);
        EXPECT_EQ(e.estado.lblPesoBruto, c.bruto) << c.bom.toStdString();
        EXPECT_EQ(e.estado.lblPesoLiq, c.liquido);
        EXPECT_DOUBLE_EQ(e.estado.Peso_Gravar, 10.5);
        // A malformed weight, junk, empty text and an empty frame must all leave the labels and
        // Peso_Gravar unchanged.
        for (const QString &ruim : QStringList{c.ruim, q("x"), QString(), STX + ETX})
            e.le(ruim);
        EXPECT_EQ(e.estado.lblPesoBruto, c.bruto) << "after invalid frames: " << c.bom.toStdString();
        EXPECT_DOUBLE_EQ(e.estado.Peso_Gravar, 10.5);
    }
}

TEST(LeiturasBalanca, PlasticPackagingAutomaticWeighingAndNoProduct)
{
    Estacao e = estacaoToledo();
    e.estado.p_tara = 1;
    e.estado.taraAgregada = 0.25;
    e.estado.vUtilizaEmbalagemPlastica = 1;
    e.estado.pesagemAutomatica = true;
    // With tare 1 and added tare 0.25, a 12.500 reading shows gross 11.750 and net 11.500, so the
    // labels differ by the added tare.
    e.le(toledo('E', "012500"));
    e.le(toledo('E', "012500"));
    EXPECT_EQ(e.estado.lblPesoBruto, q("11.750"));
    EXPECT_EQ(e.estado.lblPesoLiq, q("11.500"));
    // Automatic weighing confirms once the second equal stable reading enables confirmation.
    EXPECT_EQ(e.confirmacoes, 1);
    EXPECT_FALSE(e.estado.Nova_Pesagem) << "a confirmation needs the scale emptied again";

    // A product description of "-" stops reading, leaving nPeso1 at 0 and the labels unchanged.
    e.estado.descricaoProduto = q("-");
    e.le(toledo('E', "020000"));
    EXPECT_EQ(e.estado.nPeso1, 0);
    EXPECT_EQ(e.estado.lblPesoLiq, q("11.500")) << "nothing read without a product";

    e.estado.pesagemAtiva = false;
    e.estado.descricaoProduto = q("Picanha");
    e.le(toledo('E', "020000"));
    EXPECT_EQ(e.estado.lblPesoLiq, q("11.500")) << "reading switched off";
}

TEST(LeiturasBalanca, GenericRoutineErrorGoesToTheOperator)
{
    // Collects the messages shown to the operator for the check below.
    teste::InteracaoTeste operador;
    Estacao e = estacaoGenerica();
    e.estado.pesagemAutomatica = true;
    // An exception thrown from confirmation must not escape Leitura. It must appear as exactly one
    // prefixed message.
    e.estado.confirmaPesoEstavel = [] { throw std::runtime_error("impressora desligada"); };
    e.le(q("ST,GS012500kg"));
    EXPECT_EQ(operador.textos(), QStringList{QStringLiteral("Erro na Rotina de Pesagem Genérica. Erro:impressora desligada")});
}

TEST(LeiturasBalanca, UnknownModelReadsNothing)
{
    Estacao e = estacaoLider();
    e.cfg.Balanca = q("FILIZOLA");
    e.le(lider("12.500", 'E'));
    EXPECT_EQ(e.estado.lblPesoBruto, QString());
    // The unknown model name also maps to the Nenhuma routine.
    EXPECT_EQ(EscolheRotina(e.cfg), RotinaLeitura::Nenhuma);
}

TEST(LeiturasBalanca, WhatCountsAsAScaleFrame)
{
    const Estacao l = estacaoLider(), t = estacaoToledo(), b = estacaoLibraTek(), d = estacaoDigitron(),
                  g = estacaoGenerica();
    struct Caso { const TParametrizacaoPeriferico *cfg; QString dados; bool valido; } casos[] = {
        {&l.cfg, q("5E") + ETX + lider("12.500", 'E'), true},
        {&l.cfg, q("7891234567895\r\n"), false},
        {&l.cfg, lider("abc", 'E'), false},
        {&t.cfg, q("00") + toledo('O', "012500"), true},
        {&t.cfg, q("7891234567895\r\n7891234567895\r\n"), false},
        {&b.cfg, libratek("0012.50"), true},
        {&b.cfg, libratek("0012.5"), false},
        {&d.cfg, digitron('E', "012500"), true},
        {&d.cfg, digitron('E', "0125"), false},
        {&g.cfg, q("kg\r\nST,GS012500kg\r\n"), true},
        {&g.cfg, q("P000123\r\n"), false},
        {&g.cfg, QString(), false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(QuadroBalancaValido(*c.cfg, c.dados), c.valido) << c.dados.toStdString();
}

} // namespace
