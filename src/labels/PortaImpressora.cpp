#include "labels/PortaImpressora.h"

#include "platform/Configuracao.h"
#include "platform/PortaSerial.h"

#include <QFileInfo>
#include <QSettings>

namespace etiquetas {

namespace {

// The pallet screen's key: the one plants already have.
const QString kChavePorta = QStringLiteral("F_Pallet/Port");

} // namespace

QString ArquivoPortaImpressora()
{
    return platform::pastaPortas() + QStringLiteral("PORT.INI");
}

std::optional<QString> LePortaImpressora(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return std::nullopt;
    const QSettings ini(arquivo, QSettings::IniFormat);
    const QVariant valor = ini.value(kChavePorta);
    if (!valor.isValid())
        return std::nullopt;
    // A path with a comma typed by hand comes back as a list.
    return platform::Configuracao::texto(valor).trimmed();
}

bool GravaPortaImpressora(const QString &porta, const QString &arquivo)
{
    // The same writer as the serial settings' (platform::salvaPortaIni), so neither loses
    // what the other keeps in the file.
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.setValue(kChavePorta, porta);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace etiquetas
