#pragma once

#include "pallet/DetalhePallet.h"
#include "shared_ui/BaseForms.h"

#include <QImage>

#include <memory>
#include <optional>

class QLabel;
class QTableView;
class RelatorioTabela;

namespace db {
class QueryModel;
}

// "Detalhes do Pallet": the boxes of the current pallet and, on "&Imprimir", its report in
// the preview (the product report, or the mixed one for a pallet without product). The
// pallet and its header come from whoever opens it.
class TF_PalletDetalhe : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_PalletDetalhe(const host::Sessao &sessao, const pallet::CabecalhoPallet &cabecalho, QWidget *parent = nullptr);
    ~TF_PalletDetalhe() override;

    pallet::DetalhePallet &detalhe() { return *m_detalhe; }

    QToolButton *b_Imprimir;
    QLabel *DBTextPallet;
    QLabel *DBTextQuantidade;
    QLabel *DBTextProduto;
    QLabel *DBTextCliente;
    QTableView *DBGrid1;
    db::QueryModel *DS_LoteEntrada;

    void FormShow();
    void b_ImprimirClick();

    // Lays a pallet report out on the report toolkit; the logo when not null.
    static void montaRelatorio(const pallet::DadosRelatorioPallet &dados, RelatorioTabela &relatorio,
                               const QImage &logo = {});

protected:
    void showEvent(QShowEvent *evento) override;

private:
    std::unique_ptr<pallet::DetalhePallet> m_detalhe;
    std::optional<QImage> m_logo; // read once; a failed read prints without it
    bool m_mostrada = false;
};
