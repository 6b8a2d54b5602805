/*
 * Converts values between the server's text form and QVariant in both directions. fromServerText
 * picks a conversion by type id, using small fixed-position parsers for dates and times that
 * follow the session's DateStyle. toServerValue produces the text or bytes bound to a statement
 * parameter. shortestNumber serves both directions and QueryModel's display text.
 */
#include "db/Values.h"

#include <libpq-fe.h>

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <charconv>
#include <cstdlib>

namespace db {

namespace {

int digits(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        // Any non-digit gives -1, which makes the QDate or QTime built from it invalid, so the
        // parse fails.
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// Date part in the session's DateStyle: ISO "2026-12-15", SQL "15/12/2026" or "12/15/2026",
// German "15.12.2026". Returns the number of characters used, 0 when unreadable.
int parseDate(const char *s, int len, const QByteArray &style, QDate &out)
{
    // The ISO form is recognised by position alone; DateStyle decides only the slashed form.
    if (len >= 10 && s[4] == '-' && s[7] == '-') {
        out = QDate(digits(s, 4), digits(s + 5, 2), digits(s + 8, 2));
        return out.isValid() ? 10 : 0;
    }
    if (len >= 10 && (s[2] == '/' || s[2] == '.') && s[5] == s[2]) {
        const int a = digits(s, 2), b = digits(s + 3, 2), y = digits(s + 6, 4);
        // Dates are day-first unless the separator is '/' and DateStyle names MDY. "12/15/2026" is
        // 15 December under MDY; under DMY it is invalid and 0 is returned.
        const bool mdy = s[2] == '/' && style.contains("MDY");
        out = mdy ? QDate(y, a, b) : QDate(y, b, a);
        return out.isValid() ? 10 : 0;
    }
    return 0;
}

// "HH:MM:SS[.ffffff][+HH[:MM]]"; sets offsetSeconds when a zone follows.
int parseTime(const char *s, int len, QTime &out, int &offsetSeconds, bool &hasOffset)
{
    if (len < 8 || s[2] != ':' || s[5] != ':')
        return 0;
    int ms = 0, i = 8;
    if (i < len && s[i] == '.') {
        // The first fractional digit counts hundreds of milliseconds, so ".5" gives 500. From the
        // fourth digit on, scale is 0 and the digits add nothing.
        int scale = 100;
        ++i;
        while (i < len && s[i] >= '0' && s[i] <= '9') {
            ms += (s[i] - '0') * scale;
            scale /= 10;
            ++i;
        }
    }
    out = QTime(digits(s, 2), digits(s + 3, 2), digits(s + 6, 2), ms);
    hasOffset = false;
    if (i < len && (s[i] == '+' || s[i] == '-')) {
        const int sign = s[i] == '-' ? -1 : 1;
        int h = digits(s + i + 1, 2), m = 0;
        if (i + 5 < len + 0 && s[i + 3] == ':')
            m = digits(s + i + 4, 2);
        // For "10:00:00+05:30" the offset is 5 * 3600 + 30 * 60 = 19800 seconds.
        offsetSeconds = sign * (h * 3600 + m * 60);
        hasOffset = true;
    }
    // On success the whole remaining length counts as used.
    return out.isValid() ? len : 0;
}

} // namespace

QString shortestNumber(double d)
{
    char buf[64];
    // std::to_chars without a format gives the shortest text that reads back as the same double,
    // and 64 characters hold any such result.
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

QVariant fromServerText(const char *text, int length, Oid type, const QByteArray &dateStyle)
{
    switch (type) {
    case oid::Int2:
    case oid::Int4:
    case oid::Int8:
    case oid::Oid_:
    case oid::Float4:
    case oid::Float8:
    case oid::Numeric: {
        double d = 0;
        // Every numeric type, integers included, becomes a double.
        const auto r = std::from_chars(text, text + length, d);
        if (r.ec != std::errc())
            d = std::strtod(text, nullptr); // NaN, Infinity
        return d;
    }
    case oid::Bool:
        // The server's text form of a boolean starts with 't' for true.
        return length > 0 && text[0] == 't';
    case oid::Date: {
        QDate d;
        if (parseDate(text, length, dateStyle, d))
            return d;
        break;
    }
    case oid::Time: {
        QTime t;
        int off = 0;
        bool hasOff = false;
        // A zone after the time, if any, is parsed and then dropped.
        if (parseTime(text, length, t, off, hasOff))
            return t;
        break;
    }
    case oid::Timestamp:
    case oid::TimestampTz: {
        QDate d;
        const int used = parseDate(text, length, dateStyle, d);
        if (!used)
            break;
        QTime t(0, 0);
        int off = 0;
        bool hasOff = false;
        // One separator character after the date is skipped, and a bare date keeps midnight.
        // "2026-12-15 08:30:00+00" reads its time from position 11.
        if (used + 1 < length)
            parseTime(text + used + 1, length - used - 1, t, off, hasOff);
        // With a zone, the instant is converted to local time; without one, the value is taken as
        // local wall-clock time.
        if (hasOff)
            return QDateTime(d, t, Qt::OffsetFromUTC, off).toLocalTime();
        return QDateTime(d, t);
    }
    case oid::Bytea: {
        size_t n = 0;
        // Decodes the server's escaped text form into raw bytes; the libpq buffer is released with
        // PQfreemem once it has been copied.
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &n);
        QByteArray b(reinterpret_cast<const char *>(raw), qsizetype(n));
        PQfreemem(raw);
        return b;
    }
    default:
        break;
    }
    // Unrecognised types, and dates or times that could not be read, come back as UTF-8 text.
    return QString::fromUtf8(text, length);
}

WireValue toServerValue(const QVariant &v)
{
    WireValue w;
    // w starts as null, so an invalid or null QVariant is sent as SQL NULL.
    if (!v.isValid() || v.isNull())
        return w;
    w.isNull = false;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        w.bytes = shortestNumber(v.toDouble()).toLatin1();
        break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        w.bytes = QByteArray::number(v.toLongLong());
        break;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        w.bytes = QByteArray::number(v.toULongLong());
        break;
    case QMetaType::Bool:
        w.bytes = v.toBool() ? "true" : "false";
        break;
    case QMetaType::QDate:
        w.bytes = v.toDate().toString(Qt::ISODate).toLatin1();
        break;
    case QMetaType::QTime:
        w.bytes = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        break;
    case QMetaType::QDateTime: {
        // Sent as local wall-clock time without a zone, matching how fromServerText reads zoneless
        // timestamps.
        const QDateTime dt = v.toDateTime().toLocalTime();
        w.bytes = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    }
    case QMetaType::QByteArray:
        w.bytes = v.toByteArray();
        // Byte arrays go as binary, so their bytes need no escaping.
        w.binary = true;
        break;
    default:
        w.bytes = v.toString().toUtf8();
        break;
    }
    return w;
}

} // namespace db
