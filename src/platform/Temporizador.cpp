#include "platform/Temporizador.h"

#include <QTimer>

namespace platform {

namespace {
TemporizadorManual *g_manual = nullptr;
}

Temporizador::Temporizador(QObject *parent) : QObject(parent) {}

Temporizador::Temporizador(int intervaloMs, bool unico, QObject *parent)
    : QObject(parent), m_intervalo(intervaloMs), m_unico(unico)
{
}

Temporizador::~Temporizador()
{
    if (g_manual)
        g_manual->esquece(this);
}

void Temporizador::setInterval(int ms)
{
    m_intervalo = ms;
    if (m_real)
        m_real->setInterval(ms);
    if (m_ativoManual && g_manual) {
        // As QTimer: a new interval on a running timer restarts it.
        start();
    }
}

bool Temporizador::isActive() const
{
    return m_ativoManual || (m_real && m_real->isActive());
}

void Temporizador::start()
{
    stop();
    if (g_manual) {
        m_ativoManual = true;
        g_manual->registra(this);
        return;
    }
    if (!m_real) {
        m_real = new QTimer(this);
        connect(m_real, &QTimer::timeout, this, &Temporizador::dispara);
    }
    m_real->setSingleShot(m_unico);
    m_real->start(m_intervalo);
}

void Temporizador::start(int ms)
{
    m_intervalo = ms;
    start();
}

void Temporizador::stop()
{
    if (m_real)
        m_real->stop();
    if (m_ativoManual && g_manual)
        g_manual->esquece(this);
    m_ativoManual = false;
}

void Temporizador::setEnabled(bool ligado)
{
    if (!ligado)
        stop();
    else if (!isActive())
        start();
}

void Temporizador::dispara()
{
    emit timeout();
}

void Temporizador::singleShot(int ms, QObject *contexto, std::function<void()> acao)
{
    auto *t = new Temporizador(ms, true, contexto);
    connect(t, &Temporizador::timeout, t, [t, acao = std::move(acao)] {
        t->deleteLater();
        acao();
    });
    t->start();
}

TemporizadorManual::TemporizadorManual()
{
    Q_ASSERT(!g_manual);
    g_manual = this;
}

TemporizadorManual::~TemporizadorManual()
{
    for (Temporizador *t : std::as_const(m_temporizadores))
        t->m_ativoManual = false;
    g_manual = nullptr;
}

TemporizadorManual *TemporizadorManual::atual()
{
    return g_manual;
}

void TemporizadorManual::registra(Temporizador *t)
{
    m_temporizadores.removeAll(t);
    t->m_prazo = m_agora + qMax(0, t->m_intervalo);
    t->m_ordem = ++m_sequencia;
    m_temporizadores.append(t);
}

void TemporizadorManual::esquece(Temporizador *t)
{
    m_temporizadores.removeAll(t);
}

void TemporizadorManual::avanca(qint64 ms)
{
    const qint64 alvo = m_agora + qMax<qint64>(0, ms);
    for (;;) {
        Temporizador *proximo = nullptr;
        for (Temporizador *t : std::as_const(m_temporizadores)) {
            if (t->m_prazo > alvo)
                continue;
            if (!proximo || t->m_prazo < proximo->m_prazo
                || (t->m_prazo == proximo->m_prazo && t->m_ordem < proximo->m_ordem))
                proximo = t;
        }
        if (!proximo)
            break;
        m_agora = proximo->m_prazo;
        if (proximo->m_unico) {
            esquece(proximo);
            proximo->m_ativoManual = false;
        } else {
            // A zero interval still moves on, or one timer would hold the clock forever.
            proximo->m_prazo = m_agora + qMax(1, proximo->m_intervalo);
            proximo->m_ordem = ++m_sequencia;
        }
        // The handler may stop, restart or delete any timer: the list is searched again.
        emit proximo->timeout();
    }
    m_agora = alvo;
}

} // namespace platform
