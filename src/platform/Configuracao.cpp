#include "platform/Configuracao.h"

#include <QSettings>
#include <QStandardPaths>

namespace platform {

QString Configuracao::caminho()
{
    const QString env = qEnvironmentVariable("ORVEX_CONFIG");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/orvex/orvex.ini");
}

QVariant Configuracao::valor(const QString &chave, const QVariant &padrao)
{
    QSettings s(caminho(), QSettings::IniFormat);
    return s.value(chave, padrao);
}

QString Configuracao::texto(const QString &chave, const QString &padrao)
{
    QSettings s(caminho(), QSettings::IniFormat);
    return s.contains(chave) ? texto(s.value(chave)) : padrao;
}

QString Configuracao::texto(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QStringList)
        return valor.toStringList().join(QLatin1Char(','));
    return valor.toString();
}

} // namespace platform
