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
QList<QPointer<QDialog>> telasNaoModais;
QList<ObjetoGlobal> objetosDefinidos;
QList<QPair<ObjetoGlobal, QPointer<QObject>>> objetosCriados;
std::function<void(std::exception_ptr)> apresentador;

void liberaTelasNaoModais()
{
    for (const QPointer<QDialog> &t : std::as_const(telasNaoModais))
        delete t.data();
    telasNaoModais.clear();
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
        // Modeless screens live until the host's loop ends.
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, aplicacao,
                             &liberaTelasNaoModais);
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
    // Search dialogs and the error window first, in their creation order.
    const auto criados = std::exchange(objetosCriados, {});
    for (const auto &[objeto, ponteiro] : criados) {
        if (objeto.limpaReferencia)
            objeto.limpaReferencia();
        delete ponteiro.data();
    }
    TDataModule_Library *dm = DataModule_Library;
    DataModule_Library = nullptr;
    delete dm;
    instalaGanchoExcecao({});
    estado = EstadoBiblioteca::Finalizada;
}

} // namespace host
