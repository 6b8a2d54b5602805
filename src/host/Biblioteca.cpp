#include "host/Biblioteca.h"

#include "host/DataModuleLibrary.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "platform/Ambiente.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

#include <memory>

namespace host {

namespace {
struct Estado {
    EstadoBiblioteca estado = EstadoBiblioteca::Descarregada;
    QPointer<QObject> aplicacao;
    QMetaObject::Connection ganchoSaida;
    QList<QPointer<QDialog>> telasNaoModais;
    QList<QPointer<QObject>> filtrosAplicacao;
    QList<ObjetoGlobal> objetosDefinidos;
    QList<QPair<ObjetoGlobal, QPointer<QObject>>> objetosCriados;
    std::function<void(std::exception_ptr)> apresentador;
};

// Built on first use. The library's ELF constructor may load it before this file's static
// initializers have run; a namespace-scope object would then be reset after the load
// (the error window's presenter and the quit hook were lost that way).
Estado &g()
{
    static Estado e;
    return e;
}

void liberaTelasNaoModais()
{
    const auto telas = std::exchange(g().telasNaoModais, {});
    for (const QPointer<QDialog> &t : telas) {
        // Closing first lets the screen stop its scanner and port the usual way.
        if (t)
            t->close();
        delete t.data();
    }
}

void removeFiltrosAplicacao()
{
    const auto filtros = std::exchange(g().filtrosAplicacao, {});
    if (QCoreApplication *app = QCoreApplication::instance()) {
        for (const QPointer<QObject> &f : filtros) {
            if (f)
                app->removeEventFilter(f);
        }
    }
}

// The error window's place until it has one of its own: the operator reads the message.
void ganchoPadrao(std::exception_ptr erro)
{
    if (g().apresentador) {
        g().apresentador(erro);
        return;
    }
    Interacao::atual().mensagem(Icone::Erro, QStringLiteral("Erro"), textoExcecao(erro), Botoes::Ok);
}
} // namespace

void defineObjetosGlobais(const QList<ObjetoGlobal> &objetos)
{
    g().objetosDefinidos = objetos;
}

void defineApresentadorErros(std::function<void(std::exception_ptr)> a)
{
    g().apresentador = std::move(a);
}

EstadoBiblioteca estadoBiblioteca()
{
    return g().estado;
}

QObject *aplicacaoBiblioteca()
{
    return g().aplicacao.data();
}

void carregaBiblioteca()
{
    if (g().estado == EstadoBiblioteca::Carregada || g().estado == EstadoBiblioteca::Conectada)
        return;
    if (!g().aplicacao) {
        g().aplicacao = new QObject(QCoreApplication::instance());
        g().aplicacao->setObjectName(QStringLiteral("ApplicationBiblioteca"));
        // A host that ends its loop without LibExit still has the modeless screens freed.
        if (QCoreApplication::instance())
            g().ganchoSaida = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                           g().aplicacao, &liberaTelasNaoModais);
    }
    // Search dialogs and the error window, then the data module.
    for (const ObjetoGlobal &o : std::as_const(g().objetosDefinidos))
        g().objetosCriados.append({o, QPointer<QObject>(o.cria())});
    DataModule_Library = new TDataModule_Library(g().aplicacao);
    g().estado = EstadoBiblioteca::Carregada;
}

void dbSync(PGconn *handle)
{
    carregaBiblioteca();
    instalaGanchoExcecao(ganchoPadrao);
    db::Database &db = DataModule_Library->Database1;
    db.closeDatasets();
    // The host may have freed its previous handle: adopt() forgets it without a word to it.
    db.adopt(handle);
    g().estado = EstadoBiblioteca::Conectada;
    const QStringList linhas = ParametrosSessao();
    db.releaseHandle();
    db.setParams(linhas);
    db.adopt(handle);
    bool ok = false;
    const int idioma = db.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main.setIdiomaAtivo(ok ? idioma : 1);
}

void exFPallet(bool modal, const FabricaTela &fabrica)
{
    carregaBiblioteca();
    std::unique_ptr<QDialog> tela;
    try {
        tela.reset(fabrica());
        const QDateTime servidor = DataHoraServidor();
        const QDateTime local = platform::Relogio::atual().agora();
        if (!modal) {
            QDialog *t = tela.release();
            // Closing it stops its reading and frees it (and its event filter).
            t->setAttribute(Qt::WA_DeleteOnClose);
            g().telasNaoModais << t;
            t->show();
            return;
        }
        const qint64 diferenca = local.msecsTo(servidor);
        if (diferenca > kToleranciaRelogioMs || diferenca < -kToleranciaRelogioMs) {
            Interacao::atual().mensagem(
                Icone::Aviso, QCoreApplication::translate("Ex_F_Pallet", "Aviso"),
                QCoreApplication::translate("Ex_F_Pallet",
                                            "Data/hora do servidor é muito diferente do computador local."),
                Botoes::Ok);
            return;
        }
        Interacao::atual().executaModal(tela.get());
    } catch (...) {
        apresentaExcecao(std::current_exception());
    }
}

void libExit()
{
    if (g().estado == EstadoBiblioteca::Descarregada || g().estado == EstadoBiblioteca::Finalizada)
        return;
    // Modeless screens first, while the globals and the connection they use still exist.
    liberaTelasNaoModais();
    // Search dialogs and the error window, in their creation order.
    const auto criados = std::exchange(g().objetosCriados, {});
    for (const auto &[objeto, ponteiro] : criados) {
        if (objeto.limpaReferencia)
            objeto.limpaReferencia();
        delete ponteiro.data();
    }
    TDataModule_Library *dm = DataModule_Library;
    DataModule_Library = nullptr;
    delete dm;
    // Nothing of the library may stay reachable from the host's objects once it is unloaded.
    removeFiltrosAplicacao();
    QObject::disconnect(g().ganchoSaida);
    g().ganchoSaida = {};
    delete g().aplicacao.data();
    instalaGanchoExcecao({});
    g().apresentador = {};
    g().estado = EstadoBiblioteca::Finalizada;
}

void instalaFiltroAplicacao(QObject *filtro)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !filtro)
        return;
    g().filtrosAplicacao.removeAll(QPointer<QObject>());
    app->installEventFilter(filtro);
    if (!g().filtrosAplicacao.contains(filtro))
        g().filtrosAplicacao << filtro;
}

void removeFiltroAplicacao(QObject *filtro)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(filtro);
    g().filtrosAplicacao.removeAll(filtro);
}

} // namespace host
