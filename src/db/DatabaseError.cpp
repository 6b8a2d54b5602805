#include "db/DatabaseError.h"

#include <libpq-fe.h>

namespace db {

namespace {
QString field(const PGresult *r, int code)
{
    const char *v = r ? PQresultErrorField(r, code) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}
} // namespace

DatabaseError::DatabaseError(const QString &message, const QString &sqlState, const QString &detail,
                             const QString &hint, const QString &context)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlState(sqlState)
    , m_detail(detail)
    , m_hint(hint)
    , m_context(context)
{
}

DatabaseError DatabaseError::fromResult(const PGresult *result, PGconn *conn)
{
    QString primary = field(result, PG_DIAG_MESSAGE_PRIMARY);
    QString state = field(result, PG_DIAG_SQLSTATE);
    if (primary.isEmpty()) {
        // libpq-side failures (lost connection) carry no fields, only the connection message.
        primary = QString::fromUtf8(result ? PQresultErrorMessage(result) : "").trimmed();
        if (primary.isEmpty() && conn)
            primary = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        if (state.isEmpty() && conn && PQstatus(conn) != CONNECTION_OK)
            state = QStringLiteral("08006");
    }
    return DatabaseError(primary, state, field(result, PG_DIAG_MESSAGE_DETAIL),
                         field(result, PG_DIAG_MESSAGE_HINT), field(result, PG_DIAG_CONTEXT));
}

DatabaseError DatabaseError::fromConnection(PGconn *conn, const QString &fallback)
{
    QString msg = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString();
    if (msg.isEmpty())
        msg = fallback;
    return DatabaseError(msg, QStringLiteral("08006"));
}

bool DatabaseError::isConnectionLost() const
{
    return m_sqlState.startsWith(QLatin1String("08"));
}

} // namespace db
