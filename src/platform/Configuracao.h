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
    // A value as the line wrote it. An unquoted value with commas (host=db1,db2) comes back
    // from the INI reader as a list; its items are joined again with the commas.
    static QString texto(const QString &chave, const QString &padrao = {});
    static QString texto(const QVariant &valor);
};

} // namespace platform
