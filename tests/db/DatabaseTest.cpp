/*
 * Exercises the database layer against a live PostgreSQL server through the fixture's host handle,
 * with conninfo() and conecta() for further connections. Databases are registered by name, and
 * Queries built without a name reach the one named Data_Base. The tests cover handles adopted from
 * the host against connections the library opens itself, transactions that turn into savepoints
 * inside the host's transaction, the per-Database mutex, and sibling connections for worker
 * threads. Most of the file deals with a lost backend: the failure is reported, the next call
 * reconnects, statements are prepared again and the registered session state is replayed in order.
 */
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/BancoTeste.h"

#include <libpq-fe.h>

#include <QCoreApplication>

#include <atomic>
#include <thread>

namespace {

using DatabaseTest = teste::BancoTeste;

// Case is ignored for lookup and for uniqueness: a second Database named data_BASE throws while
// the first one is alive.
TEST_F(DatabaseTest, NamesAreMatchedWithoutCase)
{
    db::Database a(QStringLiteral("Data_Base"));
    EXPECT_EQ(db::Database::find(QStringLiteral("data_base")), &a);
    EXPECT_EQ(&db::Database::byName(QStringLiteral("DATA_BASE")), &a);
    EXPECT_THROW(db::Database(QStringLiteral("data_BASE")), db::DatabaseError);
    EXPECT_THROW(db::Database::byName(QStringLiteral("outra")), db::DatabaseError);
    // Parameters are KEY=VALUE strings; keys match without case, and a missing key gives a null
    // QString.
    a.setParams({QStringLiteral("LANGUAGE=3"), QStringLiteral("DEFAULT COMPANY=2")});
    EXPECT_EQ(a.param(QStringLiteral("default company")), QStringLiteral("2"));
    EXPECT_EQ(a.param(QStringLiteral("PASSWORD")), QString());
}

TEST_F(DatabaseTest, AdoptedHandleIsNeverClosedAndIsLeftClean)
{
    {
        db::Database d(QStringLiteral("Data_Base"));
        // The handle stays the host's; the library only borrows it.
        d.adopt(host);
        db::Query q;
        q.setSql(QStringLiteral("select :a as a"));
        q.paramByName(QStringLiteral("a")).setValue(QStringLiteral("x"));
        q.open();
        EXPECT_TRUE(q.isActive());
        // Closing an adopted Database detaches it and deactivates its open queries, but the host
        // handle must survive, as checked below.
        d.close();
        EXPECT_FALSE(q.isActive()) << "datasets close with their connection";
        EXPECT_FALSE(d.isOpen());
        // Adopted again so that the destructor releases it as well.
        d.adopt(host);
    }
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_EQ(teste::sql(host, QStringLiteral("select 41 + 1")), QStringLiteral("42"));
    // No prepared statement of the library is left on the host session.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from pg_prepared_statements")), QStringLiteral("0"));
}

TEST_F(DatabaseTest, OwnConnectionRunsItsConnectStepsOnlyThere)
{
    db::Database proprio(QStringLiteral("propria"));
    proprio.setConnectionString(conninfo());
    int passos = 0;
    // afterConnect runs once for this Database's own connection and never on adoption.
    proprio.afterConnect = [&](db::Database &) { ++passos; };
    proprio.open();
    EXPECT_EQ(passos, 1);
    db::Database adotado(QStringLiteral("adotada"));
    adotado.afterConnect = [&](db::Database &) { ++passos; };
    adotado.adopt(host);
    EXPECT_EQ(passos, 1);

    db::Database ruim(QStringLiteral("ruim"));
    // A connection that cannot be made throws on open and leaves the Database closed.
    ruim.setConnectionString(conninfo() + QStringLiteral(" port=1"));
    try {
        ruim.open();
        FAIL();
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.isConnectionLost());
    }
    EXPECT_FALSE(ruim.isOpen());
}

