-- What happened to a box: the records the label inquiry reads (production, blocks, reception,
-- shipment, invoicing, returns, requisitions, inventory, consumption, quarter disqualification,
-- store transformation, reversal) and the slaughter records behind its traceability.
-- Every table is reached by box (id_lote_entrada), so each has an index that starts with it.
-- The box's address columns and its addressing records come with the addressing schema
-- (enderecamento.sql), loaded before this file.

create schema if not exists pkg_lote_abate;

-- ---- Box columns -------------------------------------------------------------------------
alter table orvex_pcp.lote_entrada
    add column numero_lote             varchar(30),
    add column descricao_lote          varchar(100),
    add column data_abate              date,
    add column data_etiqueta           timestamp(0),
    add column id_linha_producao       numeric,
    add column procedencia             numeric,
    add column usuario_cancelamento    varchar(30),
    add column data_cancelamento       timestamp(0),
    add column id_recepcao_produto     numeric,
    add column id_ocorrencia_devolucao numeric;
create index lote_entrada_recepcao_ix on orvex_pcp.lote_entrada (id_recepcao_produto)
    where id_recepcao_produto is not null;
create index lote_entrada_requisicao_ix on orvex_pcp.lote_entrada (id_requisicao_produto_item)
    where id_requisicao_produto_item is not null;
comment on column orvex_pcp.lote_entrada.procedencia is 'Market (destino_abate) of the box when known at issue; else it comes from its quarters.';
comment on column orvex_pcp.lote_entrada.data_abate is 'Slaughter date of the meat in the box (production date when null).';

-- ---- Slaughter: lots, carcass records, quartering ------------------------------------------
create table orvex_pec.lote_abate (
    id_lote_abate     numeric not null,
    codigo_empresa    numeric not null,
    data_abate        date not null,
    sequencia         numeric not null,
    id_destino_abate  numeric,
    propriedade_rural varchar(100),
    cidade            varchar(60),
    uf                char(2),
    peso              numeric(14,3) default 0 not null,
    constraint lote_abate_pk primary key (id_lote_abate),
    constraint lote_abate_uk unique (codigo_empresa, data_abate, sequencia),
    constraint lote_abate_destino_fk foreign key (id_destino_abate)
        references orvex_pec.destino_abate (id_destino_abate)
);

alter table orvex_pec.registro_abate
    add column id_lote_abate        numeric,
    add column procedencia_final    numeric,
    add column procedencia_final_b  numeric,
    add constraint registro_abate_lote_fk foreign key (id_lote_abate)
        references orvex_pec.lote_abate (id_lote_abate);
create index registro_abate_lote_ix on orvex_pec.registro_abate (id_lote_abate);
comment on column orvex_pec.registro_abate.procedencia_final_b is 'Market of the B band (the hindquarters) when it differs from the carcass.';

-- One record per quarter that went into a box.
create table orvex_pcp.quarteio (
    id_quarteio       bigint generated always as identity,
    id_lote_entrada   numeric not null,
    id_registro_abate bigint not null,
    faixa             numeric(1) not null,
    peso              numeric(12,3) default 0 not null,
    estornado         numeric(1) default 0 not null,
    constraint quarteio_pk primary key (id_quarteio),
    constraint quarteio_lote_fk foreign key (id_lote_entrada)
        references orvex_pcp.lote_entrada (id_lote_entrada) on delete cascade,
    constraint quarteio_registro_fk foreign key (id_registro_abate)
        references orvex_pec.registro_abate (id_registro_abate) on delete cascade,
    constraint quarteio_estornado_ck check (estornado in (0, 1))
);
create index quarteio_lote_ix on orvex_pcp.quarteio (id_lote_entrada);

-- Product classification for traceability: CCO bone-in, MIU offal.
alter table orvex_ven.produto add column classificacao varchar(3);

-- Production order's programming date, for the offal of that day's slaughter.
alter table orvex_pcp.tabela_pcp add column data_programacao date;

