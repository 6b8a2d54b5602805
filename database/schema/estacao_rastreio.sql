-- Piece traceability at the station: products of one group share the heads that entered, so
-- the panel counts the pieces the group's other products took from them.
alter table orvex_ven.produto
    add column if not exists id_grupo_produto numeric;
create index if not exists produto_grupo_ix on orvex_ven.produto (id_grupo_produto)
    where id_grupo_produto is not null;
comment on column orvex_ven.produto.id_grupo_produto is 'Products cut from the same pieces; null: a group of its own.';