TEST_F(DatabaseTest, TransactionsCommitAndRollBack)
{
    db::Database d(QStringLiteral("Data_Base"));
    d.adopt(host);
    teste::sql(host, QStringLiteral("create table orvex.t_mov (id numeric primary key)"));
    db::Query ins;
    ins.setSql(QStringLiteral("insert into orvex.t_mov values (:id)"));

    d.startTransaction();
    EXPECT_TRUE(d.inTransaction());
    // Only one explicit transaction at a time.
    EXPECT_THROW(d.startTransaction(), db::DatabaseError);
    ins.paramByName(QStringLiteral("id")).setValue(1);
    ins.execSql();
    d.rollback();
    EXPECT_FALSE(d.inTransaction());
    {
        // commit ends it; leaving the scope without commit rolls back.
        db::Transaction t(d);
        ins.paramByName(QStringLiteral("id")).setValue(2);
        ins.execSql();
        t.commit();
    }
    {
        db::Transaction t(d);
        ins.paramByName(QStringLiteral("id")).setValue(3);
        ins.execSql();
        ins.paramByName(QStringLiteral("id")).setValue(2);
        EXPECT_THROW(ins.execSql(), db::DatabaseError); // aborts the transaction
    } // rolled back on scope exit
    EXPECT_FALSE(d.inTransaction());
    // Only 2 remains: 1 was rolled back explicitly, and 3 with the scope.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select string_agg(id::text, ',') from orvex.t_mov")), QStringLiteral("2"));
}

TEST_F(DatabaseTest, TwoThreadsShareOneConnection)
{
    db::Database d(QStringLiteral("Data_Base"));
    d.adopt(host);
    std::atomic<int> erros{0};
    // Each thread has its own Query over the shared Database and makes 200 round trips, so results
    // must never cross between threads.
    auto trabalho = [&](int base) {
        db::Query q;
        q.setSql(QStringLiteral("select CAST(:v AS numeric) * 2 as dobro"));
        for (int i = 0; i < 200; ++i) {
            try {
                q.paramByName(QStringLiteral("v")).setValue(base + i);
                q.open();
                if (q.fieldByName(QStringLiteral("dobro")).toDouble() != 2.0 * (base + i))
                    ++erros;
            } catch (...) {
                ++erros;
            }
        }
    };
    // Bases 0 and 1000 keep the values of the two threads apart.
    std::thread a(trabalho, 0), b(trabalho, 1000);
    a.join();
    b.join();
    EXPECT_EQ(erros.load(), 0);
}

// The host's transaction is the host's: the library's unit of work lives in a savepoint.
TEST_F(DatabaseTest, TransactionInsideTheHostsUsesASavepoint)
{
    db::Database d(QStringLiteral("Data_Base"));
    d.adopt(host);
    teste::sql(host, QStringLiteral("create table orvex.t_mov (id numeric primary key)"));
    db::Query ins;
    ins.setSql(QStringLiteral("insert into orvex.t_mov values (:id)"));
    auto ids = [&] { return teste::sql(host, QStringLiteral("select string_agg(id::text, ',' order by id) from orvex.t_mov")); };

    teste::sql(host, QStringLiteral("begin"));
    teste::sql(host, QStringLiteral("insert into orvex.t_mov values (1)"));
    {
        // Inside the host's open transaction, a Transaction becomes a savepoint instead of a begin
        // and commit.
        db::Transaction t(d);
        EXPECT_TRUE(t.isSavepoint());
        ins.paramByName(QStringLiteral("id")).setValue(2);
        ins.execSql();
        t.commit();
    }
    {
        db::Transaction t(d);
        ins.paramByName(QStringLiteral("id")).setValue(3);
        ins.execSql();
        ins.paramByName(QStringLiteral("id")).setValue(1);
        // Duplicate key with the host's row 1.
        EXPECT_THROW(ins.execSql(), db::DatabaseError);
    } // back to the savepoint only
    {
        db::Transaction t(d);
        ins.paramByName(QStringLiteral("id")).setValue(4);
        ins.execSql();
        // Rolls back to its savepoint only.
        t.rollback();
    }
    EXPECT_EQ(PQtransactionStatus(host), PQTRANS_INTRANS) << "the host's transaction stays open and usable";
    EXPECT_FALSE(d.ownsTransaction());
    // 1 from the host and 2 from the released savepoint; 3 and 4 were undone.
    EXPECT_EQ(ids(), QStringLiteral("1,2"));
    teste::sql(host, QStringLiteral("rollback"));
    EXPECT_EQ(ids(), QString()) << "the host's rollback undoes the library's work too";
}

TEST_F(DatabaseTest, TransactionHoldsTheConnectionForItsWholeLife)
{
    db::Database d(QStringLiteral("Data_Base"));
    d.adopt(host);
    auto outraThreadConsegue = [&] {
        bool conseguiu = false;
        std::thread([&] {
            // Probed from a separate thread while the Transaction object is alive.
            conseguiu = d.mutex().try_lock();
            if (conseguiu)
                d.mutex().unlock();
        }).join();
        return conseguiu;
    };
    {
        db::Transaction t(d);
        EXPECT_FALSE(outraThreadConsegue());
        t.commit();
        EXPECT_FALSE(outraThreadConsegue()) << "until the object goes";
    }
    // Free once the Transaction is destroyed.
    EXPECT_TRUE(outraThreadConsegue());
}

