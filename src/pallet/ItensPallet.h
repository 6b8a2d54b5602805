#pragma once

// The boxes of one pallet for "Etiquetas": the list, optionally for one product, with the
// weight of the listed boxes and the count of every box of the pallet. No widgets:
// TF_PalletItem shows it.

#include "host/Sessao.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace db {
class Query;
}

namespace pallet {

class ItensPallet {
public:
    ItensPallet(host::Sessao sessao, const QVariant &idPallet);
    ~ItensPallet();
    ItensPallet(const ItensPallet &) = delete;
    ItensPallet &operator=(const ItensPallet &) = delete;

    const QVariant &idPallet() const { return m_idPallet; }

    // Opens the list for the product code typed (empty, not a number, 0 or less: all).
    void abre(const QString &filtroProduto);
    // The text under the product edit: "<Todos>" for no product, else its description
    // (empty when unknown).
    QString descricaoProduto(const QString &filtroProduto);
    // The product search of the search button.
    static QString sqlPesquisaProduto();
    // The product code a filter text stands for; 0 for all.
    static double codigoDoFiltro(const QString &filtroProduto);

    // Totals of the open list (0 when it has no rows).
    double pesoTotal() const;
    double quantidadeTotal() const;
    double pesoMedio() const;

    db::Query &Q_Pallet_Item() { return *m_qItens; }

private:
    double total(const char *campo) const;

    host::Sessao m_sessao;
    QVariant m_idPallet;
    std::unique_ptr<db::Query> m_qItens;
    std::unique_ptr<db::Query> m_qProduto;
};

} // namespace pallet
