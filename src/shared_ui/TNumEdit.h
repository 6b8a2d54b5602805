#pragma once

#include <QLineEdit>

#include <functional>

// Single-line edit for numbers with fixed decimals: filters keys as the operator types,
// shows thousands separators while not focused, and keeps the focus when leaving a value
// outside its range.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    double Value() const;
    void setValue(double v);
    int Decimals() const { return m_decimals; }
    void setDecimals(int d);
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool on);
    double MinValue() const { return m_min; }
    double MaxValue() const { return m_max; }
    void setMinValue(double v) { m_min = v; }
    void setMaxValue(double v) { m_max = v; }
    // Raised when leaving with a value outside the range (a beep when not set).
    std::function<void(TNumEdit *)> OnOutOfRange;

    // The text the control shows while not focused.
    QString textoExibido() const;
    QChar separadorDecimal() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QString textoFixo(double v) const;
    void recusa();
    bool foraDaFaixa() const;

    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_min = 0;
    double m_max = 0;
    bool m_selecionaNoClique = false;
};
