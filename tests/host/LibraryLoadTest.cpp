// The library as a host sees it: a shared object with three C entry points.
#include "orvexpallet.h"
#include "support/BancoTeste.h"
#include "support/ImpressoraMuda.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QWidget>

#include <dlfcn.h>

namespace {

class LibraryLoadTest : public teste::BancoTeste {
protected:
    void publica()
    {
        teste::sql(host, QStringLiteral("call orvex.set_nls_parameters()"));
        teste::sql(host, QStringLiteral("call pkg_orvex.set_empresa(1)"));
        teste::sql(host, QStringLiteral("insert into orvex.orvex_session (name, c_value, n_value) values "
                                        "('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"));
    }
};

TEST_F(LibraryLoadTest, ExportsTheEntryPointsHidesTheRestAndRunsTheirCycle)
{
    const QObjectList antes = qApp->children();
    void *lib = dlopen(ORVEX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<OrvexDBSync>(dlsym(lib, "DBSync"));
    auto exFPallet = reinterpret_cast<OrvexExFPallet>(dlsym(lib, "Ex_F_Pallet"));
    auto libExit = reinterpret_cast<OrvexLibExit>(dlsym(lib, "LibExit"));
    ASSERT_NE(dbSync, nullptr);
    ASSERT_NE(exFPallet, nullptr);
    ASSERT_NE(libExit, nullptr);
    // Internals stay hidden (hidden visibility, static parts not re-exported).
    for (const char *interno : {"_Z12EmpresaAtualv", "_ZN4host6dbSyncEP7pg_conn", "_ZN2db8Database4openEv"})
        EXPECT_EQ(dlsym(lib, interno), nullptr) << interno;

    publica();
    dbSync(nullptr, host, nullptr);
    exFPallet(nullptr, false);
    QPointer<QWidget> tela;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("F_Pallet"))
            tela = w;
    }
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Pallet Maintenance")) << "language 3 from the hand-over";
    EXPECT_TRUE(tela->isVisible());
    libExit();
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex.orvex_session")), QStringLiteral("0"));
    // Nothing of the library is left hanging on the host's application object.
    EXPECT_TRUE(tela.isNull()) << "LibExit deletes the modeless screen";
    // Qt adds objects of its own on the way (style, gesture manager); none of ours stays.
    for (QObject *o : qApp->children()) {
        if (antes.contains(o))
            continue;
        EXPECT_TRUE(QByteArray(o->metaObject()->className()).startsWith('Q')) << o->metaObject()->className();
        EXPECT_NE(o->objectName(), QStringLiteral("ApplicationBiblioteca"));
    }
    // Unloading is left to the host program below: if anything were left behind, the crash
    // would come with the next events and take this test runner with it.
}

// The stand-in host, end to end: LibExit, dlclose, then the host's loop runs on and ends.
// In a child process, so a crash fails the test instead of ending the runner.
TEST_F(LibraryLoadTest, HostUnloadsTheLibraryAndEndsItsLoop)
{
    struct Caso {
        const char *nome;
        QStringList argumentos;
    };
    const Caso casos[] = {
        {"modal", {}},
        {"modeless, closed by the operator first", {QStringLiteral("--modeless")}},
        {"modeless, still open at LibExit", {QStringLiteral("--modeless"), QStringLiteral("--keep-open")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QProcess p;
        const QStringList args{QStringLiteral("--database"), conninfo(), QStringLiteral("--language"),
                               QStringLiteral("3"), QStringLiteral("--quit-after"), QStringLiteral("0"),
                               QStringLiteral("--library"), QStringLiteral(ORVEX_LIBRARY_PATH)};
        p.start(QStringLiteral(ORVEX_HOST_PATH), args + c.argumentos);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray erros = p.readAllStandardError();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "crashed: " << erros.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << erros.toStdString();
    }
    QProcess p;
    p.start(QStringLiteral(ORVEX_HOST_PATH), {QStringLiteral("--database"), conninfo() + QStringLiteral(" port=1")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("cannot connect"));
}

// A pallet label still being sent to a network printer that never answers when the host
// calls LibExit and unloads the library: the worker is stopped and waited for, so no code of
// the unloaded library runs afterwards. In a child process, so a crash fails the test.
TEST_F(LibraryLoadTest, UnloadingWhileALabelIsBeingSent)
{
    teste::sql(host, QStringLiteral("update orvex_pcp.parametros set imp_etiqueta_montagem_pallet = 1 "
                                    "where codigo_empresa = 1"));
    teste::ImpressoraMuda impressora;
    QTemporaryDir pasta;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ClientName"), QStringLiteral("DESCARGA-TESTE"));
    env.insert(QStringLiteral("HOME"), pasta.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVEX_DESCARGA_PATH),
            {conninfo(), QStringLiteral(ORVEX_LIBRARY_PATH), impressora.porta()});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray erros = p.readAllStandardError();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "crashed: " << erros.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << erros.toStdString();
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_pcp.pallet_etiqueta_impressao "
                                              "where id_pallet = 1 and porta = $1"),
                         {impressora.porta()}),
              QStringLiteral("1"))
        << "the label was asked for: " << erros.toStdString();
}

// The stand-in host connects on a server pair written in its settings file without quotes:
// the first host is gone, the second answers.
TEST_F(LibraryLoadTest, HostConnectsFromAnUnquotedMultiHostSettingsLine)
{
    const QString socket = teste::valorConninfo(conninfo(), "host");
    const QString porta = teste::valorConninfo(conninfo(), "port");
    const QString banco = teste::valorConninfo(conninfo(), "dbname");
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("orvex.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[database]\nconninfo=host=/nonexistent-orvex,%1 port=%2,%2 dbname=%3 user=orvex "
                           "target_session_attrs=read-write\n")
                .arg(socket, porta, banco)
                .toUtf8());
    f.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVEX_CONFIG"), ini);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVEX_HOST_PATH), {QStringLiteral("--quit-after"), QStringLiteral("0"), QStringLiteral("--library"),
                                              QStringLiteral(ORVEX_LIBRARY_PATH)});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray erros = p.readAllStandardError();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erros.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << erros.toStdString();
}

} // namespace