// A worker thread opens its own connection from the adopted one's parameters.
TEST_F(DatabaseTest, SiblingConnectionForAWorkerThread)
{
    static std::atomic<int> contador{0};
    // The pid plus a counter keeps the role name unique across processes and across repeats in one
    // process.
    const QString papel = QStringLiteral("irma_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
    const QString senha = QStringLiteral("Segredo-42");
    // A login role with a password, so the sibling's connection string can be checked for it.
    teste::sql(host, QStringLiteral("create role %1 login password '%2' in role orvex_senha, orvex_user").arg(papel, senha));
    PGconn *comSenha = PQconnectdb((conninfo() + QStringLiteral(" user=%1 password=%2").arg(papel, senha)).toUtf8().constData());
    ASSERT_EQ(PQstatus(comSenha), CONNECTION_OK) << PQerrorMessage(comSenha);
    {
        db::Database d(QStringLiteral("Data_Base"));
        d.adopt(comSenha);
        d.setParams({QStringLiteral("LANGUAGE=3")});
        int passos = 0;
        d.afterConnect = [&](db::Database &) { ++passos; };
        // Opens a new connection from the adopted handle's parameters under another name. It
        // copies the params and runs afterConnect on the new connection.
        std::unique_ptr<db::Database> irma = d.abreIrma(QStringLiteral("Data_Base_Etiquetas"));
        EXPECT_EQ(passos, 1) << "the library's connect steps run on the new connection";
        EXPECT_FALSE(irma->connectionString().contains(senha));
        EXPECT_EQ(irma->param(QStringLiteral("LANGUAGE")), QStringLiteral("3"));
        QString usuario, pid;
        std::thread([&] {
            // The worker finds the sibling by its name.
            db::Query q(nullptr, QStringLiteral("Data_Base_Etiquetas"));
            q.setSql(QStringLiteral("select current_user as u, pg_backend_pid() as pid"));
            q.open();
            usuario = q.fieldByName(QStringLiteral("u")).toString();
            pid = QString::number(q.fieldByName(QStringLiteral("pid")).toInt());
        }).join();
        EXPECT_EQ(usuario, papel);
        // A different backend pid means a separate session.
        EXPECT_NE(pid, QString::number(PQbackendPID(comSenha)));
    }
    PQfinish(comSenha);
    teste::sql(host, QStringLiteral("drop role %1").arg(papel));
}

// The server went away (restart, terminated backend): the failing call says so in
// Portuguese, the next one reconnects, and the failed statement is never sent again.
TEST_F(DatabaseTest, LostConnectionIsReportedAndTheNextActionReconnects)
{
    teste::sql(host, QStringLiteral("create table orvex.t_mov (id numeric primary key)"));
    for (const bool adotada : {true, false}) {
        SCOPED_TRACE(adotada ? "adopted handle" : "own connection");
        db::Database d(QStringLiteral("Data_Base"));
        int passos = 0;
        d.afterConnect = [&](db::Database &) { ++passos; };
        if (adotada) {
            // A handle of its own, so that terminating its backend leaves the fixture's host
            // handle working.
            d.adopt(conecta());
        } else {
            d.setConnectionString(conninfo());
            d.open();
        }
        db::Query q;
        q.setSql(QStringLiteral("select pg_backend_pid() as pid"));
        q.open();
        const int antes = q.fieldByName(QStringLiteral("pid")).toInt();
        // The select was prepared once.
        EXPECT_EQ(d.preparedCount(), 1);
        // pg_terminate_backend waits up to 5000 ms for the backend to end.
        teste::sql(host, QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(antes));

        db::Query ins;
        ins.setSql(QStringLiteral("insert into orvex.t_mov values (1)"));
        try {
            // The first statement after the loss fails; nothing retries it.
            ins.execSql();
            FAIL() << "no error";
        } catch (const db::DatabaseError &e) {
            EXPECT_TRUE(e.isConnectionLost()) << e.sqlState().toStdString();
            EXPECT_EQ(e.message(), QStringLiteral("A conexão com o banco de dados foi perdida. "
                                                  "A próxima ação tentará reconectar."));
            EXPECT_FALSE(e.detail().isEmpty()) << "libpq's own text stays for the technician";
        }
        // The next call reconnects, on a new backend.
        q.open();
        EXPECT_NE(q.fieldByName(QStringLiteral("pid")).toInt(), antes);
        // The dead session's statements were dropped, and this select was prepared anew, so the
        // count is 1.
        EXPECT_EQ(d.preparedCount(), 1) << "statements of the dead session are forgotten";
        // Adopted: 0 calls at adoption plus 1 at reconnect. Own: 1 at open plus 1 at reconnect.
        EXPECT_EQ(passos, adotada ? 1 : 2) << "the new session gets the connect steps";
        EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex.t_mov")), QStringLiteral("0"))
            << "the failed statement is not run again";
        if (adotada) {
            EXPECT_EQ(PQstatus(d.handle()), CONNECTION_OK) << "the host's own handle is usable again";
        }
    }
}

// What the session held (a temporary table stands for it: it dies with its session) is
// there again before the statement that found the session gone, after the connect steps,
// in the order the states were first defined; a forgotten state is not replayed.
TEST_F(DatabaseTest, NewSessionGetsItsStateBackBeforeTheStatementThatFoundTheOldOneGone)
{
    for (const bool adotada : {true, false}) {
        SCOPED_TRACE(adotada ? "adopted handle" : "own connection");
        db::Database d(QStringLiteral("Data_Base"));
        QStringList ordem;
        d.afterConnect = [&](db::Database &) { ordem << QStringLiteral("passos"); };
        if (adotada) {
            d.adopt(conecta());
        } else {
            d.setConnectionString(conninfo());
            d.open();
        }
        auto tabela = [&](db::Database &x) {
            ordem << QStringLiteral("tabela");
            x.execDirect(QStringLiteral("create temp table t_estado (n int)"));
        };
        auto linha = [&](db::Database &x) {
            ordem << QStringLiteral("linha");
            x.execDirect(QStringLiteral("insert into t_estado values (7)"));
        };
        // The state is built by hand first; registering it only stores how to rebuild it.
        tabela(d);
        linha(d);
        d.defineEstado(QStringLiteral("tabela"), tabela);
        d.defineEstado(QStringLiteral("linha"), linha);
        d.defineEstado(QStringLiteral("esquecido"), [&](db::Database &) { ordem << QStringLiteral("esquecido"); });
        d.esqueceEstado(QStringLiteral("esquecido"));
        // Still replayed first.
        d.defineEstado(QStringLiteral("tabela"), tabela); // defined again: keeps its place

        db::Query q;
        q.setSql(QStringLiteral("select sum(n) as n, min(pg_backend_pid()) as pid from t_estado"));
        q.open();
        const int antes = q.fieldByName(QStringLiteral("pid")).toInt();
        teste::sql(host, QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(antes));
        // This open meets the dead session and fails; the replay happens on the next one.
        EXPECT_THROW(q.open(), db::DatabaseError);

        ordem.clear();
        q.open();
        EXPECT_NE(q.fieldByName(QStringLiteral("pid")).toInt(), antes);
        EXPECT_EQ(q.fieldByName(QStringLiteral("n")).toInt(), 7);
        // Connect steps first, then the states in first-definition order, without the forgotten
        // one.
        EXPECT_EQ(ordem, (QStringList{QStringLiteral("passos"), QStringLiteral("tabela"), QStringLiteral("linha")}));
    }
}

// A state that cannot be replayed fails the statement that met the new session, and the
// next statement makes a session again rather than run on half of one.
TEST_F(DatabaseTest, StateThatFailsToComeBackIsTriedAgainOnAFreshSession)
{
    db::Database d(QStringLiteral("Data_Base"));
    d.adopt(conecta());
    // The replay fails once with a division by zero, then succeeds.
    int falhas = 1;
    d.defineEstado(QStringLiteral("tabela"), [&](db::Database &x) {
        x.execDirect(QStringLiteral("create temp table t_estado (n int)"));
        if (falhas-- > 0)
            x.execDirect(QStringLiteral("select 1 / 0"));
    });
    db::Query q;
    q.setSql(QStringLiteral("select pg_backend_pid() as pid"));
    q.open();
    const int primeira = q.fieldByName(QStringLiteral("pid")).toInt();
    teste::sql(host, QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(primeira));
    EXPECT_THROW(q.open(), db::DatabaseError) << "the session is gone";
    try {
        // This open reconnects and replays the state, and the state's division by zero, SQLSTATE
        // 22012, fails the statement.
        q.open();
        FAIL() << "the state's failure did not reach the statement";
    } catch (const db::DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("22012"));
    }
    db::Query t;
    t.setSql(QStringLiteral("select count(*) as n from t_estado"));
    // The next statement starts another session, where the replay succeeds: the table exists and
    // is empty.
    ASSERT_NO_THROW(t.open());
    EXPECT_EQ(t.fieldByName(QStringLiteral("n")).toInt(), 0);
}

