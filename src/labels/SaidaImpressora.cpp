/*
 * Sends label text or a print file to the port a caller names: a CUPS queue (the default one, one
 * found by a word, or one named as the port), a raw TCP printer, a file or device path, or an
 * installed preview callback. Each target is a Destino with three stages (abre, escreve, fecha),
 * and destinoPorta picks it from the port string; PortaBruta wraps one for outside callers.
 * Network waits register their event loops in a shared, mutex-guarded set, so interrompeEnvios can
 * end them from another thread. EnviaTextoPorta throws ErroPortaImpressora, EnviaArquivoPorta
 * returns true on error and reports through the notice callback, and EnviaArquivoSpooler returns
 * an error code.
 */
#include "labels/SaidaImpressora.h"

#include "platform/PortaSerial.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cerrno>
#include <memory>

Q_LOGGING_CATEGORY(lcSaida, "orvex.etiquetas.saida")

namespace etiquetas {

namespace {

// Every job carries this title, as the label printers' spooler always showed.
const char *const tituloJob = "Spooler Document Name";
// Appended once after the text sent to a port or to the preview; EnviaSpoolerGenerica sends its
// text without it.
const QByteArray fimLinha = QByteArrayLiteral("\r\n");

// Timeouts in milliseconds, the second also used for the disconnection; atomic because
// defineEsperasRede may change them while worker threads read them with load().
std::atomic<int> esperaConexaoMs{5000};
std::atomic<int> esperaEscritaMs{10000};

// Windows-1252 from 0x80 to 0x9F; the unassigned bytes keep their own code point.
constexpr char16_t ansi80a9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The one message EnviaTextoPorta throws whichever stage failed, whether opening, writing or
// closing.
QString abrirConexao(const QString &porta)
{
    return QCoreApplication::translate("labels", "Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta);
}


// An IPP error code of the last CUPS call on this thread; never 0 after a failure.
int codigoCups()
{
    // Statuses below the first error code are success or informational, so they become the
    // internal error; a caller that saw a failure therefore never reports code 0.
    const int c = int(cupsLastError());
    return c >= int(IPP_STATUS_ERROR_BAD_REQUEST) ? c : int(IPP_STATUS_ERROR_INTERNAL);
}

QString filaPadrao()
{
    // A null name asks for the default destination; the name is copied before the result is freed.
    cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!destino)
        return {};
    const QString nome = QString::fromUtf8(destino->name);
    cupsFreeDests(1, destino);
    return nome;
}

// The first queue whose name contains the word (no case); with none, the default queue.
QString filaComPalavra(const QString &palavra)
{
    cups_dest_t *destinos = nullptr;
    // Destinations with an instance name are skipped, so only base queues match; the loop stops at
    // the first match. Example: the word "Generic" becomes "GENERIC" and matches a queue named
    // "labels_generic_2".
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QString achada;
    const QString procurada = palavra.toUpper();
    for (int i = 0; i < n && achada.isEmpty(); ++i) {
        if (destinos[i].instance)
            continue;
        const QString nome = QString::fromUtf8(destinos[i].name);
        if (nome.toUpper().contains(procurada))
            achada = nome;
    }
    // The list is freed before the fallback, which makes its own lookup.
    cupsFreeDests(n, destinos);
    return achada.isEmpty() ? filaPadrao() : achada;
}

// One job of one document on a queue, cancelled unless it was handed over complete.
class JobCups {
public:
    // m_filaUtf8 is initialised from m_fila, which is declared first; it keeps the UTF-8 name
    // alive for every CUPS call of the job.
    explicit JobCups(QString fila) : m_fila(std::move(fila)), m_filaUtf8(m_fila.toUtf8()) {}
    // A document still open is finished first; then a created job that conclui did not hand over
    // is cancelled, so a job failing at any later step does not stay queued.
    ~JobCups()
    {
        if (m_documentoAberto)
            cupsFinishDocument(CUPS_HTTP_DEFAULT, m_filaUtf8.constData());
        if (m_job > 0 && !m_entregue)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, m_filaUtf8.constData(), m_job, 0);
    }
    // A copy would finish and cancel the same job a second time.
    JobCups(const JobCups &) = delete;
    JobCups &operator=(const JobCups &) = delete;

