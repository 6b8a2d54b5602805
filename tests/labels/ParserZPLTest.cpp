// The printer program read for the preview: commands, field data escapes, character sets,
// stored graphic data, Code 128 invocation codes, GS1 element strings and text blocks.
#include "labels/zpl/ParserZPL.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace etiquetas::zpl;

namespace {

QString comandos(const QByteArray &zpl)
{
    QStringList partes;
    for (const Comando &c : separaComandos(zpl))
        partes << c.texto() + QLatin1Char('|') + QString::fromLatin1(c.parametros);
    return partes.join(QLatin1Char(' '));
}

TEST(ParserZPL, SplitsCommands)
{
    const struct {
        const char *zpl;
        const char *esperado;
    } casos[] = {
        {"^XA^FO10,20^FDOla^FS^XZ", "^XA| ^FO|10,20 ^FD|Ola ^FS| ^XZ|"},
        // Line ends never reach the printer's parser, inside data neither.
        {"^XA\r\n^FO1,\n2^FDa\r\nb^FS", "^XA| ^FO|1,2 ^FD|ab ^FS|"},
        // A tilde is data inside a field, a command outside.
        {"^FDa~1b^FS~DGR:X.GRF,2,1,FF00^XA", "^FD|a~1b ^FS| ~DG|R:X.GRF,2,1,FF00 ^XA|"},
        {"^xa^fo1,2^xz", "^XA| ^FO|1,2 ^XZ|"},
        // The font letter belongs to ^A; the orientation is its first parameter.
        {"^A0N,40,40^A@R,20,20,E:ARIAL.TTF", "^A0|N,40,40 ^A@|R,20,20,E:ARIAL.TTF"},
        {"lixo antes^XA", "^XA|"},
        {"^FXcomentario, com ~ e virgula^FS", "^FX|comentario, com ~ e virgula ^FS|"},
        {"^", "^|"},
        {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(comandos(QByteArray(c.zpl)), QString::fromUtf8(c.esperado)) << c.zpl;
}

TEST(ParserZPL, Parameters)
{
    EXPECT_EQ(parametro("N,40, 30 ,,x", 2), QByteArray("30"));
    EXPECT_EQ(parametro("N,40", 3), QByteArray());
    EXPECT_EQ(parametroInt("N,40,,x", 1, 7), 40);
    EXPECT_EQ(parametroInt("N,40,,x", 2, 7), 7) << "empty keeps the default";
    EXPECT_EQ(parametroInt("N,40,,x", 3, 7), 7) << "not a number keeps the default";
    EXPECT_EQ(parametroInt("1e300", 0, 7), 7) << "out of range keeps the default";
}

TEST(ParserZPL, HexEscapes)
{
    const struct {
        const char *dados;
        char indicador;
        QByteArray esperado;
    } casos[] = {
        {"_41_42C", '_', "ABC"},
        {"Caf_C3_A9", '_', "Caf\xC3\xA9"},
        {"#5E#7E", '#', "^~"},
        {"_5e", '_', "^"},
        {"50_", '_', "50_"},     // an indicator at the end stays
        {"a_4", '_', "a_4"},     // one digit only
        {"_ZZ_", '_', "_ZZ_"},   // not hexadecimal
        {"_41", '#', "_41"},     // another indicator
    };
    for (const auto &c : casos)
        EXPECT_EQ(aplicaHex(c.dados, c.indicador), c.esperado) << c.dados;
}

TEST(ParserZPL, CharacterSets)
{
    const struct {
        QByteArray bytes;
        int ci;
        QString esperado;
        bool aproximado;
    } casos[] = {
        {"Ac\xC3\xA9m", 28, QStringLiteral("Acém"), false},
        {"\x80 10", 27, QStringLiteral("€ 10"), false},
        {"Ac\xE9m", 27, QStringLiteral("Acém"), false},
        {"Ac\xE9m", 0, QStringLiteral("Acém"), true},
        {"ABC", 0, QStringLiteral("ABC"), false},
    };
    for (const auto &c : casos) {
        bool aproximado = false;
        EXPECT_EQ(decodificaTexto(c.bytes, c.ci, &aproximado), c.esperado) << c.bytes.toStdString();
        EXPECT_EQ(aproximado, c.aproximado) << c.bytes.toStdString();
    }
    EXPECT_TRUE(codigoCaracteresConhecido(28));
    EXPECT_FALSE(codigoCaracteresConhecido(29)) << "UTF-16 is not drawn";
}

QByteArray z64(const QByteArray &bytes)
{
    // zlib's stream without Qt's length header, in base 64.
    return ":Z64:" + qCompress(bytes).mid(4).toBase64() + ":ABCD";
}

TEST(ParserZPL, GraphicData)
{
    const QByteArray xadrez = QByteArray::fromHex("AA5555AA");
    const struct {
        QByteArray dados;
        int total;
        int porLinha;
        std::optional<QByteArray> esperado;
    } casos[] = {
        {"FF00", 2, 1, QByteArray::fromHex("FF00")},
        {"FF00\n0F", 3, 1, QByteArray::fromHex("FF000F")},
        // Run lengths: K = 5, g = 20 (plus G = 1); ", " zeros and "!" ones to the row's end.
        {"KF", 3, 3, QByteArray::fromHex("FFFFF0")},
        {"gGF", 11, 11, QByteArray::fromHex("FFFFFFFFFFFFFFFFFFFF") + QByteArray::fromHex("F0")},
        {"F,!", 4, 2, QByteArray::fromHex("F000FFFF")},
        {",", 2, 2, QByteArray::fromHex("0000")},
        // ":" repeats the row above.
        {"A5C3::", 6, 2, QByteArray::fromHex("A5C3A5C3A5C3")},
        // Data that end early are padded with white.
        {"F", 2, 1, QByteArray::fromHex("F000")},
        {z64(xadrez), 4, 2, xadrez},
        {":B64:" + xadrez.toBase64() + ":0000", 4, 2, xadrez},
        {"FZ00", 2, 1, std::nullopt},          // not hexadecimal
        {"FF00", 3, 2, std::nullopt},          // total not whole rows
        {"FF00", 0, 1, std::nullopt},
        {"F:", 2, 2, std::nullopt},            // a repeat in mid-row
        {":Z64:!!!!:0000", 2, 1, std::nullopt}, // not base 64
        {z64(xadrez + xadrez), 4, 2, std::nullopt}, // more than declared
    };
    for (const auto &c : casos)
        EXPECT_EQ(decodificaGrafico(c.dados, c.total, c.porLinha), c.esperado) << c.dados.toStdString();
}

// A run of repeat letters counts up to the field's declared end and no further: more than
// five million "z" (400 each) once passed the largest int and drew a single nibble.
TEST(ParserZPL, AVeryLongRunFillsTheFieldAndStops)
{
    const struct {
        qsizetype letras;
        int total;
        int porLinha;
    } casos[] = {
        {5'368'710, 2, 2},
        {10'737'419, 200, 20},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.letras);
        const QByteArray dados = QByteArray(c.letras, 'z') + "F" + "0,";
        EXPECT_EQ(decodificaGrafico(dados, c.total, c.porLinha), QByteArray(c.total, char(0xFF)));
    }
}

TEST(ParserZPL, Code128Data)
{
    const struct {
        const char *dados;
        char modo;
        const char *esperado;
        bool gs1;
        bool erro;
    } casos[] = {
        {"P3", 'N', "P3", false, false},
        {">:P3", 'N', "P3", false, false},
        {">;1234>6AB", 'N', "1234AB", false, false},
        {"A>0B>=C", 'N', "A>B~C", false, false},
        // FNC1 after the start: GS1 element strings, the variable ones ended by the next FNC1.
        {">;>80107891234567895", 'N', "[01]07891234567895", true, false},
        {">;>8010789123456789510LOTE7>8210000100001", 'N', "[01]07891234567895[10]LOTE7[21]0000100001", true, false},
        {">;>800078912340000000017", 'N', "[00]078912340000000017", true, false},
        {">;>83102001234", 'N', "[3102]001234", true, false},
        {"(01)07891234567895(10)AB", 'D', "[01]07891234567895[10]AB", true, false},
        // Mode A: the data as they are.
        {">;12", 'A', ">;12", false, false},
        {"AB>8CD", 'N', "", false, true},     // an FNC1 in the middle of plain data
        {"AB>", 'N', "", false, true},
        {">3AB", 'N', "", false, true},       // SHIFT is not drawn
        {">;>801078912345", 'N', "", true, true}, // a GTIN too short
        {"(01", 'D', "", false, true},
    };
    for (const auto &c : casos) {
        const DadosCode128 d = interpretaCode128(c.dados, c.modo);
        EXPECT_EQ(!d.erro.isEmpty(), c.erro) << c.dados << " " << d.erro.toStdString();
        if (c.erro)
            continue;
        EXPECT_EQ(d.dados, QByteArray(c.esperado)) << c.dados;
        EXPECT_EQ(d.gs1, c.gs1) << c.dados;
    }
}

TEST(ParserZPL, GS1Elements)
{
    const struct {
        QList<QByteArray> segmentos;
        std::optional<QByteArray> esperado;
    } casos[] = {
        {{"310200123417250101"}, QByteArray("[3102]001234[17]250101")},
        {{"10ABC", "21X"}, QByteArray("[10]ABC[21]X")},
        {{"0112"}, std::nullopt},
        {{"AB12"}, std::nullopt},
        {{"10"}, std::nullopt}, // an identifier without data
        {{}, std::nullopt},
        {{""}, std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(elementosGS1(c.segmentos), c.esperado) << c.segmentos.join('|').toStdString();
}

TEST(ParserZPL, TextBlockWrapping)
{
    // Ten units a character.
    const auto mede = [](const QString &s) { return 10.0 * s.size(); };
    const struct {
        QString texto;
        double largura;
        QStringList esperado;
    } casos[] = {
        {QStringLiteral("aaa bbb ccc"), 70, {QStringLiteral("aaa bbb"), QStringLiteral("ccc")}},
        {QStringLiteral("aaa bbb ccc"), 200, {QStringLiteral("aaa bbb ccc")}},
        {QStringLiteral("aaa\\&bbb"), 200, {QStringLiteral("aaa"), QStringLiteral("bbb")}},
        {QStringLiteral("aaaaaaaaaa b"), 50, {QStringLiteral("aaaaaaaaaa"), QStringLiteral("b")}},
        {QStringLiteral("a  b"), 30, {QStringLiteral("a b")}},
        {QString(), 30, {QString()}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(quebraLinhas(c.texto, c.largura, mede), c.esperado) << c.texto.toStdString();
}

} // namespace
