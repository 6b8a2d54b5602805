/*
 * Paints the caption three times for relief: in ColorHigh at the origin, in ColorShadow offset by
 * both depths, and in FontColor (gray when disabled) offset by the high depth. When AutoSize is
 * on, the widget is resized to its size hint whenever the caption or the depths change.
 */
#include "shared_ui/TLabel3D.h"

#include <QPainter>

TLabel3D::TLabel3D(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
{
    ajustaTamanho();
}

void TLabel3D::setCaption(const QString &c)
{
    m_caption = c;
    ajustaTamanho();
    update();
}

void TLabel3D::setStyle(TLabelStyle s)
{
    // Colours swap only between raised and lowered; floating keeps them as they are.
    const bool troca = (m_style == TLabelStyle::lsRaised && s == TLabelStyle::lsLowered)
                       || (m_style == TLabelStyle::lsLowered && s == TLabelStyle::lsRaised);
    if (troca)
        std::swap(ColorHigh, ColorShadow);
    m_style = s;
    if (s == TLabelStyle::lsFloating)
        setDepths(0, 5);
    else
        setDepths(1, 1);
}

void TLabel3D::setDepths(int high, int shadow)
{
    m_depthHigh = high;
    m_depthShadow = shadow;
    ajustaTamanho();
    update();
}

QSize TLabel3D::sizeHint() const
{
    const QSize texto = fontMetrics().size(Qt::TextShowMnemonic, m_caption);
    // Example: text of 40×14 with a shadow depth of 5 gives 45×19.
    return texto + QSize(m_depthShadow, m_depthShadow);
}

void TLabel3D::ajustaTamanho()
{
    if (!AutoSize)
        return;
    const QRect antes = geometry();
    resize(sizeHint());
    // Right-aligned labels keep their right edge.
    if (Alignment & Qt::AlignRight)
        move(antes.right() - width() + 1, antes.top());
}

void TLabel3D::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!Transparent)
        p.fillRect(rect(), palette().window());
    const int d = m_depthHigh + m_depthShadow;
    const QRect area = rect().adjusted(0, 0, -d, -d);
    int flags = int(Alignment | Layout) | Qt::TextShowMnemonic;
    if (WordWrap)
        flags |= Qt::TextWordWrap;
    p.setFont(font());
    p.setPen(ColorHigh);
    p.drawText(area, flags, m_caption);
    p.setPen(ColorShadow);
    p.drawText(area.translated(d, d), flags, m_caption);
    p.setPen(isEnabled() ? FontColor : QColor(Qt::gray));
    p.drawText(area.translated(m_depthHigh, m_depthHigh), flags, m_caption);
}
