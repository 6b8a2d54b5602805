#pragma once

// The label worker: produces the boxes of one label request on a thread of its own, on a
// database connection of its own, while the screen stays responsive. Everything it does to
// the screen (progress, status text, view refreshes, the confirmation panel, messages) runs
// synchronously on the main thread.

#include "host/Sessao.h"
#include "labels/ImpressaoEtiqueta.h"
#include "labels/TEtiqueta.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace db {
class Database;
}

namespace etiquetas {

class TGeraEtiquetaTesteira;
struct FimExecucao;

// The box steps of the production station: numbering, checks, the production record and the
// shelf. None is installed by default; a request that needs them is refused while none is.
class EtapasCaixa {
public:
    virtual ~EtapasCaixa() = default;
    // A new box number (empty on any error); also sets the request's codigoFabricaCodBar.
    virtual QString GeraNumeroCaixa(TGeraEtiquetaTesteira &trabalho) = 0;
    // The checks before a box: clears trabalho.validouEtq on a failure, after showing it.
    virtual void ValidaCaixa(TGeraEtiquetaTesteira &trabalho) = 0;
    // Writes the box; on a failure cancels it and throws AbortaExecucao.
    virtual void GravaLoteEntrada(TGeraEtiquetaTesteira &trabalho) = 0;
    // Gives the box a shelf position; false on a failure (the box is cancelled by the step).
    virtual bool AlocaPrateleira(TGeraEtiquetaTesteira &trabalho) = 0;
    // Undoes the current box.
    virtual void CancelaCaixa(TGeraEtiquetaTesteira &trabalho, const QString &motivo) = 0;

    // Workers created afterwards use these steps; nullptr removes them.
    static void instala(std::shared_ptr<EtapasCaixa> etapas);
    static std::shared_ptr<EtapasCaixa> instaladas();
};

class TGeraEtiquetaTesteira : public ContextoImpressao {
public:
    // Prints one label of the request (the layout engine unless replaced).
    using ImpressaoLabel = std::function<bool(ContextoImpressao &ctx, bool secundaria)>;

    ~TGeraEtiquetaTesteira() override;
    TGeraEtiquetaTesteira(const TGeraEtiquetaTesteira &) = delete;
    TGeraEtiquetaTesteira &operator=(const TGeraEtiquetaTesteira &) = delete;

    // Copies the request and starts the run. `sessao` is the caller's: its connection (or the
    // request's dataBaseName) only lends its parameters, read here, to the worker's own
    // connection, which the worker opens on its thread. Never throws: a failure reaches the
    // operator through the worker's message step.
    static std::shared_ptr<TGeraEtiquetaTesteira> CriarEtq(const TEtiqueta &etq, bool etqInterna,
                                                          const host::Sessao &sessao);

    // True once the run has ended; readable for as long as the handle is held.
    bool processoTerminado() const { return m_processoTerminado.load(); }
    // Asks the run to stop before its next box.
    void Terminate() { m_terminar.store(true); }
    bool terminateSolicitado() const { return m_terminar.load(); }
    // Waits until the run has ended, letting the main thread's events run when called there
    // (the worker's screen steps need them). limiteMs < 0: no limit. True when it ended.
    bool aguardaFim(int limiteMs = -1);

    // For the box steps: the worker's copy of the request, which they may change.
    TEtiqueta &requisicao() { return m_etiqueta; }

    // ContextoImpressao
    const TEtiqueta &etiqueta() const override { return m_etiqueta; }
    const host::Sessao &sessao() const override { return m_sessao; }
    int quantidadeEtiquetasInternas() const override { return m_quantidadeEtiquetasInternas; }
    void mensagem(const QString &texto, int tamanhoFonte, bool somErro) override;
    void CancelaCaixa(const QString &motivo) override;
    void MarcaClassificacaoFinal() override;

    // The current box passed the checks.
    bool validouEtq = false;

    // Replaces the label printing of workers created afterwards; an empty function restores
    // the layout engine.
    static void defineImpressao(ImpressaoLabel impressao);

    // Runs `passo` on the main thread and waits for it (directly when already there).
    // Exceptions thrown by the step reach the caller. Skipped while the workers are being
    // ended: the screens it would touch are about to go.
    static void naThreadPrincipal(const std::function<void()> &passo);

    // For LibExit, on the main thread: no new run starts, every running one is asked to stop
    // (network sendings interrupted, screen steps and messages skipped) and waited for up to
    // limiteMs. True when every run ended and its thread is gone; a run still blocked by its
    // device is named in the log and left running.
    static bool encerraTodos(int limiteMs);
    // The library loaded again after a LibExit: runs may start.
    static void permiteExecucoes();
    static bool encerrando();

private:
    TGeraEtiquetaTesteira() = default;

    void executa();
    void processa();
    void processaCaixa();
    bool imprimeCaixa();
    void marcaSegundaVia(int valor);
    void registraSegundaVia();
    void creditaLotesAbate();
    void telaAposCaixa();
    void painelConfirmacao();
    void liberaRecursos();

    TEtiqueta m_etiqueta;
    host::Sessao m_sessao;
    int m_quantidadeEtiquetasInternas = 0;
    std::unique_ptr<db::Database> m_banco;
    std::shared_ptr<EtapasCaixa> m_etapas;
    ImpressaoLabel m_imprime;
    QString m_recusa; // shown instead of running (a refused request, no connection)

    std::atomic<bool> m_processoTerminado{false};
    std::atomic<bool> m_terminar{false};
    // Signalled by the thread after it dropped its own handle: a caller that saw the end
    // holds the last references. The thread itself is kept (and joined) apart, so LibExit
    // can wait for it to be gone before the library is unloaded.
    std::shared_ptr<FimExecucao> m_fim;
};

} // namespace etiquetas
