#pragma once

#include <QString>

class QSerialPort;

namespace platform {

// Logical port names (COMn, LPTn, PRN, TSPRN), matched without case.
bool ehNomeLogico(const QString &nome);
// A logical name in capitals; any other name (a path) as it is, case kept.
QString normalizaNomePorta(const QString &nome);

// Ports keep the names the plant stores in the database ("COM3"). The settings file maps
// them to devices in its [devices] section (COM3=/dev/ttyUSB0); without an entry COMn is
// /dev/ttyS(n-1), LPTn /dev/lp(n-1), PRN and TSPRN /dev/usb/lp0. Any other name is a path and
// is used as it is.
QString dispositivoPorta(const QString &nome);

// Points the port at the device of a logical name and remembers the logical name.
void definePorta(QSerialPort &porta, const QString &nome);
// The logical name the port was given (its device name when it was set directly).
QString nomePorta(const QSerialPort &porta);

// True when the device exists, is a serial device and nobody else holds it: it is opened
// for reading and writing, exclusively, and closed at once.
bool portaDisponivel(const QString &nome);

// Why the port's current settings cannot be honoured on this system; empty when they can.
QString problemaConfiguracao(const QSerialPort &porta);

// Port settings kept in an INI file: name, baud rate, data bits, stop bits, parity, flow.
bool salvaPortaIni(const QSerialPort &porta, const QString &arquivo);
bool carregaPortaIni(QSerialPort &porta, const QString &arquivo);

// Folder of the port settings files: [perifericos] pasta_portas of the settings file, else
// "portas" beside the settings file. Created when missing.
QString pastaPortas();

// Waits without freezing the screen: the caller's event loop keeps running.
void esperaProcessandoEventos(int milissegundos);

} // namespace platform
