#pragma once

#include "support/QtPrint.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace teste {

// Types `texto` into `w` one key at a time, as a keyboard would ("\b" is Backspace).
inline void digita(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        int tecla = 0;
        QString t(c);
        if (c.isDigit())
            tecla = Qt::Key_0 + c.digitValue();
        else if (c == QLatin1Char('-'))
            tecla = Qt::Key_Minus;
        else if (c == QLatin1Char(','))
            tecla = Qt::Key_Comma;
        else if (c == QLatin1Char('.'))
            tecla = Qt::Key_Period;
        else if (c == QLatin1Char('\b'))
            tecla = Qt::Key_Backspace;
        else if (c.isLetter())
            tecla = Qt::Key_A + (c.toUpper().unicode() - 'A');
        else
            tecla = c.unicode();
        QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, t);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, t);
        QApplication::sendEvent(w, &release);
    }
}

inline void tecla(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(w, &release);
}

// Shows `janela` and makes it the active window, as a click on it would.
inline void ativa(QWidget *janela)
{
    janela->show();
    // A window shown again may still be the platform's focus window while Qt Widgets no
    // longer count it as active; another window taking the focus for a moment clears that.
    if (QGuiApplication::focusWindow() == janela->windowHandle() && QApplication::activeWindow() != janela) {
        QWidget outra;
        outra.show();
        for (int i = 0; i < 200 && QApplication::activeWindow() != &outra; ++i) {
            outra.activateWindow();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    for (int i = 0; i < 200 && QApplication::activeWindow() != janela; ++i) {
        janela->activateWindow();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(QApplication::activeWindow(), janela);
}

} // namespace teste
