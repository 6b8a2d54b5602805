-- Sales and shipping: products, label and export layouts.

create table orvex_ven.produto (
    sequencial_produto       numeric not null,
    codigo_produto           varchar(20) not null,
    descricao                varchar(100) not null,
    quantidade_caixa_pallet  numeric,
    peso_padrao              numeric(12,3),
    ativo                    numeric(1) default 1 not null,
    constraint produto_pk primary key (sequencial_produto),
    constraint produto_codigo_uk unique (codigo_produto),
    constraint produto_ativo_ck check (ativo in (0, 1)),
    constraint produto_qtd_pallet_ck check (quantidade_caixa_pallet > 0),
    constraint produto_peso_ck check (peso_padrao >= 0)
);
comment on column orvex_ven.produto.quantidade_caixa_pallet is 'Boxes that make a full pallet.';
comment on column orvex_ven.produto.peso_padrao is 'Nominal box weight in kg (fixed-weight products).';

create table orvex_ven.layout_exp (
    id_layout_exp           numeric not null,
    descricao               varchar(100) not null,
    ativo                   numeric(1) default 1 not null,
    data_utilizacao         timestamp(0),
    prefixo                 varchar(20),
    extensao                varchar(10),
    tipo                    varchar(2),
    destino                 varchar(2),
    id_idioma               numeric,
    sql                     text,
    novo_layout             numeric(1) default 0,
    layout_etiqueta         text,
    layout_etiqueta_300dpi  text,
    layout_etiqueta_600dpi  text,
    constraint layout_exp_pk primary key (id_layout_exp),
    constraint layout_exp_ativo_ck check (ativo in (0, 1)),
    constraint layout_exp_novo_ck check (novo_layout in (0, 1))
);
comment on table orvex_ven.layout_exp is 'Export file and label layouts.';
comment on column orvex_ven.layout_exp.data_utilizacao is 'Last time the layout was used (pkg_layout_exp.setar_data_utilizacao).';
comment on column orvex_ven.layout_exp.sql is 'Query that feeds the layout fields.';
comment on column orvex_ven.layout_exp.layout_etiqueta is 'Printer template (203 dpi); the _300dpi/_600dpi columns override it for those printers.';
