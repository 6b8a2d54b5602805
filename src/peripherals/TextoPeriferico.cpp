#include "peripherals/ParametrizacaoPeriferico.h"

namespace perifericos {

QString SomenteDigitos(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString TrocaCaracter(const QString &texto, int codigoDe, int codigoPara)
{
    QString r = texto;
    const QChar de(char16_t(codigoDe & 0xFFFF));
    const QChar para(char16_t(codigoPara & 0xFFFF));
    for (QChar &c : r)
        if (c == de)
            c = para;
    return r;
}

} // namespace perifericos
