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
    for (const char *modelo : {"99X9", "G999", "9D9D9", "9D9G9", "FM", "9.9D9", "$999", "9 9"}) {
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
    for (const char *modelo : {"DD/XX/YYYY", "DD\"sem fim", "MONTH", "DX"})
        EXPECT_THROW(formataData(dt, QString::fromUtf8(modelo)), ErroFormatoOracle) << modelo;
}

} // namespace
