#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace teste {

// A settings file of the test's own, so PORT.INI and the device map stay private: the port
// files live beside it. The previous ORVEX_CONFIG comes back on destruction.
class ConfiguracaoTeste {
public:
    ConfiguracaoTeste()
        : m_anterior(qgetenv("ORVEX_CONFIG"))
    {
        arquivo = dir.filePath(QStringLiteral("orvex.ini"));
        QSettings(arquivo, QSettings::IniFormat).setValue(QStringLiteral("perifericos/pasta_portas"),
                                                           dir.filePath(QStringLiteral("portas")));
        qputenv("ORVEX_CONFIG", arquivo.toLocal8Bit());
    }
    ~ConfiguracaoTeste() { qputenv("ORVEX_CONFIG", m_anterior); }
    ConfiguracaoTeste(const ConfiguracaoTeste &) = delete;
    ConfiguracaoTeste &operator=(const ConfiguracaoTeste &) = delete;

    QTemporaryDir dir;
    QString arquivo;

private:
    QByteArray m_anterior;
};

// Lets queued signals and deferred deletes run a few times.
inline void processa()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace teste
