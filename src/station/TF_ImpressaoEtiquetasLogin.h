#pragma once

#include "shared_ui/BaseForms.h"
#include "station/AberturaEstacao.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace estacao {
class LoginEstacao;
class RecusaEstacao;
} // namespace estacao

class TF_ImpressaoEtiquetas;

// "Login" of the production label station: the connected user proves the password, chooses
// the line, the process and the printer port; OK opens the station modally and, when it
// closes, this window closes too. A view of estacao::LoginEstacao.
class TF_ImpressaoEtiquetasLogin : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasLogin(estacao::FabricasEstacao fabricas, QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetasLogin() override;

    estacao::LoginEstacao &login() const { return *m_login; }
    // The station while it is shown (null otherwise).
    TF_ImpressaoEtiquetas *estacao() const { return m_estacao; }

    QLabel *Label1;
    QLineEdit *Edit1; // user, read-only
    QLabel *Label2;
    QLineEdit *Edit2; // password
    QGroupBox *GroupBox1; // "Porta Impressora"
    QComboBox *ComboBox1;
    QLabel *Label3;
    QComboBox *DBLookupComboBox2; // "Linha"
    QLabel *lblProcessos;
    QComboBox *cmbProcessos;
    QToolButton *B_Ok;
    QToolButton *B_Cancel;

    void B_OkClick();
    void B_CancelClick();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void FormShow();
    void FormActivate();
    void preencheLinhas();
    void preencheProcessos();

    estacao::FabricasEstacao m_fabricas;
    std::unique_ptr<estacao::LoginEstacao> m_login;
    TF_ImpressaoEtiquetas *m_estacao = nullptr;
    bool m_mostrada = false;
};
