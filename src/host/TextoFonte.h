#pragma once

#include <QCoreApplication>
#include <QString>

namespace host {

// A text of the system in its source language, translated each time it is used: the
// language is chosen by the host after the library loaded. Declared with QT_TRANSLATE_NOOP so
// the translation tools find it:
//   inline constexpr host::TextoFonte kX{"pallet", QT_TRANSLATE_NOOP("pallet", "Texto")};
struct TextoFonte {
    const char *contexto;
    const char *fonte;

    QString texto() const { return QCoreApplication::translate(contexto, fonte); }
    operator QString() const { return texto(); }
};

inline QString operator+(const TextoFonte &a, const QString &b) { return a.texto() + b; }
inline QString operator+(const QString &a, const TextoFonte &b) { return a + b.texto(); }
inline QString operator+(const TextoFonte &a, const TextoFonte &b) { return a.texto() + b.texto(); }
inline bool operator==(const QString &a, const TextoFonte &b) { return a == b.texto(); }
inline bool operator==(const TextoFonte &a, const QString &b) { return a.texto() == b; }

} // namespace host
