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
EstadoBiblioteca estado = EstadoBiblioteca::Descarregada;
QPointer<QObject> aplicacao;
QMetaObject::Connection ganchoSaida;
QList<QPointer<QDialog>> telasNaoModais;
QList<QPointer<QObject>> filtrosAplicacao;
QList<ObjetoGlobal> objetosDefinidos;
QList<QPair<ObjetoGlobal, QPointer<QObject>>> objetosCriados;
std::function<void(std::exception_ptr)> apresentador;

void liberaTelasNaoModais()
{
    const auto telas = std::exchange(telasNaoModais, {});
    for (const QPointer<QDialog> &t : telas) {
        // Closing first lets the screen stop its scanner and port the usual way.
        if (t)
            t->close();
        delete t.data();
    }
}

void removeFiltrosAplicacao()
{
    const auto filtros = std::exchange(filtrosAplicacao, {});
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
    if (apresentador) {
        apresentador(erro);
        return;
    }
    Interacao::atual().mensagem(Icone::Erro, QStringLiteral("Erro"), textoExcecao(erro), Botoes::Ok);
}
} // namespace

void defineObjetosGlobais(const QList<ObjetoGlobal> &objetos)
{
    objetosDefinidos = objetos;
}

void defineApresentadorErros(std::function<void(std::exception_ptr)> a)
{
    apresentador = std::move(a);
}

EstadoBiblioteca estadoBiblioteca()
{
    return estado;
}

QObject *aplicacaoBiblioteca()
{
    return aplicacao.data();
}

void carregaBiblioteca()
{
    if (estado == EstadoBiblioteca::Carregada || estado == EstadoBiblioteca::Conectada)
        return;
    if (!aplicacao) {
        aplicacao = new QObject(QCoreApplication::instance());
        aplicacao->setObjectName(QStringLiteral("ApplicationBiblioteca"));
        // A host that ends its loop without LibExit still has the modeless screens freed.
        if (QCoreApplication::instance())
            ganchoSaida = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                           aplicacao, &liberaTelasNaoModais);
    }
    // Search dialogs and the error window, then the data module.
    for (const ObjetoGlobal &o : std::as_const(objetosDefinidos))
        objetosCriados.append({o, QPointer<QObject>(o.cria())});
    DataModule_Library = new TDataModule_Library(aplicacao);
    estado = EstadoBiblioteca::Carregada;
}

void dbSync(PGconn *handle)
{
    carregaBiblioteca();
    instalaGanchoExcecao(ganchoPadrao);
    db::Database &db = DataModule_Library->Database1;
    db.closeDatasets();
    // The host may have freed its previous handle: adopt() forgets it without a word to it.
    db.adopt(handle);
    estado = EstadoBiblioteca::Conectada;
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
            telasNaoModais << t;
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
    if (estado == EstadoBiblioteca::Descarregada || estado == EstadoBiblioteca::Finalizada)
        return;
    // Modeless screens first, while the globals and the connection they use still exist.
    liberaTelasNaoModais();
    // Search dialogs and the error window, in their creation order.
    const auto criados = std::exchange(objetosCriados, {});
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
    QObject::disconnect(ganchoSaida);
    ganchoSaida = {};
    delete aplicacao.data();
    instalaGanchoExcecao({});
    apresentador = {};
    estado = EstadoBiblioteca::Finalizada;
}

void instalaFiltroAplicacao(QObject *filtro)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !filtro)
        return;
    filtrosAplicacao.removeAll(QPointer<QObject>());
    app->installEventFilter(filtro);
    if (!filtrosAplicacao.contains(filtro))
        filtrosAplicacao << filtro;
}

void removeFiltroAplicacao(QObject *filtro)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(filtro);
    filtrosAplicacao.removeAll(filtro);
}

} // namespace host
