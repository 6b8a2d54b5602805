/*
 * Binds named parameters to a statement, runs it through the named Database and keeps the result
 * as a scrollable dataset. The text is parsed lazily by ensureParsed (with a per-thread cache),
 * and run() turns each parameter into a type oid and wire value for execPrepared, retrying
 * InferredText parameters as text when the server cannot deduce their type. open() attaches the
 * dataset to its Database and close() detaches it. Navigation keeps m_row, m_bof and m_eof
 * consistent and raises afterScroll and scrolled only when the row changes, and on open.
 */
#include "db/Query.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Values.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include <cmath>

namespace db {

namespace {
// `textoInferido`: InferredText sent as text, once the server could not infer its type.
Oid oidFor(ParamType t, const QVariant &v, bool textoInferido = false)
{
    switch (t) {
    case ParamType::Float: return oid::Numeric;
    case ParamType::Integer: return oid::Int8;
    case ParamType::String: return oid::Text;
    // Until a failed run marks it, InferredText goes untyped so the server infers its type from
    // the statement; afterwards it is pinned to text.
    case ParamType::InferredText: return textoInferido ? oid::Text : oid::Unknown;
    case ParamType::Date: return oid::Date;
    case ParamType::DateTime: return oid::Timestamp;
    case ParamType::Bytes: return oid::Bytea;
    case ParamType::Boolean: return oid::Bool;
    case ParamType::Unknown: break;
    }
    // Unknown falls through to the value: a QByteArray is sent as bytea, anything else is left for
    // the server to infer.
    return v.typeId() == QMetaType::QByteArray ? oid::Bytea : oid::Unknown;
}
// The same texts come back all the time (a screen's statements, a label layout's SQL on every
// label): each thread keeps the last ones parsed.
ParsedSql parsedText(const QString &text)
{
    thread_local QHash<QString, ParsedSql> parsed;
    if (const auto it = parsed.constFind(text); it != parsed.constEnd())
        return *it;
    // Reaching 256 entries drops the whole table, then the current text is inserted: the 257th
    // distinct text starts a table of one.
    if (parsed.size() >= 256)
        parsed.clear();
    return *parsed.insert(text, parseNamedParameters(text));
}

// The statement left a parameter without a type it could deduce: none at all, two
// contradicting ones, or an overloaded function it cannot choose between.
bool tipoNaoDeduzido(const QString &sqlState)
{
    return sqlState == QLatin1String("42P18") || sqlState == QLatin1String("42P08")
           || sqlState == QLatin1String("42725");
}

// The "$n" the server's message names; 0 when none.
int parametroNomeado(const QString &mensagem)
{
    // Only the first "$n" in the message counts: a message containing "$2" gives 2, which run()
    // turns into index 1.
    static const QRegularExpression re(QStringLiteral("\\$(\\d+)"));
    const QRegularExpressionMatch m = re.match(mensagem);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}
} // namespace

Query::Query(QObject *parent, const QString &databaseName)
    : QObject(parent)
    , m_databaseName(databaseName)
{
}

Query::~Query()
{
    // Only an open dataset is attached; m_db is null otherwise.
    if (m_db)
        m_db->detach(this);
    m_db = nullptr;
}

void Query::setDatabaseName(const QString &name)
{
    close();
    m_databaseName = name;
}

QStringList &Query::sql()
{
    // Closed and marked dirty before handing out the reference, since the caller may edit the
    // lines; the next ensureParsed parses them again.
    close();
    m_dirty = true;
    return m_sql;
}

void Query::setSql(const QStringList &lines)
{
    close();
    m_sql = lines;
    m_dirty = true;
}

void Query::setSql(const QString &text)
{
    setSql(text.split(QLatin1Char('\n')));
}

void Query::ensureParsed()
{
    if (!m_dirty)
        return;
    m_parsed = parsedText(sqlText());
    // Keep values already given to parameters that the new text still has.
    QVector<Param> params;
    params.reserve(m_parsed.names.size());
    // The new list follows the order of names in the parsed text; a parameter whose name (ignoring
    // case) was already there keeps its value and type, others start empty and Unknown. Example:
    // old :a, :b and new :b, :c gives b its old value and c none.
    for (const QString &name : std::as_const(m_parsed.names)) {
        Param p(name);
        for (const Param &old : std::as_const(m_params)) {
            if (old.name().compare(name, Qt::CaseInsensitive) == 0) {
                p = old;
                break;
            }
        }
        params << p;
    }
    m_params = std::move(params);
    // The text fallbacks were learned for the old text, so they start over.
    m_inferidoComoTexto.clear();
    m_dirty = false;
}

Param &Query::paramByName(const QString &name)
{
    ensureParsed();
    for (Param &p : m_params) {
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    }
    throw DatabaseError(QStringLiteral("Parâmetro \"%1\" não encontrado.").arg(name));
}

bool Query::hasParam(const QString &name)
{
    ensureParsed();
    for (const Param &p : std::as_const(m_params)) {
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList Query::paramNames()
{
    ensureParsed();
    return m_parsed.names;
}

Database &Query::database()
{
    return Database::byName(m_databaseName);
}

Result Query::run()
{
    ensureParsed();
    Database &db = database();
    const int n = int(m_params.size());
    QVector<Oid> types(n);
    QVector<WireValue> wire(n);
    Database::Values v;
    v.values.resize(n);
    v.lengths.resize(n);
    v.formats.resize(n);
    // resize keeps the flags already learned and adds false ones.
    m_inferidoComoTexto.resize(n);
    bool inferido = false;
    for (int i = 0; i < n; ++i) {
        const Param &p = m_params.at(i);
        types[i] = oidFor(p.dataType(), p.value(), m_inferidoComoTexto.at(i));
        // True only while some InferredText parameter still goes untyped; otherwise a single
        // attempt is made.
        inferido = inferido || (p.dataType() == ParamType::InferredText && !m_inferidoComoTexto.at(i));
        wire[i] = toServerValue(p.value());
        // The pointers refer into wire's bytes, which must stay alive until execPrepared returns.
        v.values[i] = wire[i].isNull ? nullptr : wire[i].bytes.constData();
        v.lengths[i] = int(wire[i].bytes.size());
        v.formats[i] = wire[i].binary ? 1 : 0;
    }
    // Held across the whole retry loop so the savepoint, retries and rollback are not interleaved
    // with another user's statements.
    std::lock_guard lock(db.mutex());
    Result r;
    if (!inferido) {
        r = db.execPrepared(m_parsed.text, types, v, m_reuse);
    } else {
        // A statement the server refuses spoils an open transaction: there each try runs
        // inside a savepoint.
        const bool emTransacao = db.inTransaction();
        // Each failed pass pins at least one more parameter as text or rethrows, so there are at
        // most n+1 tries.
        for (;;) {
            if (emTransacao)
                db.execDirect(QStringLiteral("SAVEPOINT orvex_tipo_inferido"));
            try {
                r = db.execPrepared(m_parsed.text, types, v, m_reuse);
                if (emTransacao)
                    db.execDirect(QStringLiteral("RELEASE SAVEPOINT orvex_tipo_inferido"));
                break;
            } catch (const DatabaseError &e) {
                if (!tipoNaoDeduzido(e.sqlState()))
                    throw;
                // The parameter the server names goes as text; when it names none, all of
                // them. Remembered for this SQL's next runs.
                const int nomeado = parametroNomeado(e.message()) - 1;
                bool mudou = false;
                for (int i = 0; i < n; ++i) {
                    if (m_params.at(i).dataType() != ParamType::InferredText || m_inferidoComoTexto.at(i)
                        || (nomeado >= 0 && nomeado < n && i != nomeado))
                        continue;
                    m_inferidoComoTexto[i] = true;
                    types[i] = oid::Text;
                    mudou = true;
                }
                // Nothing changed (the named parameter is not InferredText or already text):
                // another try would fail the same way.
                if (!mudou)
                    throw;
                if (emTransacao)
                    db.execDirect(QStringLiteral("ROLLBACK TO SAVEPOINT orvex_tipo_inferido; "
                                                 "RELEASE SAVEPOINT orvex_tipo_inferido"));
            }
        }
    }
    m_lastDb = &db;
    // Read after the run so value() parses dates in the session's current style; ISO when libpq
    // reports none.
    const char *style = PQparameterStatus(db.handle(), "DateStyle");
    m_dateStyle = style ? QByteArray(style) : QByteArray("ISO");
    return r;
}

void Query::open()
{
    close();
    Result r = run();
    m_rows = PQntuples(r.get());
    m_result = std::move(r);
    m_fieldIndex.clear(); // made on the first look-up by name
    m_rowsAffected = 0;
    // run() recorded the connection it used; attaching makes closing that connection close this
    // dataset.
    m_db = m_lastDb;
    m_db->attach(this);
    m_row = m_rows > 0 ? 0 : -1;
    m_eof = m_rows == 0;
    // bof is true after open even with rows; eof only when there are none.
    m_bof = true;
    emit opened();
    if (afterScroll)
        afterScroll(*this);
    emit scrolled(m_row);
}

void Query::close()
{
    if (!m_result)
        return;
    emit aboutToClose();
    m_result.reset();
    if (m_db)
        m_db->detach(this);
    m_db = nullptr;
    m_fieldIndex.clear();
    m_rows = 0;
    m_row = -1;
    m_eof = m_bof = true;
    emit closed();
}

void Query::execSql()
{
    close();
    Result r = run();
    const char *n = PQcmdTuples(r.get());
    // An empty count string gives 0.
    m_rowsAffected = (n && *n) ? atoi(n) : 0;
}

void Query::setRow(int row)
{
    const bool moved = row != m_row;
    m_row = row;
    if (moved) {
        if (afterScroll)
            afterScroll(*this);
        emit scrolled(m_row);
    }
}

void Query::first()
{
    m_bof = true;
    m_eof = m_rows == 0;
    if (m_rows > 0)
        setRow(0);
}

void Query::next()
{
    m_bof = false;
    // Moving past the last row leaves the row as it is, sets eof and raises no scroll event.
    if (m_row + 1 < m_rows)
        setRow(m_row + 1);
    else
        m_eof = true;
}

void Query::prior()
{
    m_eof = false;
    if (m_row > 0)
        setRow(m_row - 1);
    else
        m_bof = true;
}

void Query::last()
{
    m_eof = true;
    m_bof = m_rows == 0;
    if (m_rows > 0)
        setRow(m_rows - 1);
}

void Query::moveTo(int row)
{
    // An out-of-range row is ignored, flags included.
    if (row < 0 || row >= m_rows)
        return;
    m_bof = row == 0;
    m_eof = false;
    setRow(row);
}

bool Query::locate(const QString &fieldName, const QVariant &value, bool caseInsensitive)
{
    const int col = fieldIndex(fieldName);
    if (col < 0)
        throw DatabaseError(QStringLiteral("Campo \"%1\" não encontrado.").arg(fieldName));
    for (int r = 0; r < m_rows; ++r) {
        const QVariant cell = this->value(r, col);
        bool same;
        // Double cells compare as numbers: a value "1.50" matches a cell 1.5, and a value that
        // does not convert never matches.
        if (cell.typeId() == QMetaType::Double) {
            bool ok = false;
            const double want = value.toDouble(&ok);
            same = ok && cell.toDouble() == want;
        } else if (cell.isNull() || !cell.isValid()) {
            // A null cell matches only a null or invalid value.
            same = value.isNull() || !value.isValid();
        } else {
            same = cell.toString().compare(value.toString(),
                                           caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        }
        if (same) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

int Query::fieldCount() const
{
    return m_result ? PQnfields(m_result.get()) : 0;
}

QString Query::fieldName(int column) const
{
    return m_result ? QString::fromUtf8(PQfname(m_result.get(), column)) : QString();
}

unsigned Query::fieldType(int column) const
{
    if (!m_result || column < 0 || column >= PQnfields(m_result.get()))
        return 0;
    return PQftype(m_result.get(), column);
}

int Query::fieldIndex(const QString &name) const
{
    if (!m_result)
        return -1;
    if (m_fieldIndex.isEmpty()) {
        const int nf = PQnfields(m_result.get());
        for (int i = 0; i < nf; ++i) {
            const QString lower = QString::fromUtf8(PQfname(m_result.get(), i)).toLower();
            // When several columns share a lower-case name, the first one wins.
            if (!m_fieldIndex.contains(lower))
                m_fieldIndex.insert(lower, i);
        }
    }
    // Server names are folded to lower case; callers write them as they please.
    const auto it = m_fieldIndex.constFind(name.toLower());
    return it == m_fieldIndex.constEnd() ? -1 : *it;
}

QVariant Query::fieldByName(const QString &name) const
{
    const int col = fieldIndex(name);
    if (col < 0)
        throw DatabaseError(QStringLiteral("Campo \"%1\" não encontrado.").arg(name));
    return m_row < 0 ? QVariant() : value(m_row, col);
}

QVariant Query::field(int column) const
{
    return m_row < 0 ? QVariant() : value(m_row, column);
}

bool Query::isNull(int row, int column) const
{
    // A closed dataset reports every cell as null; unlike value() and text(), row and column are
    // not range-checked here.
    return !m_result || PQgetisnull(m_result.get(), row, column);
}

QByteArrayView Query::text(int row, int column) const
{
    if (!m_result || row < 0 || row >= m_rows || column < 0 || column >= PQnfields(m_result.get())
        || PQgetisnull(m_result.get(), row, column))
        return {};
    return QByteArrayView(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

QVariant Query::value(int row, int column) const
{
    if (!m_result || row < 0 || row >= m_rows || column < 0 || column >= PQnfields(m_result.get()))
        return {};
    PGresult *r = m_result.get();
    if (PQgetisnull(r, row, column))
        return {};
    // Conversion uses the column's server type and the DateStyle captured at the last run.
    return fromServerText(PQgetvalue(r, row, column), PQgetlength(r, row, column), PQftype(r, column),
                          m_dateStyle);
}

} // namespace db