// The host resets its own handle (its own reconnection) and opens a transaction: our
// statements and the session's state are not on the new backend. The library notices the
// new backend behind the same handle, prepares again and replays the state; the host's
// session steps are the host's.
TEST_F(DatabaseTest, HostThatResetsItsHandleFindsOurStatementsAndStateOnTheNewSession)
{
    PGconn *h = conecta();
    db::Database d(QStringLiteral("Data_Base"));
    int passos = 0;
    d.afterConnect = [&](db::Database &) { ++passos; };
    d.adopt(h);
    d.execDirect(QStringLiteral("create temp table t_estado (n int)"));
    d.defineEstado(QStringLiteral("tabela"),
                   [](db::Database &x) { x.execDirect(QStringLiteral("create temp table t_estado (n int)")); });
    db::Query q;
    q.setSql(QStringLiteral("select (select count(*) from t_estado where n > :n) as n, pg_backend_pid() as pid"));
    q.paramByName(QStringLiteral("n")).setValue(0);
    q.open();
    const int antes = q.fieldByName(QStringLiteral("pid")).toInt();

    // PQreset keeps the same PGconn pointer and only changes the backend behind it.
    PQreset(h);
    ASSERT_EQ(PQstatus(h), CONNECTION_OK);
    ASSERT_NE(PQbackendPID(h), antes);
    // The host opens a transaction, which the library's re-preparing and replay must leave open.
    teste::sql(h, QStringLiteral("begin"));
    ASSERT_NO_THROW(q.open()) << "a statement of the old session inside the host's transaction";
    EXPECT_EQ(q.fieldByName(QStringLiteral("pid")).toInt(), PQbackendPID(h));
    // The reconnection was the host's, so afterConnect does not run.
    EXPECT_EQ(passos, 0);
    EXPECT_EQ(PQtransactionStatus(h), PQTRANS_INTRANS) << "the host's transaction is left alone";
    teste::sql(h, QStringLiteral("commit"));
}

