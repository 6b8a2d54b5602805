/*
 * Tests the barcode decoder in two layers. The first layer covers the pure functions: trimming a
 * scanned code, classifying it as empty, pallet, box or unparameterised, reading pallet, chamber
 * and address numbers, and cutting the box number out of a layout. The second layer runs
 * DecodificadorCodigo against a real database. Those tests build layouts keyed by code length, set
 * company 1's switch for appending factory digits, and then construct a decoder. A decoder keeps
 * what it has read for its whole life, so a case sees new rows only with a fresh decoder, after
 * recarrega, or after LocalizaParametros with an empty kind.
 */
#include "db/Database.h"
#include "db/Query.h"
#include "host/Guarda.h"
#include "codigos/DecodificadorCodigo.h"
#include "support/BancoTeste.h"

#include <functional>
#include <limits>
#include <optional>

using codigos::DecodificadorCodigo;
using codigos::ErroNumeroCodigo;
using codigos::ItemLayout;
using codigos::LayoutCodigo;
using codigos::TipoCodigo;

namespace {

// Start-of-text and end-of-text control characters, the framing a scanner may put around a read;
// the trimming and length cases expect both to be stripped.
const QString kStx = QString(QChar(0x02));
const QString kEtx = QString(QChar(0x03));

// A 24-character label: 8 characters of other data, the box number 0000012345 at 9..18,
// the factory code 077 at 19..21, then 3 more.
const QString kCodigo24 = QStringLiteral("99887766000001234507712X");

// Runs f and returns the message of the ErroNumeroCodigo it throws. If f returns normally the
// sentinel text comes back, which no expected message equals, so a missing throw fails the
// comparison. Exceptions of other types are not caught here and fail the test.
QString erroNumero(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErroNumeroCodigo &e) {
        return e.mensagem();
    }
    return QStringLiteral("<no error>");
}

// ---- the pure part ----

