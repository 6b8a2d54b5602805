#pragma once

#include "pallet/MontagemPallet.h"
#include "shared_ui/BaseForms.h"

#include <QVariant>

class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TNumEdit;

// "Montar Pallet": the operator defines a new pallet (product or mixed, client, sales order,
// chamber, destination, tares, label layouts, automatic disassembly). What it decides lives in
// pallet::MontagemPallet; after "&OK" the new number is in id_pallet.
class TF_PalletMontar : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_PalletMontar(const host::Sessao &sessao, QWidget *parent = nullptr);
    ~TF_PalletMontar() override;

    pallet::MontagemPallet &montagem() { return m_montagem; }
    // What the fields hold now.
    pallet::MontagemPallet::Dados dados() const;

    double id_pallet = 0;
    QVariant v_IdCamara;
    bool utilizaPermissaoMisto = false;
    bool validouPalletMisto = false;
    bool setouDesmontarAutomaticoDefault = false;
    QString nomeTerminal;

    QRadioButton *rbProduto;
    QRadioButton *rbMisto;
    TNumEdit *nedtProduto;
    QToolButton *b_produto;
    QLabel *lblProduto;
    QCheckBox *cbCliente;
    TNumEdit *nedtCliente;
    QToolButton *b_cliente;
    QLabel *lblCliente;
    QCheckBox *cbContratoOV;
    TNumEdit *nedContratoOV;
    QToolButton *b_contratoOV;
    QLabel *lblContratoOV;
    TNumEdit *nedtCamara;
    QToolButton *b_Camara;
    QLabel *lblCamara;
    TNumEdit *nedtIdPallet;
    QCheckBox *chkDestino;
    TNumEdit *edtDestino;
    QToolButton *btnDestinoAbate;
    QLabel *lblDestinoAbate;
    QCheckBox *cb_Layout_Pallet;
    TNumEdit *Edit_LayOut_Pallet;
    QToolButton *b_layout_Pallet;
    QLabel *Label5;
    QCheckBox *cb_Layout_Caixa;
    TNumEdit *Edit_LayOut_Caixa;
    QToolButton *b_layout_Caixa;
    QLabel *Label1;
    TNumEdit *nedtTaraPallet;
    TNumEdit *nedtTaraRack;
    TNumEdit *nedtTaraStrech;
    TNumEdit *nedtTaraCantoneira;
    QCheckBox *cbDesmontaAut;

    // Handlers (each runs inside the guard when reached from a widget).
    void FormShow();
    void rbTipoClick();
    void cbDesmontaAutClick();
    // Field exits: false when the field refused its value.
    bool nedtProdutoExit();
    bool nedtClienteExit();
    bool nedContratoOVExit();
    bool nedtCamaraExit();
    bool edtDestinoExit();
    bool layoutExit(TNumEdit *edit, QLabel *descricao);
    void pesquisa(TNumEdit *campo, const QString &sql);

protected:
    void SpeedButton2Click() override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void montaTela();
    void aplicaTipo();
    void habilitaClienteContrato();
    void habilitaDestino();
    void habilitaLayouts();
    bool saidaDe(QWidget *campo);
    bool verificaClienteContrato();
    void informa(host::Icone icone, const QString &texto);
    void focaDepois(QWidget *campo);

    pallet::MontagemPallet m_montagem;
    bool m_mostrada = false;
    bool m_saidaRecusada = false; // a field exit refused its value
};
