#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

QString variavelAmbiente(const QString &nome);
// The machine's name as a workstation name: first label of the host name, at most
// 15 characters (the length workstation names have in the plant's tables).
QString nomeComputador();
QString pastaExecutavel();

// The workstation clock; tests put their own in its place.
class Relogio {
public:
    virtual ~Relogio() = default;
    virtual QDateTime agora() const = 0;

    static const Relogio &atual();
    static void define(const Relogio *relogio); // nullptr restores the system clock
};

} // namespace platform
