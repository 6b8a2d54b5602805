/*
 * Declares TLabel3D, whose caption relief comes from two depths and three colours. Its colours,
 * alignment, sizing and background are plain public fields.
 */
#pragma once

#include <QColor>
#include <QWidget>

// Floating sets depths 0 and 5; raised and lowered use 1 and 1 and differ only in swapped colours.
enum class TLabelStyle { lsRaised, lsLowered, lsFloating };

// A caption drawn three times for a relief effect.
class TLabel3D : public QWidget {
    Q_OBJECT
public:
    explicit TLabel3D(const QString &caption = {}, QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &c);
    TLabelStyle Style() const { return m_style; }
    void setStyle(TLabelStyle s);
    QColor ColorHigh = Qt::white;
    QColor ColorShadow = Qt::black;
    int DepthHigh() const { return m_depthHigh; }
    int DepthShadow() const { return m_depthShadow; }
    void setDepths(int high, int shadow);
    // Alignment and Layout are joined into the text flags at paint time. Assigning any of these
    // fields triggers no repaint or resize.
    Qt::Alignment Alignment = Qt::AlignLeft;
    Qt::Alignment Layout = Qt::AlignTop;
    bool AutoSize = true;
    bool Transparent = false;
    bool WordWrap = false;
    QColor FontColor = Qt::gray;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void ajustaTamanho();

    QString m_caption;
    TLabelStyle m_style = TLabelStyle::lsRaised;
    int m_depthHigh = 1;
    int m_depthShadow = 1;
};
