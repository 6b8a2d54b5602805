/*
 * Turns libpq results and failed connections into DatabaseError values. fromResult reads the
 * server's diagnostic fields; when the failure looks like a lost connection (a bad handle, an
 * SQLSTATE of class 08, or libpq's own phrases on a result without fields) it replaces the message
 * with the translated one, keeps libpq's text as detail and sets an 08 state. isConnectionLost
 * only tests that state class, so every lost-connection path here must leave a code starting with
 * "08".
 */
#include "db/DatabaseError.h"

#include <libpq-fe.h>

#include <QCoreApplication>

namespace db {

namespace {
// Empty string when there is no result or the field is absent, so callers test isEmpty rather than
// null.
QString field(const PGresult *r, int code)
{
    const char *v = r ? PQresultErrorField(r, code) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

// libpq's own words when the server went away; they come without an SQLSTATE.
bool textoDeConexaoPerdida(const QString &t)
{
    static const char *const frases[] = {"server closed the connection unexpectedly",
                                         "no connection to the server",
                                         "connection to server was lost",
                                         "could not receive data from server",
                                         "could not send data to server"};
    // A phrase may sit anywhere in the message; a match on any single one is enough.
    for (const char *f : frases) {
        if (t.contains(QLatin1String(f), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The server cannot translate a connection it no longer has: the operator reads our own
// text, the technical one stays in the detail.
DatabaseError conexaoPerdida(const QString &tecnico, const QString &estado)
{
    // A class-08 state the server gave is kept; any other (empty, or a failure seen only through
    // the handle's status) becomes 08006 so isConnectionLost holds. Example: state "57P01" on a
    // bad handle leaves as "08006".
    return DatabaseError(DatabaseError::mensagemConexaoPerdida(),
                         estado.startsWith(QLatin1String("08")) ? estado : QStringLiteral("08006"), tecnico);
}
} // namespace

QString DatabaseError::mensagemConexaoPerdida()
{
    return QCoreApplication::translate(
        "db::DatabaseError", "A conexão com o banco de dados foi perdida. A próxima ação tentará reconectar.");
}

QString DatabaseError::mensagemFalhaConexao()
{
    return QCoreApplication::translate("db::DatabaseError", "Não foi possível conectar ao banco de dados.");
}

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
    const QString state = field(result, PG_DIAG_SQLSTATE);
    const bool semCampos = primary.isEmpty();
    if (semCampos) {
        // libpq-side failures (lost connection) carry no fields, only the connection message.
        primary = QString::fromUtf8(result ? PQresultErrorMessage(result) : "").trimmed();
        // The result's own message can be empty too; the connection's last error then stands in.
        if (primary.isEmpty() && conn)
            primary = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    }
    // The phrase test only counts when the result had no diagnostic fields, so a server message
    // that merely quotes such words is not taken as a lost connection.
    const bool caiu = (conn && PQstatus(conn) == CONNECTION_BAD) || state.startsWith(QLatin1String("08"))
                      || (semCampos && textoDeConexaoPerdida(primary));
    if (caiu)
        return conexaoPerdida(primary, state);
    return DatabaseError(primary, state, field(result, PG_DIAG_MESSAGE_DETAIL),
                         field(result, PG_DIAG_MESSAGE_HINT), field(result, PG_DIAG_CONTEXT));
}

DatabaseError DatabaseError::fromConnection(PGconn *conn)
{
    const QString tecnico = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString();
    // Always an 08 state, so a connection that could not be made also reads as connection-class
    // through isConnectionLost.
    return DatabaseError(mensagemFalhaConexao(), QStringLiteral("08006"), tecnico);
}

bool DatabaseError::isConnectionLost() const
{
    return m_sqlState.startsWith(QLatin1String("08"));
}

} // namespace db
