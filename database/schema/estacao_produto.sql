-- Product entry at the production label station: what the station reads of a product (its
-- packaging, weights, pieces, validity, GTIN-13 codes, material and the material's blocks), of
-- an order item (pieces and weight limits, dates, lot parameters), of the sales order's
-- slaughter destination (internal labels, piece traceability) and the raw-material return
-- per piece. Other station pieces read some of these too, so every object is created only
-- when missing and every column added only when missing.

-- ---- Materials and their blocks ---------------------------------------------------------------
create table if not exists orvex_mat.material (
    codigo_material numeric not null,
    descricao       varchar(100) not null,
    constraint material_pk primary key (codigo_material)
);
alter table orvex_mat.material
    add column if not exists id_layout_exp       numeric references orvex_ven.layout_exp (id_layout_exp),
    add column if not exists codigo_almoxarifado numeric references orvex_mat.almoxarifado (codigo_almoxarifado);
comment on column orvex_mat.material.id_layout_exp is 'Box label layout of the material''s products.';

-- Blocks and releases of a material: the latest entry says whether it is blocked.
create table if not exists orvex_mat.historico_bloqueio_material (
    id_historico_bloqueio_material bigint generated always as identity,
    codigo_material                numeric not null,
    tipo                           varchar(1) not null,
    data                           timestamp(0) default orvex.agora() not null,
    usuario                        varchar(63) default session_user not null,
    motivo                         varchar(200),
    constraint historico_bloqueio_material_pk primary key (id_historico_bloqueio_material),
    constraint historico_bloqueio_material_fk foreign key (codigo_material)
        references orvex_mat.material (codigo_material) on delete cascade,
    constraint historico_bloqueio_material_tipo_ck check (tipo in ('B', 'D'))
);
create index if not exists historico_bloqueio_material_ix
    on orvex_mat.historico_bloqueio_material (codigo_material, data desc, id_historico_bloqueio_material desc);
comment on column orvex_mat.historico_bloqueio_material.tipo is 'B blocked, D released; the latest entry (data, then id) counts.';

-- ---- Products ------------------------------------------------------------------------------
alter table orvex_ven.produto
    add column if not exists codigo_material             numeric references orvex_mat.material (codigo_material),
    add column if not exists codigo_barra                varchar(30),
    add column if not exists id_embalagem                numeric,
    add column if not exists permite_peso_padrao         numeric(1) default 0 not null,
    add column if not exists tipo_peso_padrao            varchar(1),
    add column if not exists especie_volume              varchar(10),
    add column if not exists tipo_classificacao          varchar(1),
    add column if not exists utiliza_gancheira           numeric(1) default 0 not null,
    add column if not exists tara_gancheira              numeric(10,3) default 0 not null,
    add column if not exists tara_carretilha             numeric(10,3) default 0 not null,
    add column if not exists valida_producao_peso_padrao numeric(1) default 0 not null,
    add column if not exists variacao_peso_padrao_minimo numeric(10,3),
    add column if not exists variacao_peso_padrao_maximo numeric(10,3),
    add column if not exists quantidade_embalagem        numeric,
    add column if not exists embalagem_individual        numeric,
    add column if not exists embalagem_coletiva          numeric,
    add column if not exists peso_liquido                numeric(12,3),
    add column if not exists peso_bruto                  numeric(12,3),
    add column if not exists dias_validade               numeric,
    add column if not exists calcula_validade_sobre      varchar(1) default 'E' not null,
    add column if not exists exige_etiqueta_interna      numeric(1) default 0 not null,
    add column if not exists utiliza_pre_pesagem         numeric(1) default 0 not null;
create index if not exists produto_material_ix on orvex_ven.produto (codigo_material);
comment on column orvex_ven.produto.calcula_validade_sobre is 'E: validity counted from the label date; A: from the slaughter date.';
comment on column orvex_ven.produto.peso_bruto is 'Nominal gross weight of a box (kg); the station derives its weight limits from it.';
comment on column orvex_ven.produto.exige_etiqueta_interna is '1 = a box of this product needs its internal labels read (orders of operation P).';

-- GTIN codes of a product, per company.
create table if not exists orvex_ven.produto_ean (
    id_produto_ean     bigint generated always as identity,
    sequencial_produto numeric not null,
    codigo_empresa     numeric not null,
    padrao             varchar(2) default '13' not null,
    codigo_ean         varchar(14) not null,
    constraint produto_ean_pk primary key (id_produto_ean),
    constraint produto_ean_produto_fk foreign key (sequencial_produto)
        references orvex_ven.produto (sequencial_produto) on delete cascade,
    constraint produto_ean_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa)
);
-- One product per code and company: a scanned GTIN names one product.
create unique index if not exists produto_ean_codigo_uk on orvex_ven.produto_ean (codigo_ean, codigo_empresa, padrao);
create index if not exists produto_ean_produto_ix on orvex_ven.produto_ean (sequencial_produto);
comment on column orvex_ven.produto_ean.padrao is 'Kind of code: 13 for GTIN-13 (EAN-13), 14 for GTIN-14.';

