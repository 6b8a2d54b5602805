/*
 * Tests GS1 handling: the check digit, parsing element strings into AI and value pairs with a
 * reason for each refusal, building an SSCC and reading its number back, and how Interpreta ranks
 * GS1 reads against fixed layouts and pallet labels under a ConfiguracaoGs1. The database part
 * sets company 1's GS1 switch and box-number AI. It then checks that DecodificadorCodigo
 * classifies and cuts through the GS1 path or falls back to the layout. It also checks that SSCCs
 * printed by the database function sscc_pallet for several pallet numbers turn back into those
 * numbers.
 */
#include "db/Database.h"
#include "codigos/DecodificadorCodigo.h"
#include "codigos/Gs1.h"
#include "support/BancoTeste.h"

#include <optional>

using codigos::ConfiguracaoGs1;
using codigos::DecodificadorCodigo;
using codigos::ItemLayout;
using codigos::LayoutCodigo;
using codigos::TipoCodigo;

namespace {

// The FNC1 separator as the parser receives it. It ends variable-length data and may also lead the
// code.
const QString GS = QString(codigos::gs1::kGS);
const QString kGtin = QStringLiteral("07891234000026"); // check digit 6
// Every refusal text starts with this prefix, followed by the reason.
const QString kInvalido = QStringLiteral("Código GS1 inválido: ");

// "AI=valor" pairs, one text, for comparing element lists at a glance.
QString elementos(const codigos::gs1::Analise &a)
{
    QStringList l;
    for (const codigos::gs1::Elemento &e : a.elementos)
        l << e.ai + QLatin1Char('=') + e.valor;
    return l.join(QLatin1Char(' '));
}

TEST(Gs1, CheckDigitsOfPublishedExamples)
{
    const struct {
        const char *digitos;
        int esperado;
    } casos[] = {
        {"10614141123456789", 7}, // SSCC 106141411234567897
        {"0950600013435", 2},     // GTIN-14 09506000134352
        {"03600024145", 7},       // UPC-A 036000241457
        {"0789123400002", 6},
        {"", 0},
        {"12a4", -1},
    };
    // The input is the digits without the check digit; an empty string gives 0 and a non-digit
    // gives -1. The values follow the GS1 rule of weights 3 and 1 from the right. For 03600024145
    // the weighted sum is 53, and 10 minus 3 gives 7.
    for (const auto &c : casos)
        EXPECT_EQ(codigos::gs1::DigitoVerificador(QString::fromLatin1(c.digitos)), c.esperado) << c.digitos;
}

TEST(Gs1, ValidElementStrings)
{
    const struct {
        QString codigo, esperado;
    } casos[] = {
        {QStringLiteral("00106141411234567897"), QStringLiteral("00=106141411234567897")},
        {QStringLiteral("]C100106141411234567897"), QStringLiteral("00=106141411234567897")},
        {GS + QStringLiteral("00106141411234567897"), QStringLiteral("00=106141411234567897")},
        {QStringLiteral("01") + kGtin + QStringLiteral("3102012345") + QStringLiteral("11250303") + QStringLiteral("21000100101"),
         QStringLiteral("01=07891234000026 3102=012345 11=250303 21=000100101")},
        // variable data ends at the separator...
        {QStringLiteral("]C101") + kGtin + QStringLiteral("10LOTE-7") + GS + QStringLiteral("21000100101"),
         QStringLiteral("01=07891234000026 10=LOTE-7 21=000100101")},
        // ... or at the end, and may use all its length
        {QStringLiteral("21ABCDEFGHIJ0123456789"), QStringLiteral("21=ABCDEFGHIJ0123456789")},
        {QStringLiteral("0209506000134352") + QStringLiteral("3712345678") + GS + QStringLiteral("17240229"),
         QStringLiteral("02=09506000134352 37=12345678 17=240229")},
        // a separator after fixed-length data is not needed but tolerated
        {QStringLiteral("01") + kGtin + GS + QStringLiteral("13250300") + QStringLiteral("15251231") + QStringLiteral("3105000100"),
         QStringLiteral("01=07891234000026 13=250300 15=251231 3105=000100")},
    };
    for (const auto &c : casos) {
        // A ]C1 prefix or a leading separator is dropped before parsing. Fixed-length AIs such as
        // 01, 11 and 3102 end by length, and variable ones such as 10, 21 and 37 end at a
        // separator or at the end of the code. Day 00, as in 13250300, is accepted.
        const codigos::gs1::Analise a = codigos::gs1::Analisa(c.codigo);
        EXPECT_TRUE(a.ok()) << c.codigo.toStdString() << ": " << a.erro.toStdString();
        EXPECT_EQ(elementos(a), c.esperado) << c.codigo.toStdString();
    }
}

TEST(Gs1, EachRefusalNamesWhatIsWrong)
{
    const struct {
        QString codigo, motivo;
    } casos[] = {
        {QStringLiteral("]C1"), QStringLiteral("nenhum dado")},
        {QStringLiteral("99123"), QStringLiteral("AI 99 desconhecido")},
        {QStringLiteral("3106000100"), QStringLiteral("AI 3106 desconhecido")},
        {QStringLiteral("01") + kGtin + QStringLiteral("7"), QStringLiteral("AI incompleto ou não numérico na posição 17")},
        {QStringLiteral("0107891234"), QStringLiteral("AI 01 curto: 8 de 14 dígitos")},
        {QStringLiteral("0107891234000025"), QStringLiteral("dígito verificador do AI 01 errado (esperado 6)")},
        {QStringLiteral("00106141411234567890"), QStringLiteral("dígito verificador do AI 00 errado (esperado 7)")},
        {QStringLiteral("0107891234A00026"), QStringLiteral("AI 01 aceita só dígitos")},
        {QStringLiteral("11251301"), QStringLiteral("data inválida no AI 11: 251301")},
        {QStringLiteral("17250230"), QStringLiteral("data inválida no AI 17: 250230")},
        {QStringLiteral("15230229"), QStringLiteral("data inválida no AI 15: 230229")},
        // a missing separator makes the batch swallow what follows
        {QStringLiteral("10LOTE42210001001012345"), QStringLiteral("AI 10 com mais de 20 caracteres (falta o separador FNC1?)")},
        {QStringLiteral("3712345678") + QStringLiteral("9"), QStringLiteral("AI 37 com mais de 8 caracteres (falta o separador FNC1?)")},
        {QStringLiteral("10") + GS + QStringLiteral("21123"), QStringLiteral("AI 10 vazio")},
        {QStringLiteral("10AB") + GS + GS + QStringLiteral("21123"), QStringLiteral("separador FNC1 fora de lugar na posição 6")},
        {QStringLiteral("21AB CD"), QStringLiteral("caractere inválido no AI 21")},
        {QStringLiteral("21A") + GS + QStringLiteral("21B"), QStringLiteral("AI 21 repetido")},
        {QStringLiteral("3102000100") + QStringLiteral("3103000100"), QStringLiteral("AI 3103 repetido")},
    };
    for (const auto &c : casos) {
        const codigos::gs1::Analise a = codigos::gs1::Analisa(c.codigo);
        // A refusal keeps no partial elements. Positions are 1-based: in 10AB followed by two
        // separators, the second one is character 6. Dates are checked on the calendar, so month
        // 13, 30 February and 29 February 2023 fail while 29 February 2024 passes. A variable AI
        // over its maximum, 21 characters for AI 10 or 9 for AI 37, is reported as a likely
        // missing separator.
        EXPECT_EQ(a.erro, kInvalido + c.motivo) << c.codigo.toStdString();
        EXPECT_TRUE(a.elementos.isEmpty()) << c.codigo.toStdString();
    }
}

TEST(Gs1, SsccAndItsInverse)
{
    // An SSCC is the prefix, then the number zero-padded so the two make 17 digits, then a check
    // digit. For example, 37891234 with 1 gives 37891234 plus 000000001, then 0.
    EXPECT_EQ(codigos::gs1::Sscc(QStringLiteral("10614141"), 123456789), QStringLiteral("106141411234567897"));
    EXPECT_EQ(codigos::gs1::Sscc(QStringLiteral("37891234"), 1), QStringLiteral("378912340000000010"));
    EXPECT_EQ(codigos::gs1::Sscc(QStringLiteral("37891234"), 999999999), QStringLiteral("378912349999999992"));
    // With an 8-digit prefix only 9 digits remain, so a 10-digit number is rejected rather than
    // truncated. An empty prefix also gives nullopt.
    EXPECT_EQ(codigos::gs1::Sscc(QStringLiteral("37891234"), 1000000000), std::nullopt) << "does not fit: never cut";
    EXPECT_EQ(codigos::gs1::Sscc(QString(), 1), std::nullopt);

    const struct {
        QString sscc;
        std::optional<qint64> numero;
    } casos[] = {
        {QStringLiteral("378912340000000010"), 1},
        {QStringLiteral("378912349999999992"), 999999999},
        {QStringLiteral("378912340000000011"), std::nullopt}, // check digit
        {QStringLiteral("106141411234567897"), std::nullopt}, // another company's
        {QStringLiteral("37891234000000001"), std::nullopt},  // 17 digits
    };
    // The inverse accepts only 18 digits with a correct check digit and the given prefix, and
    // returns the serial part as a number.
    for (const auto &c : casos)
        EXPECT_EQ(codigos::gs1::NumeroDoSscc(c.sscc, QStringLiteral("37891234")), c.numero) << c.sscc.toStdString();
}

// How codes are taken at a plant with the fixed layout of 20 characters, by what it declares.
TEST(Gs1, ClassificationBesideFixedLayouts)
{
    LayoutCodigo vinte;
    vinte.itens.append(ItemLayout{codigos::kNumeroCaixa, 1, 12, 9});
    const LayoutCodigo nenhum;
    // Going by the cases, the fields are the GS1 plant switch, the AI that holds the box number,
    // and the SSCC prefix. fixa has the switch off and no prefix.
    const ConfiguracaoGs1 fixa{false, QStringLiteral("21"), QString()};
    const ConfiguracaoGs1 comSscc{false, QStringLiteral("21"), QStringLiteral("37891234")};
    const ConfiguracaoGs1 serial{true, QStringLiteral("21"), QStringLiteral("37891234")};
    const ConfiguracaoGs1 lote{true, QStringLiteral("10"), QStringLiteral("37891234")};
    // A GS1 box label: the GTIN, batch L7 closed by the separator, then serial 000100101.
    const QString caixaGs1 = QStringLiteral("01") + kGtin + QStringLiteral("10L7") + GS + QStringLiteral("21000100101");
    // Our SSCC under AI 00 is 20 characters, the same length as the `vinte` layout.
    const QString nosso = QStringLiteral("00378912340000000010");
    const struct {
        const char *caso;
        QString codigo;
        const ConfiguracaoGs1 &cfg;
        bool layout;
        TipoCodigo tipo;
        QString numero; // box number read from an AI, or the SSCC, or the refusal
    } casos[] = {
        {"internal code at a fixed plant", QStringLiteral("10102250303000100003"), fixa, true, TipoCodigo::Caixa, QString()},
        {"same at a GS1 plant: no GTIN", QStringLiteral("10102250303000100003"), serial, true, TipoCodigo::Caixa, QString()},
        {"GS1 box, AI 21", caixaGs1, serial, false, TipoCodigo::Caixa, QStringLiteral("000100101")},
        {"GS1 box, AI 10", caixaGs1, lote, false, TipoCodigo::Caixa, QStringLiteral("L7")},
        {"marked GS1 box at a fixed plant", QStringLiteral("]C1") + caixaGs1, fixa, false, TipoCodigo::Caixa,
         QStringLiteral("000100101")},
        {"unmarked GS1 text at a fixed plant", QStringLiteral("01") + kGtin + QStringLiteral("21000100101"), fixa, false,
         TipoCodigo::NaoParametrizado, QString()},
        {"our SSCC, unmarked, beside a 20-character layout", nosso, comSscc, true, TipoCodigo::PalletSscc,
         QStringLiteral("378912340000000010")},
        {"our SSCC with FNC1 inside", nosso + GS + QStringLiteral("37") + QStringLiteral("40"), fixa, false,
         TipoCodigo::PalletSscc, QStringLiteral("378912340000000010")},
        {"another company's SSCC, unmarked: the layout decides", QStringLiteral("00106141411234567897"), serial, true,
         TipoCodigo::Caixa, QString()},
        {"another company's SSCC, marked", QStringLiteral("]C100106141411234567897"), fixa, false,
         TipoCodigo::PalletSscc, QStringLiteral("106141411234567897")},
        {"marked, bad GTIN check digit", QStringLiteral("]C10107891234000025") + QStringLiteral("21000100101"), serial, true,
         TipoCodigo::Gs1Invalido, kInvalido + QStringLiteral("dígito verificador do AI 01 errado (esperado 6)")},
        {"marked, box-number AI missing", QStringLiteral("]C101") + kGtin + QStringLiteral("21000100101"), lote, false,
         TipoCodigo::Gs1Invalido, kInvalido + QStringLiteral("falta o AI 10 (número da caixa)")},
        {"GS1 plant, no layout, broken GS1 text", QStringLiteral("0107891234000025") + QStringLiteral("21000100101"), serial,
         false, TipoCodigo::Gs1Invalido, kInvalido + QStringLiteral("dígito verificador do AI 01 errado (esperado 6)")},
        {"GS1 plant, no layout, no GS1 at all", QStringLiteral("123456789012345"), serial, false,
         TipoCodigo::NaoParametrizado, QString()},
        {"GS1 plant, no layout, a bare box number", QStringLiteral("000100425"), serial, false,
         TipoCodigo::NaoParametrizado, QString()},
        {"pallet label", QStringLiteral("P12"), serial, false, TipoCodigo::Pallet, QString()},
    };
    for (const auto &c : casos) {
        // Going by the cases, a ]C1 mark sends a code through GS1 parsing even beside a layout, so
        // a bad check digit there is Gs1Invalido. Unmarked, a layout of the right length decides
        // unless the code is an SSCC with our prefix. Without a layout, unmarked GS1 text counts
        // only at a GS1 plant, and a marked label lacking the configured box-number AI is refused.
        const codigos::Leitura l = codigos::Interpreta(c.codigo, c.layout ? vinte : nenhum, c.cfg);
        EXPECT_EQ(l.tipo, c.tipo) << c.caso;
        // The field compared depends on the type: the SSCC for PalletSscc, the refusal text for
        // Gs1Invalido, and otherwise the box number, which stays empty when a layout rather than
        // an AI supplies it.
        const QString obtido = l.tipo == TipoCodigo::PalletSscc ? l.sscc
                               : l.tipo == TipoCodigo::Gs1Invalido ? l.erro
                                                                   : l.numeroCaixa;
        EXPECT_EQ(obtido, c.numero) << c.caso;
    }
}

// ---- against the database ----

class Gs1BancoTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        sql(QStringLiteral("call pkg_orvex.set_empresa(1)"));
        // The demo plant's 45-character layout and its GS1 switch are the starting point.
        sql(QStringLiteral("delete from orvex_pcp.parametro_numero_etiqueta"));
    }
    // Runs a statement with $n parameters on the fixture's host and returns its result as text, so
    // a selected value can be compared directly.
    QString sql(const QString &comando, const QStringList &p = {}) { return teste::sql(host, comando, p); }
    // Upserts company 1's GS1 switch and the AI that carries the box number, so each case replaces
    // the previous case's setting.
    void plantaGs1(int caixaGs1, const QString &ai)
    {
        sql(QStringLiteral("insert into orvex_pcp.parametro_codigo_gs1 (codigo_empresa, caixa_gs1, ai_numero_caixa) "
                           "values (1, $1, $2) on conflict (codigo_empresa) do update set caixa_gs1 = $1, "
                           "ai_numero_caixa = $2"),
            {QString::number(caixaGs1), ai});
    }
};

