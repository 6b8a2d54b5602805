#include "host/Guarda.h"

#include "db/DatabaseError.h"
#include "host/Interacao.h"

#include <QCoreApplication>

namespace host {

namespace {
GanchoExcecao &gancho()
{
    static GanchoExcecao g;
    return g;
}
} // namespace

void instalaGanchoExcecao(GanchoExcecao g)
{
    gancho() = std::move(g);
}

bool ganchoInstalado()
{
    return bool(gancho());
}

QString textoExcecao(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const db::DatabaseError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("Guarda", "Erro desconhecido.");
    }
}

QString textoTecnico(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const db::DatabaseError &e) {
        QString t = e.message();
        if (!e.detail().isEmpty())
            t += QCoreApplication::translate("Guarda", "\nDETALHE: ") + e.detail();
        if (!e.hint().isEmpty())
            t += QCoreApplication::translate("Guarda", "\nDICA: ") + e.hint();
        if (!e.sqlState().isEmpty())
            t += QStringLiteral("\nSQLSTATE: ") + e.sqlState();
        return t;
    } catch (...) {
        return textoExcecao(erro);
    }
}

void apresentaExcecao(std::exception_ptr erro) noexcept
{
    try {
        if (gancho()) {
            gancho()(erro);
            return;
        }
        Interacao::atual().mensagem(Icone::Erro, QCoreApplication::applicationName(), textoExcecao(erro),
                                    Botoes::Ok);
    } catch (...) {
        // The presentation itself failed: never let it reach the event loop.
        qCritical("orvex: %s", qUtf8Printable(textoExcecao(erro)));
    }
}

} // namespace host
