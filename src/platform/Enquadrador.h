#pragma once

#include <QByteArray>
#include <QList>

namespace platform {

// Cuts a byte stream into packets framed by a start text and a stop text, the way the
// screens expect scanner and scale packets: a packet may arrive in several reads and one
// read may carry several packets. Without a start text a packet begins right after the
// previous one; without a stop text a packet is `tamanho` bytes, or whatever arrived when
// no size is set either. The buffer never holds more than `maximoBuffer` bytes: a stream
// that never closes a packet is dropped, not kept.
class Enquadrador {
public:
    void defineInicio(const QByteArray &inicio) { m_inicio = inicio; limpa(); }
    void defineFim(const QByteArray &fim) { m_fim = fim; limpa(); }
    void defineTamanho(int tamanho) { m_tamanho = tamanho < 0 ? 0 : tamanho; limpa(); }
    void defineIncluiDelimitadores(bool inclui) { m_inclui = inclui; }
    void defineMaximoBuffer(int maximo);
    const QByteArray &inicio() const { return m_inicio; }
    const QByteArray &fim() const { return m_fim; }
    int tamanho() const { return m_tamanho; }
    bool incluiDelimitadores() const { return m_inclui; }
    int maximoBuffer() const { return m_maximo; }

    // While paused everything received is dropped, and what was half received too.
    void pausa() { m_pausado = true; limpa(); }
    void retoma() { m_pausado = false; }
    bool pausado() const { return m_pausado; }

    // Feeds received bytes; returns the packets completed by them, in order.
    QList<QByteArray> recebe(const QByteArray &dados);
    void limpa() { m_buffer.clear(); m_dentro = false; }
    qsizetype pendente() const { return m_buffer.size(); }

private:
    void limita();

    QByteArray m_inicio;
    QByteArray m_fim;
    int m_tamanho = 0;
    bool m_inclui = false;
    int m_maximo = 4096;
    bool m_pausado = false;
    bool m_dentro = false; // the start text was found; m_buffer begins with it
    QByteArray m_buffer;
};

} // namespace platform