    bool cria()
    {
        // A job id of zero or less is failure, and iniciaDocumento then refuses without calling
        // CUPS.
        m_job = cupsCreateJob(CUPS_HTTP_DEFAULT, m_filaUtf8.constData(), tituloJob, 0, nullptr);
        if (m_job <= 0)
            qCWarning(lcSaida) << "fila" << m_fila << "recusou o trabalho:" << cupsLastErrorString();
        return m_job > 0;
    }
    bool iniciaDocumento(const char *formato)
    {
        if (m_job <= 0)
            return false;
        // The final argument marks this as the last document; HTTP_STATUS_CONTINUE means the
        // server waits for data from cupsWriteRequestData.
        m_documentoAberto = cupsStartDocument(CUPS_HTTP_DEFAULT, m_filaUtf8.constData(), m_job, tituloJob,
                                              formato, 1)
                            == HTTP_STATUS_CONTINUE;
        if (!m_documentoAberto)
            qCWarning(lcSaida) << "fila" << m_fila << "não aceitou o documento:" << cupsLastErrorString();
        return m_documentoAberto;
    }
    bool escreve(const QByteArray &dados)
    {
        if (!m_documentoAberto)
            return false;
        // May be called several times to stream data; after a failure the document stays open, so
        // the destructor finishes and cancels the job.
        const bool ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size()))
                        == HTTP_STATUS_CONTINUE;
        if (!ok)
            qCWarning(lcSaida) << "fila" << m_fila << "falhou ao receber os dados:" << cupsLastErrorString();
        return ok;
    }
    bool conclui()
    {
        if (!m_documentoAberto)
            return false;
        // Cleared before finishing so the destructor never finishes twice; only IPP_STATUS_OK
        // counts as handed over and spares the job from cancellation.
        m_documentoAberto = false;
        m_entregue = cupsFinishDocument(CUPS_HTTP_DEFAULT, m_filaUtf8.constData()) == IPP_STATUS_OK;
        if (!m_entregue)
            qCWarning(lcSaida) << "fila" << m_fila << "não escalonou o trabalho:" << cupsLastErrorString();
        return m_entregue;
    }

private:
    QString m_fila;
    QByteArray m_filaUtf8;
    int m_job = 0;
    bool m_documentoAberto = false;
    bool m_entregue = false;
};

// What a port is written through, in the three stages the messages name. A stage after a
// failed opening fails too, as writing to a port that never opened does.
class Destino {
public:
    // Callers run abre, then escreve one or more times, then fecha; each returns false on failure.
    virtual ~Destino() = default;
    virtual bool abre() = 0;
    virtual bool escreve(const QByteArray &dados) = 0;
    virtual bool fecha() = 0;
};

