// Stand-in for the ERP host: connects, publishes its connection parameters, loads the
// pallet library, shows the pallet maintenance screen (or, with --station, the production
// label station), then calls LibExit and unloads the library while its own event loop still
// has to run and end.

#include "orvexpallet.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <memory>

namespace {

QString configPath()
{
    const QString env = qEnvironmentVariable("ORVEX_CONFIG");
    return env.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                               + QStringLiteral("/orvex/orvex.ini")
                         : env;
}

// A settings value as written: the INI reader turns an unquoted value with commas
// (host=db1,db2) into a list.
QString settingText(const QSettings &settings, const QString &key)
{
    const QVariant v = settings.value(key);
    return v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
}

struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

bool exec(PGconn *c, const char *sql, std::initializer_list<QByteArray> params = {})
{
    QVector<const char *> values;
    for (const QByteArray &p : params)
        values << p.constData();
    Result r(PQexecParams(c, sql, int(values.size()), nullptr, values.constData(), nullptr, nullptr, 0));
    const ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "orvex-host: %s\n", PQresultErrorMessage(r.get()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvex-host"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Host program of the pallet library"));
    cli.addHelpOption();
    QCommandLineOption database(QStringLiteral("database"),
                                QStringLiteral("libpq connection string (default: settings file, then PG* variables)."),
                                QStringLiteral("conninfo"));
    QCommandLineOption language(QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Company code of the session."),
                               QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption modeless(QStringLiteral("modeless"), QStringLiteral("Show the screen modeless."));
    QCommandLineOption library(QStringLiteral("library"), QStringLiteral("Path of liborvexpallet.so."),
                               QStringLiteral("path"));
    QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                 QStringLiteral("Close every window after this many milliseconds (smoke tests)."),
                                 QStringLiteral("ms"));
    QCommandLineOption station(QStringLiteral("station"),
                               QStringLiteral("Open the production label station (its login) instead of the pallet screen."));
    QCommandLineOption keepOpen(QStringLiteral("keep-open"),
                                QStringLiteral("With --modeless and --quit-after: call LibExit while the screen is still open."));
    cli.addOptions({database, language, company, modeless, library, quitAfter, keepOpen, station});
    cli.process(app);

    QSettings settings(configPath(), QSettings::IniFormat);
    const QByteArray conninfo = (cli.isSet(database) ? cli.value(database)
                                                     : settingText(settings, QStringLiteral("database/conninfo")))
                                    .toUtf8();
    const QByteArray password = settingText(settings, QStringLiteral("database/password")).toUtf8();
    QVector<const char *> keys{"dbname", "application_name", "client_encoding"};
    QVector<const char *> vals{conninfo.constData(), "orvex-host", "UTF8"};
    if (!password.isEmpty()) {
        keys << "password";
        vals << password.constData();
    }
    keys << nullptr;
    vals << nullptr;
    PGconn *conn = PQconnectdbParams(keys.constData(), vals.constData(), 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "orvex-host: cannot connect: %s", PQerrorMessage(conn));
        PQfinish(conn);
        return 2;
    }

    // The host's own session set-up, then its parameters for the library (never the password).
    const QByteArray lang = cli.value(language).toUtf8();
    const QByteArray emp = cli.value(company).toUtf8();
    const QByteArray server = QByteArray(PQhost(conn)) + ":" + PQport(conn) + "/" + PQdb(conn);
    bool ok = exec(conn, "CALL orvex.set_nls_parameters()")
              && exec(conn, "CALL pkg_orvex.set_empresa($1)", {emp})
              && exec(conn, "delete from orvex.orvex_session where name like '*BDE*%'");
    const QList<QPair<QByteArray, QByteArray>> published{{"*BDE*LANGUAGE", lang},
                                                         {"*BDE*DEFAULT COMPANY", emp},
                                                         {"*BDE*SERVER NAME", server},
                                                         {"*BDE*USER NAME", PQuser(conn)}};
    int order = 0;
    for (const auto &[name, value] : published) {
        ok = ok && exec(conn, "insert into orvex.orvex_session (name, c_value, n_value) values ($1, $2, $3)",
                        {name, value, QByteArray::number(++order)});
    }
    if (!ok) {
        PQfinish(conn);
        return 2;
    }

    const QString libPath = cli.isSet(library)
                                ? cli.value(library)
                                : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/liborvexpallet.so"));
    void *lib = dlopen(QFileInfo(libPath).absoluteFilePath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "orvex-host: %s\n", dlerror());
        PQfinish(conn);
        return 3;
    }
    auto dbSync = reinterpret_cast<OrvexDBSync>(dlsym(lib, "DBSync"));
    // The screen asked for: the pallet maintenance screen, or the station's login. Both entry
    // points take the same arguments.
    auto exFPallet = cli.isSet(station)
                         ? reinterpret_cast<OrvexExFImpressaoEtiquetas>(dlsym(lib, "Ex_F_ImpressaoEtiquetas"))
                         : reinterpret_cast<OrvexExFPallet>(dlsym(lib, "Ex_F_Pallet"));
    auto libExit = reinterpret_cast<OrvexLibExit>(dlsym(lib, "LibExit"));
    if (!dbSync || !exFPallet || !libExit) {
        std::fprintf(stderr, "orvex-host: entry points missing in %s\n", qPrintable(libPath));
        PQfinish(conn);
        return 3;
    }

    // The host's end of the cycle: LibExit, then the library goes; the host's loop must
    // still run and end afterwards, with nothing of the library left connected to it.
    auto termina = [&] {
        libExit();
        if (dlclose(lib) != 0)
            std::fprintf(stderr, "orvex-host: dlclose: %s\n", dlerror());
        lib = nullptr;
    };
    auto fechaJanelas = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
    };

    dbSync(nullptr, conn, nullptr);
    if (cli.isSet(modeless)) {
        const bool manterAberta = cli.isSet(keepOpen);
        exFPallet(nullptr, false);
        // Armed only now: the library's code must be off the stack when LibExit runs.
        if (cli.isSet(quitAfter)) {
            QTimer::singleShot(cli.value(quitAfter).toInt(), &app, [&] {
                if (!manterAberta)
                    fechaJanelas();
                termina();
                QTimer::singleShot(0, &app, &QCoreApplication::quit);
            });
        }
        if (!QApplication::topLevelWidgets().isEmpty())
            app.exec();
        if (lib)
            termina();
    } else {
        // Repeats until the modal screen has returned: the first turn may come while the
        // screen is still being built.
        QTimer fechaModal;
        QObject::connect(&fechaModal, &QTimer::timeout, &app, [&] {
            fechaJanelas();
            QApplication::quit(); // ends the modal loops too, whatever they show
        });
        if (cli.isSet(quitAfter))
            fechaModal.start(cli.value(quitAfter).toInt());
        exFPallet(nullptr, true);
        fechaModal.stop();
        termina();
    }
    // One more turn of the loop after the unload, and its end (aboutToQuit).
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();

    // The library must have left our connection open and usable.
    const bool usable = PQstatus(conn) == CONNECTION_OK && exec(conn, "select 1");
    PQfinish(conn);
    if (!usable) {
        std::fprintf(stderr, "orvex-host: the connection was not usable after LibExit\n");
        return 4;
    }
    return 0;
}
