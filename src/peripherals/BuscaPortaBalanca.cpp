/*
 * Searches serial ports COM1 to COM20 for one whose incoming bytes form a valid frame of the
 * configured scale, skipping the excluded name. inicia queues proxima, which opens the first port
 * that can be opened and starts the first-read timer. le gathers the bytes and tests them with
 * QuadroBalancaValido. A timeout, a full buffer or a read error closes the port, advances m_n and
 * queues proxima again. The search ends with encontrada after the port is closed, or with
 * naoEncontrada once past COM20.
 */
#include "peripherals/BuscaPortaBalanca.h"

#include "peripherals/LeiturasBalanca.h"
#include "peripherals/PortasPeriferico.h"
#include "platform/PortaSerial.h"

#include <QLoggingCategory>
#include <QSerialPort>

Q_DECLARE_LOGGING_CATEGORY(lcPerifericos)

namespace perifericos {

namespace {
// Bytes kept per port; reaching this limit without a frame ends the port the same way a timeout
// does.
constexpr int limiteRecebido = 4096;
}

BuscaPortaBalanca::BuscaPortaBalanca(QObject *parent)
    : QObject(parent), m_sonda(new QSerialPort(this)), m_prazo(0, true, this)
{
    connect(m_sonda, &QSerialPort::readyRead, this, &BuscaPortaBalanca::le);
    connect(m_sonda, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // A port that fails while listened to has nothing to say.
        if (m_ativa && m_sonda->isOpen() && (e == QSerialPort::ResourceError || e == QSerialPort::ReadError)) {
            // Only resource and read errors on an open port during a search move on; m_n is
            // advanced because proxima resumes from it.
            fechaSonda();
            ++m_n;
            QMetaObject::invokeMethod(this, &BuscaPortaBalanca::proxima, Qt::QueuedConnection);
        }
    });
    connect(&m_prazo, &platform::Temporizador::timeout, this, &BuscaPortaBalanca::prazoEsgotado);
}

BuscaPortaBalanca::~BuscaPortaBalanca() = default;

void BuscaPortaBalanca::inicia(const TParametrizacaoPeriferico &cfg, const QString &exceto)
{
    cancela();
    m_cfg = cfg;
    m_exceto = exceto;
    m_n = 1;
    m_ativa = true;
    // Never from inside the caller: the outcome is always an event of its own.
    QMetaObject::invokeMethod(this, &BuscaPortaBalanca::proxima, Qt::QueuedConnection);
}

void BuscaPortaBalanca::cancela()
{
    m_ativa = false;
    fechaSonda();
}

void BuscaPortaBalanca::fechaSonda()
{
    m_prazo.stop();
    m_recebido.clear();
    m_esperaQuadro = false;
    if (m_sonda->isOpen())
        m_sonda->close();
    m_sonda->clearError();
}

QString BuscaPortaBalanca::portaSondada() const
{
    return m_sonda->isOpen() ? m_nome : QString();
}

void BuscaPortaBalanca::proxima()
{
    // A second queued call, such as one left by a cancelled search, returns here while a port is
    // being listened to.
    if (!m_ativa || m_sonda->isOpen())
        return;
    // Ports that cannot be opened fail at once; the first that opens is listened to.
    for (; m_n <= 20; ++m_n) {
        m_nome = QStringLiteral("COM%1").arg(m_n);
        if (m_nome.compare(m_exceto, Qt::CaseInsensitive) == 0)
            continue;
        PreparaPortaBalanca(*m_sonda, m_cfg, m_nome);
        if (!platform::problemaConfiguracao(*m_sonda).isEmpty() || !m_sonda->open(QIODevice::ReadWrite)) {
            m_sonda->clearError();
            continue;
        }
        m_prazo.start(EsperaPrimeiraLeitura);
        // Bytes already buffered when the port opens are read now instead of waiting for
        // readyRead.
        if (m_sonda->bytesAvailable() > 0)
            le();
        return;
    }
    m_ativa = false;
    emit naoEncontrada();
}

void BuscaPortaBalanca::le()
{
    if (!m_ativa || !m_sonda->isOpen())
        return;
    m_recebido += m_sonda->read(limiteRecebido - m_recebido.size());
    if (QuadroBalancaValido(m_cfg, QString::fromLatin1(m_recebido))) {
        // Copied so that a slot which restarts the search, and so rewrites m_nome, cannot change
        // the emitted name.
        const QString nome = m_nome;
        fechaSonda();
        m_ativa = false;
        emit encontrada(nome);
        return;
    }
    if (m_recebido.size() >= limiteRecebido) {
        prazoEsgotado();
        return;
    }
    // The timer is restarted only once, at the first bytes, for the rest of the frame window.
    if (!m_esperaQuadro && !m_recebido.isEmpty()) {
        m_esperaQuadro = true;
        m_prazo.start(EsperaQuadroCompleto - EsperaPrimeiraLeitura);
    }
}

void BuscaPortaBalanca::prazoEsgotado()
{
    if (!m_ativa)
        return;
    if (!m_recebido.isEmpty())
        qCWarning(lcPerifericos).noquote() << QStringLiteral("porta %1: %2 bytes recebidos não formam um quadro da balança")
                                                  .arg(m_nome)
                                                  .arg(m_recebido.size());
    fechaSonda();
    ++m_n;
    // The next port from the event loop: its time starts when it is opened, not inside
    // the tick that ended this one.
    QMetaObject::invokeMethod(this, &BuscaPortaBalanca::proxima, Qt::QueuedConnection);
}

} // namespace perifericos
