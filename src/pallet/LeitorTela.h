#pragma once

// The serial scanner of the small pallet screens (disassembly, box removal): the line's
// settings come from the ports file, each packet is one code ending in CR LF.

#include <QString>

#include <functional>

class QFont;
class QGridLayout;
class QLabel;
class QSerialPort;
class QWidget;

namespace platform {
class LeitorPacotes;
}

namespace pallet {

// PORT.INI beside the settings file, standing for the current folder: the serial line the
// disassembly, box removal and allocation screens share (section [ComPort]). The printer port
// is kept elsewhere (labels/PortaImpressora.h).
QString arquivoLeitorTelas();

// Creates the screen's port and packet reader (the names the screens give them); each packet
// goes to `aoLer` behind the error guard, so a failure is shown and the screen keeps reading.
void criaLeitor(QWidget *tela, QSerialPort *&porta, platform::LeitorPacotes *&leitor,
                std::function<void(const QString &)> aoLer);
// Closes the port when open, applies the settings of `arquivo`, binds the packet reader and
// opens the port with its buffers purged. False when the port could not be opened.
bool abreLeitorArquivo(QSerialPort &porta, platform::LeitorPacotes &leitor, const QString &arquivo);
void fechaLeitor(QSerialPort &porta);
// Throws away what the scanner sent meanwhile and reads again.
void purgaLeitor(QSerialPort &porta, platform::LeitorPacotes &leitor);

// Held while an operator message or a confirmation is open: the screen drops codes while
// `ocupado` is above zero and the scanner is paused; afterwards what it sent meanwhile is
// thrown away and reading goes on.
class LeitorEmEspera {
public:
    LeitorEmEspera(int &ocupado, QSerialPort &porta, platform::LeitorPacotes &leitor);
    ~LeitorEmEspera();
    LeitorEmEspera(const LeitorEmEspera &) = delete;
    LeitorEmEspera &operator=(const LeitorEmEspera &) = delete;

private:
    int &m_ocupado;
    QSerialPort &m_porta;
    platform::LeitorPacotes &m_leitor;
};

// One value of a details panel: its title above a framed label `largura` columns wide, two grid
// rows per panel line.
QLabel *campoDetalhe(QGridLayout &grade, QWidget *pai, const char *nome, const QString &titulo, int linha,
                     int coluna, int largura, const QFont &fonte, int alturaMinima);

} // namespace pallet
