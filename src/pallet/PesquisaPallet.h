#pragma once

// "Pesquisar Pallet": every pallet the maintenance screen could list, not only the working
// list, newest opening first. No widgets: TF_PalletPesquisa shows it grouped by day.

#include "host/Sessao.h"

#include <QStringList>

#include <memory>

namespace db {
class Query;
}

namespace pallet {

class PesquisaPallet {
public:
    explicit PesquisaPallet(host::Sessao sessao);
    ~PesquisaPallet();
    PesquisaPallet(const PesquisaPallet &) = delete;
    PesquisaPallet &operator=(const PesquisaPallet &) = delete;

    // Opens the list (closing it first).
    void abre();
    // Q_Pallet: the listable pallets, ordered by opening time, newest first.
    db::Query &Q_Pallet() { return *m_qPallet; }

    static QStringList sql();

private:
    host::Sessao m_sessao;
    std::unique_ptr<db::Query> m_qPallet;
};

} // namespace pallet
