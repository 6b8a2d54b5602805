-- Box removal screen: the date a box label shows. A box keeps the date printed on its label
-- when the station let the operator change it; a production order item says whether its
-- labels print the production date and may fix the label date for the whole item.
alter table orvex_pcp.lote_entrada
    add column data_impressa date;
comment on column orvex_pcp.lote_entrada.data_impressa is 'Date printed on the label when it differs from the production date.';

alter table orvex_pcp.item_tabela_pcp
    add column imprime_data_producao numeric(1) default 1 not null,
    add column data_etiqueta         timestamp(0),
    add constraint item_tabela_pcp_imprime_data_ck check (imprime_data_producao in (0, 1));
comment on column orvex_pcp.item_tabela_pcp.imprime_data_producao is '1: the labels of the item print the production date; 0: they print none.';
comment on column orvex_pcp.item_tabela_pcp.data_etiqueta is 'Label date fixed for the item: shown for its boxes that carry no printed date of their own.';