TEST_F(Gs1BancoTest, BoxNumberFromTheChosenAiOrTheFixedLayout)
{
    // The demo's 45-character layout: box number at 37, 9 digits. Its codes are GS1 strings
    // too, so the GS1 path and the layout agree on them.
    const QString fixo45 = QStringLiteral("01") + kGtin + QStringLiteral("3102012345") + QStringLiteral("11250303")
                           + QStringLiteral("21000100101");
    // Marked with ]C1, with batch L7 closed by a separator and serial 000100102. It parses
    // cleanly, so even a fixed plant reads the serial from it.
    const QString verdadeiro = QStringLiteral("]C101") + kGtin + QStringLiteral("10L7") + GS + QStringLiteral("21000100102");
    // Without the separator, the serial 21000100101 becomes part of the batch value, so no AI 21
    // element exists. The case expects a refusal rather than a cut.
    const QString semSeparador = QStringLiteral("01") + kGtin + QStringLiteral("10LOTE4221000100101");
    const struct {
        const char *caso;
        int caixaGs1;
        QString ai, codigo;
        std::optional<QString> numero;
        TipoCodigo tipo;
    } casos[] = {
        {"fixed plant, 45-character layout", 0, QStringLiteral("21"), fixo45, QStringLiteral("000100101"), TipoCodigo::Caixa},
        {"fixed plant, 20-character layout", 0, QStringLiteral("21"), QStringLiteral("10102250303000100003"),
         QStringLiteral("000100003"), TipoCodigo::Caixa},
        {"fixed plant, marked GS1", 0, QStringLiteral("21"), verdadeiro, QStringLiteral("000100102"), TipoCodigo::Caixa},
        {"GS1 plant AI 21", 1, QStringLiteral("21"), verdadeiro, QStringLiteral("000100102"), TipoCodigo::Caixa},
        {"GS1 plant AI 10", 1, QStringLiteral("10"), verdadeiro, QStringLiteral("L7"), TipoCodigo::Caixa},
        {"GS1 plant AI 21, 45 characters", 1, QStringLiteral("21"), fixo45, QStringLiteral("000100101"), TipoCodigo::Caixa},
        {"GS1 plant AI 10, 45 characters: no AI 10, the layout cuts", 1, QStringLiteral("10"), fixo45,
         QStringLiteral("000100101"), TipoCodigo::Caixa},
        {"GS1 plant AI 21, 20-character internal code", 1, QStringLiteral("21"), QStringLiteral("10102250303000100003"),
         QStringLiteral("000100003"), TipoCodigo::Caixa},
        {"GS1 plant, separator missing: refused, not cut", 1, QStringLiteral("21"), semSeparador, std::nullopt,
         TipoCodigo::Gs1Invalido},
    };
    for (const auto &c : casos) {
        plantaGs1(c.caixaGs1, c.ai);
        // A fresh decoder per case picks up the switch just written. Every case is expected to
        // count as a known layout, whichever path reads it.
        DecodificadorCodigo d;
        EXPECT_EQ(d.classifica(c.codigo), c.tipo) << c.caso;
        EXPECT_EQ(d.ExtraiNumeroCaixa(c.codigo), c.numero) << c.caso;
        EXPECT_TRUE(d.ehLayoutConhecido(c.codigo)) << c.caso;
    }
}

