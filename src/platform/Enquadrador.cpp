#include "platform/Enquadrador.h"

#include <algorithm>

namespace platform {

void Enquadrador::defineMaximoBuffer(int maximo)
{
    m_maximo = std::max(maximo, 16);
    limita();
}

QList<QByteArray> Enquadrador::recebe(const QByteArray &dados)
{
    QList<QByteArray> pacotes;
    if (m_pausado || dados.isEmpty())
        return pacotes;
    m_buffer += dados;
    for (;;) {
        if (!m_dentro) {
            if (!m_inicio.isEmpty()) {
                const qsizetype i = m_buffer.indexOf(m_inicio);
                if (i < 0) {
                    // Keep only what may still become the start text.
                    const qsizetype resto = std::min<qsizetype>(m_buffer.size(), m_inicio.size() - 1);
                    m_buffer = m_buffer.right(resto);
                    break;
                }
                m_buffer.remove(0, i);
            }
            m_dentro = true;
        }
        const qsizetype corpo = m_inicio.size();
        qsizetype fimCorpo = -1;
        qsizetype consumido = 0;
        if (!m_fim.isEmpty()) {
            const qsizetype j = m_buffer.indexOf(m_fim, corpo);
            if (j >= 0) {
                fimCorpo = j;
                consumido = j + m_fim.size();
            }
        }
        if (fimCorpo < 0 && m_tamanho > 0 && m_buffer.size() - corpo >= m_tamanho) {
            fimCorpo = corpo + m_tamanho;
            consumido = fimCorpo;
        }
        if (fimCorpo < 0 && m_fim.isEmpty() && m_tamanho == 0 && m_buffer.size() > corpo) {
            fimCorpo = m_buffer.size();
            consumido = fimCorpo;
        }
        if (fimCorpo < 0)
            break;
        if (m_inclui)
            pacotes << m_buffer.left(consumido);
        else
            pacotes << m_buffer.mid(corpo, fimCorpo - corpo);
        m_buffer.remove(0, consumido);
        m_dentro = false;
        if (m_buffer.isEmpty())
            break;
    }
    limita();
    return pacotes;
}

void Enquadrador::limita()
{
    if (m_buffer.size() <= m_maximo)
        return;
    // A packet this long is line noise: drop it and look for the next start.
    m_buffer.clear();
    m_dentro = false;
}

} // namespace platform
