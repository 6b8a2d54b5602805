#pragma once

// A network label printer for tests: takes every connection and keeps what each one sent.

#include "support/Espera.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace teste {

class ImpressoraRede {
public:
    ImpressoraRede()
    {
        EXPECT_TRUE(servidor.listen(QHostAddress::LocalHost));
        QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [this] {
            while (QTcpSocket *s = servidor.nextPendingConnection()) {
                const qsizetype i = recebido.size();
                recebido.append(QByteArray());
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, i] { recebido[i] += s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, i] {
                    recebido[i] += s->readAll();
                    ++encerradas;
                    s->deleteLater();
                });
            }
        });
    }
    // Bounded wait for n connections to have closed.
    bool esperaConexoes(int n)
    {
        return esperaAte([&] { return encerradas >= n; });
    }
    QTcpServer servidor;
    QList<QByteArray> recebido;
    int encerradas = 0;
};

} // namespace teste
