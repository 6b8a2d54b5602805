/*
 * Wraps one libpq connection under a process-wide registry of names, matched case-insensitively. A
 * Database either opens its own connection from its connection string and password, or adopts a
 * handle owned by the host, which it never finishes but only forgets. Every statement passes
 * through usableHandle, which reconnects a lost session or replays session setup when the backend
 * PID changed. It then runs under m_mutex, as a one-off PQexecParams or as a cached prepared
 * statement. States registered with defineEstado, plus afterConnect on fresh connections, are
 * replayed by sessaoNova on every new session, and attached Query objects are closed when the
 * connection goes.
 */
#include "db/Database.h"

#include "db/DatabaseError.h"
#include "db/Query.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QMap>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace db {

// Lets the Result smart pointer free a libpq result with PQclear when it goes out of scope.
void ResultDeleter::operator()(PGresult *r) const
{
    PQclear(r);
}

namespace {

// Statements left on the server past this many are dropped and prepared again on demand;
// screens that paste lists into their text would otherwise grow the cache without bound.
constexpr int kMaxPrepared = 256;

// A function-local static is built on first use, so the registry lock exists whenever any Database
// is constructed. It guards only the name map; each object's own state is under its m_mutex.
std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

QMap<QString, Database *> &registry()
{
    static QMap<QString, Database *> r;
    return r;
}

// A libpq connection-string value, quoted so no text can add a keyword of its own.
QByteArray valorConexao(QByteArray v)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again. For example a'b\c becomes 'a\'b\\c'.
    v.replace('\\', "\\\\");
    v.replace('\'', "\\'");
    return '\'' + v + '\'';
}

qint64 nanosDesde(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
}

QByteArray nextStatementName()
{
    // Unique in the process: a handle adopted twice never meets an old name of ours.
    static std::atomic<unsigned long long> counter{0};
    return "orvex_stmt_" + QByteArray::number(++counter);
}

} // namespace

// Keys are lower-cased, so "Pallet" and "pallet" collide. The constructor throws before inserting,
// so a failed construction registers nothing.
Database::Database(const QString &name)
    : m_name(name)
{
    std::lock_guard lock(registryMutex());
    const QString key = name.toLower();
    if (registry().contains(key))
        throw DatabaseError(QStringLiteral("Conexão \"%1\" já existe.").arg(name));
    registry().insert(key, this);
}

// A destructor must not throw, so errors from close are swallowed. The name leaves the registry
// only after the connection is closed.
Database::~Database()
{
    try {
        close();
    } catch (...) {
    }
    std::lock_guard lock(registryMutex());
    registry().remove(m_name.toLower());
}

Database *Database::find(const QString &name)
{
    std::lock_guard lock(registryMutex());
    return registry().value(name.toLower(), nullptr);
}

Database &Database::byName(const QString &name)
{
    if (Database *d = find(name))
        return *d;
    throw DatabaseError(QStringLiteral("Conexão \"%1\" não encontrada.").arg(name));
}

QStringList Database::params() const
{
    std::lock_guard lock(m_mutex);
    return m_params;
}

void Database::setParams(const QStringList &lines)
{
    std::lock_guard lock(m_mutex);
    m_params = lines;
}

