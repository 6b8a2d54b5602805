#pragma once

#include <QDialog>

#include <exception>

class QPlainTextEdit;
class QPushButton;
class QAction;

// The error window: every error that escapes a screen ends here, translated by the server
// into the text the operator reads, with the technical text one copy away.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    void Translate(std::exception_ptr erro);

    QPlainTextEdit *Memo1;
    QPushButton *SpeedButton1;
    QAction *CopiarInformacoesTecnicas;
    QAction *Fechar;
    QString sMensagemTecnica;

    // The five lines put on the clipboard.
    QString informacoesTecnicas() const;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void traduzEExibe(std::exception_ptr erro);
    void contabilizacao(std::exception_ptr erro);
};

extern TF_Erro *F_Erro;
