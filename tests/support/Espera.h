#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace teste {

// Waits for a condition while the event loop runs; never longer than the limit.
inline bool esperaAte(const std::function<bool()> &condicao, int limiteMs = 5000)
{
    QDeadlineTimer prazo(limiteMs);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace teste
