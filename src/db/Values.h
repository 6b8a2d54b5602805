#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

typedef unsigned int Oid;

namespace db {

// Well-known server type ids used by the layer.
namespace oid {
constexpr Oid Unknown = 0, Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25,
              Oid_ = 26, Float4 = 700, Float8 = 701, Varchar = 1043, Date = 1082, Time = 1083,
              Timestamp = 1114, TimestampTz = 1184, Numeric = 1700;
}

// How a server value in text form becomes a QVariant: every number is a double, dates and
// times follow the session's DateStyle, anything else is text.
QVariant fromServerText(const char *text, int length, Oid type, const QByteArray &dateStyle);

// The text sent for a bound value; null for a null or invalid QVariant. Numbers in their
// shortest exact decimal form, dates ISO (unambiguous under any DateStyle).
struct WireValue {
    bool isNull = true;
    bool binary = false;
    QByteArray bytes;
};
WireValue toServerValue(const QVariant &v);

// Shortest decimal text that reads back as the same double ("12345", "0.1", "1e+20").
QString shortestNumber(double d);

} // namespace db