// m_params holds key=value lines. The key is matched case-insensitively and the first match wins:
// "Server=db1" asked for "server" gives "db1". A line without '=' matches by its whole text and
// gives an empty value, as does no match.
QString Database::param(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    for (const QString &line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? line : line.left(eq);
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return {};
}

// Does nothing while a handle is held, own or adopted. The connection string goes in as dbname
// with expand_dbname set to 1, so libpq expands its keywords. The password is added only when
// non-empty, leaving libpq its other password sources.
void Database::open()
{
    std::lock_guard lock(m_mutex);
    if (m_conn)
        return;
    const QByteArray conninfo = m_conninfo.toUtf8();
    const QByteArray password = m_password.toUtf8();
    QVector<const char *> keys{"dbname", "fallback_application_name", "client_encoding"};
    QVector<const char *> vals{conninfo.constData(), "orvex-pallet", "UTF8"};
    if (!password.isEmpty()) {
        keys << "password";
        vals << password.constData();
    }
    keys << nullptr;
    vals << nullptr;
    PGconn *c = PQconnectdbParams(keys.constData(), vals.constData(), 1);
    if (PQstatus(c) != CONNECTION_OK) {
        DatabaseError e = DatabaseError::fromConnection(c);
        PQfinish(c);
        throw e;
    }
    m_conn = c;
    m_adopted = false;
    m_perdida = false;
    // Runs afterConnect and replays the registered states. If either throws, the half-set
    // connection is finished rather than kept.
    try {
        sessaoNova(true);
    } catch (...) {
        // The states stay: a reconnection that failed here tries again with the next statement.
        const bool reconectar = m_reconectar;
        closeDatasets();
        finishOwn();
        m_reconectar = reconectar;
        // No handle is left, so nothing is marked lost. The next usableHandle either retries, when
        // a reconnection is pending, or reports the connection as not open.
        m_perdida = false;
        throw;
    }
    m_reconectar = false;
}

// Re-adopting the current adopted handle is a no-op. An older adopted handle is dropped without
// any libpq call. A connection of our own is closed first; close also forgets the states and the
// last adopted handle.
void Database::adopt(PGconn *handle)
{
    std::lock_guard lock(m_mutex);
    if (m_conn == handle && m_adopted)
        return;
    if (m_conn && m_adopted) {
        // The host may have freed the old handle already: forget it, never touch it.
        closeDatasets();
        m_prepared.clear();
        m_conn = nullptr;
        m_adopted = false;
    } else if (m_conn) {
        close();
    }
    if (handle != m_ultimoAdotado) {
        // Another session: what the old one held stays with it. The same handle adopted
        // again (DBSync releases and adopts it) keeps its states.
        m_estados.clear();
        // The backend PID is recorded so that usableHandle can tell when the host has reset this
        // handle underneath us. A null handle leaves PID 0 and nothing adopted.
        m_pidSessao = handle ? PQbackendPID(handle) : 0;
    }
    m_ultimoAdotado = handle;
    m_conn = handle;
    m_adopted = handle != nullptr;
    m_ownTransaction = false;
    m_reconectar = false;
    m_perdida = false;
    m_prepared.clear();
}

// Our prepared statements are deallocated on the host's session before its handle is forgotten.
// The states and m_ultimoAdotado stay, so adopting the same handle again keeps them. Has no effect
// on a connection of our own.
void Database::releaseHandle()
{
    std::lock_guard lock(m_mutex);
    if (!m_adopted)
        return;
    forgetPrepared(true);
    m_conn = nullptr;
    m_adopted = false;
    m_ownTransaction = false;
}

// Clears the states and the last adopted handle as well, so a later adopt of even the same handle
// starts bare. The datasets are closed before the connection goes.
void Database::close()
{
    std::lock_guard lock(m_mutex);
    m_reconectar = false;
    m_perdida = false;
    m_estados.clear();
    m_ultimoAdotado = nullptr;
    closeDatasets();
    if (!m_conn)
        return;
    if (m_adopted) {
        releaseHandle();
        return;
    }
    finishOwn();
}

void Database::finishOwn()
{
    m_prepared.clear();
    m_ownTransaction = false;
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_pidSessao = 0;
}

// Throws with SQLSTATE 08003 (connection does not exist), so callers can tell it from a server
// error.
PGconn *Database::requireHandle() const
{
    if (!m_conn)
        throw DatabaseError(QStringLiteral("Conexão \"%1\" não está aberta.").arg(m_name), QStringLiteral("08003"));
    return m_conn;
}

bool Database::isBroken() const
{
    std::lock_guard lock(m_mutex);
    return m_conn && (m_perdida || PQstatus(m_conn) == CONNECTION_BAD);
}

// The order matters. A pending reconnection is retried first, while m_conn is null. A broken
// connection is then reconnected. Otherwise a changed backend PID replays only the states, without
// afterConnect.
PGconn *Database::usableHandle()
{
    // Our own connection whose reconnection failed (server still down) tries again.
    if (!m_conn && m_reconectar)
        open();
    requireHandle();
    if (m_perdida || PQstatus(m_conn) == CONNECTION_BAD)
        reconnect();
    else if (PQbackendPID(m_conn) != m_pidSessao)
        sessaoNova(false); // the host reset its handle: its own steps are its business
    return requireHandle();
}

// Marks the session lost when the error says so, so the next statement goes through reconnect
// before it runs.
void Database::falha(const PGresult *r, PGconn *c)
{
    DatabaseError e = DatabaseError::fromResult(r, c);
    if (e.isConnectionLost())
        m_perdida = true;
    throw e;
}

// An adopted handle is reset in place with PQreset, since the host still refers to it. A
// connection of our own is finished and opened anew with m_reconectar set, so a failed open leaves
// m_conn null and the next usableHandle retries.
void Database::reconnect()
{
    // Whatever the server held for the old session is gone with it. The statement that
    // failed is not repeated: only the next one reaches the new session.
    m_prepared.clear();
    m_ownTransaction = false;
    if (m_adopted) {
        PQreset(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw DatabaseError::fromConnection(m_conn);
        m_perdida = false;
        // A reset session starts bare: role, formats and company are set again, as for a
        // connection of our own, so the next action sees what the lost session saw.
        sessaoNova(true);
        return;
    }
    PGconn *velho = m_conn;
    m_conn = nullptr;
    PQfinish(velho);
    m_reconectar = true;
    open();
}

// m_pidSessao is set before the steps run, so their own statements, which pass through
// usableHandle, see no PID change and do not start sessaoNova again.
void Database::sessaoNova(bool passos)
{
    // The old session's statements are not here.
    m_prepared.clear();
    m_ownTransaction = false;
    // The statements below run on this session as it is.
    m_pidSessao = PQbackendPID(m_conn);
    try {
        if (passos && afterConnect)
            afterConnect(*this);
        const auto estados = m_estados; // a state may define others while it runs
        for (const auto &[chave, estado] : estados)
            estado->restaura(*this);
    } catch (...) {
        // Half a session would run blind: the next statement makes it again.
        m_perdida = true;
        throw;
    }
}

namespace {
// Adapts a plain function to EstadoSessao for the defineEstado overload that takes one.
class EstadoFuncao : public EstadoSessao {
public:
    explicit EstadoFuncao(std::function<void(Database &)> f) : m_f(std::move(f)) {}
    void restaura(Database &db) override { m_f(db); }

private:
    std::function<void(Database &)> m_f;
};
} // namespace

// States sit in a list kept in registration order, which is the order of replay. Replacing a key
// keeps its place, and a null state removes it.
void Database::defineEstado(const QString &chave, std::shared_ptr<EstadoSessao> estado)
{
    std::lock_guard lock(m_mutex);
    auto it = std::find_if(m_estados.begin(), m_estados.end(), [&](const auto &e) { return e.first == chave; });
    if (!estado) {
        if (it != m_estados.end())
            m_estados.erase(it);
    } else if (it != m_estados.end()) {
        it->second = std::move(estado);
    } else {
        m_estados.append({chave, std::move(estado)});
    }
}

void Database::defineEstado(const QString &chave, std::function<void(Database &)> restaura)
{
    // An empty function is treated as removal of the key.
    defineEstado(chave, restaura ? std::make_shared<EstadoFuncao>(std::move(restaura)) : std::shared_ptr<EstadoSessao>());
}

void Database::esqueceEstado(const QString &chave)
{
    defineEstado(chave, std::shared_ptr<EstadoSessao>());
}

std::shared_ptr<EstadoSessao> Database::estado(const QString &chave) const
{
    std::lock_guard lock(m_mutex);
    for (const auto &[k, e] : m_estados) {
        if (k == chave)
            return e;
    }
    return {};
}

std::unique_ptr<Database> Database::abreIrma(const QString &nome) const
{
    auto irma = preparaIrma(nome);
    irma->open();
    return irma;
}

// Copies every non-empty option of the live handle, quoted, into a new connection string, keeping
// the password apart. Our own connection falls back to m_password when the options hold none. It
// throws when not open, and the new name must be unused or the constructor throws.
std::unique_ptr<Database> Database::preparaIrma(const QString &nome) const
{
    QByteArray conninfo;
    QByteArray senha;
    std::function<void(Database &)> passos;
    QStringList linhas;
    {
        std::lock_guard lock(m_mutex);
        PGconn *c = requireHandle();
        PQconninfoOption *opcoes = PQconninfo(c);
        if (!opcoes)
            throw DatabaseError(QCoreApplication::translate("db::Database", "Memória insuficiente."));
        for (PQconninfoOption *o = opcoes; o->keyword; ++o) {
            if (!o->val || !*o->val)
                continue;
            const QByteArray chave(o->keyword);
            if (chave == "password")
                senha = o->val; // kept apart from the text, which may be shown
            else
                conninfo += chave + '=' + valorConexao(QByteArray(o->val)) + ' ';
        }
        PQconninfoFree(opcoes);
        passos = afterConnect;
        linhas = m_params;
        if (!m_adopted && senha.isEmpty())
            senha = m_password.toUtf8();
    }
    auto irma = std::make_unique<Database>(nome);
    irma->setConnectionString(QString::fromUtf8(conninfo.trimmed()));
    irma->setPassword(QString::fromUtf8(senha));
    irma->setParams(linhas);
    irma->afterConnect = passos;
    return irma;
}

// Uses the simple query protocol. The clock is read only when the aoExecutar hook is set, and the
// hook gets the text, no types or values, and the elapsed nanoseconds.
void Database::execDirect(const QString &sql)
{
    std::lock_guard lock(m_mutex);
    PGconn *c = usableHandle();
    ++m_statements;
    const QByteArray texto = sql.toUtf8();
    const auto t0 = aoExecutar ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    Result r(PQexec(c, texto.constData()));
    if (aoExecutar)
        aoExecutar(texto, {}, nullptr, nanosDesde(t0));
    const ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        falha(r.get(), c);
}

// Nested methods lock m_mutex again (this one calls inTransaction and execDirect), so the mutex
// has to be reentrant. Transactions never nest, and the flag lets ownsTransaction tell ours from
// one the host opened.
void Database::startTransaction()
{
    std::lock_guard lock(m_mutex);
    if (inTransaction())
        throw DatabaseError(QStringLiteral("Já existe uma transação ativa na conexão \"%1\".").arg(m_name), QStringLiteral("25001"));
    execDirect(QStringLiteral("BEGIN"));
    m_ownTransaction = true;
}

void Database::commit()
{
    std::lock_guard lock(m_mutex);
    // The flag is cleared before COMMIT is sent, so a failing commit does not leave a transaction
    // marked as ours.
    m_ownTransaction = false;
    execDirect(QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    std::lock_guard lock(m_mutex);
    m_ownTransaction = false;
    execDirect(QStringLiteral("ROLLBACK"));
}

bool Database::ownsTransaction() const
{
    std::lock_guard lock(m_mutex);
    return m_ownTransaction && inTransaction();
}

// PQTRANS_ACTIVE, a command in progress, also counts as inside a transaction.
bool Database::inTransaction() const
{
    std::lock_guard lock(m_mutex);
    if (!m_conn)
        return false;
    const PGTransactionStatusType t = PQtransactionStatus(m_conn);
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR || t == PQTRANS_ACTIVE;
}

// Once the cache reaches kMaxPrepared (256), all cached statements are deallocated and forgotten
// before the new one is prepared.
QByteArray Database::prepare(const QByteArray &key, const QByteArray &sql, const QVector<Oid> &types)
{
    if (m_prepared.size() >= kMaxPrepared)
        forgetPrepared(true);
    const QByteArray stmt = nextStatementName();
    Result r(PQprepare(m_conn, stmt.constData(), sql.constData(), int(types.size()), types.constData()));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        falha(r.get(), m_conn);
    m_prepared.insert(key, stmt);
    return stmt;
}

// When the statement throws, the hook call is skipped, so only successful statements are reported
// with their timing.
Result Database::execPrepared(const QByteArray &sql, const QVector<Oid> &types, const Values &v, bool reuse)
{
    std::lock_guard lock(m_mutex);
    if (!aoExecutar)
        return executa(sql, types, v, reuse);
    const auto t0 = std::chrono::steady_clock::now();
    Result r = executa(sql, types, v, reuse);
    aoExecutar(sql, types, &v, nanosDesde(t0));
    return r;
}

Result Database::executa(const QByteArray &sql, const QVector<Oid> &types, const Values &v, bool reuse)
{
    PGconn *c = usableHandle();
    ++m_statements;
    const int n = int(types.size());
    auto ok = [](const PGresult *r) {
        const ExecStatusType st = PQresultStatus(r);
        return st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK;
    };
    if (!reuse) {
        Result r(PQexecParams(c, sql.constData(), n, types.constData(), v.values.constData(),
                              v.lengths.constData(), v.formats.constData(), 0));
        if (!ok(r.get()))
            falha(r.get(), c);
        return r;
    }
    // The key is the SQL, a NUL, then the raw Oid bytes. The same SQL with different parameter
    // types gets a statement of its own.
    QByteArray key = sql;
    key.append('\0');
    key.append(reinterpret_cast<const char *>(types.constData()), qsizetype(types.size() * sizeof(Oid)));
    QByteArray stmt = m_prepared.value(key);
    if (stmt.isEmpty())
        stmt = prepare(key, sql, types);
    Result r(PQexecPrepared(c, stmt.constData(), n, v.values.constData(), v.lengths.constData(),
                            v.formats.constData(), 0));
    if (ok(r.get()))
        return r;
    const char *state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    const QByteArray code = state ? QByteArray(state) : QByteArray();
    // Someone dropped our statement (DISCARD ALL) or its result shape changed: prepare it
    // again once, unless that error already spoiled an open transaction.
    const bool retry = (code == "26000" || code == "0A000")
                       && PQtransactionStatus(c) == PQTRANS_IDLE;
    if (!retry)
        falha(r.get(), c);
    m_prepared.remove(key);
    stmt = prepare(key, sql, types);
    r.reset(PQexecPrepared(c, stmt.constData(), n, v.values.constData(), v.lengths.constData(),
                           v.formats.constData(), 0));
    if (!ok(r.get()))
        falha(r.get(), c);
    return r;
}

// DEALLOCATE results are ignored. In a failed transaction the server would reject them, so none
// are sent, but the names are forgotten either way.
void Database::forgetPrepared(bool deallocate)
{
    // Leave the host's session as we found it, when it can still take a command.
    if (deallocate && m_conn && PQstatus(m_conn) == CONNECTION_OK
        && PQtransactionStatus(m_conn) != PQTRANS_INERROR) {
        for (const QByteArray &stmt : std::as_const(m_prepared)) {
            Result r(PQexec(m_conn, ("DEALLOCATE " + stmt).constData()));
        }
    }
    m_prepared.clear();
}

int Database::preparedCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_prepared.size());
}

quint64 Database::statementCount() const
{
    std::lock_guard lock(m_mutex);
    return m_statements;
}

void Database::attach(Query *q)
{
    std::lock_guard lock(m_mutex);
    m_datasets.insert(q);
}

void Database::detach(Query *q)
{
    std::lock_guard lock(m_mutex);
    m_datasets.erase(q);
}

// Iterates over a copy, so a Query that detaches itself while closing does not disturb the loop.
void Database::closeDatasets()
{
    std::lock_guard lock(m_mutex);
    const auto open = m_datasets;
    for (Query *q : open)
        q->close();
    m_datasets.clear();
}

} // namespace db
