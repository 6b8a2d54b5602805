#include "host/Idiomas.h"

#include <QCoreApplication>
#include <QTranslator>

namespace host {

DespachanteIdiomas::DespachanteIdiomas(QObject *parent)
    : QObject(parent)
{
}

DespachanteIdiomas::~DespachanteIdiomas()
{
    setIdiomaAtivo(1);
}

QString DespachanteIdiomas::nomeIdioma(int idioma)
{
    switch (idioma) {
    case 2: return QStringLiteral("Spanish");
    case 3: return QStringLiteral("English");
    default: return QStringLiteral("Portuguese");
    }
}

void DespachanteIdiomas::setIdiomaAtivo(int idioma)
{
    if (idioma < 1 || idioma > 3)
        idioma = 1;
    if (m_tradutor) {
        QCoreApplication::removeTranslator(m_tradutor);
        delete m_tradutor;
        m_tradutor = nullptr;
    }
    m_ativo = idioma;
    if (idioma == 1)
        return;
    auto *t = new QTranslator(this);
    const QString arquivo = idioma == 2 ? QStringLiteral(":/i18n/orvexpallet_es.qm")
                                        : QStringLiteral(":/i18n/orvexpallet_en.qm");
    if (!t->load(arquivo)) {
        qWarning("orvex: translation %s not found; screens stay in Portuguese", qUtf8Printable(arquivo));
        delete t;
        return;
    }
    QCoreApplication::installTranslator(t);
    m_tradutor = t;
}

} // namespace host
