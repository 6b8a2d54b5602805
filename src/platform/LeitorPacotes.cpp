#include "platform/LeitorPacotes.h"

#include <QIODevice>

namespace platform {

LeitorPacotes::LeitorPacotes(QObject *parent)
    : QObject(parent)
{
}

void LeitorPacotes::vincula(QIODevice *porta)
{
    if (m_conexao)
        disconnect(m_conexao);
    m_porta = porta;
    m_enquadrador.limpa();
    if (porta)
        m_conexao = connect(porta, &QIODevice::readyRead, this, &LeitorPacotes::le);
}

void LeitorPacotes::defineInicio(const QString &texto)
{
    m_enquadrador.defineInicio(texto.toLatin1());
}

void LeitorPacotes::defineFim(const QString &texto)
{
    m_enquadrador.defineFim(texto.toLatin1());
}

void LeitorPacotes::le()
{
    if (!m_porta)
        return;
    // Always drain the port, also while paused: paused data is meant to be lost.
    const QByteArray dados = m_porta->readAll();
    const QList<QByteArray> pacotes = m_enquadrador.recebe(dados);
    for (const QByteArray &p : pacotes) {
        if (!m_porta)
            break;
        emit pacote(QString::fromLatin1(p));
    }
}

} // namespace platform
