#pragma once

// Printing one label of a request in its layout's style (template or field table). Runs on
// the label worker's thread, on the worker's own connection; everything that reaches the
// operator or undoes the box goes back through the context.

#include "host/Sessao.h"
#include "labels/TEtiqueta.h"
#include "labels/TParametrosEtiquetaList.h"

#include <QString>

namespace etiquetas {

// A silent end of the worker's run (the layout does not exist, a box step gave up).
struct AbortaExecucao {};

// What the label step needs from the worker that runs it.
class ContextoImpressao {
public:
    virtual ~ContextoImpressao() = default;

    // The worker's own copy of the request.
    virtual const TEtiqueta &etiqueta() const = 0;
    // The worker's connection (its name in the registry), company, station and language.
    virtual const host::Sessao &sessao() const = 0;
    // Internal-label requests: how many labels the one run prints.
    virtual int quantidadeEtiquetasInternas() const = 0;

    // The message step: shown on the main thread; returns once the operator closed it.
    virtual void mensagem(const QString &texto, int tamanhoFonte, bool somErro) = 0;
    // Undoes the current box with the reason (a no-op for requests that wrote nothing).
    virtual void CancelaCaixa(const QString &motivo) = 0;
    // Marks the carcass classification of the request's badge as printed.
    virtual void MarcaClassificacaoFinal() = 0;

    // The current field-table label is in Unicode mode.
    bool Impressaodll = false;
    // The last label print succeeded.
    bool etiquetaImpressa = false;
};

// One label of the request: the secondary layout when `secundaria` (true at once when there
// is none). The result is also stored in ctx.etiquetaImpressa. Throws AbortaExecucao when the
// layout does not exist (after showing so).
bool ImprimeEtiquetaLayout(ContextoImpressao &ctx, bool secundaria);

// Prints a template-style layout: one label per row of its SQL (or of `sqlFixa` when not
// empty) to `porta`. An empty `resolucao` means the station's. Runs on `sessao`'s connection.
// True when every row was sent; every failure throws ErroEtiqueta with the operator's text.
bool ImprimeLayoutZPL(const TParametrosEtiquetaList &parametros, const QString &porta, const QString &sqlFixa,
                      const QString &resolucao, double idLayout, const host::Sessao &sessao);

} // namespace etiquetas
