#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/BancoTeste.h"

#include <libpq-fe.h>

#include <thread>

namespace {

using DatabaseTest = teste::BancoTeste;

TEST_F(DatabaseTest, NamesAreMatchedWithoutCase)
{
    db::Database a(QStringLiteral("Data_Base"));
    EXPECT_EQ(db::Database::find(QStringLiteral("data_base")), &a);
    EXPECT_EQ(&db::Database::byName(QStringLiteral("DATA_BASE")), &a);
    EXPECT_THROW(db::Database(QStringLiteral("data_BASE")), db::DatabaseError);
    EXPECT_THROW(db::Database::byName(QStringLiteral("outra")), db::DatabaseError);
    a.setParams({QStringLiteral("LANGUAGE=3"), QStringLiteral("DEFAULT COMPANY=2")});
    EXPECT_EQ(a.param(QStringLiteral("default company")), QStringLiteral("2"));
    EXPECT_EQ(a.param(QStringLiteral("PASSWORD")), QString());
}

TEST_F(DatabaseTest, AdoptedHandleIsNeverClosedAndIsLeftClean)
{
    {
        db::Database d(QStringLiteral("Data_Base"));
        d.adopt(host);
        db::Query q;
        q.setSql(QStringLiteral("select :a as a"));
        q.paramByName(QStringLiteral("a")).setValue(QStringLiteral("x"));
        q.open();
        EXPECT_TRUE(q.isActive());
        d.close();
        EXPECT_FALSE(q.isActive()) << "datasets close with their connection";
        EXPECT_FALSE(d.isOpen());
        d.adopt(host);
    }
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_EQ(teste::sql(host, QStringLiteral("select 41 + 1")), QStringLiteral("42"));
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from pg_prepared_statements")), QStringLiteral("0"));
}

TEST_F(DatabaseTest, OwnConnectionRunsItsConnectStepsOnlyThere)
{
    db::Database proprio(QStringLiteral("propria"));
    proprio.setConnectionString(conninfo());
    int passos = 0;
    proprio.afterConnect = [&](db::Database &) { ++passos; };
    proprio.open();
    EXPECT_EQ(passos, 1);
    db::Database adotado(QStringLiteral("adotada"));
    adotado.afterConnect = [&](db::Database &) { ++passos; };
    adotado.adopt(host);
    EXPECT_EQ(passos, 1);

    db::Database ruim(QStringLiteral("ruim"));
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
    EXPECT_THROW(d.startTransaction(), db::DatabaseError);
    ins.paramByName(QStringLiteral("id")).setValue(1);
    ins.execSql();
    d.rollback();
    EXPECT_FALSE(d.inTransaction());
    {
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
    EXPECT_EQ(teste::sql(host, QStringLiteral("select string_agg(id::text, ',') from orvex.t_mov")), QStringLiteral("2"));
}

TEST_F(DatabaseTest, TwoThreadsShareOneConnection)
{
    db::Database d(QStringLiteral("Data_Base"));
    d.adopt(host);
    std::atomic<int> erros{0};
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
    std::thread a(trabalho, 0), b(trabalho, 1000);
    a.join();
    b.join();
    EXPECT_EQ(erros.load(), 0);
}

TEST_F(DatabaseTest, LostConnectionIsAConnectionError)
{
    PGconn *outra = conecta();
    db::Database d(QStringLiteral("Data_Base"));
    d.adopt(outra);
    teste::sql(host, QStringLiteral("select pg_terminate_backend(%1)").arg(PQbackendPID(outra)));
    db::Query q;
    q.setSql(QStringLiteral("select 1"));
    try {
        q.open();
        FAIL();
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.sqlState().toStdString() << " " << e.message().toStdString();
    }
}

} // namespace
