#include "platform/Ambiente.h"

#include <QCoreApplication>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>
#endif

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

void mantemBibliotecaCarregada()
{
#ifdef Q_OS_WIN
    HMODULE modulo = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&mantemBibliotecaCarregada), &modulo);
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&mantemBibliotecaCarregada), &info) && info.dli_fname)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

void mantemModulosQtCarregados()
{
#if defined(Q_OS_LINUX)
    // Collected first: opening inside the walk would take the loader's lock it holds.
    std::vector<std::string> modulos;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *dados) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "libQt6"))
                static_cast<std::vector<std::string> *>(dados)->emplace_back(info->dlpi_name);
            return 0;
        },
        &modulos);
    for (const std::string &m : modulos)
        dlopen(m.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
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
