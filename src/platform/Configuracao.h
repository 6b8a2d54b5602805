#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// The library's own settings file (INI). Its path is $ORVEX_CONFIG when set, else
// orvex/orvex.ini under the user's configuration folder (~/.config).
class Configuracao {
public:
    static QString caminho();
    static QVariant valor(const QString &chave, const QVariant &padrao = {});
};

} // namespace platform
