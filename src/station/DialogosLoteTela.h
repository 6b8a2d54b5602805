#pragma once

// The lot and tare dialogs of the station, views of estacao::LoteTara: the lot change
// ("Informe o Lote"), the release login ("Login para Liberação") and the tares with the
// industrial recipient ("Informe a Tara..."). Each takes the keyboard when it opens.

#include "shared_ui/BaseForms.h"
#include "station/LoteTara.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

// "Informe o Lote": the lot typed (F3 searches), validated when the edit is left; "&OK"
// closes only with a valid lot.
class TF_ImpressaoEtiquetasAlteraLote : public TFilter5 {
    Q_OBJECT
public:
    TF_ImpressaoEtiquetasAlteraLote(estacao::AlteracaoLote &alteracao, QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QToolButton *btnPesquisa;
    QLabel *Label16;
    QCheckBox *CheckBox1; // "Alterar Definitivo"

    // The search (F3): a lot picked fills the edit and is validated.
    void pesquisa();

protected:
    void SpeedButton2Click() override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    bool valida();
    estacao::AlteracaoLote &m_alteracao;
};

// "Login para Liberação": the user (filled with the station's, editable) and the password
// (focused); Enter = OK, Esc = Cancel. OK proves the pair with a connection of its own and
// closes either way.
class TF_LoginLiberacaoPesagemDesossa : public TFilter5 {
    Q_OBJECT
public:
    TF_LoginLiberacaoPesagemDesossa(const host::Sessao &sessao, const QString &usuario, QWidget *parent = nullptr);

    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    estacao::Liberacao resultado;

protected:
    void SpeedButton2Click() override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    host::Sessao m_sessao;
};

// "Informe a Tara...": the tares of the product and the industrial recipient with its rods.
class TF_ImpressaoEtiquetasTara : public TFilter5 {
    Q_OBJECT
public:
    TF_ImpressaoEtiquetasTara(estacao::LoteTara &lote, QWidget *parent = nullptr);

    QComboBox *cmbRecipienteIndustrial;
    QSpinBox *edtVaras;
    QLabel *lblEmbalagem;
    QLabel *lblEmbalagemPlastica;
    QLabel *lblEmbalagemIndividual;
    QLabel *lblEmbalagemColetiva;
    QLabel *lblCarretilha;
    QLabel *lblGancheira;
    QLabel *lblTaraRecipiente;
    QLabel *lblTaraVara;

    void aplica();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void executa(const std::function<void()> &acao);
    estacao::LoteTara &m_lote;
};

namespace estacao {
// The dialogs above, owned by the station window `estacao`; messages in the shared operator
// message window.
std::unique_ptr<DialogosLote> criaDialogosLote(QWidget *estacao);
} // namespace estacao
