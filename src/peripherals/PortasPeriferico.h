#pragma once

#include "peripherals/ParametrizacaoPeriferico.h"

#include <QString>

class QObject;
class QSerialPort;
class QTcpSocket;

namespace platform {
class LeitorPacotes;
}

namespace perifericos {

// Title of every warning of this unit.
inline const QString TituloAdvertencia = QStringLiteral(".:: Advertência ::.");

QString PastaPortas();
// Saves the port's settings into the file; blank folder = PastaPortas(). Errors are ignored.
void SalvaConfiguracaoPorta(const QSerialPort &porta, const QString &pasta, const QString &arquivo);
bool PortaExiste(const QString &porta);

// Opens the scale's serial port (true when opened) or starts connecting its client socket
// (always false: check with SocketConectado).
bool AbreBalanca(QObject *componente, const TParametrizacaoPeriferico &cfg);
// Opens the first barcode reader's port and binds the packet reader to it.
bool AbreLeitor(QObject *porta, platform::LeitorPacotes &leitor, const TParametrizacaoPeriferico &cfg);
void FechaPeriferico(QObject *componente);
// Waits (without freezing the screen) up to 600 ms for the connection.
bool SocketConectado(QTcpSocket &socket);

// Searches the serial ports for the scale when the item asks for it. A port counts only
// when what it sends is a frame of the configured scale. True when the scale was found;
// the port is then left open on it.
bool DetectaPortaBalanca(const TParametrizacaoPeriferico &cfg, QSerialPort &porta);
void GravaPortaBalanca(const TParametrizacaoPeriferico &cfg, const QString &porta);

// How long the search listens on each port: for the first bytes, and in all for a frame.
inline constexpr int EsperaPrimeiraLeitura = 31 * 4;
inline constexpr int EsperaQuadroCompleto = 1000;

} // namespace perifericos
