-- Indexes for the scanning path: what a box read costs must not depend on how many boxes
-- the plant has, only (and as little as possible) on the pallet being built.

-- The boxes that count on a pallet (pkg_pallet.caixa_contada, inlined by the planner into
-- every count and weight of a pallet), with their weight and id: the capacity check, the weight
-- update, the pallet read and the screen's list and totals read this index alone instead
-- of every box the pallet ever had with a filter on the table.
create index lote_entrada_pallet_contada_ix on orvex_pcp.lote_entrada (id_pallet) include (peso, id_lote_entrada)
    where expedido = 0 and cancelado = 0 and id_item_pedido_lote is null;

-- The products on a pallet among its boxes not shipped nor cancelled: the line-origin check
-- of a box read walks them one probe per product.
create index lote_entrada_pallet_produto_ix on orvex_pcp.lote_entrada (id_pallet, sequencial_produto)
    where expedido = 0 and cancelado = 0;
