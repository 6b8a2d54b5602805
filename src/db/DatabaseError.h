#pragma once

#include <QString>
#include <stdexcept>

typedef struct pg_result PGresult;
typedef struct pg_conn PGconn;

namespace db {

// An error reported by the server or by the client library. Carries the server's own
// message and SQLSTATE so screens can translate it for the operator.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString &message, const QString &sqlState = {}, const QString &detail = {},
                  const QString &hint = {}, const QString &context = {});

    // Connection-class failures (SQLSTATE 08, a broken handle, libpq's own "server closed
    // the connection") get our translated message; libpq's text goes to detail().
    static DatabaseError fromResult(const PGresult *result, PGconn *conn);
    // A connection that could not be made; libpq's text goes to detail().
    static DatabaseError fromConnection(PGconn *conn);
    static QString mensagemConexaoPerdida();
    static QString mensagemFalhaConexao();

    const QString &message() const { return m_message; }
    const QString &sqlState() const { return m_sqlState; }
    const QString &detail() const { return m_detail; }
    const QString &hint() const { return m_hint; }
    const QString &context() const { return m_context; }
    // Connection-class errors (SQLSTATE 08xxx, a broken handle or no connection at all).
    bool isConnectionLost() const;

private:
    QString m_message;
    QString m_sqlState;
    QString m_detail;
    QString m_hint;
    QString m_context;
};

} // namespace db
