#pragma once

// How a label leaves the library: a port name (PRN, TSPRN, LPTn, COMn, GENERIC), a file or
// device path, a network printer ("socket://host:port" or "host:port") or a CUPS queue.
// Every sending opens, writes and closes for one label; nothing stays open between labels.
//
// Port names: "GENERIC" (any case) is a raw job on the first queue whose name contains
// "GENERIC", else on the default queue; "TSPRN" (exactly) is the default queue receiving plain
// text; LPTn, COMn and PRN are devices of the device map; "VISUALIZAR" (any case) hands the
// label to the preview the screens install instead of printing it; any other name is a path.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace etiquetas {

// Text sending's one failure; the message is the operator's text.
class ErroPortaImpressora : public std::runtime_error {
public:
    explicit ErroPortaImpressora(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The worker's operator-message step: text, font size, error sound.
using AvisoImpressao = std::function<void(const QString &texto, int tamanhoFonte, bool somErro)>;

// The preview port: the bytes a printer would have received and the resolution they were
// made for. The screens install a window; tests install a capture.
struct EtiquetaParaVisualizar {
    QByteArray dados;
    int dpi = 203;
};
using VisualizadorEtiquetas = std::function<void(const EtiquetaParaVisualizar &)>;
// Installs the preview (an empty one removes it) and returns the one it replaced. Called on
// the sending thread (the label worker's): it must not block on the screens.
VisualizadorEtiquetas DefineVisualizador(VisualizadorEtiquetas visualizador);
bool EhPortaVisualizar(const QString &porta);

// One label text as UTF-8 plus CR LF. A blank text sends nothing. Raises
// ErroPortaImpressora on any failure, a failed GENERIC job included.
void EnviaTextoPorta(const QString &texto, const QString &porta);

// Raw CUPS job of the text in UTF-8 on the first queue whose name contains `palavra` (no case),
// else on the default queue. Shows nothing; true when the job was queued.
bool EnviaSpoolerGenerica(const QString &palavra, const QString &texto);

// The label file, its lines joined (ANSI code page), to the port. True when something went
// wrong (a missing file too, without a message); each failing stage goes to `aviso`.
bool EnviaArquivoPorta(const QString &arquivo, const QString &porta, const AvisoImpressao &aviso);

// The label file's bytes unchanged as a raw job on the named queue (empty: the default one).
// 0 when the job was queued, else the error code shown to the operator.
int EnviaArquivoSpooler(const QString &arquivo, const QString &impressora, const AvisoImpressao &aviso);

namespace saida {

struct EnderecoRede {
    QString host;
    quint16 porta = 0;
};
// A network printer's address when the port is written "socket://host:port" or "host:port".
std::optional<EnderecoRede> enderecoRede(const QString &porta);

// The plants' ANSI code page (Windows-1252); its five unassigned bytes map to U+0081 and the
// like, so a file read and written again keeps every byte. Characters outside it become "?".
QString decodificaAnsi(const QByteArray &bytes);
QByteArray codificaAnsi(const QString &texto);

// A port opened for bytes as they are, the way labels open it: the printer text device when
// asked, a network printer, else the device map or a path (created or overwritten). The three
// stages report apart; a stage after a failed opening fails too.
class PortaBruta {
public:
    PortaBruta(const QString &porta, bool dispositivoTexto);
    ~PortaBruta();
    PortaBruta(const PortaBruta &) = delete;
    PortaBruta &operator=(const PortaBruta &) = delete;
    bool abre();
    bool escreve(const QByteArray &dados);
    bool fecha();

private:
    struct Interno;
    std::unique_ptr<Interno> m_d;
};

// The resolution of the labels this thread sends while it lives ("1" 203, "2" 300, "3" 600
// dpi), for the preview port: the printer program itself does not carry it.
class ResolucaoVisualizacao {
public:
    explicit ResolucaoVisualizacao(const QString &codigo);
    ~ResolucaoVisualizacao();
    ResolucaoVisualizacao(const ResolucaoVisualizacao &) = delete;
    ResolucaoVisualizacao &operator=(const ResolucaoVisualizacao &) = delete;

private:
    int m_anterior;
};

// Waits of a network printer, in milliseconds.
void defineEsperasRede(int conexaoMs, int escritaMs);

// On: the network sendings under way give up their waits at once and new ones fail, as the
// library is about to be unloaded. Off: printers are reached again (the library loaded anew).
void interrompeEnvios(bool interromper);

} // namespace saida

} // namespace etiquetas
