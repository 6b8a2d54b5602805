#pragma once

#include "host/Sessao.h"
#include "pallet/ItensPallet.h"
#include "shared_ui/BaseForms.h"

#include <memory>

class QLabel;
class QTableView;
class TNumEdit;

namespace db {
class QueryModel;
}

// "Pallet - Etiquetas Alocadas": the boxes of one pallet, optionally of one product, with the
// totals. The pallet comes from whoever opens it, so it works without the maintenance
// screen. What it reads lives in pallet::ItensPallet.
class TF_PalletItem : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_PalletItem(const host::Sessao &sessao, const QVariant &idPallet, QWidget *parent = nullptr);
    ~TF_PalletItem() override;

    pallet::ItensPallet &itens() { return *m_itens; }

    TNumEdit *NumEdit1;        // "Produto"
    QToolButton *SpeedButton1; // product search (F3)
    QLabel *Label2;            // the product's description, "<Todos>" for all
    QTableView *DBGrid1;
    db::QueryModel *DS_Pallet_Item;
    QLabel *DBTextQuantidadeTotal;
    QLabel *DBTextPesoTotal;
    QLabel *DBTextPesoMedio;

    void FormShow();
    void NumEdit1Exit();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void mostraTotais();

    std::unique_ptr<pallet::ItensPallet> m_itens;
    bool m_mostrada = false;
};
