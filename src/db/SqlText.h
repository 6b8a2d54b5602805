#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace db {

// A statement with named parameters (":id_pallet") turned into the server's numbered form.
// Names are matched without regard to case; a name used twice is one parameter.
// "::" stands for a literal colon. Literals, quoted names, comments and dollar-quoted
// bodies are copied untouched.
struct ParsedSql {
    QByteArray text;          // UTF-8, with $1..$n
    QStringList names;        // parameter names in $ order, as first written
};

ParsedSql parseNamedParameters(const QString &sql);

} // namespace db
