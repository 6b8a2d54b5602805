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

-- Production lines of products. A pallet holds boxes of one line origin only.
create table orvex_ven.linha (
    id_linha    numeric not null,
    descricao   varchar(60) not null,
    origem      varchar(1) not null,
    constraint linha_pk primary key (id_linha)
);
comment on column orvex_ven.linha.origem is 'Origin type of the line; boxes of different origins never share a pallet.';

alter table orvex_ven.produto
    add column id_linha numeric,
    add constraint produto_linha_fk foreign key (id_linha) references orvex_ven.linha (id_linha);
create index produto_linha_ix on orvex_ven.produto (id_linha);

-- A box of the child product may go on a pallet of the parent product.
create table orvex_ven.produto_similar_pallet (
    id_produto_similar_pallet bigint generated always as identity,
    sequencial_produto        numeric not null,
    sequencial_produto_filho  numeric not null,
    constraint produto_similar_pallet_pk primary key (id_produto_similar_pallet),
    constraint produto_similar_pallet_uk unique (sequencial_produto_filho, sequencial_produto),
    constraint produto_similar_pallet_pai_fk foreign key (sequencial_produto)
        references orvex_ven.produto (sequencial_produto) on delete cascade,
    constraint produto_similar_pallet_filho_fk foreign key (sequencial_produto_filho)
        references orvex_ven.produto (sequencial_produto) on delete cascade,
    constraint produto_similar_pallet_ck check (sequencial_produto <> sequencial_produto_filho)
);
create index produto_similar_pallet_pai_ix on orvex_ven.produto_similar_pallet (sequencial_produto);
comment on table orvex_ven.produto_similar_pallet is 'Similar products: parent (sequencial_produto) pallets accept boxes of the child.';

-- Sales orders (contracts). A pallet bound to an order takes only that order's boxes.
create table orvex_ven.ordem_venda (
    id_ordem_venda                numeric not null,
    descricao                     varchar(100) not null,
    codigo_cliente                numeric not null,
    numero_referencia_cliente     varchar(30),
    numero_referencia_frigorifico varchar(30),
    shipping_marks                varchar(200),
    id_destino_abate              numeric,
    data_emissao                  date default cast(orvex.agora() as date) not null,
    constraint ordem_venda_pk primary key (id_ordem_venda),
    constraint ordem_venda_cliente_fk foreign key (codigo_cliente)
        references orvex_fin.cliente (codigo_cliente),
    constraint ordem_venda_destino_fk foreign key (id_destino_abate)
        references orvex_pec.destino_abate (id_destino_abate)
);
create index ordem_venda_cliente_ix on orvex_ven.ordem_venda (codigo_cliente);
create index ordem_venda_destino_ix on orvex_ven.ordem_venda (id_destino_abate);
comment on column orvex_ven.ordem_venda.id_destino_abate is 'Market the order is for; pallets may be locked to it.';
