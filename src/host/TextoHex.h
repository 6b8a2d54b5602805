#pragma once

#include <QString>

// Text stored as hexadecimal UTF-16LE ("41004200" is "AB"); an odd trailing digit or byte is
// dropped, an invalid pair reads as 0.
QString HexParaTexto(const QString &hex);
