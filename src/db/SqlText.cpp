/*
 * Rewrites named parameters into numbered ones in one left-to-right pass, copying spans of the
 * input into res. Quoted runs, line and block comments and dollar-quoted bodies are copied whole,
 * so a colon inside them is never a parameter. Each ':name' outside them becomes '$k', where k is
 * the position of the name's first case-insensitive appearance in out.names. The result is encoded
 * as UTF-8.
 */
#include "db/SqlText.h"

namespace db {

namespace {
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}
} // namespace

ParsedSql parseNamedParameters(const QString &sql)
{
    ParsedSql out;
    QString res;
    res.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        res.append(QStringView(sql).mid(i, end - i));
        i = end;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        // A quoted run ends at the next identical quote. A doubled quote simply closes one run and
        // opens the next, and an unterminated quote copies the rest of the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n && sql.at(j) != c)
                ++j;
            copyUntil(qMin(n, j + 1));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // The line comment is copied up to, but not including, its newline, which the
            // plain-text branch then copies.
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int depth = 0;
            qsizetype j = i;
            while (j < n) {
                if (sql.at(j) == QLatin1Char('/') && j + 1 < n && sql.at(j + 1) == QLatin1Char('*')) {
                    ++depth;
                    j += 2;
                } else if (sql.at(j) == QLatin1Char('*') && j + 1 < n && sql.at(j + 1) == QLatin1Char('/')) {
                    j += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++j;
                }
            }
            copyUntil(qMin(n, j));
        } else if (c == QLatin1Char('$') && (i == 0 || !isIdentChar(sql.at(i - 1)))) {
            // Dollar quote: $$...$$ or $tag$...$tag$; a plain $1 is left alone.
            qsizetype j = i + 1;
            // A tag holds letters, underscores and, after its first character, digits. So "$1"
            // yields no tag: only the "$" is copied, and the digit is left to the plain branch.
            while (j < n && (sql.at(j).isLetter() || sql.at(j) == QLatin1Char('_')
                             || (j > i + 1 && sql.at(j).isDigit())))
                ++j;
            if (j < n && sql.at(j) == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                // The closing tag is searched for after the opening one; without it, everything
                // left is copied.
                const qsizetype close = sql.indexOf(tag, j + 1);
                copyUntil(close < 0 ? n : close + tag.size());
            } else {
                copyUntil(i + 1);
            }
        } else if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
                // A doubled colon emits a single colon and skips both characters.
                res.append(QLatin1Char(':'));
                i += 2;
            } else if (i + 1 < n && isIdentChar(sql.at(i + 1))) {
                qsizetype j = i + 1;
                while (j < n && isIdentChar(sql.at(j)))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                qsizetype idx = -1;
                // The lookup ignores case, so ":a, :B, :A" becomes "$1, $2, $1" with names ["a",
                // "B"].
                for (qsizetype k = 0; k < out.names.size(); ++k) {
                    if (out.names.at(k).compare(name, Qt::CaseInsensitive) == 0) {
                        idx = k;
                        break;
                    }
                }
                if (idx < 0) {
                    out.names << name;
                    idx = out.names.size() - 1;
                }
                res.append(QLatin1Char('$')).append(QString::number(idx + 1));
                i = j;
            } else {
                res.append(c);
                ++i;
            }
        } else {
            // Starting one past i guarantees progress when a '-' or '/' opens no comment. The run
            // stops at the next character that could start a special case.
            qsizetype j = i + 1;
            while (j < n) {
                const QChar d = sql.at(j);
                if (d == QLatin1Char('\'') || d == QLatin1Char('"') || d == QLatin1Char('-')
                    || d == QLatin1Char('/') || d == QLatin1Char('$') || d == QLatin1Char(':'))
                    break;
                ++j;
            }
            copyUntil(j);
        }
    }
    out.text = res.toUtf8();
    return out;
}

} // namespace db