class DestinoArquivo final : public Destino {
public:
    explicit DestinoArquivo(const QString &caminho) : m_arquivo(caminho) {}
    bool abre() override
    {
        // Truncate empties the file on opening, so nothing from an earlier send remains after the
        // new data.
        if (m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return true;
        qCWarning(lcSaida) << "não abriu" << m_arquivo.fileName() << ":" << m_arquivo.errorString();
        return false;
    }
    bool escreve(const QByteArray &dados) override
    {
        if (!m_arquivo.isOpen())
            return false;
        // A short write is failure; the flush pushes each write out before the next one.
        return m_arquivo.write(dados) == dados.size() && m_arquivo.flush();
    }
    bool fecha() override
    {
        if (!m_arquivo.isOpen())
            return false;
        m_arquivo.close();
        // close() returns nothing, so its outcome is read from error().
        return m_arquivo.error() == QFileDevice::NoError;
    }

private:
    QFile m_arquivo;
};

// Network sendings under way on label workers' threads, so that an unloading library can
// cut their waits short: each wait is an event loop of the sending thread, interrupted by
// posting its quit.
struct EsperasRede {
    // Guards both ativas and interrompidas.
    QMutex mutex;
    QSet<QEventLoop *> ativas;
    bool interrompidas = false;
};

EsperasRede &esperasRede()
{
    static EsperasRede e;
    return e;
}

bool redeInterrompida()
{
    const QMutexLocker trava(&esperasRede().mutex);
    return esperasRede().interrompidas;
}

enum class EtapaRede { Conexao, Escrita, Desconexao };

bool etapaConcluida(const QTcpSocket &s, EtapaRede etapa)
{
    switch (etapa) {
    case EtapaRede::Conexao: return s.state() == QAbstractSocket::ConnectedState;
    // Writing counts as done once the socket's buffer is empty, not when the printer has read it.
    case EtapaRede::Escrita: return s.bytesToWrite() == 0;
    case EtapaRede::Desconexao: return s.state() == QAbstractSocket::UnconnectedState;
    }
    return false;
}

// Waits until the stage is done, the socket fails or the time is up; true when done.
bool esperaRede(QTcpSocket &socket, EtapaRede etapa, int ms)
{
    // A stage already done, such as a disconnection that happened at once, returns without any
    // wait.
    if (etapaConcluida(socket, etapa))
        return true;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        // On the screens' thread (graphics packages): a loop here would run the screens'
        // events in the middle of a sending, so the socket's own waits block as they are.
        const QDeadlineTimer prazo(ms);
        while (!etapaConcluida(socket, etapa)) {
            // Each waitFor call gets only the time left, so several partial waits stay within ms.
            // Example: ms 10000, a first waitForBytesWritten returns after 3000 ms with bytes
            // pending, the next waits at most about 7000.
            const int resta = int(prazo.remainingTime());
            // These waits are never put in ativas, so interrompeEnvios does not shorten them; only
            // the deadline or the socket ends them.
            if (prazo.hasExpired())
                return false;
            const bool andou = etapa == EtapaRede::Conexao ? socket.waitForConnected(resta)
                               : etapa == EtapaRede::Escrita ? socket.waitForBytesWritten(resta)
                                                             : socket.waitForDisconnected(resta);
            // False means timeout or error; the stage is checked again because it may have
            // finished during that call.
            if (!andou)
                return etapaConcluida(socket, etapa);
        }
        return true;
    }
    QEventLoop laco;
    EsperasRede &esperas = esperasRede();
    {
        // Checking and inserting under one lock means an interruption either is seen here or finds
        // this loop in ativas and queues its quit, which exec then processes.
        const QMutexLocker trava(&esperas.mutex);
        if (esperas.interrompidas)
            return false;
        esperas.ativas.insert(&laco);
    }
    // An unconnected socket ends the wait as well: a dropped connection will never complete the
    // other stages, and for a disconnection it is the completion.
    const auto verifica = [&] {
        if (etapaConcluida(socket, etapa) || socket.state() == QAbstractSocket::UnconnectedState)
            laco.quit();
    };
    QTimer limite;
    limite.setSingleShot(true);
    // The connections use laco as context, so they are dropped when laco goes out of scope on
    // return.
    QObject::connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
    QObject::connect(&socket, &QAbstractSocket::connected, &laco, verifica);
    QObject::connect(&socket, &QAbstractSocket::bytesWritten, &laco, verifica);
    QObject::connect(&socket, &QAbstractSocket::stateChanged, &laco, verifica);
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &laco, &QEventLoop::quit);
    limite.start(ms);
    laco.exec();
    {
        const QMutexLocker trava(&esperas.mutex);
        esperas.ativas.remove(&laco);
    }
    // The result comes from the stage, not from what ended the loop, so a timeout, error or
    // interruption reports success only if the stage finished anyway.
    return etapaConcluida(socket, etapa);
}

class DestinoRede final : public Destino {
public:
    explicit DestinoRede(saida::EnderecoRede endereco) : m_endereco(std::move(endereco)) {}
    bool abre() override
    {
        if (redeInterrompida())
            return false;
        {
            // A worker's thread gets its event dispatcher before the socket, whose notifiers
            // need one: making an event loop makes it.
            QEventLoop despachante;
        }
        // A new socket for each opening, owned by the calling thread, whose event loop esperaRede
        // runs.
        m_socket = std::make_unique<QTcpSocket>();
        m_socket->connectToHost(m_endereco.host, m_endereco.porta);
        if (esperaRede(*m_socket, EtapaRede::Conexao, esperaConexaoMs.load()))
            return true;
        qCWarning(lcSaida) << "impressora de rede" << m_endereco.host << m_endereco.porta
                           << "não conectou:" << m_socket->errorString();
        // Dropping the socket makes escreve and fecha fail at once.
        m_socket.reset();
        return false;
    }
    bool escreve(const QByteArray &dados) override
    {
        if (!m_socket)
            return false;
        // write() only buffers the data; the wait that follows lasts until the buffer is empty.
        if (m_socket->write(dados) != dados.size())
            return false;
        if (esperaRede(*m_socket, EtapaRede::Escrita, esperaEscritaMs.load()))
            return true;
        qCWarning(lcSaida) << "impressora de rede" << m_endereco.host << m_endereco.porta
                           << "não recebeu os dados:" << m_socket->errorString();
        return false;
    }
    bool fecha() override
    {
        if (!m_socket)
            return false;
        m_socket->disconnectFromHost();
        // Not disconnected in time: abort drops any unsent data and fecha reports failure.
        const bool ok = esperaRede(*m_socket, EtapaRede::Desconexao, esperaEscritaMs.load());
        if (!ok)
            m_socket->abort();
        m_socket.reset();
        return ok;
    }

private:
    saida::EnderecoRede m_endereco;
    std::unique_ptr<QTcpSocket> m_socket;
};