TEST(CodigoBarras, TrimmingRemovesScannerPrefixAndSuffixOnly)
{
    // Only the ends are cut. Control characters, spaces, 0x85, 0xA0 and DEL go from both sides, a
    // space or CR between the digits stays, and input made only of such characters trims to an
    // empty string.
    const struct {
        QString entrada, esperado;
    } casos[] = {
        {kStx + QStringLiteral("123456\r\n"), QStringLiteral("123456")},
        {QStringLiteral("  123456  "), QStringLiteral("123456")},
        {QStringLiteral("\t123\x1b") + kEtx, QStringLiteral("123")},
        {QStringLiteral("\r\n 12 34\r56 \r\n"), QStringLiteral("12 34\r56")}, // inner ones stay
        {QString(QChar(0x85)) + QStringLiteral("AB") + QChar(0xA0) + QChar(0x7F), QStringLiteral("AB")},
        {QStringLiteral("\r\n\x01 \x7f"), QString()},
        {QString(), QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(codigos::Apara(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(CodigoBarras, Classification)
{
    LayoutCodigo conhecido;
    conhecido.itens.append(ItemLayout{codigos::kNumeroCaixa, 1, 1, 3});
    const LayoutCodigo desconhecido;
    const struct {
        QString aparado;
        bool temLayout;
        TipoCodigo esperado;
    } casos[] = {
        {QString(), true, TipoCodigo::Vazio},
        {QStringLiteral("P123"), false, TipoCodigo::Pallet},
        {QStringLiteral("p123"), false, TipoCodigo::Pallet},
        {QStringLiteral("P123"), true, TipoCodigo::Pallet},
        {QStringLiteral("123"), true, TipoCodigo::Caixa},
        {QStringLiteral("123"), false, TipoCodigo::NaoParametrizado},
        {QStringLiteral("C12"), false, TipoCodigo::NaoParametrizado},
        {QStringLiteral("Q12"), true, TipoCodigo::Caixa},
    };
    // The cases give the order. An empty code is Vazio. A leading P or p is a pallet with or
    // without a layout. Anything else is a box only when a layout is given, whatever its
    // characters, so C12 without one is refused and Q12 with one is a box.
    for (const auto &c : casos)
        EXPECT_EQ(codigos::Classifica(c.aparado, c.temLayout ? conhecido : desconhecido), c.esperado)
            << c.aparado.toStdString() << " layout " << c.temLayout;
}

TEST(CodigoBarras, PalletNumberIsCharacters2To15)
{
    const struct {
        QString codigo;
        QString texto;
        double numero;
    } casos[] = {
        {QStringLiteral("P123"), QStringLiteral("123"), 123},
        {QStringLiteral("p00042"), QStringLiteral("00042"), 42},
        {QStringLiteral("P 77"), QStringLiteral(" 77"), 77},
        {QStringLiteral("P123456789012345678"), QStringLiteral("12345678901234"), 12345678901234.0},
    };
    // The pallet text runs from the second character to the fifteenth, at most 14 characters:
    // P123456789012345678 keeps 12345678901234. The text keeps a leading space, and the conversion
    // still accepts it, giving 77.
    for (const auto &c : casos) {
        EXPECT_EQ(codigos::NumeroPalletTexto(c.codigo), c.texto) << c.codigo.toStdString();
        EXPECT_EQ(codigos::NumeroPallet(c.codigo), c.numero) << c.codigo.toStdString();
    }
}

TEST(CodigoBarras, PalletNumberThatIsNotANumberIsAClearError)
{
    const struct {
        QString codigo, mensagem;
    } casos[] = {
        {QStringLiteral("P12A"), QStringLiteral("Número de pallet inválido: \"12A\".")},
        {QStringLiteral("P-5"), QStringLiteral("Número de pallet inválido: \"-5\".")},
        {QStringLiteral("P1.5"), QStringLiteral("Número de pallet inválido: \"1.5\".")},
        {QStringLiteral("P1e3"), QStringLiteral("Número de pallet inválido: \"1e3\".")},
        {QStringLiteral("P12 3"), QStringLiteral("Número de pallet inválido: \"12 3\".")},
        {QStringLiteral("P") + QChar(0x0663), QStringLiteral("Número de pallet inválido: \"") + QChar(0x0663) + QStringLiteral("\".")},
        {QStringLiteral("P"), QStringLiteral("Número de pallet não informado.")},
    };
    // Each refusal quotes the text after the P. Signs, decimal points, exponents, inner spaces and
    // a digit from another script are all rejected, and a bare P gives the "not informed" message
    // instead.
    for (const auto &c : casos)
        EXPECT_EQ(erroNumero([&] { codigos::NumeroPallet(c.codigo); }), c.mensagem) << c.codigo.toStdString();
    // A box read with no current pallet converts an empty number.
    EXPECT_EQ(erroNumero([] { codigos::ConverteNumero(QString(), QStringLiteral("pallet")); }),
              QStringLiteral("Número de pallet não informado."));
}

TEST(CodigoBarras, NumberErrorReachesTheErrorWindowInPortuguese)
{
    try {
        codigos::NumeroPallet(QStringLiteral("PABC"));
        FAIL() << "no error";
    } catch (...) {
        // Catching with ... and passing std::current_exception checks the text the application's
        // error path produces, not only the exception's own message.
        EXPECT_EQ(host::textoExcecao(std::current_exception()),
                  QStringLiteral("Número de pallet inválido: \"ABC\"."));
    }
}

TEST(CodigoBarras, ChamberAndAddressNumbers)
{
    const struct {
        QString codigo;
        bool camara, endereco;
        QString texto;
    } casos[] = {
        {QStringLiteral("C12"), true, false, QStringLiteral("12")},
        {QStringLiteral("C 0012"), true, false, QStringLiteral("0012")},
        {QStringLiteral("C12C"), true, false, QStringLiteral("12")},
        {QStringLiteral("E45"), false, true, QStringLiteral("45")},
        {QStringLiteral("EE4E5"), false, true, QStringLiteral("4 5")},
        {QStringLiteral("c12"), false, false, QString()},
    };
    // A chamber starts with upper-case C and an address with upper-case E, while lower-case c
    // matches neither. In these cases the text drops the first letter, later copies of it become
    // spaces and the ends are trimmed: EE4E5 gives 4 5, which then fails as a number.
    for (const auto &c : casos) {
        EXPECT_EQ(codigos::EhCamara(c.codigo), c.camara) << c.codigo.toStdString();
        EXPECT_EQ(codigos::EhEndereco(c.codigo), c.endereco) << c.codigo.toStdString();
        if (c.camara) {
            EXPECT_EQ(codigos::NumeroCamaraTexto(c.codigo), c.texto);
        }
        if (c.endereco) {
            EXPECT_EQ(codigos::NumeroEnderecoTexto(c.codigo), c.texto);
        }
    }
    // The numeric forms take the trimmed text, so C 0012 gives 12. A letter with nothing after it
    // gives the "not informed" message.
    EXPECT_EQ(codigos::NumeroCamara(QStringLiteral("C 0012")), 12);
    EXPECT_EQ(codigos::NumeroEndereco(QStringLiteral("E45")), 45);
    EXPECT_EQ(erroNumero([] { codigos::NumeroEndereco(QStringLiteral("EE4E5")); }),
              QStringLiteral("Número de endereço inválido: \"4 5\"."));
    EXPECT_EQ(erroNumero([] { codigos::NumeroCamara(QStringLiteral("C")); }),
              QStringLiteral("Número de câmara não informado."));
}

TEST(CodigoBarras, CuttingTheBoxNumberAtTheEdges)
{
    // Builds an optional box-number field, skipped when posicao is 0, and an optional factory
    // field of `fabrica` digits. The factory field sits at position 20, beyond the 10-character
    // code, and case 6/3/2 still gives FGHIJ, so the factory digits are read right after the box
    // number.
    auto layout = [](int posicao, int digitos, int fabrica) {
        LayoutCodigo l;
        if (posicao)
            l.itens.append(ItemLayout{codigos::kNumeroCaixa, 1, posicao, digitos});
        if (fabrica)
            l.itens.append(ItemLayout{codigos::kCodigoFabrica, 2, 20, fabrica});
        return l;
    };
    const QString c = QStringLiteral("ABCDEFGHIJ"); // 10 characters
    const struct {
        int posicao, digitos, fabrica;
        bool imprime;
        std::optional<QString> esperado;
    } casos[] = {
        {1, 10, 0, false, QStringLiteral("ABCDEFGHIJ")},
        {8, 3, 0, false, QStringLiteral("HIJ")},       // ends on the last character
        {8, 4, 0, false, std::nullopt},                // one past the end
        {11, 1, 0, false, std::nullopt},
        {6, 3, 2, true, QStringLiteral("FGHIJ")},      // factory digits follow
        {6, 3, 3, true, std::nullopt},                 // ... and may push it past the end
        {6, 3, 3, false, QStringLiteral("FGH")},
        {0, 0, 3, true, QString()},                    // no box number field: empty, not the start
        {0, 0, 0, false, QString()},
    };
    // Positions are 1-based and the cut must end inside the code. Position 8 with 3 digits takes
    // indexes 7 to 9, HIJ, while 4 digits would need an 11th character and gives nullopt. With
    // imprime the width grows by the factory digits. A missing box-number field gives an empty
    // string, which is distinct from the nullopt of a cut that does not fit.
    for (const auto &k : casos) {
        const auto r = codigos::CortaNumeroCaixa(c, layout(k.posicao, k.digitos, k.fabrica), k.imprime);
        EXPECT_EQ(r, k.esperado) << k.posicao << "/" << k.digitos << "/" << k.fabrica << "/" << k.imprime;
    }
    // Absurd positions from the database never index outside the code.
    LayoutCodigo absurdo;
    absurdo.itens.append(ItemLayout{codigos::kNumeroCaixa, 1, -5, 3});
    EXPECT_EQ(codigos::CortaNumeroCaixa(c, absurdo, false), std::nullopt);
    // Adding 2 and INT_MAX would overflow an int, and the case expects nullopt rather than a
    // wrapped position.
    absurdo.itens[0] = ItemLayout{codigos::kNumeroCaixa, 1, 2, std::numeric_limits<int>::max()};
    EXPECT_EQ(codigos::CortaNumeroCaixa(c, absurdo, false), std::nullopt);
}

// ---- against the database ----

class DecodificadorCodigoTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        // Every test runs as company 1, the company whose imprime_empresa row the decoder is
        // expected to follow.
        teste::sql(host, QStringLiteral("call pkg_orvex.set_empresa(1)"));
        // The demo plant's layouts and switches would decide instead of each test's own.
        teste::sql(host, QStringLiteral("delete from orvex_pcp.item_parametro_codigo_barras"));
        // Items go before the layouts they point to through id_parametro_codigo_barras. The
        // per-company switches are also cleared, so a company starts with no row.
        teste::sql(host, QStringLiteral("delete from orvex_pcp.parametro_codigo_barras"));
        teste::sql(host, QStringLiteral("delete from orvex_pcp.parametro_numero_etiqueta"));
    }

    struct Campo {
        QString coluna;
        int posicao, digitos;
    };
    // A layout for codes of `comprimento` characters; fields numbered in the given order.
    void layout(int comprimento, const QList<Campo> &campos)
    {
        // Both id and campo_chave are the code length, the value a read's trimmed length is
        // matched against in these tests.
        const QString id = QString::number(comprimento);
        teste::sql(host, QStringLiteral("insert into orvex_pcp.parametro_codigo_barras "
                                        "(id_parametro_codigo_barras, campo_chave, descricao) values ($1, $1, 'Teste')"),
                   {id});
        int seq = 0;
        for (const Campo &c : campos) {
            ++seq;
            // Item ids are length*100 + sequence, for example 2401 to 2403 for the 24-character
            // layout. They stay unique between layouts while each has fewer than 100 fields, and
            // sequence follows the order of `campos`, starting at 1.
            teste::sql(host, QStringLiteral("insert into orvex_pcp.item_parametro_codigo_barras "
                                            "(id_item_param_codigo_barras, id_parametro_codigo_barras, sequencia, "
                                            "coluna_relacionada, posicao, qtd_digitos) values ($1, $2, $3, $4, $5, $6)"),
                       {QString::number(comprimento * 100 + seq), id, QString::number(seq), c.coluna,
                        QString::number(c.posicao), QString::number(c.digitos)});
        }
    }
    // Upserts company `empresa`'s imprime_empresa, so repeated calls in one test only change the
    // value.
    void imprimeEmpresa(int empresa, int valor)
    {
        teste::sql(host, QStringLiteral("insert into orvex_pcp.parametro_numero_etiqueta (codigo_empresa, imprime_empresa) "
                                        "values ($1, $2) on conflict (codigo_empresa) do update set imprime_empresa = $2"),
                   {QString::number(empresa), QString::number(valor)});
    }
    void layout24()
    {
        // The layout kCodigo24 is built for: 8 characters of DATA, the box number at 9 with 10
        // digits, and the factory code at 19 with 3.
        layout(24, {{QStringLiteral("DATA"), 1, 8},
                    {codigos::kNumeroCaixa, 9, 10},
                    {codigos::kCodigoFabrica, 19, 3}});
    }
};

TEST_F(DecodificadorCodigoTest, FactoryCodeFollowsTheBoxNumberWhenTheCompanyPrintsIt)
{
    layout24();
    // A second company lets one case give another company a switch row while company 1, the
    // session's, has 0.
    teste::sql(host, QStringLiteral("insert into orvex_fis.empresa (codigo_empresa, razao_social) values (2, 'Filial Sul Ltda')"));
    const struct {
        const char *caso;
        int empresa1, empresa2; // -1: no row
        QString esperado;
    } casos[] = {
        {"imprime_empresa 1", 1, -1, kCodigo24.mid(8, 13)},
        {"imprime_empresa 0", 0, -1, kCodigo24.mid(8, 10)},
        {"no row for the company", -1, -1, kCodigo24.mid(8, 10)},
        {"only another company prints it", 0, 1, kCodigo24.mid(8, 10)},
    };
    for (const auto &c : casos) {
        // Each case starts with no switch rows and a fresh decoder, because a decoder keeps the
        // switch and layouts it has already read.
        teste::sql(host, QStringLiteral("delete from orvex_pcp.parametro_numero_etiqueta"));
        if (c.empresa1 >= 0)
            imprimeEmpresa(1, c.empresa1);
        if (c.empresa2 >= 0)
            imprimeEmpresa(2, c.empresa2);
        DecodificadorCodigo d;
        EXPECT_EQ(d.ExtraiNumeroCaixa(kCodigo24), std::optional<QString>(c.esperado)) << c.caso;
    }
    // Position 9 is index 8, and 10 box digits plus 3 factory digits make mid(8, 13): 0000012345
    // followed by 077.
    EXPECT_EQ(kCodigo24.mid(8, 13), QStringLiteral("0000012345077"));
}

TEST_F(DecodificadorCodigoTest, ScannerPrefixAndSuffixDoNotChangeTheLength)
{
    layout24();
    imprimeEmpresa(1, 1);
    DecodificadorCodigo d;
    // STX with CR LF, spaces with a tab, and a trailing ETX each trim back to 24 characters and so
    // still find the 24-character layout.
    for (const QString &lido : {kStx + kCodigo24 + QStringLiteral("\r\n"), QStringLiteral("  ") + kCodigo24 + QStringLiteral(" \t"),
                                kCodigo24 + kEtx}) {
        EXPECT_EQ(d.classifica(lido), TipoCodigo::Caixa);
        EXPECT_TRUE(d.ehLayoutConhecido(lido));
        EXPECT_EQ(d.ExtraiNumeroCaixa(lido), std::optional<QString>(QStringLiteral("0000012345077")));
    }
}

TEST_F(DecodificadorCodigoTest, ClassificationOfCodes)
{
    layout24();
    DecodificadorCodigo d;
    const struct {
        QString lido;
        TipoCodigo esperado;
    } casos[] = {
        {kCodigo24, TipoCodigo::Caixa},
        // A valid box number in a code of another length: no layout, refused.
        {kCodigo24.left(23), TipoCodigo::NaoParametrizado},
        {kCodigo24 + QStringLiteral("1"), TipoCodigo::NaoParametrizado},
        {QStringLiteral("0000012345"), TipoCodigo::NaoParametrizado},
        // Pallet labels need no layout, in either case, also at a length that has one.
        {QStringLiteral("p000123"), TipoCodigo::Pallet},
        {QStringLiteral("P000123"), TipoCodigo::Pallet},
        {QStringLiteral("p") + kCodigo24.mid(1), TipoCodigo::Pallet},
        {QStringLiteral("\r\n"), TipoCodigo::Vazio},
    };
    // ehLayoutConhecido is expected true exactly when the trimmed length is 24. That includes the
    // lower-case pallet read of that length, which still classifies as Pallet because the prefix
    // wins over a layout. One character more or less is refused although the box number inside is
    // the same.
    for (const auto &c : casos) {
        EXPECT_EQ(d.classifica(c.lido), c.esperado) << c.lido.toStdString();
        EXPECT_EQ(d.ehLayoutConhecido(c.lido), c.lido.trimmed().size() == 24) << c.lido.toStdString();
    }
    EXPECT_EQ(codigos::kCodigoNaoParametrizado, QStringLiteral("Código de Barras não parametrizado!"));
}

TEST_F(DecodificadorCodigoTest, LayoutPastTheEndOrWithoutBoxNumber)
{
    // 20 characters: the box number fits alone (9..18) but not with the factory code (9..21).
    layout(20, {{codigos::kNumeroCaixa, 9, 10}, {codigos::kCodigoFabrica, 19, 3}});
    // Twelve characters with the box number from 5 for 10 digits would need 14, so the cut does
    // not fit.
    layout(12, {{codigos::kNumeroCaixa, 5, 10}});
    // A 10-character layout without any NUMERO_CAIXA field.
    layout(10, {{codigos::kCodigoFabrica, 1, 3}, {QStringLiteral("PESO"), 4, 6}});
    const QString c20 = kCodigo24.left(20);
    const struct {
        int imprime;
        QString lido;
        std::optional<QString> esperado;
    } casos[] = {
        {0, c20, kCodigo24.mid(8, 10)},
        {1, c20, std::nullopt},
        {0, QStringLiteral("123456789012"), std::nullopt},
        {1, QStringLiteral("0771234567"), QString()}, // no NUMERO_CAIXA: empty, the box is not found
        {1, QStringLiteral("ABCDEFGHIJKLMNO"), QString()}, // no layout at all
    };
    // With the switch at 0, the 20-character code cuts indexes 8 to 17. With the switch at 1, the
    // cut would need a 21st character and gives nullopt. A layout without a box-number field and a
    // length with no layout both give an empty string, not nullopt.
    for (const auto &c : casos) {
        imprimeEmpresa(1, c.imprime);
        DecodificadorCodigo d;
        EXPECT_EQ(d.ExtraiNumeroCaixa(c.lido), c.esperado) << c.lido.toStdString() << " imprime " << c.imprime;
    }
}

TEST_F(DecodificadorCodigoTest, LocalizaParametrosFiltersByLengthAndKind)
{
    layout24();
    layout(20, {{codigos::kNumeroCaixa, 1, 20}});
    DecodificadorCodigo d;
    // An empty kind selects every item of the 24-character layout, and the three come back in
    // sequence order.
    db::Query &todos = d.LocalizaParametros(24, QString());
    // The test checks that the statement text carries this marker comment.
    EXPECT_TRUE(todos.sqlText().contains(QStringLiteral("/*PRG# 6312*/")));
    ASSERT_EQ(todos.recordCount(), 3);
    QStringList colunas;
    for (todos.first(); !todos.eof(); todos.next())
        colunas << todos.fieldByName(QStringLiteral("coluna_relacionada")).toString();
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("DATA"), codigos::kNumeroCaixa, codigos::kCodigoFabrica}));
    for (const char *coluna : {"id_item_param_codigo_barras", "id_parametro_codigo_barras", "sequencia",
                               "coluna_relacionada", "posicao", "qtd_digitos"})
        EXPECT_GE(todos.fieldIndex(QString::fromLatin1(coluna)), 0) << coluna;
    // Only the item table's six columns come back, nothing from the layout row.
    EXPECT_EQ(todos.fieldCount(), 6) << "only the items' columns";

    db::Query &numero = d.LocalizaParametros(24, codigos::kNumeroCaixa);
    ASSERT_EQ(numero.recordCount(), 1);
    EXPECT_EQ(numero.fieldByName(QStringLiteral("posicao")).toDouble(), 9);
    EXPECT_EQ(numero.fieldByName(QStringLiteral("qtd_digitos")).toDouble(), 10);
    // A kind absent from the layout, or a length without a layout, gives zero rows rather than an
    // error.
    EXPECT_EQ(d.LocalizaParametros(20, codigos::kCodigoFabrica).recordCount(), 0);
    EXPECT_EQ(d.LocalizaParametros(23, QString()).recordCount(), 0);
    // The kind is a value, never SQL.
    EXPECT_EQ(d.LocalizaParametros(24, QStringLiteral("x' or '1'='1")).recordCount(), 0);
}

