#pragma once

#include "peripherals/ParametrizacaoPeriferico.h"

#include <QString>
#include <QStringList>

class QObject;
class QSerialPort;
class QTcpSocket;

namespace platform {
class LeitorPacotes;
}
namespace db {
class Query;
}
namespace host {
struct Sessao;
}

namespace perifericos {

// The scanner line of a workstation as orvex_pcp.parametro_balanca keeps it. One opener for
// every screen that reads a scanner: texts compared without case, logical port names
// resolved by the device map.
struct ConfiguracaoPortaLeitor {
    QString porta;
    int baud = 0;       // 2400, 4800, 9600, 14400, 19200 or 38400; others leave the port's rate
    int dados = 0;      // 5..8; others leave the port's
    double parada = 1;  // 1, 1.5, anything else two
    QString paridade;   // "Nenhum", "Par", "Ímpar", "Marca", anything else space
    QString fluxo;      // "Nenhum", "Hardware", "Software", anything else leaves the port's

    // From a row with porta_leitor, bits_segundos_leitor, bits_dados_leitor,
    // bits_parada_leitor, paridade_leitor and controle_fluxo_leitor.
    static ConfiguracaoPortaLeitor daConsulta(const db::Query &q);
    void aplica(QSerialPort &porta) const;
    // The port's current settings in the stored texts.
    static ConfiguracaoPortaLeitor daPorta(const QSerialPort &porta);
    // Saves into the workstation's row (in a unit of work of its own); false when the
    // workstation has no row.
    bool grava(const host::Sessao &sessao, const QString &estacao) const;
};

// While alive (on this thread), the warnings of the routines below are collected here instead
// of being shown: the caller decides how the operator learns of them. Without one, they go to
// the operator prompts, as the station's screens show them.
class CapturaAvisos {
public:
    CapturaAvisos();
    ~CapturaAvisos();
    CapturaAvisos(const CapturaAvisos &) = delete;
    CapturaAvisos &operator=(const CapturaAvisos &) = delete;

    QStringList textos;

private:
    CapturaAvisos *m_anterior;
};

// Title of every warning of this unit.
inline const QString TituloAdvertencia = QStringLiteral(".:: Advertência ::.");

QString PastaPortas();
// Saves the port's settings into the file; blank folder = PastaPortas(). Errors are ignored.
void SalvaConfiguracaoPorta(const QSerialPort &porta, const QString &pasta, const QString &arquivo);
bool PortaExiste(const QString &porta);

// Points the port at `nome` with the scale's line settings of the configuration (what
// AbreBalanca applies), without opening it.
void PreparaPortaBalanca(QSerialPort &porta, const TParametrizacaoPeriferico &cfg, const QString &nome);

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