-- Origin text of a slaughter lot: farm - city/UF.
create function pkg_lote_abate.propriedade_rural_lote_cidade(p_id_lote_abate numeric)
returns varchar language sql stable as $$
    select coalesce(propriedade_rural, '') || coalesce(' - ' || cidade, '') || coalesce('/' || uf, '')
      from orvex_pec.lote_abate where id_lote_abate = p_id_lote_abate
$$;

-- ---- Reversal ------------------------------------------------------------------------------
create table orvex_pcp.motivo_estorno_producao (
    id_motivo_estorno_producao numeric not null,
    descricao                  varchar(100) not null,
    constraint motivo_estorno_producao_pk primary key (id_motivo_estorno_producao)
);

-- The reversed box, moved out of lote_entrada with the reversal's who, when and why.
create table orvex_pcp.lote_entrada_estorno (
    id_lote_entrada            numeric not null,
    numero_caixa               varchar(30) not null,
    sequencial_produto         numeric not null,
    codigo_empresa             numeric not null,
    id_tabela_pcp              numeric,
    id_linha_producao          numeric,
    codigo_almoxarifado        numeric,
    numero_lote                varchar(30),
    descricao_lote             varchar(100),
    peso                       numeric(12,3) default 0 not null,
    tara_total                 numeric(12,3) default 0 not null,
    quantidade                 numeric default 1 not null,
    data_producao              date not null,
    data_validade              date,
    data_etiqueta              timestamp(0),
    id_recepcao_produto        numeric,
    id_ocorrencia_devolucao    numeric,
    data_estorno               timestamp(0) default orvex.agora() not null,
    usuario_estorno            varchar(30) default session_user not null,
    id_motivo_estorno_producao numeric,
    constraint lote_entrada_estorno_pk primary key (id_lote_entrada),
    constraint lote_entrada_estorno_motivo_fk foreign key (id_motivo_estorno_producao)
        references orvex_pcp.motivo_estorno_producao (id_motivo_estorno_producao)
);
create index lote_entrada_estorno_numero_ix on orvex_pcp.lote_entrada_estorno (numero_caixa);

-- ---- Blocks --------------------------------------------------------------------------------
create table orvex_pcp.hist_bloqueio_lote_entrada (
    id_hist_bloqueio_lote_entrada bigint generated always as identity,
    id_lote_entrada               numeric not null,
    tipo                          varchar(1) not null,
    data                          timestamp(0) default orvex.agora() not null,
    usuario                       varchar(30) default session_user not null,
    setor_responsavel             varchar(60),
    motivo                        varchar(200),
    constraint hist_bloqueio_lote_entrada_pk primary key (id_hist_bloqueio_lote_entrada),
    constraint hist_bloqueio_lote_entrada_fk foreign key (id_lote_entrada)
        references orvex_pcp.lote_entrada (id_lote_entrada) on delete cascade,
    constraint hist_bloqueio_lote_entrada_tipo_ck check (tipo in ('B', 'D'))
);
create index hist_bloqueio_lote_entrada_ix on orvex_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, data);
comment on column orvex_pcp.hist_bloqueio_lote_entrada.tipo is 'B blocked, D unblocked.';

-- ---- Suppliers, invoices, reception ---------------------------------------------------------
create table orvex_fin.fornecedor (
    codigo_fornecedor numeric not null,
    razao_social      varchar(100) not null,
    numero_sif        varchar(10),
    constraint fornecedor_pk primary key (codigo_fornecedor)
);

