#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

QString variavelAmbiente(const QString &nome);
// The machine's name as a workstation name: first label of the host name, at most
// 15 characters (the length workstation names have in the plant's tables).
QString nomeComputador();
QString pastaExecutavel();
// Keeps the shared object holding this code loaded until the process ends, whatever the host
// unloads: a thread of ours is still running in it.
void mantemBibliotecaCarregada();
// Keeps the Qt modules loaded in the process loaded until it ends. Those the host did not
// load itself came with our library and would go with it, yet they hook the host's own
// objects (QtNetwork the application's destruction) and may run threads of their own.
void mantemModulosQtCarregados();

// The workstation clock; tests put their own in its place.
class Relogio {
public:
    virtual ~Relogio() = default;
    virtual QDateTime agora() const = 0;

    static const Relogio &atual();
    static void define(const Relogio *relogio); // nullptr restores the system clock
};

} // namespace platform
