// orvex-balanca-simulador: a scale on a pseudo-terminal or a TCP port, driven from the keyboard;
// with --leitor, a serial barcode scanner that reads each line typed.

#include "host/Idiomas.h"
#include "peripherals/SimuladorBalanca.h"
#include "peripherals/SimuladorLeitor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace perifericos;

namespace {

// One shared stream on stdout for all messages, built on first use, so lines written through it
// keep their order.
QTextStream &saida()
{
    static QTextStream s(stdout);
    return s;
}

void diz(const QString &texto)
{
    // Qt::endl flushes, so each message shows at once even when stdout is a pipe or a file.
    saida() << texto << Qt::endl;
}

void erro(const QString &texto)
{
    // A fresh stream on stderr for each message; Qt::endl flushes it before it is destroyed.
    QTextStream(stderr) << texto << Qt::endl;
}

// The terminal as it was, put back on the way out (also on Ctrl+C).
termios terminalOriginal{};
// Set only after tcsetattr succeeded in teclaATecla, so restauraTerminal never writes back a state
// that was not saved. It is cleared on restore, so a second call (signal, then normal exit) does
// nothing.
bool terminalAlterado = false;

void restauraTerminal()
{
    if (terminalAlterado) {
        tcsetattr(STDIN_FILENO, TCSANOW, &terminalOriginal);
        terminalAlterado = false;
    }
}

void aoSinal(int sinal)
{
    restauraTerminal();
    // The default action is put back and the signal raised again, so the process still ends as
    // that signal would end it instead of returning into the interrupted code.
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

// Keys act without Enter on a terminal; from a pipe the lines come as they are.
void teclaATecla()
{
    // When stdin is a pipe or its attributes cannot be read, nothing changes: terminalAlterado
    // stays false and no handlers are installed.
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &terminalOriginal) != 0)
        return;
    termios t = terminalOriginal;
    // Only ICANON is cleared; ECHO stays on, which is why each answer later overwrites the echoed
    // key. VMIN 1 with VTIME 0 makes read return as soon as one byte is there.
    t.c_lflag &= tcflag_t(~ICANON);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0) {
        terminalAlterado = true;
        // The handlers go in only once the terminal was really changed, so a signal can always
        // restore it.
        std::signal(SIGINT, aoSinal);
        std::signal(SIGTERM, aoSinal);
    }
}

// Where the frames go: the pseudo-terminal's master side, or every connected TCP client.
class Saida : public QObject {
public:
    // Called with bytes coming back from the station. While it is empty, pty bytes are still read
    // and dropped, and TCP bytes are left unread in the socket.
    std::function<void(const QByteArray &)> recebido;

    bool abrePty(QString &caminho, QString &problema)
    {
        char nome[256] = {};
        int escravo = -1;
        if (openpty(&m_mestre, &escravo, nome, nullptr, nullptr) != 0) {
            problema = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        termios t{};
        tcgetattr(escravo, &t);
        // Raw mode on the slave lets frames pass byte for byte, with no CR/LF translation and no
        // echo of the frames back to the master.
        cfmakeraw(&t);
        tcsetattr(escravo, TCSANOW, &t);
        // The slave stays open here too, so the master keeps working while the station has
        // the port closed (and sees no hang-up when it closes it).
        m_escravo = escravo;
        // Non-blocking, so neither the read in the notifier nor the write in escreve can stall the
        // event loop.
        fcntl(m_mestre, F_SETFL, fcntl(m_mestre, F_GETFL) | O_NONBLOCK);
        auto *leitura = new QSocketNotifier(m_mestre, QSocketNotifier::Read, this);
        connect(leitura, &QSocketNotifier::activated, this, [this] {
            char buf[256];
            // At most 256 bytes per activation; bytes left over fire the notifier again. A result
            // of zero or less is ignored.
            const ssize_t n = ::read(m_mestre, buf, sizeof buf);
            if (n > 0 && recebido)
                recebido(QByteArray(buf, n));
        });
        caminho = QString::fromLocal8Bit(nome);
        return true;
    }

    bool abreTcp(quint16 porta, QString &problema)
    {
        auto *servidor = new QTcpServer(this);
        if (!servidor->listen(QHostAddress::Any, porta)) {
            problema = servidor->errorString();
            return false;
        }
        connect(servidor, &QTcpServer::newConnection, this, [this, servidor] {
            // One newConnection signal can cover several waiting clients, so all of them are taken
            // here.
            while (QTcpSocket *s = servidor->nextPendingConnection()) {
                // Held through QPointer: after deleteLater runs on disconnect, the entry becomes
                // null and escreve drops it.
                m_clientes << s;
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    if (recebido)
                        recebido(s->readAll());
                });
            }
        });
        return true;
    }

    void escreve(const QByteArray &dados)
    {
        // The same bytes go to the pty master when it is open and to each connected client.
        if (m_mestre >= 0) {
            // Nobody reading and the buffer full: the bytes are lost, as on a cable.
            const ssize_t n = ::write(m_mestre, dados.constData(), size_t(dados.size()));
            Q_UNUSED(n);
        }
        for (const QPointer<QTcpSocket> &s : std::as_const(m_clientes))
            if (s && s->state() == QAbstractSocket::ConnectedState)
                s->write(dados);
        // Drops entries whose sockets were already deleted, so the list does not grow as clients
        // come and go.
        m_clientes.removeAll(nullptr);
    }

    ~Saida() override
    {
        // Either descriptor stays -1 when abrePty never succeeded, and is then not closed.
        if (m_mestre >= 0)
            ::close(m_mestre);
        if (m_escravo >= 0)
            ::close(m_escravo);
    }

