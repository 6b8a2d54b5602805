-- Indexes and routines for the scanning path: what a box read costs must not depend on how
-- many boxes the plant has, only (and as little as possible) on the pallet being built.
-- May be run again on an existing database.

-- The boxes that count on a pallet (pkg_pallet.caixa_contada, inlined by the planner into
-- every count and weight of a pallet), with their weight and id: the capacity check, the weight
-- update, the pallet read and the screen's list and totals read this index alone instead
-- of every box the pallet ever had with a filter on the table.
create index if not exists lote_entrada_pallet_contada_ix on orvex_pcp.lote_entrada (id_pallet) include (peso, id_lote_entrada)
    where expedido = 0 and cancelado = 0 and id_item_pedido_lote is null;

-- The products on a pallet among its boxes not shipped nor cancelled: the line-origin check
-- of a box read walks them one probe per product.
create index if not exists lote_entrada_pallet_produto_ix on orvex_pcp.lote_entrada (id_pallet, sequencial_produto)
    where expedido = 0 and cancelado = 0;

-- Whether the pallet holds a box (not shipped nor cancelled) of a product whose line has
-- another origin than p_origem. Walks the distinct products on the pallet, one probe each of
-- lote_entrada_pallet_produto_ix, so a pallet of many boxes costs as little as one of a few.
-- PL/pgSQL: each inner statement gets a generic plan kept for the session, which the server
-- never chose for the same walk written as one recursive query (planned again on every read).
-- A null origin or pallet finds nothing, as the comparison in a query would.
create or replace function pkg_pallet.outra_origem_no_pallet(p_id_pallet numeric, p_origem text) returns boolean
language plpgsql stable
as $$
declare
    v_produto numeric;
begin
    select min(l.sequencial_produto) into v_produto
      from orvex_pcp.lote_entrada l
     where l.id_pallet = p_id_pallet and l.expedido = 0 and l.cancelado = 0;
    while v_produto is not null loop
        if exists (select 1
                     from orvex_ven.produto p
                     join orvex_ven.linha li on li.id_linha = p.id_linha
                    where p.sequencial_produto = v_produto
                      and li.origem <> p_origem) then
            return true;
        end if;
        select min(l.sequencial_produto) into v_produto
          from orvex_pcp.lote_entrada l
         where l.id_pallet = p_id_pallet and l.expedido = 0 and l.cancelado = 0
           and l.sequencial_produto > v_produto;
    end loop;
    return false;
end;
$$;