// The printer text device: the default queue, given plain text to lay out as a page.
class DestinoTextoImpressora final : public Destino {
public:
    bool abre() override
    {
        const QString fila = filaPadrao();
        if (fila.isEmpty()) {
            qCWarning(lcSaida) << "não há fila padrão";
            return false;
        }
        m_job = std::make_unique<JobCups>(fila);
        // CUPS_FORMAT_TEXT lets the server's filters lay plain text out as a page, unlike the raw
        // jobs of the other queues.
        return m_job->cria() && m_job->iniciaDocumento(CUPS_FORMAT_TEXT);
    }
    bool escreve(const QByteArray &dados) override { return m_job && m_job->escreve(dados); }
    bool fecha() override { return m_job && m_job->conclui(); }

private:
    std::unique_ptr<JobCups> m_job;
};

// A print queue named as the port: the label goes to it as a raw job, as it would go to
// the port.
class DestinoFila final : public Destino {
public:
    explicit DestinoFila(QString fila) : m_fila(std::move(fila)) {}
    bool abre() override
    {
        m_job = std::make_unique<JobCups>(m_fila);
        return m_job->cria() && m_job->iniciaDocumento(CUPS_FORMAT_RAW);
    }
    bool escreve(const QByteArray &dados) override { return m_job && m_job->escreve(dados); }
    bool fecha() override { return m_job && m_job->conclui(); }

private:
    QString m_fila;
    std::unique_ptr<JobCups> m_job;
};

bool filaExiste(const QString &nome)
{
    // The temporary UTF-8 array lives to the end of the statement, so the pointer stays valid
    // during the call.
    cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.toUtf8().constData(), nullptr);
    if (!destino)
        return false;
    cupsFreeDests(1, destino);
    return true;
}

// "tsprn" in lower case is not the text device, nor a device at all: a file of that name.
QString caminhoPorta(const QString &porta)
{
    // Reached for TSPRN only when the caller did not choose the text device; the trimmed name is
    // kept as it stands, so destinoPorta treats it as a queue name or as a file in the working
    // folder.
    if (porta.trimmed().compare(QLatin1String("TSPRN"), Qt::CaseInsensitive) == 0)
        return porta.trimmed();
    return platform::dispositivoPorta(porta);
}

std::unique_ptr<Destino> destinoPorta(const QString &porta, bool dispositivoTexto)
{
    // The text device wins over everything; the port string is then not looked at.
    if (dispositivoTexto)
        return std::make_unique<DestinoTextoImpressora>();
    if (const auto rede = saida::enderecoRede(porta))
        return std::make_unique<DestinoRede>(*rede);
    const QString caminho = caminhoPorta(porta);
    // Neither a logical port name (those map to devices) nor a path: the print queue of that
    // name when there is one, never a file of that name in the working folder.
    const QString nome = porta.trimmed();
    // Example: a port "etiquetas" that caminhoPorta leaves unchanged goes to the queue "etiquetas"
    // when it exists; "./etiquetas" holds a slash and is always a file.
    if (caminho == nome && !nome.isEmpty() && !nome.contains(QLatin1Char('/')) && filaExiste(nome))
        return std::make_unique<DestinoFila>(nome);
    return std::make_unique<DestinoArquivo>(caminho);
}

bool ehGenerica(const QString &porta)
{
    return porta.toUpper() == QLatin1String("GENERIC");
}

