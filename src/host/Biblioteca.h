#pragma once

#include <QString>

#include <QList>

#include <exception>
#include <functional>

class QDialog;
class QObject;
typedef struct pg_conn PGconn;

namespace host {

enum class EstadoBiblioteca { Descarregada, Carregada, Conectada, Finalizada };
EstadoBiblioteca estadoBiblioteca();

// The owner of the library's global objects (children of the host's application object).
QObject *aplicacaoBiblioteca();

// A global object of a layer below this one (search dialogs, the error window), created at
// load before the data module and freed by LibExit in the same order.
struct ObjetoGlobal {
    QString nome;
    std::function<QObject *()> cria;
    std::function<void()> limpaReferencia; // clears the global reference before the object goes
};
void defineObjetosGlobais(const QList<ObjetoGlobal> &objetos);

// Who presents the errors that reach the exception hook once DBSync installed it (the error
// window). Without one, a plain error box.
void defineApresentadorErros(std::function<void(std::exception_ptr)> apresentador);

// Creates the global objects once; runs at load when the host already has its
// application object, otherwise on the first entry point.
void carregaBiblioteca();

// Adopts the host's connection, takes the parameters it published, sets the language and
// installs the exception hook. Errors reach the caller.
void dbSync(PGconn *handle);

// Creates a pallet screen with `fabrica` and shows it: modal after the server clock check,
// or modeless at once. Errors go to the exception hook.
using FabricaTela = std::function<QDialog *()>;
void exFPallet(bool modal, const FabricaTela &fabrica);

// Frees everything of the library that hangs on the host's objects (modeless screens,
// global objects, application event filters, the quit hook, the library's application
// object, the exception hook), so the host can unload it; the host's connection stays open.
void libExit();

// Application-wide event filters of library objects. LibExit removes the ones still
// installed: after the unload their code is gone.
void instalaFiltroAplicacao(QObject *filtro);
void removeFiltroAplicacao(QObject *filtro);

// Short dates in the whole library.
inline const QString &formatoDataCurta()
{
    static const QString f = QStringLiteral("dd/MM/yyyy");
    return f;
}

// The widest difference allowed between the server clock and the workstation's.
constexpr qint64 kToleranciaRelogioMs = 3LL * 60 * 60 * 1000;

} // namespace host
