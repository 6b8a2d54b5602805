#include "support/BancoTeste.h"

#include "db/Database.h"

#include <libpq-fe.h>

#include <QCoreApplication>

#include <atomic>
#include <memory>

namespace teste {

QString valorConninfo(const QString &conninfo, const char *chave)
{
    QString v;
    PQconninfoOption *o = PQconninfoParse(conninfo.toUtf8().constData(), nullptr);
    for (PQconninfoOption *i = o; i && i->keyword; ++i)
        if (qstrcmp(i->keyword, chave) == 0 && i->val)
            v = QString::fromUtf8(i->val);
    PQconninfoFree(o);
    return v;
}

namespace {
struct Limpa {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Resultado = std::unique_ptr<PGresult, Limpa>;

PGconn *abre(const QString &conninfo)
{
    PGconn *c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        ADD_FAILURE() << "cannot connect to the test cluster (" << conninfo.toStdString()
                      << "): " << PQerrorMessage(c);
    }
    return c;
}

Resultado executa(PGconn *conn, const QString &comando, const QStringList &params)
{
    QList<QByteArray> bytes;
    QVector<const char *> valores;
    for (const QString &p : params)
        bytes << p.toUtf8();
    for (const QByteArray &b : bytes)
        valores << b.constData();
    return Resultado(PQexecParams(conn, comando.toUtf8().constData(), int(valores.size()), nullptr,
                                  valores.constData(), nullptr, nullptr, 0));
}
} // namespace

QString conninfoBase()
{
    const QString base = qEnvironmentVariable("ORVEX_TEST_PG");
    if (base.isEmpty())
        ADD_FAILURE() << "ORVEX_TEST_PG is not set: run the tests with ./test or ctest (which start the test cluster)";
    return base;
}

QString sql(PGconn *conn, const QString &comando, const QStringList &params)
{
    Resultado r = executa(conn, comando, params);
    const ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        ADD_FAILURE() << comando.toStdString() << ": " << PQresultErrorMessage(r.get());
        return {};
    }
    if (PQntuples(r.get()) == 0 || PQnfields(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

QString sqlState(PGconn *conn, const QString &comando)
{
    Resultado r = executa(conn, comando, {});
    const char *s = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    return s ? QString::fromLatin1(s) : QString();
}

void BancoTeste::SetUp()
{
    if (qEnvironmentVariableIsEmpty("ORVEX_TEST_PG"))
        GTEST_FAIL() << "ORVEX_TEST_PG is not set: run the tests with ./test or ctest (which start the test cluster)";
    static std::atomic<int> contador{0};
    m_nome = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
    const QString modelo = qEnvironmentVariable("ORVEX_TEST_TEMPLATE", QStringLiteral("orvex_template"));
    PGconn *adm = abre(conninfoBase() + QStringLiteral(" dbname=postgres options='-c client_min_messages=warning'"));
    sql(adm, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nome));
    sql(adm, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(m_nome, modelo));
    PQfinish(adm);
    m_conninfo = conninfoBase() + QStringLiteral(" dbname=") + m_nome;
    host = conecta();
}

PGconn *BancoTeste::conecta()
{
    PGconn *c = abre(m_conninfo + QStringLiteral(" application_name=orvex-test"));
    m_conexoes << c;
    return c;
}

void BancoTeste::TearDown()
{
    if (m_nome.isEmpty())
        return;
    for (PGconn *c : std::as_const(m_conexoes))
        PQfinish(c);
    m_conexoes.clear();
    host = nullptr;
    PGconn *adm = abre(conninfoBase() + QStringLiteral(" dbname=postgres options='-c client_min_messages=warning'"));
    sql(adm, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nome));
    PQfinish(adm);
}

void BancoAdotado::SetUp()
{
    BancoTeste::SetUp();
    banco = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    banco->adopt(host);
}

void BancoAdotado::TearDown()
{
    banco.reset();
    BancoTeste::TearDown();
}

} // namespace teste
