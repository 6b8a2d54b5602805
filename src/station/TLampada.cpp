#include "station/TLampada.h"

#include <QPainter>
#include <QRadialGradient>

TLampada::TLampada(const QColor &cor, QWidget *parent)
    : QWidget(parent)
    , m_cor(cor)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void TLampada::setAcesa(bool acesa)
{
    if (m_acesa == acesa)
        return;
    m_acesa = acesa;
    update();
}

void TLampada::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal lado = qMin(width(), height()) - 2;
    const QRectF r((width() - lado) / 2, (height() - lado) / 2, lado, lado);
    const QColor base = m_acesa ? m_cor : QColor(70, 70, 70);
    QRadialGradient g(r.center() - QPointF(lado / 6, lado / 6), lado / 1.5);
    g.setColorAt(0, base.lighter(m_acesa ? 170 : 140));
    g.setColorAt(1, base.darker(130));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(g);
    p.drawEllipse(r);
}
