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

    static DatabaseError fromResult(const PGresult *result, PGconn *conn);
    static DatabaseError fromConnection(PGconn *conn, const QString &fallback = {});

    const QString &message() const { return m_message; }
    const QString &sqlState() const { return m_sqlState; }
    const QString &detail() const { return m_detail; }
    const QString &hint() const { return m_hint; }
    const QString &context() const { return m_context; }
    // Connection-class errors (SQLSTATE 08xxx or no connection at all).
    bool isConnectionLost() const;

private:
    QString m_message;
    QString m_sqlState;
    QString m_detail;
    QString m_hint;
    QString m_context;
};

} // namespace db
