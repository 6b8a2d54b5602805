// Renders the shared screens offscreen to PNG files for the documentation:
//   orvex-screens OUTPUT_FOLDER CONNINFO
#include "db/Database.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QDir>

#include <cstdio>

void salvaTelasMensagemErro(const QString &pasta);
void salvaTelasPesquisaLogin(const QString &pasta);
void salvaTelaPreview(const QString &pasta);
void salvaTelaPallet(const QString &pasta);
void salvaTelasEstacao(const QString &pasta, PGconn *conexao);

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so offscreen rendering is
    // set as the default first, and a caller-provided QT_QPA_PLATFORM is left untouched.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Both usage errors and connection failures exit with status 2.
    if (argc < 3) {
        std::fprintf(stderr, "usage: orvex-screens OUTPUT_FOLDER CONNINFO\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(pasta);
    PGconn *conn = PQconnectdb(argv[2]);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "orvex-screens: %s", PQerrorMessage(conn));
        return 2;
    }
    // Each result is freed straight away and its status is not checked.
    PQclear(PQexec(conn, "call orvex.set_nls_parameters()"));
    PQclear(PQexec(conn, "call pkg_orvex.set_empresa(1)"));
    {
        // The inner scope destroys banco before PQfinish closes the connection it adopted.
        db::Database banco(QStringLiteral("Data_Base"));
        banco.adopt(conn);
        salvaTelasMensagemErro(pasta);
        salvaTelasPesquisaLogin(pasta);
        salvaTelaPreview(pasta);
        salvaTelaPallet(pasta);
        salvaTelasEstacao(pasta, conn);
    }
    PQfinish(conn);
    return 0;
}
