#pragma once

#include "db/Result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>

typedef struct pg_conn PGconn;
typedef unsigned int Oid;
typedef struct pg_result PGresult;

namespace db {

class Database;
class Query;

// Something this library set in a database session (a company, the rows it keeps in a
// session scratch table) that a new session must be given again. Its owner keeps it
// current and registers it with Database::defineEstado.
class EstadoSessao {
public:
    virtual ~EstadoSessao() = default;
    // Runs on the new session, on the thread that uses the connection.
    virtual void restaura(Database &db) = 0;
};

// One named database connection. It either opens a connection of its own or adopts a
// handle owned by someone else (the host program), which it never closes.
// One connection per thread: a worker opens its own with abreIrma(). The mutex only keeps
// a stray second user from interleaving statements on the wire.
class Database {
public:
    explicit Database(const QString &name);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Registry of named connections; names are compared without regard to case.
    static Database *find(const QString &name);
    static Database &byName(const QString &name); // throws DatabaseError when unknown

    QString name() const { return m_name; }

    // NAME=VALUE parameter lines.
    QStringList params() const;
    void setParams(const QStringList &lines);
    QString param(const QString &key) const; // value of the first line NAME=..., case-insensitive

    // A connection of our own: libpq connection string (may be empty: PG* variables) and an
    // optional password kept apart so it never appears in any text we show or log.
    void setConnectionString(const QString &conninfo) { m_conninfo = conninfo; }
    void setPassword(const QString &password) { m_password = password; }
    QString connectionString() const { return m_conninfo; }
    // Runs on connections this object opens itself, never on an adopted handle.
    std::function<void(Database &)> afterConnect;
    void open();

    // Adopting another handle forgets the previous adopted one without sending it anything:
    // the host may already have freed it.
    void adopt(PGconn *handle);
    void releaseHandle(); // deallocates our statements on the adopted handle, then forgets it
    void close();         // closes datasets; finishes the handle only when it is our own

    bool isOpen() const { return m_conn != nullptr; }
    bool isAdopted() const { return m_adopted; }
    PGconn *handle() const { return m_conn; }

    // A worker thread's own connection to the same server, database and user, made from
    // this connection's parameters (the password included, never shown). The new object
    // takes this one's parameter lines and connect steps. Throws DatabaseError.
    std::unique_ptr<Database> abreIrma(const QString &nome) const;
    // The same sister, not yet connected: the parameters are read here, on the thread that
    // owns this connection, and the thread that will use the sister calls open() itself.
    std::unique_ptr<Database> preparaIrma(const QString &nome) const;

    // Raw BEGIN/COMMIT/ROLLBACK. Prefer db::Transaction, which works inside a savepoint
    // when someone else's transaction is already open.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;
    // Whether the open transaction was begun through startTransaction() on this object.
    bool ownsTransaction() const;

    // The server side is gone (PQstatus CONNECTION_BAD). The next statement reconnects:
    // PQreset on an adopted handle, a fresh connection for our own.
    bool isBroken() const;

    // What the session held must be there again before the next statement runs on a new
    // session: after our reconnection (connect steps first), or when the host reset its
    // handle under us (a new backend behind the same handle). Each state is replayed in the
    // order it was first defined; a new definition under the same key replaces the old one
    // in its place, a null one forgets it. States belong to the session: close() and adopting
    // another handle forget them. A replay that fails leaves the session to be made again by
    // the next statement.
    void defineEstado(const QString &chave, std::shared_ptr<EstadoSessao> estado);
    void defineEstado(const QString &chave, std::function<void(Database &)> restaura);
    void esqueceEstado(const QString &chave);
    std::shared_ptr<EstadoSessao> estado(const QString &chave) const;

    // Plain statement without parameters (SET, BEGIN, DDL). Throws DatabaseError.
    void execDirect(const QString &sql);

    // Runs an already translated statement ($1..$n) with text or binary values; prepared
    // once per connection and reused. Throws DatabaseError.
    struct Values {
        QVector<const char *> values;
        QVector<int> lengths;
        QVector<int> formats;
    };
    Result execPrepared(const QByteArray &sql, const QVector<Oid> &types, const Values &values,
                        bool reuse = true);

    std::recursive_mutex &mutex() { return m_mutex; }

    // Datasets that are open on this connection, closed with it.
    void attach(Query *q);
    void detach(Query *q);
    void closeDatasets();

    int preparedCount() const;
    // Told of every statement after it ran (execDirect and execPrepared alike): its text,
    // parameter types and values as sent, and the wall time of its round trip. For
    // benchmarks; unset, nothing is timed.
    std::function<void(const QByteArray &sql, const QVector<Oid> &types, const Values *values, qint64 ns)>
        aoExecutar;
    // Statements sent through execDirect and execPrepared since the connection object was made.
    quint64 statementCount() const;

private:
    PGconn *requireHandle() const;
    // requireHandle after reconnecting a broken connection, and with the session's state in
    // place on a session that is new.
    PGconn *usableHandle();
    void reconnect();
    // A session we have not seen before is under the handle: our statements and the
    // session's state are not there. Connect steps (ours to run) first, then the states.
    void sessaoNova(bool passos);
    void finishOwn(); // our own handle finished, prepared statements forgotten
    // Throws the statement's error; a lost connection is remembered for the next statement.
    [[noreturn]] void falha(const PGresult *r, PGconn *c);
    void forgetPrepared(bool deallocate);
    Result executa(const QByteArray &sql, const QVector<Oid> &types, const Values &values, bool reuse);
    QByteArray prepare(const QByteArray &key, const QByteArray &sql, const QVector<Oid> &types);

    QString m_name;
    QStringList m_params;
    QString m_conninfo;
    QString m_password;
    PGconn *m_conn = nullptr;
    bool m_adopted = false;
    bool m_ownTransaction = false;
    bool m_reconectar = false; // our own connection was lost and not yet made again
    // A statement failed for a lost connection while libpq may still call the handle good
    // (a server stopped at once): the next statement reconnects all the same.
    bool m_perdida = false;
    // The backend the prepared statements and the states are on; another pid behind the
    // handle is a new session.
    int m_pidSessao = 0;
    PGconn *m_ultimoAdotado = nullptr;
    QList<std::pair<QString, std::shared_ptr<EstadoSessao>>> m_estados;
    mutable std::recursive_mutex m_mutex;
    QHash<QByteArray, QByteArray> m_prepared; // statement text + types -> server name
    std::unordered_set<Query *> m_datasets;
    quint64 m_statements = 0; // guarded by m_mutex
};

} // namespace db
