// The production label station's login and the station itself, on the demo plant, as the
// demo operator sees them (the session acts as that login; no password is proved here).
#include "host/Interacao.h"
#include "platform/Sons.h"
#include "station/LoginEstacao.h"
#include "station/TF_ImpressaoEtiquetas.h"
#include "station/TF_ImpressaoEtiquetasLogin.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

namespace {

class SemOperador : public host::Interacao {
public:
    int mensagem(host::Icone, const QString &, const QString &, host::Botoes) override { return host::mrOk; }
    int executaModal(QDialog *) override { return QDialog::Rejected; }
};
class Silencio : public platform::Sons {
public:
    void toca(const QString &) override {}
};

} // namespace

void salvaTelasEstacao(const QString &pasta, PGconn *conexao)
{
    SemOperador operador;
    Silencio silencio;
    host::Interacao::define(&operador);
    platform::Sons::define(&silencio);
    const QByteArray cliente = qgetenv("ClientName");
    qputenv("ClientName", "ESTACAO-DEMO");
    PQclear(PQexec(conexao, "set session authorization operador"));
    {
        TF_ImpressaoEtiquetasLogin login{estacao::FabricasEstacao{}};
        login.show();
        QApplication::processEvents();
        login.Edit2->setText(QStringLiteral("********"));
        login.grab().save(pasta + QStringLiteral("/estacao-login.png"));
        login.hide();

        // What OK reads once the password is proved: the reversal rights.
        login.login().leDireitosEstorno();
        TF_ImpressaoEtiquetas estacao(login.login(), estacao::FabricasEstacao{});
        estacao.preparaExibicao();
        estacao.show();
        QApplication::processEvents();
        estacao.grab().save(pasta + QStringLiteral("/estacao.png"));
    }
    PQclear(PQexec(conexao, "reset session authorization"));
    qputenv("ClientName", cliente);
    platform::Sons::define(nullptr);
    host::Interacao::define(nullptr);
}