TEST_F(Gs1BancoTest, SsccOfAPalletAndBackToItsNumber)
{
    auto sscc = [this](const QString &id) {
        // coalesce turns a NULL result into the text null, so the string comparison can see it.
        return sql(QStringLiteral("select coalesce(orvex_pcp.sscc_pallet($1), 'null')"), {id});
    };
    // GS1's own example: extension 1, prefix 0614141, serial reference 123456789.
    sql(QStringLiteral("update orvex_pcp.parametros set gs1_digito_extensao = 1, gs1_prefixo_empresa = '0614141' "
                       "where codigo_empresa = 1"));
    // Extension 1, prefix 0614141 and the serial padded to 9 digits make 17 digits. Serial 0 gives
    // 10614141 followed by 000000000, with check digit 2.
    EXPECT_EQ(sscc(QStringLiteral("123456789")), QStringLiteral("106141411234567897"));
    EXPECT_EQ(sscc(QStringLiteral("0")), QStringLiteral("106141410000000002"));
    // A number needing a tenth digit, or one that is not whole, raises P0001, PostgreSQL's code
    // for a raised exception. A prefix containing a letter is stopped by a check constraint,
    // 23514.
    EXPECT_EQ(teste::sqlState(host, QStringLiteral("select orvex_pcp.sscc_pallet(1000000000)")), QStringLiteral("P0001"))
        << "a pallet number that does not fit is refused";
    EXPECT_EQ(teste::sqlState(host, QStringLiteral("select orvex_pcp.sscc_pallet(1.5)")), QStringLiteral("P0001"));
    EXPECT_EQ(teste::sqlState(host, QStringLiteral("update orvex_pcp.parametros set gs1_prefixo_empresa = '12a4567' "
                                                   "where codigo_empresa = 1")),
              QStringLiteral("23514"));

    // The demo's prefix: every SSCC the database prints, the decoder turns back into its pallet.
    sql(QStringLiteral("update orvex_pcp.parametros set gs1_digito_extensao = 3, gs1_prefixo_empresa = '7891234' "
                       "where codigo_empresa = 1"));
    for (const char *id : {"1", "3", "901", "999999999"}) {
        const QString s = sscc(QString::fromLatin1(id));
        DecodificadorCodigo d;
        // Each SSCC is read three ways: bare under AI 00, marked with ]C1, and with a leading
        // separator plus a scanner's CR LF. The serials include the extremes 1 and 999999999.
        for (const QString &lido : {QStringLiteral("00") + s, QStringLiteral("]C100") + s, GS + QStringLiteral("00") + s + QStringLiteral("\r\n")}) {
            EXPECT_EQ(d.classifica(lido), TipoCodigo::PalletSscc) << lido.toStdString();
            EXPECT_EQ(d.numeroPallet(lido), std::optional<double>(QString::fromLatin1(id).toDouble())) << lido.toStdString();
        }
    }
    DecodificadorCodigo d;
    EXPECT_EQ(d.numeroPallet(QStringLiteral("]C100106141411234567897")), std::nullopt) << "not our prefix";
    EXPECT_EQ(d.numeroPallet(QStringLiteral("P12")), std::optional<double>(12));

    // A company without a prefix prints no SSCC.
    sql(QStringLiteral("update orvex_pcp.parametros set gs1_prefixo_empresa = null where codigo_empresa = 1"));
    // With the prefix NULL the function returns NULL, seen here as the text null.
    EXPECT_EQ(sscc(QStringLiteral("1")), QStringLiteral("null"));
}

} // namespace
