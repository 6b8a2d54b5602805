#pragma once

#include <QColor>
#include <QWidget>

// A round lamp: lit in its colour, dark grey when off. The station's scale connection
// (StatusBalanca) and its "a weight may be confirmed" light (LedConfirma).
class TLampada : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool acesa READ acesa WRITE setAcesa)
public:
    explicit TLampada(const QColor &cor = QColor(0, 200, 0), QWidget *parent = nullptr);

    bool acesa() const { return m_acesa; }
    void setAcesa(bool acesa);

    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_cor;
    bool m_acesa = false;
};