// A state belongs to its session: closing the connection or adopting another handle forgets
// it; DBSync's release and adoption of the same handle keeps it.
TEST_F(DatabaseTest, ClosingOrAdoptingAnotherHandleForgetsTheState)
{
    db::Database d(QStringLiteral("Data_Base"));
    auto define = [&] { d.defineEstado(QStringLiteral("x"), [](db::Database &) {}); };
    d.adopt(host);
    define();
    // Releasing the handle and adopting the same one again keeps the state.
    d.releaseHandle();
    d.adopt(host);
    EXPECT_NE(d.estado(QStringLiteral("x")), nullptr);
    // A different handle forgets it.
    d.adopt(conecta());
    EXPECT_EQ(d.estado(QStringLiteral("x")), nullptr);
    define();
    d.close();
    EXPECT_EQ(d.estado(QStringLiteral("x")), nullptr);
}

// DBSync with a new handle: the old one may be freed already.
TEST_F(DatabaseTest, AdoptingANewHandleNeverTouchesTheOldOne)
{
    PGconn *velho = conecta();
    db::Database d(QStringLiteral("Data_Base"));
    d.adopt(velho);
    db::Query q;
    q.setSql(QStringLiteral("select 1 as um"));
    q.open();
    // Switching handles sends nothing on the old one: its session still holds the single prepared
    // statement.
    d.adopt(host);
    EXPECT_EQ(teste::sql(velho, QStringLiteral("select count(*) from pg_prepared_statements")), QStringLiteral("1"))
        << "nothing was sent on the old handle";
    // q is prepared again on the new handle.
    q.open();

    // And after the host freed it (an ASan build sees any use of the freed handle).
    PGconn *outro = PQconnectdb((conninfo()).toUtf8().constData());
    d.adopt(outro);
    q.open();
    // outro is freed while still adopted; adopting host next must not use it.
    PQfinish(outro);
    d.adopt(host);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("um")).toInt(), 1);
}

} // namespace
