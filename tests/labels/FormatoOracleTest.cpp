// Format models of the layouts: the text must be the one the server's TO_CHAR gave, with
// the plant's decimal comma and thousands point.
#include "labels/FormatoOracle.h"

#include <gtest/gtest.h>

#include <limits>

using etiquetas::ErroFormatoOracle;
using etiquetas::formataData;
using etiquetas::formataNumero;

namespace {

struct CasoNumero {
    const char *modelo;
    double valor;
    const char *esperado;
};

TEST(FormatoOracle, Numeros)
{
    const CasoNumero casos[] = {
        // The weight of a box: a blank for the sign, blanks for the unused 9s and their G.
        {"999G990D000", 1234.5, "   1.234,500"},
        {"999G990D000", 123456.7, " 123.456,700"},
        {"999G990D000", -123456.7, "-123.456,700"},
        {"999G990D000", -1234.5, "  -1.234,500"},
        {"999G990D000", 5, "       5,000"},
        {"999G990D000", 0, "       0,000"},
        {"999G990D000", 0.0005, "       0,001"},   // half away from zero
        {"999G990D000", -0.0005, "      -0,001"},
        {"999G990D000", -0.0004, "       0,000"},   // rounds to zero: no minus
        {"999G990D000", 999999.9995, "############"}, // rounding carries into a 7th digit
        {"999G990D000", 1000000, "############"},
        {"FM00000", 42, "00042"},
        {"FM00000", 0, "00000"},
        {"FM00000", -42, "-00042"},
        {"FM00000", 42.5, "00043"},
        {"FM00000", -42.5, "-00043"},
        {"FM00000", 123456, "######"},
        {"00000", 42, " 00042"},
        {"FM999G990D00", 1234.5, "1.234,50"},
        {"FM999G990D00", 0.5, "0,50"},
        {"FM999G990D00", 123456.785, "123.456,79"},
        {"FM999G990D00", -123456.785, "-123.456,79"},
        {"FM999G990D00", 2.675, "2,68"}, // the decimal digits, not the binary value 2.67499...
        {"FM999G990D00", 1.005, "1,01"},
        {"FM999G990D00", 1000000, "###########"},
        {"fm999g990d00", 1234.5, "1.234,50"},
        // Zero: a 0 only where no other digit is printed.
        {"999", 0, "   0"},
        {"999", 0.4, "   0"},
        {"999", 5, "   5"},
        {"999", -5, "  -5"},
        {"999", 999.5, "####"},
        {"99D99", 0, "   ,00"},
        {"99D99", 0.5, "   ,50"},
        {"99D99", -0.5, "  -,50"},
        {"FM99D99", 0.5, ",5"},
        {"FM99D99", 1.5, "1,5"},
        {"FM99D99", 1, "1,"},
        {"FM99D99", 0, "0,"},
        {"FM99D90", 1, "1,00"}, // a trailing 0 keeps the zeros before it
        {"FM99D09", 1, "1,0"},
        {"9G999", 5, "     5"},
        {"9G999", 1234, " 1.234"},
        {"0G000", 5, " 0.005"},
        // ',' and '.' are themselves, whatever the NLS characters.
        {"999,990.00", 1234.5, "   1,234.50"},
        {"S999", 5, "  +5"},
        {"S999", -5, "  -5"},
        {"999S", 5, "  5+"},
        {"999MI", 5, "  5 "},
        {"999MI", -5, "  5-"},
        {"FM999MI", 5, "5"},
        {"999PR", -5, "  <5>"},
        {"999PR", 5, "   5 "},
        {"", 5, ""}, // a NULL model gives NULL
    };
    for (const auto &c : casos)
        EXPECT_EQ(formataNumero(c.valor, QString::fromUtf8(c.modelo)).toStdString(), c.esperado)
            << c.modelo << " " << c.valor;
}

TEST(FormatoOracle, NumerosQueNaoCabem)
{
    EXPECT_EQ(formataNumero(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("FM990D00")), "#######");
    EXPECT_EQ(formataNumero(-std::numeric_limits<double>::infinity(), QStringLiteral("990")), "####");
    EXPECT_EQ(formataNumero(5, QStringLiteral("D99")), "####");
    EXPECT_EQ(formataNumero(0.25, QStringLiteral("D99")), " ,25");
}

TEST(FormatoOracle, ModelosNumericosInvalidos)
{
    for (const char *modelo :
         {"99X9", "G999", "9D9D9", "9D9G9", "FM", "9.9D9", "9 9", "X9", "0X0", "FMTM", "TM99", "TM9E", "RN9",
          "9RN", "9S9", "SS99", "MI999", "9PR9", "99MIS", "99EEEE9", "9G9EEEE", "9V9EEEE", "EEEE", "9EE",
          "9V9D9", "9V9V9", "9D9V9", "BB9", "$$9", "L9L", "9C9U9", "-9", "9FM", "E999"}) {
        EXPECT_THROW(formataNumero(1, QString::fromUtf8(modelo)), ErroFormatoOracle) << modelo;
    }
}

TEST(FormatoOracle, Datas)
{
    const QDateTime manha(QDate(2024, 3, 5), QTime(7, 8, 9));
    const QDateTime noite(QDate(2024, 12, 31), QTime(19, 0, 0));
    const QDateTime meiaNoite(QDate(987, 1, 2), QTime(0, 30, 0));
    const struct {
        QDateTime valor;
        const char *modelo;
        const char *esperado;
    } casos[] = {
        {manha, "DD/MM/YYYY", "05/03/2024"},
        {manha, "DD/MM/YY HH24:MI", "05/03/24 07:08"},
        {manha, "dd/mm/yyyy hh24:mi:ss", "05/03/2024 07:08:09"},
        {manha, "DD.MM.RRRR", "05.03.2024"},
        {manha, "DDD SSSSS", "065 25689"},
        {manha, "FMDD/MM/YYYY", "5/3/2024"},
        {manha, "FMDD/FMMM/YYYY", "5/03/2024"}, // FM switches padding back on
        {manha, "YYYY\"-T\"HH24", "2024-T07"},
        {noite, "HH:MI AM", "07:00 PM"},
        {noite, "HH12:MI a.m.", "07:00 p.m."},
        {noite, "DDD", "366"},
        {meiaNoite, "HH12 HH24 YYYY Y", "12 00 0987 7"},
        {manha, "", ""},
        {QDateTime(), "DD/MM/YYYY", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(formataData(c.valor, QString::fromUtf8(c.modelo)).toStdString(), c.esperado) << c.modelo;
}

TEST(FormatoOracle, ModelosDeDataInvalidos)
{
    const QDateTime dt(QDate(2024, 3, 5), QTime(7, 8, 9));
    for (const char *modelo : {"DD/ZZ/YYYY", "DD\"sem fim", "HH13", "TZH:TZM", "TZR", "TZD", "E", "EE", "DAYSP",
                               "MONTHTH", "SP", "TH", "DD|MM", "YYYYT", "FF0", "DDD9"})
        EXPECT_THROW(formataData(dt, QString::fromUtf8(modelo)), ErroFormatoOracle) << modelo;
}

} // namespace

namespace {

// Every number and date element of the models layouts are written in, with the cases that
// decide a label's text: fill mode, overflow, rounding, signs, the ISO year at its edges.
TEST(FormatoOracle, TodosOsElementos)
{
    const CasoNumero numeros[] = {
        // , . 0 9
        {"9,999", 1234, " 1,234"},
        {"99.99", 1.5, "  1.50"},
        {"0999", 12, " 0012"},
        {"9990", 12, "   12"},
        {"9990", 0, "    0"},
        // $ leads the digits; the sign goes before it.
        {"$9999", 1234, " $1234"},
        {"$999", -5, "  -$5"},
        {"FM$999", 5, "$5"},
        {"$999", 1000, "#####"},
        // B: a zero integer part is blank whatever 0s the model has; a zero value is all blank.
        {"B999", 0, "    "},
        {"B999", 5, "   5"},
        {"B9990D99", 0.5, "     ,50"},
        {"9990D99", 0.5, "    0,50"},
        {"B0000", 12, " 0012"},
        {"FMB999", 0, ""},
        // C, L, U: the plant's currency in a ten-character slot, or as the decimal character.
        {"C999", 5, "          BRL5"},
        {"FMC999", 5, "BRL5"},
        {"L9G999D99", 1234.5, "         R$1.234,50"},
        {"FML9G999D99", -1234.5, "-R$1.234,5"},
        {"L99G999D99MI", -10000, "        R$10.000,00-"},
        {"999L", 5, "           5R$"},
        {"99L99", 12.5, " 12R$50"},
        {"U00999", 3040, "         R$03040"},
        {"L999", 1000, "##############"},
        // D and G: the plant's decimal comma and thousands point.
        {"9G999D99", 1234.567, " 1.234,57"},
        // EEEE: one digit before the decimal character, rounded half away from zero.
        {"9.9EEEE", 1234, " 1.2E+03"},
        {"99.99EEEE", 121.976, "  1.22E+02"},
        {"FM9D99EEEE", -0.000123456, "-1,23E-04"},
        {"9EEEE", 0, " 0E+00"},
        {"9.9EEEE", 9.96, " 1.0E+01"},
        {"9.9EEEE", 1e100, " 1.0E+100"},
        {"S9.99EEEE", 1234.5, "+1.23E+03"},
        {"9.99EEEEMI", -1234.5, "1.23E+03-"},
        // FM: no blanks at either end; trailing 9s after the decimal drop their zeros.
        {"FM990D99", 5, "5,"},
        {"FM990D90", 5, "5,00"}, // a trailing 0 keeps the zeros before it
        {"FM0D9", 0.05, "0,1"},
        // MI, PR, S with negatives, positives and values that round to zero.
        {"FM990D00MI", -1.5, "1,50-"},
        {"FM999PR", -5, "<5>"},
        {"FM999PR", 5, "5"},
        {"S999", -0.4, "  +0"},
        {"999S", -12, " 12-"},
        // RN: 1 to 3999 in 15 characters, rounded; anything else is '#'.
        {"RN", 485, "        CDLXXXV"},
        {"FMrn", 1994, "mcmxciv"},
        {"FMRN", 3999, "MMMCMXCIX"},
        {"FMRN", 2.5, "III"},
        {"RN", 0, "###############"},
        {"RN", 4000, "###############"},
        {"rn", -3, "###############"},
        // TM: the fewest characters; a zero integer part is left out.
        {"TM", 1234.5, "1234,5"},
        {"TM9", 0.5, ",5"},
        {"tm", -0.25, "-,25"},
        {"TM", 42, "42"},
        {"TM", 0, "0"},
        {"TME", 1234.5, "1,2345E+03"},
        {"TM", 1e70, "1E+70"},
        // V: times ten per digit after it.
        {"99999V99", 3040, "  304000"},
        {"99V99", 12.345, " 1235"},
        {"999V99", -1.5, "  -150"},
        {"9V9", 123, "###"},
        // X: hexadecimal of the rounded value; 0 pads, x is lower case, FM drops the blank.
        {"XXXX", 255, "   FF"},
        {"xx", 255, " ff"},
        {"0XXX", 255, "00FF"},
        {"FMXXXX", 255, "FF"},
        {"XX", 254.5, " FF"},
        {"XX", 0, "  0"},
        {"XX", 256, "###"},
        {"XX", -1, "###"},
    };
    for (const auto &c : numeros)
        EXPECT_EQ(formataNumero(c.valor, QString::fromUtf8(c.modelo)).toStdString(), c.esperado)
            << c.modelo << " " << c.valor;

    const QDateTime terca(QDate(2024, 3, 5), QTime(7, 8, 9, 123)); // day 65 of a leap year
    const QDateTime fimDeAno(QDate(2024, 12, 31), QTime(19, 0, 0)); // ISO week 1 of 2025
    const QDateTime anoNovo(QDate(2021, 1, 1), QTime(0, 0, 0));     // ISO week 53 of 2020
    const QDateTime domingo(QDate(2024, 3, 10), QTime(12, 0, 0));
    const QDateTime sabado(QDate(2024, 2, 3), QTime(0, 0, 0));
    const QDateTime quarta(QDate(2024, 9, 18), QTime(0, 0, 0));
    const auto dia = [](int ano, int mes, int d) { return QDateTime(QDate(ano, mes, d), QTime(0, 0)); };
    const struct {
        QDateTime valor;
        const char *modelo;
        const char *esperado;
        int idioma;
    } datas[] = {
        // Names: Portuguese by default, padded to the longest name unless FM, in the model's case.
        {terca, "DD/MON/YY", "05/MAR/24", etiquetas::Portugues},
        {sabado, "DD-Mon-YYYY", "03-Fev-2024", etiquetas::Portugues},
        {terca, "MONTH", "MARÇO    ", etiquetas::Portugues},
        {terca, "FMMonth", "Março", etiquetas::Portugues},
        {terca, "month", "março    ", etiquetas::Portugues},
        {terca, "DAY", "TERÇA-FEIRA  ", etiquetas::Portugues},
        {terca, "Day", "Terça-Feira  ", etiquetas::Portugues},
        {terca, "FMday", "terça-feira", etiquetas::Portugues},
        {sabado, "DY Dy dy", "SÁB Sáb sáb", etiquetas::Portugues},
        {domingo, "D DY", "1 DOM", etiquetas::Portugues},
        {terca, "D", "3", etiquetas::Portugues},
        {terca, "RM", "III ", etiquetas::Portugues},
        {terca, "FMrm", "iii", etiquetas::Portugues},
        {terca, "DAY DD MONTH", "MARTES    05 MARZO     ", etiquetas::Espanhol},
        {quarta, "Dy Mon", "Mié Sep", etiquetas::Espanhol},
        {terca, "Day Month", "Tuesday   March    ", etiquetas::Ingles},
        {terca, "FMDY MON", "TER MAR", 0}, // an unknown language reads as Portuguese
        // Numbers of the date.
        {terca, "DDD WW W IW Q J", "065 10 1 10 1 2460375", etiquetas::Portugues},
        {terca, "CC SCC", "21  21", etiquetas::Portugues},
        {dia(2000, 6, 1), "CC", "20", etiquetas::Portugues},
        {terca, "SSSSS HH24 HH12 HH MI SS", "25689 07 07 07 08 09", etiquetas::Portugues},
        {fimDeAno, "HH24 HH12", "19 07", etiquetas::Portugues},
        // Years; RR prints the last two digits (its century rule is for reading dates).
        {terca, "YYYY YYY YY Y", "2024 024 24 4", etiquetas::Portugues},
        {terca, "RRRR RR", "2024 24", etiquetas::Portugues},
        {dia(1949, 1, 1), "RR", "49", etiquetas::Portugues},
        {dia(2050, 1, 1), "RR", "50", etiquetas::Portugues},
        {terca, "Y,YYY", "2,024", etiquetas::Portugues},
        {terca, "SYYYY", " 2024", etiquetas::Portugues},
        {terca, "FMSYYYY", "2024", etiquetas::Portugues},
        {dia(987, 1, 2), "YYYY FMYYYY", "0987 987", etiquetas::Portugues},
        {terca, "YEAR", "TWENTY TWENTY-FOUR", etiquetas::Portugues},
        {terca, "Year", "Twenty Twenty-Four", etiquetas::Portugues},
        {dia(2000, 1, 1), "year", "two thousand", etiquetas::Portugues},
        {dia(2007, 1, 1), "YEAR", "TWO THOUSAND SEVEN", etiquetas::Portugues},
        {dia(1900, 1, 1), "YEAR", "NINETEEN HUNDRED", etiquetas::Portugues},
        {terca, "SYEAR", " TWENTY TWENTY-FOUR", etiquetas::Portugues},
        // ISO year and week at the year's edges.
        {anoNovo, "IYYY IYY IY I IW", "2020 020 20 0 53", etiquetas::Portugues},
        {anoNovo, "YYYY WW", "2021 01", etiquetas::Portugues},
        {fimDeAno, "IYYY-IW WW DDD", "2025-01 53 366", etiquetas::Portugues},
        // Meridian and era: either of the pair gives the one that applies.
        {terca, "HH12 AM PM", "07 AM AM", etiquetas::Portugues},
        {fimDeAno, "HH A.M. am", "07 P.M. pm", etiquetas::Portugues},
        {terca, "AD BC A.D. bc", "AD AD A.D. ad", etiquetas::Portugues},
        // Fractions of a second and the radix character.
        {terca, "FF FF3 FF1 FF9", "123000 123 1 123000000", etiquetas::Portugues},
        {terca, "HH24:MI:SSXFF3", "07:08:09,123", etiquetas::Portugues},
        // FX changes nothing when writing; FM switches padding off and on.
        {terca, "FXDD/MM", "05/03", etiquetas::Portugues},
        {terca, "FMDD FMMM", "5 03", etiquetas::Portugues},
        // The plant's short date, short time and long date.
        {terca, "DS TS", "05/03/2024 07:08:09", etiquetas::Portugues},
        {terca, "DL", "Terça-Feira, 5 de Março de 2024", etiquetas::Portugues},
        {terca, "DL", "Tuesday, March 5, 2024", etiquetas::Ingles},
        // Suffixes, always English, in the element's case.
        {terca, "DDTH FMddth", "05TH 5th", etiquetas::Portugues},
        {dia(2024, 3, 1), "FMDDTH", "1ST", etiquetas::Portugues},
        {dia(2024, 3, 22), "DDTH", "22ND", etiquetas::Portugues},
        {dia(2024, 3, 23), "DDTH", "23RD", etiquetas::Portugues},
        {dia(2024, 3, 11), "DDTH", "11TH", etiquetas::Portugues},
        {terca, "DDSP Ddsp ddsp", "FIVE Five five", etiquetas::Portugues},
        {terca, "DDSPTH ddthsp", "FIFTH fifth", etiquetas::Portugues},
        {dia(2024, 12, 20), "MMSPTH DDSPTH", "TWELFTH TWENTIETH", etiquetas::Portugues},
        {dia(2024, 12, 21), "DdSPTH", "Twenty-First", etiquetas::Portugues},
        {terca, "DDDSP", "SIXTY-FIVE", etiquetas::Portugues},
        {terca, "YYYYSP", "TWO THOUSAND TWENTY-FOUR", etiquetas::Portugues},
        {terca, "JSP", "TWO MILLION FOUR HUNDRED SIXTY THOUSAND THREE HUNDRED SEVENTY-FIVE", etiquetas::Portugues},
        {fimDeAno, "SSSP", "ZERO", etiquetas::Portugues},
        // Quoted text and punctuation.
        {terca, "DD.MM;YYYY, HH24:MI", "05.03;2024, 07:08", etiquetas::Portugues},
        {terca, "\"Lote \"DDMMYY\"-A\"", "Lote 050324-A", etiquetas::Portugues},
    };
    for (const auto &c : datas)
        EXPECT_EQ(formataData(c.valor, QString::fromUtf8(c.modelo), c.idioma).toStdString(), c.esperado)
            << c.modelo << " " << c.idioma;
}

} // namespace
