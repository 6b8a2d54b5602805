#pragma once

// "Consulta Pallet" of the addressing screen: the storage addresses that hold pallets, by
// pallet and by product. No widgets: TF_ConsultaPallet shows it.

#include "host/Sessao.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace db {
class Query;
}

namespace storage {

class EnderecosPallet {
public:
    explicit EnderecosPallet(host::Sessao sessao);
    ~EnderecosPallet();
    EnderecosPallet(const EnderecosPallet &) = delete;
    EnderecosPallet &operator=(const EnderecosPallet &) = delete;

    // Reopens the list: `pallet` and `produto` 0 (or less) mean any.
    void abre(double pallet, double produto);
    // Q_Pallet: one row per address (ENDERECO), ordered by its description.
    db::Query &Q_Pallet() { return *m_qPallet; }

    // The product's description, for the label beside the product edit; empty when unknown.
    QString descricaoProduto(double produto);

    static QStringList sql();
    // The single-choice searches of the two edits.
    static QString sqlPesquisaPallet();
    static QString sqlPesquisaProduto();

private:
    host::Sessao m_sessao;
    std::unique_ptr<db::Query> m_qPallet;
    std::unique_ptr<db::Query> m_qProduto;
};

} // namespace storage