-- Invoices, outgoing (tipo S) and entry (tipo E).
create table orvex_fis.nota_fiscal (
    id_nota_fiscal    numeric not null,
    tipo              varchar(1) not null,
    numero            numeric not null,
    serie             varchar(5),
    categoria         varchar(60),
    codigo_cliente    numeric,
    codigo_fornecedor numeric,
    id_pedido         numeric,
    data_emissao      timestamp(0),
    data_emissao_nfe  timestamp(0),
    cancelada         numeric(1) default 0 not null,
    data_cancelamento timestamp(0),
    constraint nota_fiscal_pk primary key (id_nota_fiscal),
    constraint nota_fiscal_cliente_fk foreign key (codigo_cliente)
        references orvex_fin.cliente (codigo_cliente),
    constraint nota_fiscal_fornecedor_fk foreign key (codigo_fornecedor)
        references orvex_fin.fornecedor (codigo_fornecedor),
    constraint nota_fiscal_tipo_ck check (tipo in ('S', 'E')),
    constraint nota_fiscal_cancelada_ck check (cancelada in (0, 1))
);
create index nota_fiscal_pedido_ix on orvex_fis.nota_fiscal (id_pedido) where id_pedido is not null;

-- Products received (from third parties, or back after a cancelled outgoing invoice).
create table orvex_pcp.recepcao_produto (
    id_recepcao_produto          numeric not null,
    data_recepcao                timestamp(0) not null,
    codigo_fornecedor            numeric,
    id_nota_fiscal_entrada       numeric,
    id_nota_fiscal_cancelada     numeric,
    id_tabela_pcp_consumo        numeric,
    data_abate                   date,
    peso                         numeric(12,3) default 0 not null,
    usuario                      varchar(30) default session_user not null,
    constraint recepcao_produto_pk primary key (id_recepcao_produto),
    constraint recepcao_produto_fornecedor_fk foreign key (codigo_fornecedor)
        references orvex_fin.fornecedor (codigo_fornecedor),
    constraint recepcao_produto_nf_fk foreign key (id_nota_fiscal_entrada)
        references orvex_fis.nota_fiscal (id_nota_fiscal),
    constraint recepcao_produto_nf_canc_fk foreign key (id_nota_fiscal_cancelada)
        references orvex_fis.nota_fiscal (id_nota_fiscal)
);
create index recepcao_produto_consumo_ix on orvex_pcp.recepcao_produto (id_tabela_pcp_consumo)
    where id_tabela_pcp_consumo is not null;
comment on column orvex_pcp.recepcao_produto.id_tabela_pcp_consumo is 'Production order that consumed the received quarters (traceability).';

-- ---- Orders, shipment ----------------------------------------------------------------------
create table orvex_ven.pedido (
    id_pedido        numeric not null,
    codigo_cliente   numeric not null,
    categoria        varchar(60),
    data_faturamento timestamp(0),
    constraint pedido_pk primary key (id_pedido),
    constraint pedido_cliente_fk foreign key (codigo_cliente)
        references orvex_fin.cliente (codigo_cliente)
);

-- A box picked and shipped for an order (lote_entrada.id_item_pedido_lote names it).
create table orvex_ven.item_pedido_lote (
    id_item_pedido_lote numeric not null,
    id_pedido           numeric not null,
    data_expedicao      timestamp(0) not null,
    usuario             varchar(30) default session_user not null,
    peso                numeric(12,3) default 0 not null,
    constraint item_pedido_lote_pk primary key (id_item_pedido_lote),
    constraint item_pedido_lote_pedido_fk foreign key (id_pedido)
        references orvex_ven.pedido (id_pedido)
);
create index item_pedido_lote_pedido_ix on orvex_ven.item_pedido_lote (id_pedido);

-- ---- Returns -------------------------------------------------------------------------------
create table orvex_ven.ocorrencia_devolucao (
    id_ocorrencia_devolucao numeric not null,
    data_devolucao          timestamp(0) not null,
    codigo_cliente          numeric,
    id_nota_fiscal_entrada  numeric,
    constraint ocorrencia_devolucao_pk primary key (id_ocorrencia_devolucao),
    constraint ocorrencia_devolucao_cliente_fk foreign key (codigo_cliente)
        references orvex_fin.cliente (codigo_cliente),
    constraint ocorrencia_devolucao_nf_fk foreign key (id_nota_fiscal_entrada)
        references orvex_fis.nota_fiscal (id_nota_fiscal)
);
comment on table orvex_ven.ocorrencia_devolucao is 'Return occurrences (B.O.); boxes name theirs in id_ocorrencia_devolucao.';

