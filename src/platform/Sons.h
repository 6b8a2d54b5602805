#pragma once

#include <QString>

namespace platform {

// Confirmation and refusal sounds. Files are named as the plant knows them ("Ok.wav",
// "Erro.wav") and live in the sound folder ([sounds] folder in the settings file); a
// missing file gives the system beep. Tests put their own in place to hear what played.
class Sons {
public:
    virtual ~Sons() = default;
    // Plays `arquivo` (a bare name resolves in the sound folder); never throws.
    virtual void toca(const QString &arquivo) = 0;

    static Sons &atual();
    static void define(Sons *sons); // nullptr restores the default one
    // The default: the real sounds once the screens layer installed them, silence before.
    static void definePadrao(Sons *sons);
    static QString pasta();
    static QString caminho(const QString &arquivo);
};

inline const QString kSomErro = QStringLiteral("Erro.wav");
inline const QString kSomOk = QStringLiteral("Ok.wav");

} // namespace platform
