#pragma once

#include "support/QtPrint.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace teste {

// A pseudo-terminal pair: the test writes on the master as the device would; the library
// opens the slave as a serial port.
struct Pty {
    int mestre = -1;
    int escravo = -1;
    QString caminho;
    Pty()
    {
        char nome[256] = {};
        if (openpty(&mestre, &escravo, nome, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty");
        termios t{};
        tcgetattr(escravo, &t);
        cfmakeraw(&t);
        tcsetattr(escravo, TCSANOW, &t);
        caminho = QString::fromLocal8Bit(nome);
    }
    ~Pty()
    {
        ::close(mestre);
        ::close(escravo);
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;
    void escreve(const QByteArray &dados) const
    {
        ASSERT_EQ(::write(mestre, dados.constData(), size_t(dados.size())), dados.size());
    }
    termios atributos() const
    {
        termios t{};
        tcgetattr(escravo, &t);
        return t;
    }
};

} // namespace teste
