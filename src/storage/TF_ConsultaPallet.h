#pragma once

#include "host/Sessao.h"
#include "storage/EnderecosPallet.h"
#include "shared_ui/BaseForms.h"

#include <memory>

class QLabel;
class QTableView;
class QToolButton;
class TNumEdit;

namespace db {
class QueryModel;
}

// "Consulta Pallet" of the addressing screen: where the pallets stand, by pallet and by
// product. What it reads lives in storage::EnderecosPallet.
class TF_ConsultaPallet : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsultaPallet(host::Sessao sessao, QWidget *parent = nullptr);
    ~TF_ConsultaPallet() override;

    storage::EnderecosPallet &enderecos() { return *m_enderecos; }

    TNumEdit *NumEdit1;      // Pallet
    QToolButton *b_Pallet;
    TNumEdit *NumEdit2;      // Produto
    QToolButton *b_Produto;
    QLabel *Label3;          // the product's description
    QTableView *DBGrid1;
    db::QueryModel *DS_Pallet;

    void FormShow();
    void NumEdit1Exit();
    void NumEdit2Exit();
    void b_PalletClick();
    void b_ProdutoClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void montaTela();
    void reabre();

    std::unique_ptr<storage::EnderecosPallet> m_enderecos;
    bool m_mostrada = false;
};
