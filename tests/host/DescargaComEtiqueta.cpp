// A host for one case of unloading: the operator asks for a pallet label on a network printer
// that never answers, and the host calls LibExit and unloads the library while the label is
// still being sent, then runs its loop on for longer than the printer's wait. Exits 0 when all
// of it ran; a crash is the fault the caller looks for.
//   orvex-descarga-etiqueta CONNINFO LIBRARY PORT

#include "orvexpallet.h"

#include <libpq-fe.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>

namespace {

bool exec(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    const ExecStatusType st = PQresultStatus(r);
    const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "descarga: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

template <typename T>
T *controle(QWidget *tela, const char *nome)
{
    T *c = tela->findChild<T *>(QString::fromLatin1(nome));
    if (!c)
        std::fprintf(stderr, "descarga: no %s on the screen\n", nome);
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The host's loop goes on after the library's screen is gone.
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CONNINFO LIBRARY PORT\n", argv[0]);
        return 2;
    }
    PGconn *conn = PQconnectdb(argv[1]);
    if (PQstatus(conn) != CONNECTION_OK || !exec(conn, "CALL orvex.set_nls_parameters()")
        || !exec(conn, "CALL pkg_orvex.set_empresa(1)")) {
        std::fprintf(stderr, "descarga: cannot connect: %s", PQerrorMessage(conn));
        return 2;
    }
    void *lib = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "descarga: %s\n", dlerror());
        return 3;
    }
    auto dbSync = reinterpret_cast<OrvexDBSync>(dlsym(lib, "DBSync"));
    auto exFPallet = reinterpret_cast<OrvexExFPallet>(dlsym(lib, "Ex_F_Pallet"));
    auto libExit = reinterpret_cast<OrvexLibExit>(dlsym(lib, "LibExit"));
    if (!dbSync || !exFPallet || !libExit)
        return 3;

    dbSync(nullptr, conn, nullptr);
    exFPallet(nullptr, false);
    QWidget *tela = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("F_Pallet"))
            tela = w;
    }
    if (!tela)
        return 4;
    auto *porta = controle<QComboBox>(tela, "ComboBox1");
    auto *ler = controle<QAbstractButton>(tela, "B_Ler");
    auto *codigo = controle<QLineEdit>(tela, "EdtCodBar");
    auto *etiqueta = controle<QAbstractButton>(tela, "B_Etiqueta");
    if (!porta || !ler || !codigo || !etiqueta)
        return 4;

    // As the operator does it: the port typed, pallet 1 read with the keyboard scanner,
    // reading stopped, "Etiqueta".
    porta->setCurrentText(QString::fromLocal8Bit(argv[3]));
    ler->click();
    codigo->setText(QStringLiteral("P1"));
    QFocusEvent saida(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(codigo, &saida);
    ler->click();
    if (!etiqueta->isEnabled()) {
        std::fprintf(stderr, "descarga: \"Etiqueta\" is disabled\n");
        return 5;
    }
    etiqueta->click();

    // The worker is connecting to the printer (it waits 5 s for it) when the host ends.
    QTimer::singleShot(1500, &app, [&] {
        libExit();
        if (dlclose(lib) != 0)
            std::fprintf(stderr, "descarga: dlclose: %s\n", dlerror());
        lib = nullptr;
        QTimer::singleShot(6000, &app, &QCoreApplication::quit);
    });
    app.exec();

    const bool usable = PQstatus(conn) == CONNECTION_OK && exec(conn, "select 1");
    PQfinish(conn);
    return usable ? 0 : 6;
}