TEST_F(DecodificadorCodigoTest, LayoutsAreKeptUntilReloaded)
{
    layout24();
    imprimeEmpresa(1, 0);
    DecodificadorCodigo d;
    // With the switch at 0 the box number is the 10 digits alone, and 22 characters have no layout
    // yet.
    EXPECT_EQ(d.ExtraiNumeroCaixa(kCodigo24), std::optional<QString>(QStringLiteral("0000012345")));
    EXPECT_EQ(d.classifica(kCodigo24.left(22)), TipoCodigo::NaoParametrizado);

    // Another module changes the layouts and the company's switch meanwhile.
    teste::sql(host, QStringLiteral("update orvex_pcp.item_parametro_codigo_barras set posicao = 7 "
                                    "where coluna_relacionada = 'NUMERO_CAIXA'"));
    layout(22, {{codigos::kNumeroCaixa, 1, 4}});
    imprimeEmpresa(1, 1);
    // Kept for the decoder's life: scans cost no statement.
    EXPECT_EQ(d.ExtraiNumeroCaixa(kCodigo24), std::optional<QString>(QStringLiteral("0000012345")));
    EXPECT_EQ(d.classifica(kCodigo24.left(22)), TipoCodigo::NaoParametrizado);

    d.recarrega();
    // After recarrega the new position and switch take effect. Position 7 with 10 digits is
    // indexes 6 to 15, 6600000123, and the factory digits are read right after it, at 16 to 18
    // (450), not at their own position 19. The new 22-character layout now classifies codes and
    // cuts 9988 from positions 1 to 4.
    EXPECT_EQ(d.ExtraiNumeroCaixa(kCodigo24), std::optional<QString>(QStringLiteral("6600000123450")));
    EXPECT_EQ(d.classifica(kCodigo24.left(22)), TipoCodigo::Caixa);
    EXPECT_EQ(d.ExtraiNumeroCaixa(kCodigo24.left(22)), std::optional<QString>(QStringLiteral("9988")));
}

TEST_F(DecodificadorCodigoTest, ExplicitLookupRenewsTheKeptLayout)
{
    layout24();
    DecodificadorCodigo d;
    EXPECT_EQ(d.ExtraiNumeroCaixa(kCodigo24), std::optional<QString>(QStringLiteral("0000012345")));
    teste::sql(host, QStringLiteral("update orvex_pcp.item_parametro_codigo_barras set qtd_digitos = 2 "
                                    "where coluna_relacionada = 'NUMERO_CAIXA'"));
    d.LocalizaParametros(24, codigos::kNumeroCaixa); // a kind alone does not replace the layout
    EXPECT_EQ(d.ExtraiNumeroCaixa(kCodigo24), std::optional<QString>(QStringLiteral("0000012345")));
    d.LocalizaParametros(24, QString());
    // An empty kind reloads the 24-character layout, so a width of 2 now cuts 00. The switch rows
    // were deleted in SetUp, so no factory digits follow.
    EXPECT_EQ(d.ExtraiNumeroCaixa(kCodigo24), std::optional<QString>(QStringLiteral("00")));
}

} // namespace
