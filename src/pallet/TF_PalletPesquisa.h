#pragma once

#include "host/Sessao.h"
#include "pallet/PesquisaPallet.h"
#include "shared_ui/BaseForms.h"

#include <memory>

class QStandardItemModel;
class QToolButton;
class QTreeView;

// "Pesquisa de Pallets": every listable pallet, grouped by opening day (newest first, the
// first day open). "&Confirmar" or a double-click on a pallet chooses it; the caller reads
// `Pesquisou` and `id_pallet`.
class TF_PalletPesquisa : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PalletPesquisa(host::Sessao sessao, QWidget *parent = nullptr);
    ~TF_PalletPesquisa() override;

    bool Pesquisou = false;
    double id_pallet = 0;

    QToolButton *B_Confirma;
    QTreeView *cxGrid1;
    QStandardItemModel *Modelo;

    void FormShow();
    void B_ConfirmaClick();
    // The pallet of the current row (the first of its day on a day's row); 0 when the list is
    // empty.
    double palletAtual() const;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void montaTela();
    void preencheLista();

    std::unique_ptr<pallet::PesquisaPallet> m_pesquisa;
    bool m_mostrada = false;
};
