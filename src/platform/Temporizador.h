#pragma once

#include <QObject>
#include <functional>

class QTimer;

namespace platform {

// Every client timer of the library (lamp refresh, reader timeouts, idle detection,
// chronometers). A real QTimer underneath; while a TemporizadorManual exists the timers run on
// its hand-advanced clock instead, so a test decides when time passes.
class Temporizador : public QObject {
    Q_OBJECT
public:
    explicit Temporizador(QObject *parent = nullptr);
    Temporizador(int intervaloMs, bool unico, QObject *parent = nullptr);
    ~Temporizador() override;

    void setInterval(int ms);
    int interval() const { return m_intervalo; }
    void setSingleShot(bool unico) { m_unico = unico; }
    bool isSingleShot() const { return m_unico; }
    bool isActive() const;

    void start();            // (re)starts the count
    void start(int ms);
    void stop();
    // Enabling a running timer keeps its count (a timer switched on again and again by the
    // idle loop fires one interval after the first switch).
    void setEnabled(bool ligado);

    // One call after ms, on `contexto`'s thread; dropped when `contexto` goes first.
    static void singleShot(int ms, QObject *contexto, std::function<void()> acao);

signals:
    void timeout();

private:
    friend class TemporizadorManual;
    void dispara();

    QTimer *m_real = nullptr;
    int m_intervalo = 0;
    bool m_unico = false;
    bool m_ativoManual = false;
    qint64 m_prazo = 0;      // on the manual clock
    qint64 m_ordem = 0;      // start order, for timers due at the same instant
};

// The hand-advanced clock of the tests. One at a time; timers started while it exists run on
// it (and timers already running on the real clock keep running there).
class TemporizadorManual {
public:
    TemporizadorManual();
    ~TemporizadorManual();
    TemporizadorManual(const TemporizadorManual &) = delete;
    TemporizadorManual &operator=(const TemporizadorManual &) = delete;

    // Moves the clock forward, firing every due timer at its own instant, earliest first;
    // a repeating timer fires as many times as its interval fits.
    void avanca(qint64 ms);
    qint64 agora() const { return m_agora; }

    static TemporizadorManual *atual();

private:
    friend class Temporizador;
    void registra(Temporizador *t);
    void esquece(Temporizador *t);

    qint64 m_agora = 0;
    qint64 m_sequencia = 0;
    QList<Temporizador *> m_temporizadores;
};

} // namespace platform
