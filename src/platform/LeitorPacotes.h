#pragma once

#include "platform/Enquadrador.h"

#include <QObject>
#include <QPointer>

#include <QIODevice>

namespace platform {

// Packet reader bound to a port: reads everything the port delivers, frames it and
// emits one signal per packet, on the thread of the port.
class LeitorPacotes : public QObject {
    Q_OBJECT
public:
    explicit LeitorPacotes(QObject *parent = nullptr);

    void vincula(QIODevice *porta); // nullptr unbinds
    QIODevice *porta() const { return m_porta; }

    // Start and stop texts are Latin-1, as the devices send them.
    void defineInicio(const QString &texto);
    void defineFim(const QString &texto);
    Enquadrador &enquadrador() { return m_enquadrador; }

    void pausa() { m_enquadrador.pausa(); }
    void retoma() { m_enquadrador.retoma(); }
    bool pausado() const { return m_enquadrador.pausado(); }

signals:
    void pacote(const QString &texto);

private:
    void le();

    Enquadrador m_enquadrador;
    QPointer<QIODevice> m_porta;
    QMetaObject::Connection m_conexao;
};

} // namespace platform
