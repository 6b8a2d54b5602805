#pragma once

#include <QObject>

class QTranslator;

namespace host {

// The language of the library's screens: 1 Portuguese (the source texts), 2 Spanish,
// 3 English, served by Qt translations.
class DespachanteIdiomas : public QObject {
    Q_OBJECT
public:
    explicit DespachanteIdiomas(QObject *parent = nullptr);
    ~DespachanteIdiomas() override;

    int idiomaAtivo() const { return m_ativo; }
    // Out of range falls back to 1.
    void setIdiomaAtivo(int idioma);
    static QString nomeIdioma(int idioma);

private:
    int m_ativo = 1;
    QTranslator *m_tradutor = nullptr;
};

} // namespace host
