#pragma once

#include <QString>

#include <ostream>

// One message of the printer output as the worker would show it.
struct Aviso {
    QString texto;
    int fonte = 0;
    bool somErro = false;
    bool operator==(const Aviso &o) const { return texto == o.texto && fonte == o.fonte && somErro == o.somErro; }
};

inline void PrintTo(const Aviso &a, std::ostream *os)
{
    *os << '{' << a.texto.toStdString() << ", " << a.fonte << ", " << a.somErro << '}';
}
