/*
 * Decodes hexadecimal text in two passes: digit pairs become bytes, then byte pairs become UTF-16
 * code units, low byte first.
 */
#include "host/TextoHex.h"

#include <QByteArray>

QString HexParaTexto(const QString &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const int b = hex.mid(i, 2).toInt(&ok, 16);
        bytes.append(char(ok ? b : 0));
    }
    QString texto;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        texto.append(QChar(char16_t(uchar(bytes.at(i)) | (uchar(bytes.at(i + 1)) << 8))));
    return texto;
}
