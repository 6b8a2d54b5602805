#pragma once

// Q_DetalhesProduto: the one statement that (re)opens the product being produced. Product
// entry, the order combo, the weighing, the lot and the multiple labels all reopen it here.

#include "host/Sessao.h"
#include "station/DetalheProduto.h"

#include <QString>
#include <QVariant>

namespace estacao {

// The product `codigoProduto` with its line, material and layout, and the item
// `idItemTabelaPcp` when it is of the order `ordemProducao` (0: none) and of this product;
// only when the order's origin, else the product line's, is the station's `origem`. Closed
// (aberto false) when no product row qualifies. Database errors pass.
ProdutoEmProducao abreDetalheProduto(const host::Sessao &sessao, double ordemProducao, const QVariant &idItemTabelaPcp,
                                     const QString &codigoProduto, const QString &origem);

// The item id as the station keeps it (text, empty for none) as a statement value.
QVariant idItemComoValor(const QString &idItemTabelaPcp);

} // namespace estacao