-- ---- Requisitions --------------------------------------------------------------------------
create table orvex_mat.requisicao_produto (
    id_requisicao_produto numeric not null,
    numero                numeric not null,
    data                  timestamp(0) not null,
    usuario               varchar(30) default session_user not null,
    constraint requisicao_produto_pk primary key (id_requisicao_produto)
);
create table orvex_mat.requisicao_produto_item (
    id_requisicao_produto_item numeric not null,
    id_requisicao_produto      numeric not null,
    constraint requisicao_produto_item_pk primary key (id_requisicao_produto_item),
    constraint requisicao_produto_item_req_fk foreign key (id_requisicao_produto)
        references orvex_mat.requisicao_produto (id_requisicao_produto)
);
create index requisicao_produto_item_req_ix on orvex_mat.requisicao_produto_item (id_requisicao_produto);

-- ---- Inventory -----------------------------------------------------------------------------
create table orvex_mat.inventario_caixa_cancelada (
    id_inventario_caixa_cancelada bigint generated always as identity,
    id_lote_entrada               numeric not null,
    numero_inventario             numeric not null,
    codigo_almoxarifado           numeric,
    data                          timestamp(0) default orvex.agora() not null,
    constraint inventario_caixa_cancelada_pk primary key (id_inventario_caixa_cancelada)
);
create index inventario_caixa_cancelada_ix on orvex_mat.inventario_caixa_cancelada (id_lote_entrada);

-- ---- Consumption in production orders (deboning weighings) --------------------------------
create table orvex_pcp.pesagem_desossa (
    id_pesagem_desossa    bigint generated always as identity,
    id_tabela_pcp         numeric not null,
    id_linha_producao     numeric,
    id_lote_entrada       numeric,
    sequencial_produto    numeric not null,
    tipo                  varchar(1) default 'C' not null,
    data_impressa         date,
    data_movimentacao     timestamp(0) default orvex.agora() not null,
    usuario               varchar(30) default session_user not null,
    peso                  numeric(12,3) default 0 not null,
    constraint pesagem_desossa_pk primary key (id_pesagem_desossa),
    constraint pesagem_desossa_tipo_ck check (tipo in ('C', 'P'))
);
create index pesagem_desossa_lote_ix on orvex_pcp.pesagem_desossa (id_lote_entrada)
    where id_lote_entrada is not null;
create index pesagem_desossa_tabela_ix on orvex_pcp.pesagem_desossa (id_tabela_pcp, data_impressa);
comment on column orvex_pcp.pesagem_desossa.tipo is 'C a box consumed by the order, P meat produced by it.';

-- ---- Quarter disqualification --------------------------------------------------------------
create table orvex_pcp.hist_desclassificacao_quarto (
    id_hist_desclassificacao_quarto bigint generated always as identity,
    id_lote_entrada                 numeric not null,
    motivo                          varchar(100) not null,
    data                            timestamp(0) default orvex.agora() not null,
    usuario                         varchar(30) default session_user not null,
    constraint hist_desclassificacao_quarto_pk primary key (id_hist_desclassificacao_quarto)
);
create index hist_desclassificacao_quarto_ix on orvex_pcp.hist_desclassificacao_quarto (id_lote_entrada);

-- ---- Store transformation (reclassification) ----------------------------------------------
create table orvex_mat.transformacao_loja (
    id_transformacao_loja      numeric not null,
    id_lote_entrada            numeric not null,
    data                       timestamp(0) default orvex.agora() not null,
    codigo_almoxarifado_destino numeric,
    sequencial_produto_destino numeric,
    quantidade_pecas           numeric,
    constraint transformacao_loja_pk primary key (id_transformacao_loja)
);
create index transformacao_loja_lote_ix on orvex_mat.transformacao_loja (id_lote_entrada);

-- Short name of a market, shown as the box's "Habilitação".
alter table orvex_pec.destino_abate add column sigla varchar(10);