-- ---- Slaughter destinations ------------------------------------------------------------------
alter table orvex_pec.destino_abate
    add column if not exists mercado_interno          numeric(1) default 0 not null,
    add column if not exists exige_etiqueta_interna   numeric(1) default 0 not null,
    add column if not exists utiliza_controle_peca    numeric(1) default 0 not null,
    add column if not exists data_producao_data_abate numeric(1) default 0 not null;
comment on column orvex_pec.destino_abate.utiliza_controle_peca is '1 = boxes for this market count their pieces (piece traceability).';
comment on column orvex_pec.destino_abate.data_producao_data_abate is '1 = labels for this market print the slaughter date as the production date.';

-- Lot parameters (orvex_pcp.parametro_lote): schema/estacao_lote.sql, installed before this file.

-- ---- Production orders and items --------------------------------------------------------------
alter table orvex_pcp.tabela_pcp
    add column if not exists operacao            varchar(1),
    add column if not exists id_ordem_venda      numeric references orvex_ven.ordem_venda (id_ordem_venda),
    add column if not exists lote_abate_etiqueta numeric(1),
    add column if not exists origem              varchar(1);
comment on column orvex_pcp.tabela_pcp.operacao is 'P production (internal labels, piece traceability may apply); other letters other operations.';
comment on column orvex_pcp.tabela_pcp.origem is 'Station origin the order''s products are produced as; null: the product line''s origin.';

alter table orvex_pcp.item_tabela_pcp
    add column if not exists id_ordem_venda                numeric references orvex_ven.ordem_venda (id_ordem_venda),
    add column if not exists sequencial_pedido             numeric,
    add column if not exists data_producao                 date,
    add column if not exists quantidade_produzir           numeric,
    add column if not exists tolerancia                    numeric,
    add column if not exists qtd_minima_pecas              numeric,
    add column if not exists qtd_maxima_pecas              numeric,
    add column if not exists limite_minimo_peso            numeric(12,3),
    add column if not exists limite_maximo_peso            numeric(12,3),
    add column if not exists percentual_variacao_embalagem numeric,
    add column if not exists tara_ordem_producao           numeric(10,3),
    add column if not exists tara_embalagem                numeric(10,3),
    add column if not exists dias_validade                 numeric,
    add column if not exists tipo_unidade_medida           varchar(1),
    add column if not exists id_parametro_lote             numeric references orvex_pcp.parametro_lote (id_parametro_lote),
    add column if not exists id_idioma                     numeric,
    add column if not exists imprime_validade              numeric(1),
    add column if not exists data_abate                    date,
    add column if not exists dias_congelamento             numeric,
    add column if not exists sexo                          varchar(1),
    add column if not exists fator_rastreabilidade_desossa numeric;
comment on column orvex_pcp.item_tabela_pcp.tolerancia is 'Percent the item may produce above quantidade_produzir.';
comment on column orvex_pcp.item_tabela_pcp.qtd_minima_pecas is 'Pieces a box of the item may hold: qtd_minima_pecas to qtd_maxima_pecas (0: any).';
comment on column orvex_pcp.item_tabela_pcp.tipo_unidade_medida is 'U units (boxes), P weight; null reads as U.';

-- ---- Raw-material return per piece ---------------------------------------------------------------
create table if not exists orvex_pcp.parametros_produto_retorno (
    id_parametros_produto_retorno bigint generated always as identity,
    codigo_empresa                numeric not null,
    sequencial_produto            numeric not null,
    retorno_mp_etiqueta_por_peca  numeric(1) default 0 not null,
    constraint parametros_produto_retorno_pk primary key (id_parametros_produto_retorno),
    constraint parametros_produto_retorno_produto_fk foreign key (sequencial_produto)
        references orvex_ven.produto (sequencial_produto) on delete cascade,
    constraint parametros_produto_retorno_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa)
);
create index if not exists parametros_produto_retorno_ix
    on orvex_pcp.parametros_produto_retorno (sequencial_produto, codigo_empresa);

-- ---- Company parameters ----------------------------------------------------------------------------
alter table orvex_pcp.parametros
    add column if not exists utiliza_controle_producao numeric(1) default 0 not null;
comment on column orvex_pcp.parametros.utiliza_controle_producao is '1 = only orders with a running time record (started or resumed) produce.';
