#include "platform/SonsReais.h"

#include "platform/Sons.h"

#include <QApplication>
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
} // namespace

void instalaSonsReais()
{
    static SonsReais reais;
    Sons::definePadrao(&reais);
}

} // namespace platform
