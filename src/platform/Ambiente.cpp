#include "platform/Ambiente.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace platform {

QString variavelAmbiente(const QString &nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

QString nomeComputador()
{
    QString nome = QSysInfo::machineHostName();
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
    if (ponto > 0)
        nome.truncate(ponto);
    return nome.left(15);
}

QString pastaExecutavel()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

namespace {
class RelogioSistema final : public Relogio {
public:
    QDateTime agora() const override { return QDateTime::currentDateTime(); }
};
const RelogioSistema relogioSistema;
const Relogio *relogioAtual = &relogioSistema;
} // namespace

const Relogio &Relogio::atual()
{
    return *relogioAtual;
}

void Relogio::define(const Relogio *relogio)
{
    relogioAtual = relogio ? relogio : &relogioSistema;
}

} // namespace platform
