#pragma once

// The printer port typed at the station login. It becomes the workstation's port for every
// box label, so only what the label output understands as a printer is taken: a port name, a
// print queue, a network printer, or a file the workstation's settings list. Never any other
// path: each label would overwrite it.

#include <QString>
#include <QStringList>

namespace estacao {

enum class TipoPorta {
    Recusada,
    Logica,         // TSPRN, GENERIC, PRN, LPT1-LPT4, COM1-COM20, VISUALIZAR
    FilaImpressao,  // a queue of the print server
    Rede,           // "host:port" or "socket://host:port"
    ArquivoListado, // a path in [Estacao] portas_arquivo of the settings file
};

struct PortaClassificada {
    TipoPorta tipo = TipoPorta::Recusada;
    QString porta; // as it is stored: port names in capitals, a queue as the server names it
    bool aceita() const { return tipo != TipoPorta::Recusada; }
};

// Pure: the typed text against the given queues and listed files.
PortaClassificada classificaPorta(const QString &texto, const QStringList &filas, const QStringList &arquivos);
// Against this workstation's print queues and settings.
PortaClassificada classificaPorta(const QString &texto);

// The files the workstation may print to: [Estacao] portas_arquivo of the settings file, one
// absolute path, or several as a quoted value separated by ";" or an unquoted list separated
// by commas.
QStringList arquivosPortaPermitidos();
// The queues of the print server (CUPS); empty when it does not answer.
QStringList filasImpressao();

} // namespace estacao