private:
    int m_mestre = -1;
    int m_escravo = -1;
    QList<QPointer<QTcpSocket>> m_clientes;
};

// Pieces of one sending go out a little apart, so the station reads a frame in two.
void envia(Saida &saida, const QList<QByteArray> &pedacos)
{
    if (pedacos.isEmpty())
        return;
    saida.escreve(pedacos.first());
    QList<QByteArray> resto = pedacos.mid(1);
    // Each piece is sent 40 ms after the one before it. Three pieces go out at 0, 40 and 80 ms.
    // The timer's context is the Saida, so pending pieces are dropped if it is destroyed.
    if (!resto.isEmpty())
        QTimer::singleShot(40, &saida, [&saida, resto] { envia(saida, resto); });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvex-balanca-simulador"));

    // The language first, so the help is in it too.
    host::DespachanteIdiomas idiomas;
    // Read by hand before the parser, because cli.process may print the help and exit. Only the
    // separate form "--idioma n" is seen here, and a value that is not a number gives 0.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--idioma") == 0)
            idiomas.setIdiomaAtivo(QString::fromLocal8Bit(argv[i + 1]).toInt());

    QCommandLineParser cli;
    cli.setApplicationDescription(TextosSimulador::descricaoPrograma());
    cli.addHelpOption();
    const QCommandLineOption protocolo(QStringLiteral("protocolo"), TextosSimulador::opcaoProtocolo(), QStringLiteral("nome"));
    const QCommandLineOption pty(QStringLiteral("pty"), TextosSimulador::opcaoPty());
    const QCommandLineOption link(QStringLiteral("link"), TextosSimulador::opcaoLink(), QStringLiteral("caminho"));
    const QCommandLineOption tcp(QStringLiteral("tcp"), TextosSimulador::opcaoTcp(), QStringLiteral("porta"));
    const QCommandLineOption peso(QStringLiteral("peso"), TextosSimulador::opcaoPeso(), QStringLiteral("kg"), QStringLiteral("0"));
    const QCommandLineOption caixa(QStringLiteral("caixa"), TextosSimulador::opcaoCaixa(), QStringLiteral("kg"), QStringLiteral("12.5"));
    const QCommandLineOption intervalo(QStringLiteral("intervalo"), TextosSimulador::opcaoIntervalo(), QStringLiteral("ms"), QStringLiteral("200"));
    const QCommandLineOption ruido(QStringLiteral("ruido"), TextosSimulador::opcaoRuido());
    const QCommandLineOption divide(QStringLiteral("divide"), TextosSimulador::opcaoDivide());
    const QCommandLineOption idioma(QStringLiteral("idioma"), TextosSimulador::opcaoIdioma(), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption leitor(QStringLiteral("leitor"), TextosSimuladorLeitor::opcaoLeitor());
    const QCommandLineOption inicio(QStringLiteral("inicio"), TextosSimuladorLeitor::opcaoInicio(), QStringLiteral("texto"));
    const QCommandLineOption fim(QStringLiteral("fim"), TextosSimuladorLeitor::opcaoFim(), QStringLiteral("texto"), QStringLiteral("\\r\\n"));
    cli.addOptions({protocolo, pty, link, tcp, peso, caixa, intervalo, ruido, divide, leitor, inicio, fim, idioma});
    // On --help or an unknown option, QCommandLineParser prints its text and ends the program
    // here.
    cli.process(app);

    // Exactly one transport must be chosen. Both or neither is a usage error, exit code 2. Failing
    // to open the chosen port gives 1.
    if (cli.isSet(pty) == cli.isSet(tcp)) {
        erro(TextosSimulador::escolhaTransporte());
        return 2;
    }
    Saida destino;
    QString problema;
    QString linkCriado;
    // The port the frames (or codes) go to; the message says where it is.
    const auto abreDestino = [&](const std::function<QString(const QString &)> &emPty,
                                 const std::function<QString(quint16)> &emTcp) -> int {
        if (cli.isSet(pty)) {
            QString caminho;
            if (!destino.abrePty(caminho, problema)) {
                erro(TextosSimulador::semPseudoTerminal(problema));
                return 1;
            }
            diz(emPty(caminho));
            // A fixed name for the port setting, whatever pty number this run got.
            if (cli.isSet(link)) {
                linkCriado = cli.value(link);
                const QFileInfo antigo(linkCriado);
                // Only an old symlink is removed. A regular file at that path stays, and
                // QFile::link, which does not overwrite, then fails.
                if (antigo.isSymLink())
                    QFile::remove(linkCriado);
                if (!QFile::link(caminho, linkCriado)) {
                    erro(TextosSimulador::semLink(linkCriado));
                    // Cleared so that terminaLink never removes a link this run did not create.
                    linkCriado.clear();
                    return 1;
                }
            }
            return 0;
        }
        bool ok = false;
        const uint porta = cli.value(tcp).toUInt(&ok);
        // toUInt accepts "70000", so the upper bound is checked here too. "0", "abc" and anything
        // above 65535 end with exit code 2.
        if (!ok || porta == 0 || porta > 65535) {
            erro(TextosSimulador::semPortaTcp(quint16(porta), cli.value(tcp)));
            return 2;
        }
        if (!destino.abreTcp(quint16(porta), problema)) {
            erro(TextosSimulador::semPortaTcp(quint16(porta), problema));
            return 1;
        }
        diz(emTcp(quint16(porta)));
        return 0;
    };
    // Removes the link on a normal exit, only when this run created it.
    const auto terminaLink = [&] {
        if (!linkCriado.isEmpty())
            QFile::remove(linkCriado);
    };

    if (cli.isSet(leitor)) {
        const std::optional<QByteArray> antes = SimuladorLeitor::textoComEscapes(cli.value(inicio));
        const std::optional<QByteArray> depois = SimuladorLeitor::textoComEscapes(cli.value(fim));
        // Both texts are decoded before the port opens. When both are invalid, the one for
        // --inicio is the one reported.
        if (!antes || !depois) {
            erro(TextosSimuladorLeitor::escapeInvalido(!antes ? cli.value(inicio) : cli.value(fim)));
            return 2;
        }
        if (const int c = abreDestino(&TextosSimuladorLeitor::emPseudoTerminal, &TextosSimuladorLeitor::emPortaTcp))
            return c;
        diz(TextosSimuladorLeitor::ajuda());
        SimuladorLeitor scanner(*antes, *depois);
        // Lines as typed: a terminal stays in line mode, so the code is read on Enter.
        QSocketNotifier linhas(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&linhas, &QSocketNotifier::activated, &app, [&] {
            char buf[256];
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) {
                // The pipe ended: nothing more to read, the port stays there.
                linhas.setEnabled(false);
                return;
            }
            for (const QByteArray &pacote : scanner.digita(QByteArray(buf, n))) {
                destino.escreve(pacote);
                // The shown code is the packet minus the prefix and suffix. With an empty prefix
                // and a 2-byte suffix, the 5-byte packet "123" CR LF gives mid(0, 3) = "123".
                diz(TextosSimuladorLeitor::lido(QString::fromLocal8Bit(pacote.mid(antes->size(), pacote.size() - antes->size() - depois->size()))));
            }
        });
        // The link is removed after the loop ends. The terminal needs no restoring in this mode.
        const int codigo = QCoreApplication::exec();
        terminaLink();
        return codigo;
    }

    const std::optional<ProtocoloSimulado> escolhido = SimuladorBalanca::protocoloDoNome(cli.value(protocolo));
    if (!escolhido) {
        erro(TextosSimulador::protocoloDesconhecido(cli.value(protocolo)));
        return 2;
    }
    bool ok = false;
    const double pesoInicial = cli.value(peso).toDouble(&ok);
    if (!ok) {
        erro(TextosSimulador::pesoInvalido(cli.value(peso)));
        return 2;
    }
    const double pesoCaixa = cli.value(caixa).toDouble(&ok);
    // The box weight must also be positive. "0" or "-3" is refused like text that is not a number.
    if (!ok || pesoCaixa <= 0) {
        erro(TextosSimulador::pesoInvalido(cli.value(caixa)));
        return 2;
    }

    SimuladorBalanca balanca(*escolhido);
    balanca.definePeso(pesoInicial);
    balanca.defineRuido(cli.isSet(ruido));
    balanca.defineDivide(cli.isSet(divide));
    TecladoSimulador teclado(balanca, pesoCaixa);
    const QString nome = SimuladorBalanca::nome(*escolhido);

    if (const int c = abreDestino([&](const QString &caminho) { return TextosSimulador::emPseudoTerminal(nome, caminho); },
                                  [&](quint16 porta) { return TextosSimulador::emPortaTcp(nome, porta); }))
        return c;
    diz(TecladoSimulador::ajuda());
    if (balanca.soSobPedido())
        diz(TextosSimulador::soSobPedido());
    diz(teclado.situacao());

    // Bytes from the station are handed to the scale. Its replies go out through envia, possibly
    // split like the periodic frames.
    destino.recebido = [&](const QByteArray &dados) {
        envia(destino, balanca.recebe(dados));
    };

    QTimer relogio;
    // At least 20 ms. "5" becomes 20, and text that is not a number gives 0 and so also 20.
    relogio.setInterval(qMax(20, cli.value(intervalo).toInt()));
    // When envio returns an empty list, envia sends nothing on that tick.
    QObject::connect(&relogio, &QTimer::timeout, &destino, [&] { envia(destino, balanca.envio()); });
    relogio.start();

    // A swing lasts a moment, then the scale settles by itself.
    int oscilacao = 0;

    teclaATecla();
    QSocketNotifier teclas(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&teclas, &QSocketNotifier::activated, &app, [&] {
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            // The pipe ended: the scale goes on with the weight it has.
            teclas.setEnabled(false);
            return;
        }
        // A single read can hold several keys, and each gives its own response, handled in order.
        for (const TecladoSimulador::Resposta &r : teclado.digita(QString::fromLocal8Bit(buf, n))) {
            if (r.acao == TecladoSimulador::Acao::Sai) {
                QCoreApplication::quit();
                // Quitting returns at once, so any keys after it in the same read are ignored.
                return;
            }
            if (r.acao == TecladoSimulador::Acao::Oscila) {
                const int esta = ++oscilacao;
                QTimer::singleShot(2000, &app, [&, esta] {
                    // A swing at 0 s (esta 1) and another at 1.5 s (esta 2): the first timer, at 2
                    // s, sees 1 ≠ 2 and does nothing; the second, at 3.5 s, settles the scale only
                    // if it is still unstable.
                    if (esta == oscilacao && balanca.estado() == EstadoSimulado::Instavel) {
                        balanca.defineEstado(EstadoSimulado::Estavel);
                        diz(teclado.situacao());
                    }
                });
            }
            // On a terminal the key is echoed: the answer replaces it on its line.
            if (!r.texto.isEmpty())
                diz(terminalAlterado ? QStringLiteral("\r\033[K") + r.texto : r.texto);
        }
    });

    const int codigo = QCoreApplication::exec();
    // The terminal is put back before the link is removed and the loop's exit code is returned.
    restauraTerminal();
    terminaLink();
    return codigo;
}