// The preview callback is shared by all threads under mutexVisualizador; the resolution is per
// thread, 203 unless a ResolucaoVisualizacao is alive on it.
QMutex mutexVisualizador;
VisualizadorEtiquetas visualizador;
thread_local int dpiVisualizacao = 203;

// False when no preview is installed: the label went nowhere.
bool visualiza(const QByteArray &dados)
{
    // Copied under the lock and called outside it, so the callback may call DefineVisualizador
    // without deadlocking, and a swap during the call does not affect it.
    VisualizadorEtiquetas v;
    {
        const QMutexLocker trava(&mutexVisualizador);
        v = visualizador;
    }
    if (!v) {
        qCWarning(lcSaida) << "porta VISUALIZAR sem visualização instalada";
        return false;
    }
    v({dados, dpiVisualizacao});
    return true;
}

} // namespace

namespace saida {

std::optional<EnderecoRede> enderecoRede(const QString &porta)
{
    static const QRegularExpression socket(QStringLiteral(R"(^socket://(\[[0-9A-Fa-f:.]+\]|[^:/\s\[\]]+):(\d{1,5})/?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hostPorta(
        QStringLiteral(R"(^([A-Za-z0-9](?:[A-Za-z0-9.\-]*[A-Za-z0-9])?):(\d{1,5})$)"));
    const QString limpo = porta.trimmed();
    QRegularExpressionMatch m = socket.match(limpo);
    if (!m.hasMatch())
        m = hostPorta.match(limpo);
    if (!m.hasMatch())
        return std::nullopt;
    const int numero = m.captured(2).toInt();
    // The pattern allows up to five digits, so ports such as "0" or "70000" are rejected here.
    if (numero < 1 || numero > 65535)
        return std::nullopt;
    QString host = m.captured(1);
    if (host.startsWith(QLatin1Char('[')))
        host = host.mid(1, host.size() - 2);
    return EnderecoRede{host, quint16(numero)};
}

QString decodificaAnsi(const QByteArray &bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes outside the table's range map to the same code point, for example 0x41 to U+0041
        // and 0xE9 to U+00E9.
        texto += (b >= 0x80 && b <= 0x9F) ? QChar(ansi80a9F[b - 0x80]) : QChar(b);
    }
    return texto;
}

QByteArray codificaAnsi(const QString &texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        // The inverse of decodificaAnsi: ASCII and U+00A0 to U+00FF become one byte each; any
        // other character is looked up in the table, and with no match, as for U+4E2D, it becomes
        // '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += char(u);
            continue;
        }
        char saida = '?';
        for (int i = 0; i < 32; ++i) {
            if (ansi80a9F[i] == u) {
                saida = char(0x80 + i);
                break;
            }
        }
        bytes += saida;
    }
    return bytes;
}

struct PortaBruta::Interno {
    std::unique_ptr<Destino> destino;
};

// The destination is chosen once, here; the same Destino serves every later stage.
PortaBruta::PortaBruta(const QString &porta, bool dispositivoTexto)
    : m_d(std::make_unique<Interno>(Interno{destinoPorta(porta, dispositivoTexto)}))
{
}

PortaBruta::~PortaBruta() = default;

bool PortaBruta::abre()
{
    return m_d->destino->abre();
}

bool PortaBruta::escreve(const QByteArray &dados)
{
    return m_d->destino->escreve(dados);
}

bool PortaBruta::fecha()
{
    return m_d->destino->fecha();
}

// Saves the thread's resolution and sets it from the code, where "2" gives 300, "3" gives 600 and
// anything else 203; the destructor restores it, so nested guards unwind in reverse order.
ResolucaoVisualizacao::ResolucaoVisualizacao(const QString &codigo) : m_anterior(dpiVisualizacao)
{
    const QString c = codigo.trimmed();
    dpiVisualizacao = c == QLatin1String("2") ? 300 : c == QLatin1String("3") ? 600 : 203;
}

ResolucaoVisualizacao::~ResolucaoVisualizacao()
{
    dpiVisualizacao = m_anterior;
}

// Only waits started afterwards use the new values; a wait under way keeps its deadline.
void defineEsperasRede(int conexaoMs, int escritaMs)
{
    esperaConexaoMs = conexaoMs;
    esperaEscritaMs = escritaMs;
}

