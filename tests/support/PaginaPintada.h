#pragma once

#include "shared_ui/Relatorio.h"

#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>

#include <climits>

namespace teste {

struct TextoPintado {
    QString texto;
    QPointF onde; // in device coordinates
};

// A paint device that keeps the texts drawn on it (with where they landed), so a test reads a
// report page as the paper would show it.
class GravadorTextos final : public QPaintDevice {
public:
    class Motor final : public QPaintEngine {
    public:
        Motor() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawLines(const QLineF *, int) override {}
        void drawRects(const QRectF *, int) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            pintados << TextoPintado{item.text(), painter()->transform().map(p)};
        }
        Type type() const override { return QPaintEngine::User; }
        QList<TextoPintado> pintados;
    };
    QPaintEngine *paintEngine() const override { return &motor; }
    mutable Motor motor;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 2100;
        case PdmHeight: return 2970;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 254;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

// The texts of page `pagina` (1-based) in the order they were drawn, with where.
inline QList<TextoPintado> pintadosDaPagina(Relatorio &r, int pagina)
{
    GravadorTextos g;
    QPainter p(&g);
    pintaPaginaEm(p, r, pagina, QRectF(0, 0, g.width(), g.height()));
    p.end();
    return g.motor.pintados;
}

// The texts of page `pagina` (1-based) in the order they were drawn.
inline QStringList textosDaPagina(Relatorio &r, int pagina)
{
    QStringList t;
    for (const TextoPintado &p : pintadosDaPagina(r, pagina))
        t << p.texto;
    return t;
}

} // namespace teste
