#pragma once

// The serial scanner of the small pallet screens (disassembly, box removal): the line's
// settings come from the ports file, each packet is one code ending in CR LF.

#include <QString>

class QSerialPort;

namespace platform {
class LeitorPacotes;
}

namespace pallet {

// Closes the port when open, applies the settings of `arquivo`, binds the packet reader and
// opens the port with its buffers purged. False when the port could not be opened.
bool abreLeitorArquivo(QSerialPort &porta, platform::LeitorPacotes &leitor, const QString &arquivo);
void fechaLeitor(QSerialPort &porta);
// Throws away what the scanner sent meanwhile and reads again.
void purgaLeitor(QSerialPort &porta, platform::LeitorPacotes &leitor);

} // namespace pallet
