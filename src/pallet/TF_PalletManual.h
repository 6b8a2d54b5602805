#pragma once

#include "pallet/AlocacaoManual.h"
#include "shared_ui/BaseForms.h"

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTableView;
class QToolButton;
class RelatorioTabela;
class TNumEdit;

namespace db {
class QueryModel;
}
namespace pallet {
class ControlePallet;
}

// "Alocar Pallet Manualmente": the operator picks an open pallet, sees its boxes and adds or
// removes boxes one at a time through the detail. What it decides lives in
// pallet::AlocacaoManual, over the maintenance screen's controller handed in.
class TF_PalletManual : public TF_Single_Form5 {
    Q_OBJECT
public:
    // `encerrar` closes a full pallet exactly as the maintenance screen's "Encerrar" does;
    // empty: the controller's closing.
    explicit TF_PalletManual(pallet::ControlePallet &controle, std::function<void(double)> encerrar = {},
                             QWidget *parent = nullptr);
    ~TF_PalletManual() override;

    pallet::AlocacaoManual &alocacao() { return *m_alocacao; }

    TNumEdit *NumEdit1;
    QToolButton *B_PesquisaPallet;
    QLabel *DBTextProduto;
    QLabel *DBTextContrato;
    QLabel *DBTextQtdeMinima;
    QLabel *DBTextQtdeEtiquetas;
    QLabel *DBTextRestante;
    QLabel *DBTextCliente;
    QToolButton *SpeedButton10; // <F1> Inclui Item
    QToolButton *SpeedButton12; // <F2> Exclui Item
    QToolButton *SpeedButton2;  // &Imprimir
    QTableView *DBGrid1;
    db::QueryModel *DS_LoteEntrada;
    QMenu *PopupMenu1;
    QAction *Adiciona1;
    QAction *Exclui1;
    QAction *Modifica1;

    void NumEdit1Exit();
    void B_PesquisaPalletClick();
    void SpeedButton10Click();
    void SpeedButton12Click();
    void SpeedButton2Click();
    // The "Pallet Manual" report of the pallet shown.
    std::unique_ptr<RelatorioTabela> relatorio();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    bool enterPertenceAoControle(QWidget *controle) const override;

private:
    void montaTela();
    void mostraPallet();
    void abreDetalhe(int tipoProcesso);

    std::unique_ptr<pallet::AlocacaoManual> m_alocacao;
    double m_numeroLido = 0; // the number the exit handler last ran for
};
