-- Storage addressing: the market an address is reserved for, and where each box is stored.
-- Written with "if not exists" where the label inquiry's schema names the same objects.

alter table orvex_mat.endereco_almoxarifado
    add column if not exists id_destino_abate numeric;
alter table orvex_mat.endereco_almoxarifado
    add constraint endereco_almoxarifado_destino_fk foreign key (id_destino_abate)
        references orvex_pec.destino_abate (id_destino_abate);
comment on column orvex_mat.endereco_almoxarifado.id_destino_abate is
    'Market the address is reserved for; null takes pallets of any market.';

-- A box's own place: its address and warehouse (its chamber is lote_entrada.id_camara).
alter table orvex_pcp.lote_entrada
    add column if not exists id_endereco_almoxarifado numeric,
    add column if not exists codigo_almoxarifado numeric,
    add column if not exists id_requisicao_produto_item numeric;
create index if not exists lote_entrada_endereco_ix on orvex_pcp.lote_entrada (id_endereco_almoxarifado)
    where id_endereco_almoxarifado is not null;
comment on column orvex_pcp.lote_entrada.id_requisicao_produto_item is 'Set when the box was taken by a material requisition.';

-- Box addressing records: data_saida null marks where the box is stored now.
create table if not exists orvex_pcp.enderecamento_caixa (
    id_enderecamento_caixa   bigint generated always as identity,
    id_lote_entrada          numeric not null,
    id_camara                numeric,
    id_endereco_almoxarifado numeric,
    data_entrada             timestamp(0) default orvex.agora() not null,
    data_saida               timestamp(0),
    -- the login, not the role the library switches to
    usuario                  varchar(30) default session_user not null,
    constraint enderecamento_caixa_pk primary key (id_enderecamento_caixa),
    -- the records are the box's own history: they go with the box
    constraint enderecamento_caixa_lote_fk foreign key (id_lote_entrada)
        references orvex_pcp.lote_entrada (id_lote_entrada) on delete cascade,
    constraint enderecamento_caixa_camara_fk foreign key (id_camara)
        references orvex_mat.camara (id_camara),
    constraint enderecamento_caixa_endereco_fk foreign key (id_endereco_almoxarifado)
        references orvex_mat.endereco_almoxarifado (id_endereco_almoxarifado)
);
-- one open record per box: a transfer closes the old one before it opens the new one
create unique index if not exists enderecamento_caixa_aberto_uk on orvex_pcp.enderecamento_caixa (id_lote_entrada)
    where data_saida is null;
create index if not exists enderecamento_caixa_lote_ix on orvex_pcp.enderecamento_caixa (id_lote_entrada, data_entrada);
create index if not exists enderecamento_caixa_endereco_ix on orvex_pcp.enderecamento_caixa (id_endereco_almoxarifado)
    where data_saida is null;
comment on table orvex_pcp.enderecamento_caixa is 'Where each box was stored; the open record (data_saida null) is the current place.';
