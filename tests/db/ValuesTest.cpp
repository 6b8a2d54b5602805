/*
 * Tests conversions between server text and QVariant. One direction parses results by type oid
 * under a given DateStyle. The other renders bound values as text that the server reads the same
 * way whatever the session settings.
 */
#include "db/Values.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The length is passed explicitly from strlen, and the style is ISO, DMY unless a test gives
// another.
QVariant ler(const char *texto, Oid tipo, const QByteArray &estilo = "ISO, DMY")
{
    return db::fromServerText(texto, int(std::strlen(texto)), tipo, estilo);
}

TEST(Values, NumbersAreDoublesWhateverTheirServerType)
{
    // All integer widths, numeric and float8 come back as double, so callers never have to branch
    // on server type.
    for (Oid t : {db::oid::Int2, db::oid::Int4, db::oid::Int8, db::oid::Numeric, db::oid::Float8}) {
        const QVariant v = ler("12345", t);
        EXPECT_EQ(v.typeId(), QMetaType::Double) << t;
        EXPECT_EQ(v.toDouble(), 12345.0);
    }
    EXPECT_EQ(ler("-0.125", db::oid::Numeric).toDouble(), -0.125);
    // numeric's NaN text becomes a double NaN, checked with isnan because NaN never equals itself.
    EXPECT_TRUE(std::isnan(ler("NaN", db::oid::Numeric).toDouble()));
}

TEST(Values, DatesFollowTheSessionDateStyle)
{
    const QDate natal(2026, 12, 25);
    EXPECT_EQ(ler("2026-12-25", db::oid::Date, "ISO, MDY").toDate(), natal);
    // For non-ISO output the style decides field order: DMY reads the first field as the day, MDY
    // as the month.
    EXPECT_EQ(ler("25/12/2026", db::oid::Date, "SQL, DMY").toDate(), natal);
    EXPECT_EQ(ler("12/25/2026", db::oid::Date, "SQL, MDY").toDate(), natal);
    EXPECT_EQ(ler("25.12.2026", db::oid::Date, "German, DMY").toDate(), natal);
    EXPECT_EQ(ler("2026-12-25 10:20:30.5", db::oid::Timestamp).toDateTime(),
              QDateTime(natal, QTime(10, 20, 30, 500)));
    // The offset is applied: at -03 the UTC time is three hours later, and +05:30 shows that
    // half-hour offsets are honoured.
    const QDateTime comFuso = ler("2026-12-25 10:20:30-03", db::oid::TimestampTz).toDateTime();
    EXPECT_EQ(comFuso.toUTC(), QDateTime(natal, QTime(13, 20, 30), Qt::UTC));
    const QDateTime comFusoMin = ler("2026-12-25 10:20:30+05:30", db::oid::TimestampTz).toDateTime();
    EXPECT_EQ(comFusoMin.toUTC(), QDateTime(natal, QTime(4, 50, 30), Qt::UTC));
}

TEST(Values, OtherTypes)
{
    EXPECT_EQ(ler("t", db::oid::Bool).toBool(), true);
    // bytea in hex output form becomes raw bytes, and the explicit length keeps the zero byte.
    EXPECT_EQ(ler("\\x00ff41", db::oid::Bytea).toByteArray(), QByteArray("\x00\xff\x41", 3));
    EXPECT_EQ(ler("Câmara", db::oid::Varchar).toString(), QStringLiteral("Câmara"));
}

TEST(Values, BoundValuesAreUnambiguousText)
{
    struct Caso {
        QVariant valor;
        const char *texto;
    };
    // Numbers are printed in short form, dates in ISO and timestamps with milliseconds, so no
    // DateStyle can misread them. Text goes as-is because it travels as a separate parameter.
    const Caso casos[] = {
        {0.1, "0.1"},
        {12345.0, "12345"},
        {1e20, "1e+20"},
        {42, "42"},
        {QDate(2026, 5, 6), "2026-05-06"},
        {QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)), "2026-05-06 07:08:09.000"},
        {QStringLiteral("O'Brien; drop table x"), "O'Brien; drop table x"},
        {true, "true"},
    };
    for (const Caso &c : casos) {
        const db::WireValue w = db::toServerValue(c.valor);
        EXPECT_FALSE(w.isNull);
        EXPECT_EQ(w.bytes.toStdString(), c.texto);
    }
    // An invalid QVariant becomes SQL null.
    EXPECT_TRUE(db::toServerValue(QVariant()).isNull);
    // A QByteArray is flagged for binary transfer instead of text.
    EXPECT_TRUE(db::toServerValue(QByteArray("\x01\x02", 2)).binary);
}

} // namespace
