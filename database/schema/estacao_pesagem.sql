-- The station's weighing: what its confirm step reads before a box may go.
-- Columns other pieces of the station may add too are added only when missing.

-- An order item's situation: 'C' (concluded) takes no more boxes.
alter table orvex_pcp.item_tabela_pcp
    add column if not exists situacao             varchar(1) default 'A' not null,
    add column if not exists quantidade_produzida numeric default 0 not null;
comment on column orvex_pcp.item_tabela_pcp.situacao is 'A active, C concluded (the station issues no more boxes of it).';
comment on column orvex_pcp.item_tabela_pcp.quantidade_produzida is 'Quantity produced so far for the item.';

-- The print date a box may carry: the server date minus and plus this many days (both
-- included). Null or 0: not set, and the station issues no box until it is.
alter table orvex_pcp.parametros
    add column if not exists dias_limite_producao numeric(4);
alter table orvex_pcp.parametros drop constraint if exists parametros_dias_limite_producao_ck;
alter table orvex_pcp.parametros
    add constraint parametros_dias_limite_producao_ck check (dias_limite_producao >= 0);
comment on column orvex_pcp.parametros.dias_limite_producao is
    '"Dias Limite de Produção" (tab Pesagem Desossa): days before and after the server date a print date may lie.';
