// The station as a host reaches it: the entry point Ex_F_ImpressaoEtiquetas of the shared
// library, beside Ex_F_Pallet, with the same arguments; LibExit closes what it left open.
#include "orvexpallet.h"
#include "support/BancoTeste.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

#include <dlfcn.h>

namespace {

// Loads the shared library with dlopen the way a host does, resolves its exported C entry points
// and drives them against the connection that BancoTeste provides. publica writes the session rows
// into the database before DBSync hands that connection to the library. Only after that is the
// station entry called. LibExit must then delete the window it left open while keeping the host's
// connection usable. The second test runs the host executable in a child process once per window
// mode.
class EntradaEstacaoTest : public teste::BancoTeste {
protected:
    // Puts the NLS parameters, company 1, and the language and default-company rows into
    // orvex_session; the test calls it before DBSync so these rows exist when the library receives
    // the connection.
    void publica()
    {
        teste::sql(host, QStringLiteral("call orvex.set_nls_parameters()"));
        teste::sql(host, QStringLiteral("call pkg_orvex.set_empresa(1)"));
        teste::sql(host, QStringLiteral("insert into orvex.orvex_session (name, c_value, n_value) values "
                                        "('*BDE*LANGUAGE', '1', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"));
    }
};

TEST_F(EntradaEstacaoTest, OpensTheLoginThroughTheLibraryAndLibExitClosesIt)
{
    // Station name for the library; the child host in the second test gets the same value through
    // its environment.
    qputenv("ClientName", "ESTACAO-DEMO");
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here with dlerror's
    // text rather than at the first call; RTLD_LOCAL keeps the library's symbols out of the global
    // namespace.
    void *lib = dlopen(ORVEX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<OrvexDBSync>(dlsym(lib, "DBSync"));
    auto exFEstacao = reinterpret_cast<OrvexExFImpressaoEtiquetas>(dlsym(lib, "Ex_F_ImpressaoEtiquetas"));
    auto libExit = reinterpret_cast<OrvexLibExit>(dlsym(lib, "LibExit"));
    ASSERT_NE(dbSync, nullptr);
    ASSERT_NE(exFEstacao, nullptr);
    ASSERT_NE(libExit, nullptr);
    EXPECT_EQ(dlsym(lib, "_ZN7estacao16criaLoginEstacaoERKNS_15FabricasEstacaoE"), nullptr) << "internals stay hidden";
    publica();
    // The library receives the test's own connection, which the last two checks show is still open
    // after LibExit.
    dbSync(nullptr, host, nullptr);
    exFEstacao(nullptr, false);
    // QPointer turns null when the widget is deleted, which is how the check after LibExit sees
    // the deletion.
    QPointer<QWidget> login;
    // The entry returns nothing, so the login is found among the top-level widgets by its object
    // name.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("F_ImpressaoEtiquetasLogin"))
            login = w;
    }
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->windowTitle(), QStringLiteral("Login"));
    auto *usuario = login->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    ASSERT_NE(usuario, nullptr);
    // The user field is filled from the database user of the connection passed to DBSync.
    EXPECT_EQ(usuario->text(), QString::fromUtf8(PQuser(host)));
    libExit();
    EXPECT_TRUE(login.isNull()) << "LibExit deletes the login left open";
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_EQ(teste::sql(host, QStringLiteral("select 1")), QStringLiteral("1"));
}

// The stand-in host with --station, modal and modeless, through LibExit and the unload, in a
// child process so a crash fails the test instead of ending the runner.
TEST_F(EntradaEstacaoTest, HostOpensTheStationAndUnloadsTheLibrary)
{
    // Each variant's flags are appended to the common arguments; SCOPED_TRACE labels a failure
    // with them, and the empty first variant is the modal run.
    const QStringList variantes[] = {{}, {QStringLiteral("--modeless")},
                                     {QStringLiteral("--modeless"), QStringLiteral("--keep-open")}};
    for (const QStringList &extra : variantes) {
        SCOPED_TRACE(extra.join(QLatin1Char(' ')).toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ClientName"), QStringLiteral("ESTACAO-DEMO"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORVEX_HOST_PATH),
                QStringList{QStringLiteral("--station"), QStringLiteral("--database"), conninfo(), QStringLiteral("--quit-after"),
                            QStringLiteral("0"), QStringLiteral("--library"), QStringLiteral(ORVEX_LIBRARY_PATH)}
                    + extra);
        // waitForFinished returns false after 60 s, which stops this case; otherwise the exit
        // status tells a crash apart from a nonzero exit code.
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray erros = p.readAllStandardError();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "crashed: " << erros.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << erros.toStdString();
    }
}

} // namespace
