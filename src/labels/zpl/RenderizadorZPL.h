#pragma once

// Draws the labels of a ZPL stream onto images, locally, at the printer's resolution (one
// image pixel per printer dot). Only the commands our layouts use are drawn; every other
// command is named in the result, never guessed.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace etiquetas::zpl {

struct EtiquetaDesenhada {
    QImage imagem;
    int copias = 1; // ^PQ
};

struct ResultadoZPL {
    QList<EtiquetaDesenhada> etiquetas;
    // Commands (and details of known ones) the drawing left out, each named once.
    QStringList naoSuportados;
};

class RenderizadorZPL {
public:
    // dpi 203, 300 or 600: the width of a label without ^PW is four inches of it.
    explicit RenderizadorZPL(int dpi = 203);

    // The stored graphics (~DG) of a stream, kept for the labels drawn after it; the printer
    // keeps them the same way between jobs.
    void carregaGraficos(const QByteArray &zpl);
    ResultadoZPL desenha(const QByteArray &zpl);

    int dpi() const { return m_dpi; }
    // Names as the printer keeps them ("R:LOGO.GRF") and the images (black on transparent).
    QStringList nomesGraficos() const;
    QImage grafico(const QString &nome) const;

private:
    struct Execucao;
    void executa(const QByteArray &zpl, ResultadoZPL *resultado);

    int m_dpi;
    QHash<QString, QImage> m_graficos;
};

// A stored graphic's name as the printer keys it: upper case, device "R:" and extension
// ".GRF" when left out.
QString nomeGraficoNormalizado(const QByteArray &nome);

} // namespace etiquetas::zpl
