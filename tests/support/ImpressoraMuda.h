#pragma once

// A network label printer for tests that never answers: its queue of waiting connections is
// full and it takes none, so the system drops every new attempt and a sender waits until it
// gives up.

#include <QString>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace teste {

class ImpressoraMuda {
public:
    ImpressoraMuda()
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(m_escuta, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco), 0);
        EXPECT_EQ(::listen(m_escuta, 0), 0);
        socklen_t tamanho = sizeof endereco;
        ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho);
        m_numero = ntohs(endereco.sin_port);
        // Connections the system completes on its own fill the queue; the first one left
        // waiting shows it is full.
        for (int i = 0; i < 8; ++i) {
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            m_enchimento.push_back(s);
            ::connect(s, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco);
            pollfd p{s, POLLOUT, 0};
            if (::poll(&p, 1, 500) == 0)
                return;
        }
        ADD_FAILURE() << "the listening queue never filled";
    }
    ~ImpressoraMuda()
    {
        for (int s : m_enchimento)
            ::close(s);
        ::close(m_escuta);
    }
    ImpressoraMuda(const ImpressoraMuda &) = delete;
    ImpressoraMuda &operator=(const ImpressoraMuda &) = delete;

    QString porta() const { return QStringLiteral("127.0.0.1:%1").arg(m_numero); }

private:
    int m_escuta = -1;
    quint16 m_numero = 0;
    std::vector<int> m_enchimento;
};

} // namespace teste
