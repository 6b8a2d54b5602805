#pragma once

#include "pallet/LeituraPallet.h"

namespace pallet {

// The operator message of the pallet screens in the shared message window: the large or the
// small text, OK for notices (closing by themselves after 3 s when `automatica`), "&Sim" and
// "&Não" for questions. Returns 1 (OK), 6 ("&Sim") or 7 ("&Não"). The window's buttons
// resume the scanner.
int AvisoPallet(const QString &texto, Texto area, TipoMensagem tipo, bool automatica);

} // namespace pallet