// With true, new openings and new waits refuse, and every registered loop gets a queued quit that
// its own thread processes; false lets sending resume.
void interrompeEnvios(bool interromper)
{
    EsperasRede &esperas = esperasRede();
    const QMutexLocker trava(&esperas.mutex);
    esperas.interrompidas = interromper;
    if (!interromper)
        return;
    for (QEventLoop *laco : std::as_const(esperas.ativas))
        QMetaObject::invokeMethod(laco, "quit", Qt::QueuedConnection);
}

} // namespace saida

// Returns the previous callback so the caller can put it back.
VisualizadorEtiquetas DefineVisualizador(VisualizadorEtiquetas novo)
{
    const QMutexLocker trava(&mutexVisualizador);
    std::swap(visualizador, novo);
    return novo;
}

bool EhPortaVisualizar(const QString &porta)
{
    return porta.trimmed().compare(QLatin1String("VISUALIZAR"), Qt::CaseInsensitive) == 0;
}

void EnviaTextoPorta(const QString &texto, const QString &porta)
{
    // Blank text sends nothing and is not an error.
    if (texto.trimmed().isEmpty())
        return;
    try {
        if (ehGenerica(porta)) {
            // A job that did not reach the queue is a label that did not print.
            if (!EnviaSpoolerGenerica(QStringLiteral("Generic"), texto))
                throw ErroPortaImpressora(abrirConexao(porta));
            return;
        }
        if (EhPortaVisualizar(porta)) {
            if (!visualiza(texto.toUtf8() + fimLinha))
                throw ErroPortaImpressora(abrirConexao(porta));
            return;
        }
        // Only the exact "TSPRN" picks the text device here; "PRN" does not, unlike in
        // EnviaArquivoPorta.
        const auto destino = destinoPorta(porta, porta == QLatin1String("TSPRN"));
        // Short-circuits, so a failed opening skips the rest; leaving scope destroys the Destino,
        // and for a queue the JobCups destructor then cancels the unfinished job.
        if (!destino->abre() || !destino->escreve(texto.toUtf8() + fimLinha) || !destino->fecha())
            throw ErroPortaImpressora(abrirConexao(porta));
    } catch (const ErroPortaImpressora &) {
        // Passed on unchanged; any other standard exception is logged and turned into the same
        // port message.
        throw;
    } catch (const std::exception &e) {
        qCWarning(lcSaida) << "envio à porta" << porta << "falhou:" << e.what();
        throw ErroPortaImpressora(abrirConexao(porta));
    }
}

// The word picks the queue, falling back to the default one; the text goes raw as UTF-8 without CR
// LF.
bool EnviaSpoolerGenerica(const QString &palavra, const QString &texto)
{
    const QString fila = filaComPalavra(palavra);
    if (fila.isEmpty()) {
        qCWarning(lcSaida) << "nenhuma fila para" << palavra << ":" << cupsLastErrorString();
        return false;
    }
    JobCups job(fila);
    return job.cria() && job.iniciaDocumento(CUPS_FORMAT_RAW) && job.escreve(texto.toUtf8()) && job.conclui();
}

