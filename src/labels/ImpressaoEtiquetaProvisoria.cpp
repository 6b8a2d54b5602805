// Placeholder until the layout engine is merged: nothing is printed.
#include "labels/ImpressaoEtiqueta.h"

namespace etiquetas {

bool ImprimeEtiquetaLayout(ContextoImpressao &ctx, bool)
{
    ctx.etiquetaImpressa = false;
    return false;
}

} // namespace etiquetas
