-- The two tares a box label carries besides its total tare: the packaging tare and the outer
-- box; the pallet details and their report show and sum them.
alter table orvex_pcp.lote_entrada
    add column if not exists tara_embalagem numeric(12,3) default 0 not null,
    add column if not exists tara_caixa     numeric(12,3) default 0 not null;
comment on column orvex_pcp.lote_entrada.tara_embalagem is 'Packaging tare of the box (kg), part of tara_total.';
comment on column orvex_pcp.lote_entrada.tara_caixa is 'Outer box weight (kg), part of tara_total.';
