#pragma once

// The printer port the operator chose, one for every screen that prints or loads graphics:
// the pallet screen's "Porta Impressora" (and allocation by hand, which closes its pallets),
// "Porta Impressão" and the graphics sending. It is the key "Port" of section "F_Pallet" of
// PORT.INI in the ports folder, the file that also keeps the serial port settings.

#include <QString>

#include <optional>

namespace etiquetas {

QString ArquivoPortaImpressora();
// The port kept (trimmed); nothing while none was ever chosen.
std::optional<QString> LePortaImpressora(const QString &arquivo = ArquivoPortaImpressora());
// Replaces the port only: the file's other keys and sections stay. False when the file could
// not be written.
bool GravaPortaImpressora(const QString &porta, const QString &arquivo = ArquivoPortaImpressora());

} // namespace etiquetas
