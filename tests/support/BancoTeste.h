#pragma once

#include "support/QtPrint.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

typedef struct pg_conn PGconn;
namespace db {
class Database;
}

namespace teste {

// Connection string of the test cluster, without a database ($ORVEX_TEST_PG).
QString conninfoBase();

// One keyword's value in a connection string ("host", "port", "dbname"); empty when absent.
QString valorConninfo(const QString &conninfo, const char *chave);

// Runs SQL on a raw connection; fails the test on error. Returns the first value of the
// first row (empty when none).
QString sql(PGconn *conn, const QString &comando, const QStringList &params = {});
// The SQLSTATE of a failing statement; empty when it succeeded.
QString sqlState(PGconn *conn, const QString &comando);

// Each test gets a fresh database cloned from the template that holds the schema and the
// demo plant; it is dropped afterwards.
class BancoTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new raw connection to this test's database, closed at TearDown.
    PGconn *conecta();
    QString conninfo() const { return m_conninfo; }

    // The connection a host would hand over.
    PGconn *host = nullptr;

private:
    QString m_nome;
    QString m_conninfo;
    QList<PGconn *> m_conexoes;
};

// The same, with the library's shared connection "Data_Base" adopting the host's handle.
class BancoAdotado : public BancoTeste {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<db::Database> banco;
};

} // namespace teste