bool EnviaArquivoPorta(const QString &arquivo, const QString &porta, const AvisoImpressao &aviso)
{
    const auto mostra = [&aviso](const QString &texto) {
        qCWarning(lcSaida) << texto;
        if (aviso)
            aviso(texto, 20, true);
    };
    // A missing file returns true without any message.
    if (!QFileInfo::exists(arquivo))
        return true;

    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly)) {
        mostra(QCoreApplication::translate("labels", "Problemas ao acessar o arquivo de impressão \"%1\"!").arg(arquivo));
        return true;
    }
    const QByteArray conteudo = entrada.readAll();
    if (entrada.error() != QFileDevice::NoError) {
        mostra(QCoreApplication::translate("labels", "Problemas ao ler o arquivo de impressão \"%1\"!").arg(arquivo));
        return true;
    }
    // Line by line, joined with nothing between: the file's line ends never reach the printer.
    QString texto = saida::decodificaAnsi(conteudo);
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    if (texto.isEmpty())
        return false;

    bool erro = false;
    try {
        if (ehGenerica(porta)) {
            // Here the port string itself is the word that picks the queue.
            if (!EnviaSpoolerGenerica(porta, texto)) {
                mostra(abrirConexao(porta));
                erro = true;
            }
            return erro;
        }
        if (EhPortaVisualizar(porta)) {
            // Re-encoded with the same table the file was decoded with, where EnviaTextoPorta
            // sends UTF-8.
            if (!visualiza(saida::codificaAnsi(texto) + fimLinha)) {
                mostra(QCoreApplication::translate("labels", "Problemas ao abrir a porta %1 da impressora !").arg(porta));
                erro = true;
            }
            return erro;
        }
        // Exact case only: "PRN" or "TSPRN" picks the text device.
        const bool dispositivoTexto = porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN");
        const auto destino = destinoPorta(porta, dispositivoTexto);
        // The stages run even after one fails, and each failing stage adds its own message; a
        // failed opening therefore also fails writing and closing, giving three messages.
        if (!destino->abre()) {
            mostra(QCoreApplication::translate("labels", "Problemas ao abrir a porta %1 da impressora !").arg(porta));
            erro = true;
        }
        if (!destino->escreve(saida::codificaAnsi(texto) + fimLinha)) {
            mostra(QCoreApplication::translate("labels", "Problemas ao enviar dados para a impressora !"));
            erro = true;
        }
        if (!destino->fecha()) {
            mostra(QCoreApplication::translate("labels", "Problemas ao fechar a conexão com a impressora !"));
            erro = true;
        }
    } catch (const std::exception &e) {
        qCWarning(lcSaida) << "envio à porta" << porta << "falhou:" << e.what();
        mostra(abrirConexao(porta));
        erro = true;
    }
    return erro;
}

int EnviaArquivoSpooler(const QString &arquivo, const QString &impressora, const AvisoImpressao &aviso)
{
    const auto mostra = [&aviso](const QString &texto) {
        qCWarning(lcSaida) << texto;
        if (aviso)
            aviso(texto, 9, true);
    };
    // An empty printer name means the default queue; the queue is checked to exist before a job is
    // made.
    const QString fila = impressora.isEmpty() ? filaPadrao() : impressora;
    cups_dest_t *destino = fila.isEmpty() ? nullptr
                                          : cupsGetNamedDest(CUPS_HTTP_DEFAULT, fila.toUtf8().constData(), nullptr);
    if (!destino) {
        // Taken from the lookup that just failed; when there is no default queue at all, that
        // lookup is the one inside filaPadrao.
        const int codigo = codigoCups();
        mostra(QCoreApplication::translate("labels",
                                           "Impressora Padrão não localizada !\nCaso não exista impressora Padrão "
                                           "Instale uma ou use impressão diretamente para porta da Impressora "
                                           "selecionando por exemplo a porta \"LPT1\"!"));
        return codigo;
    }
    cupsFreeDests(1, destino);

    JobCups job(fila);
    if (!job.cria()) {
        const int codigo = codigoCups();
        mostra(QCoreApplication::translate("labels", "Problemas ao adicionar a impressão na fila de Impressão!\n\nCódigo Técnico do Erro => %1").arg(codigo));
        return codigo;
    }

    QFile entrada(arquivo);
    int codigo = 0;
    // File errors are given as errno values on the same return as IPP codes: EACCES when the file
    // exists but permission is refused, EIO for another opening failure, ENOENT when missing. The
    // job already created is cancelled when job goes out of scope.
    if (!entrada.open(QIODevice::ReadOnly))
        codigo = entrada.exists() ? (entrada.error() == QFileDevice::PermissionsError ? EACCES : EIO) : ENOENT;
    else if (!job.iniciaDocumento(CUPS_FORMAT_RAW) || !job.escreve(entrada.readAll()))
        codigo = codigoCups();
    if (codigo != 0) {
        mostra(QCoreApplication::translate("labels", "Problemas ao transferir dados da impressão para fila de Impressão!\n\nCódigo Técnico do Erro => %1").arg(codigo));
        return codigo;
    }
    if (!job.conclui()) {
        codigo = codigoCups();
        mostra(QCoreApplication::translate("labels", "Problemas ao escalonar impressão na fila de Impressão!\n\nCódigo Técnico do Erro => %1").arg(codigo));
        return codigo;
    }
    // Zero only when the queue accepted the complete job.
    return 0;
}

} // namespace etiquetas
