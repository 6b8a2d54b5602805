#pragma once

#include "support/QtPrint.h"

#include "platform/Sons.h"

#include <QStringList>

namespace teste {

// Hears what the library plays while alive.
class SonsTeste : public platform::Sons {
public:
    SonsTeste() { platform::Sons::define(this); }
    ~SonsTeste() override { platform::Sons::define(nullptr); }
    void toca(const QString &arquivo) override { tocados << arquivo; }
    QStringList tocados;
};

} // namespace teste
