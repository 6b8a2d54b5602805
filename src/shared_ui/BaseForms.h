#pragma once

#include <QDialog>

class QAction;
class QFrame;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// The white toolbar strip every main screen has, and the keyboard rule operators rely on:
// Enter moves to the next field.
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
    ~TF_Global_Form5() override;

    // The area under the toolbar where a screen puts its own controls.
    QWidget *corpo() const { return m_corpo; }
    // A toolbar button named `nome` ("B_Ler"), with its caption and hint.
    QToolButton *adicionaBotao(const QString &nome, const QString &texto, const QString &dica = {});

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    // Whether Enter in this control is left to the control (grids, memos, cell editors).
    virtual bool enterPertenceAoControle(QWidget *controle) const;

    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QToolBar *ToolBar1;
    QFrame *Panel_Separator_1;
    QFrame *Bevel_Panel;

private:
    QWidget *m_corpo;
};

// Main screens: "&Sair" on the toolbar, Esc closes.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    QToolButton *B_Sair;
    QAction *Sair1; // the popup entry with Esc

protected:
    virtual void B_SairClick();
};

// Modal dialogs: "&OK" and "&Cancela" on the toolbar.
class TFilter5 : public QDialog {
    Q_OBJECT
public:
    explicit TFilter5(QWidget *parent = nullptr);
    ~TFilter5() override;

    QWidget *corpo() const { return m_corpo; }

    QToolButton *SpeedButton2; // &OK
    QToolButton *SpeedButton1; // &Cancela

protected:
    // Derived dialogs validate first and call the base at the end.
    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();
    bool eventFilter(QObject *alvo, QEvent *evento) override;

    QToolBar *ToolBar1;

private:
    QWidget *m_corpo;
};

// Moves the focus on Enter the way both base forms do; in a grid, to the next column.
bool trataEnter(QWidget *janela, QWidget *foco, bool deixaAoControle);
