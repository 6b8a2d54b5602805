#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;
class QPushButton;

// The large operator message window shared by the scanner screens: loud, centred,
// readable at arm's length. Callers set the text and the buttons, then show it.
class TF_ImpressaoEtiquetasMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetasMensagem() override;

    QLabel *Label1;
    QLabel *Panel1;
    QPushButton *SpeedButton2; // &Sim
    QPushButton *SpeedButton3; // &Não
    QPushButton *SpeedButton1; // &OK
    bool montagem_pallet = false;
    int resultado = 0;

    // Resumes the pallet screen's scanner; set by that screen while it exists.
    static std::function<void()> ReiniciaLeituraPorta;

    // Shows modally with the error sound. A notice (only "&OK" shown) closes itself after
    // 3000 ms when asked; a question never does.
    int exibe(bool fechamentoAutomatico = false);
    // Text in the panel, only "&OK".
    int aviso(const QString &texto, bool fechamentoAutomatico = false);
    // Text in the panel, "&Sim" and "&Não"; returns 6 or 7.
    int pergunta(const QString &texto);
    bool fechamentoAutomaticoArmado() const { return m_timer.isActive(); }
    void setIntervaloFechamentoAutomatico(int ms) { m_timer.setInterval(ms); }

    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton1Click();

    void done(int r) override;
    void reject() override;

    // The window's usual size; it grows in height when the text needs it.
    static constexpr int kLargura = 896;
    static constexpr int kAlturaMinima = 130;
    // Keeps the width and makes the height fit the current texts and fonts.
    void ajustaAltura();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void responde(int valor, int modal, bool limpaFoco);
    QTimer m_timer;
};

extern TF_ImpressaoEtiquetasMensagem *F_ImpressaoEtiquetasMensagem;

// Uses the shared window, creating it when none exists; frees it on scope exit only when
// it created it (the screen that creates the window owns it).
class UsoMensagem {
public:
    UsoMensagem();
    ~UsoMensagem();
    UsoMensagem(const UsoMensagem &) = delete;
    UsoMensagem &operator=(const UsoMensagem &) = delete;
    bool criou() const { return m_criou; }
    TF_ImpressaoEtiquetasMensagem *operator->() const { return F_ImpressaoEtiquetasMensagem; }

private:
    bool m_criou = false;
};

// The framed standard message dialog.
class TF_MensagemPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget *parent = nullptr);

    QLabel *lblMsg;
    QPushButton *btnOk;
    QPushButton *btnSim;
    QPushButton *btnNao;
    bool DisparaSomErro = false;

    int exibe();
};

// Shows `texto` (trimmed) in a standard message dialog with only "Ok".
void MostraMensagemPadrao(const QString &texto, int tamanhoFonte, bool somErro);
