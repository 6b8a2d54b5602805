/*
 * A QLineEdit for numbers with a fixed number of decimals. Value parses the text by keeping its
 * digits and the first locale decimal separator, with the sign taken from a leading '-', and
 * setValue writes fixed-decimal text without group separators. keyPressEvent filters typed
 * characters, toggling the sign, placing the separator and overtyping full decimals. While
 * unfocused, the field paints its own formatted text; focus-in rewrites the plain form and selects
 * it. Leaving a value outside [m_min, m_max] sends the focus back unless both bounds are 0.
 */
#include "shared_ui/TNumEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0);
}

// Falls back to '.' when the locale gives no decimal point.
QChar TNumEdit::separadorDecimal() const
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

// Example: 1234.5 with 2 decimals in a comma-decimal locale gives "1234,50".
QString TNumEdit::textoFixo(double v) const
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'f', m_decimals);
}

// Text equal to the object name reads as 0. Example with ',' as the separator: "-1.234,56" keeps
// "1234.56" and becomes -1234.56; "1,2,3" keeps only the first separator, giving 1.23. Empty text
// reads as 0.
double TNumEdit::Value() const
{
    const QString t = text();
    if (t == objectName())
        return 0;
    const QChar sep = separadorDecimal();
    QString limpo;
    bool temSeparador = false;
    for (const QChar c : t) {
        if (c.isDigit()) {
            limpo += c;
        } else if (c == sep && !temSeparador) {
            limpo += QLatin1Char('.');
            temSeparador = true;
        }
    }
    const double v = limpo.toDouble();
    return t.startsWith(QLatin1Char('-')) ? -v : v;
}

void TNumEdit::setValue(double v)
{
    setText(textoFixo(v));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int d)
{
    const double v = Value();
    // Decimals are clamped to 0..18, and the current value is rewritten in the new precision.
    m_decimals = qBound(0, d, 18);
    setValue(v);
}

void TNumEdit::setShowSeparator(bool on)
{
    m_showSeparator = on;
    update();
}

QString TNumEdit::textoExibido() const
{
    return m_showSeparator ? QLocale().toString(Value(), 'f', m_decimals) : textoFixo(Value());
}

void TNumEdit::recusa()
{
    QApplication::beep();
}

// m_min and m_max both 0 means no range check.
bool TNumEdit::foraDaFaixa() const
{
    if (m_min == 0 && m_max == 0)
        return false;
    const double v = Value();
    return v > m_max || v < m_min;
}

// Ctrl+C, Ctrl+V and Ctrl+X pass unfiltered, so pasted text is not checked here. Other Ctrl keys
// that carry a printable character are refused with a beep.
void TNumEdit::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods & Qt::ControlModifier) {
        const int k = e->key();
        if (k == Qt::Key_C || k == Qt::Key_V || k == Qt::Key_X)
            return QLineEdit::keyPressEvent(e);
        if (!e->text().isEmpty() && e->text().at(0).isPrint())
            return recusa();
        return QLineEdit::keyPressEvent(e);
    }
    const bool backspace = e->key() == Qt::Key_Backspace;
    // Keys without a character (arrows, Home, Delete, Enter, Tab) are not filtered.
    if (!backspace && (e->text().isEmpty() || !e->text().at(0).isPrint()))
        return QLineEdit::keyPressEvent(e);

    const QChar sep = separadorDecimal();
    // Backspace is stood for by QChar(8) so it passes the acceptance test and reaches the base
    // handler.
    QChar c = backspace ? QChar(8) : e->text().at(0);
    // Both ',' and '.' count as the locale's separator.
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = sep;
    const bool aceito = c.isDigit() || c == sep || c == QLatin1Char('-') || backspace;
    if (!aceito)
        return recusa();
    const int pos = cursorPosition();
    const bool selecao = hasSelectedText();
    const bool tudo = selecao && selectedText() == text();
    // With a negative value and the caret before the '-', a digit or separator is refused.
    if (Value() < 0 && pos == 0 && !selecao && c != QLatin1Char('-'))
        return recusa();
    if (c == sep && m_decimals == 0)
        return recusa();

    QString t = text();
    // '-' toggles the sign: "12" with the caret at 1 becomes "-12" with the caret at 2. A zero
    // value is left unchanged. With the whole text selected, '-' falls through and replaces it.
    if (c == QLatin1Char('-') && !tudo) {
        const double v = Value();
        if (v > 0) {
            setText(QLatin1Char('-') + t);
            setCursorPosition(pos + 1);
        } else if (v < 0 && t.startsWith(QLatin1Char('-'))) {
            setText(t.mid(1));
            setCursorPosition(qMax(0, pos - 1));
        }
        return;
    }
    const qsizetype posSep = t.indexOf(sep);
    // With a separator already present, typing another only moves the caret past it.
    if (c == sep && !tudo) {
        if (posSep >= 0) {
            setCursorPosition(int(posSep + 1));
            return;
        }
        if (selecao)
            return QLineEdit::keyPressEvent(e);
        // A separator typed inside the number keeps at most the allowed decimals after it.
        t.insert(pos, sep);
        // Example: "12345" with 2 decimals and the caret at 2 becomes "12,345", cut to left(5) =
        // "12,34".
        setText(t.left(pos + 1 + m_decimals));
        setCursorPosition(pos + 1);
        return;
    }
    // Example: "1,25" with 2 decimals and the caret at 2; typing 7 chops to "1,2" and inserts,
    // giving "1,72". At the end of the text the digit is refused.
    if (c.isDigit() && !selecao && posSep >= 0 && pos > posSep && t.size() - posSep - 1 >= m_decimals) {
        if (pos >= t.size())
            return recusa();
        // Overtyping: the last decimal makes room for the new one.
        t.chop(1);
        t.insert(pos, c);
        setText(t);
        setCursorPosition(pos + 1);
        return;
    }
    if (c == sep) {
        // Whole text selected: replace it with the separator as typed.
        insert(QString(sep));
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// A mouse focus sets m_selecionaNoClique so the click that follows, which would place the caret
// and drop the selection, selects everything again.
void TNumEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    setText(textoFixo(Value()));
    selectAll();
    m_selecionaNoClique = e->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent *e)
{
    QLineEdit::mousePressEvent(e);
    if (m_selecionaNoClique) {
        m_selecionaNoClique = false;
        selectAll();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    m_selecionaNoClique = false;
    // Window deactivation and popups skip the check, so switching windows or opening a menu does
    // not trap the focus.
    if (foraDaFaixa() && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
        if (OnOutOfRange)
            OnOutOfRange(this);
        else
            recusa();
        // The operator stays in the field until the value fits.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    update();
}

// While focused, the base class paints the editable text; otherwise the frame is drawn here and
// textoExibido is painted, with group separators when m_showSeparator is set.
void TNumEdit::paintEvent(QPaintEvent *e)
{
    if (hasFocus())
        return QLineEdit::paintEvent(e);
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this)
                           .adjusted(textMargins().left() + 2, 0, -textMargins().right() - 2, 0);
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : QColor(Qt::gray));
    p.setFont(font());
    p.drawText(area, int(alignment()), textoExibido());
}
