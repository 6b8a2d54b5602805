#include "platform/Sons.h"

#include "platform/Ambiente.h"
#include "platform/Configuracao.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
// Without the screens layer there is nothing to play on.
class SemSom final : public Sons {
public:
    void toca(const QString &) override {}
};
SemSom semSom;
Sons *padrao = &semSom;
Sons *corrente = nullptr;
} // namespace

Sons &Sons::atual()
{
    return corrente ? *corrente : *padrao;
}

void Sons::definePadrao(Sons *sons)
{
    padrao = sons ? sons : &semSom;
}

void Sons::define(Sons *sons)
{
    corrente = sons;
}

QString Sons::pasta()
{
    const QString padrao = QDir(pastaExecutavel()).filePath(QStringLiteral("../share/orvex/sounds"));
    return Configuracao::valor(QStringLiteral("sounds/folder"), QDir::cleanPath(padrao)).toString();
}

QString Sons::caminho(const QString &arquivo)
{
    const QFileInfo f(arquivo);
    return f.isAbsolute() ? arquivo : QDir(pasta()).filePath(arquivo);
}

} // namespace platform
