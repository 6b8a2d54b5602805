#include "platform/Sons.h"

#include "platform/Ambiente.h"
#include "platform/Configuracao.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

namespace {
class SonsReais final : public Sons {
public:
    void toca(const QString &arquivo) override
    {
        try {
            const QString c = caminho(arquivo);
            if (!QFileInfo::exists(c)) {
                QApplication::beep();
                return;
            }
            // One effect per file, kept: loading a .wav on every scan would lag.
            QSoundEffect *&efeito = m_efeitos[c];
            if (!efeito) {
                efeito = new QSoundEffect(qApp);
                efeito->setSource(QUrl::fromLocalFile(c));
            }
            efeito->play();
        } catch (...) {
        }
    }

private:
    QHash<QString, QSoundEffect *> m_efeitos;
};

SonsReais &reais()
{
    static SonsReais s;
    return s;
}
Sons *corrente = nullptr;
} // namespace

Sons &Sons::atual()
{
    return corrente ? *corrente : reais();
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
