-- The station's lots, tares and industrial recipients: the production lots of a company with
-- the users allowed on each, the lot of an order item, who may change the lot at the station,
-- the packaging of a product, the recipients (trays, rods) weighed with the product, and the
-- gross weight of a product with its packaging.
-- Columns another part of the station may add as well are added "if not exists".

-- ---- Production lots -------------------------------------------------------------------------
create table if not exists orvex_pcp.parametro_lote (
    id_parametro_lote     numeric not null,
    codigo_empresa        numeric not null,
    numero_lote           numeric not null,
    descricao             varchar(100),
    -- the station's origin: P deboning, E sausages, M offal, I processed, T hanging
    origem                varchar(1) not null,
    -- PR production, RP reprocessing, RC reclassification
    operacao              varchar(2) default 'PR' not null,
    valida_peso           numeric(1) default 0 not null,
    valida_qtde_peca      numeric(1) default 0 not null,
    sobra_producao        numeric(1) default 0 not null,
    amostra               numeric(1) default 0 not null,
    retorno_materia_prima numeric(1) default 0 not null,
    constraint parametro_lote_pk primary key (id_parametro_lote),
    -- the station loads a lot by company and number: one lot per number
    constraint parametro_lote_numero_uk unique (codigo_empresa, numero_lote),
    constraint parametro_lote_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa),
    constraint parametro_lote_origem_ck check (origem in ('P', 'E', 'M', 'I', 'T')),
    constraint parametro_lote_flags_ck check (
        valida_peso in (0, 1) and valida_qtde_peca in (0, 1) and sobra_producao in (0, 1)
        and amostra in (0, 1) and retorno_materia_prima in (0, 1))
);
create index if not exists parametro_lote_busca_ix on orvex_pcp.parametro_lote (codigo_empresa, origem, operacao, numero_lote);
comment on table orvex_pcp.parametro_lote is 'Production lots of a company, by number; the station finds the lot of an origin and operation.';
comment on column orvex_pcp.parametro_lote.valida_peso is '1 = boxes of the lot must lie within the product''s weight limits.';
comment on column orvex_pcp.parametro_lote.valida_qtde_peca is '1 = the piece count of a box must lie within the order item''s limits.';
comment on column orvex_pcp.parametro_lote.sobra_producao is '1 = a lot of production leftovers: automatic standard weight does not apply.';

-- Who may produce in a lot (login in upper case, compared exactly: never as a pattern).
create table if not exists orvex_pcp.parametro_lote_usuario (
    id_parametro_lote_usuario bigint generated always as identity,
    id_parametro_lote         numeric not null,
    usuario                   varchar(63) not null,
    constraint parametro_lote_usuario_pk primary key (id_parametro_lote_usuario),
    constraint parametro_lote_usuario_uk unique (id_parametro_lote, usuario),
    constraint parametro_lote_usuario_lote_fk foreign key (id_parametro_lote)
        references orvex_pcp.parametro_lote (id_parametro_lote) on delete cascade,
    constraint parametro_lote_usuario_usuario_ck check (usuario = upper(usuario))
);
create index if not exists parametro_lote_usuario_ix on orvex_pcp.parametro_lote_usuario (usuario);

-- The order item's lot and tares.
alter table orvex_pcp.item_tabela_pcp
    add column if not exists id_parametro_lote   numeric,
    add column if not exists tara_ordem_producao numeric(12,3),
    add column if not exists tara_embalagem      numeric(12,3);
comment on column orvex_pcp.item_tabela_pcp.id_parametro_lote is 'The lot the item''s boxes go to (orvex_pcp.parametro_lote); the station may write it ("Alterar Definitivo").';
comment on column orvex_pcp.item_tabela_pcp.tara_ordem_producao is 'Box tare of the item (kg); not 0: replaces the packaging''s weight.';
comment on column orvex_pcp.item_tabela_pcp.tara_embalagem is 'Packaging tare of the item''s boxes (kg); null: the product''s packaging decides.';

-- ---- Who may change the lot at the station ---------------------------------------------------
alter table orvex_rh.funcionario
    add column if not exists permite_reimpressao_etiquetas numeric(1) default 0 not null,
    add column if not exists permite_alterar_lote_imp_eqta numeric(1) default 0 not null,
    add column if not exists solicita_senha_altera_lote    numeric(1) default 0 not null;
comment on column orvex_rh.funcionario.permite_alterar_lote_imp_eqta is '1 = may choose the lot by hand at the label station.';
comment on column orvex_rh.funcionario.solicita_senha_altera_lote is '1 = the lot change asks for the login and password of a user who may change lots.';

-- ---- Packaging ------------------------------------------------------------------------------
create table if not exists orvex_ven.embalagem (
    id_embalagem               numeric not null,
    descricao                  varchar(60) not null,
    peso                       numeric(12,3),
    utiliza_embalagem_plastica numeric(1) default 0 not null,
    peso_embalagem_plastica    numeric(12,3),
    constraint embalagem_pk primary key (id_embalagem),
    constraint embalagem_plastica_ck check (utiliza_embalagem_plastica in (0, 1)),
    constraint embalagem_pesos_ck check (peso >= 0 and peso_embalagem_plastica >= 0)
);
comment on column orvex_ven.embalagem.peso is 'Weight of the outer packaging (box) in kg.';
comment on column orvex_ven.embalagem.utiliza_embalagem_plastica is '1 = the product is weighed in its plastic packaging without the box: the box''s weight is added to the label (aggregated tare), only the plastic is taken off the scale.';

alter table orvex_ven.produto
    add column if not exists id_embalagem                  numeric,
    add column if not exists quantidade_embalagem          numeric,
    add column if not exists embalagem_individual          numeric(12,3),
    add column if not exists embalagem_coletiva            numeric(12,3),
    add column if not exists utiliza_recipiente_industrial numeric(1) default 0 not null,
    add column if not exists tara_vara                     numeric(12,3);
comment on column orvex_ven.produto.quantidade_embalagem is 'Pieces (individual packagings) in a box when the piece count is not given.';
comment on column orvex_ven.produto.embalagem_individual is 'Weight of the packaging of one piece (kg).';
comment on column orvex_ven.produto.embalagem_coletiva is 'Weight of the collective packaging of a box (kg).';
comment on column orvex_ven.produto.utiliza_recipiente_industrial is '1 = weighed in an industrial recipient on rods: the station asks for the recipient and the rods.';
comment on column orvex_ven.produto.tara_vara is 'Tare of one rod (kg).';

-- ---- Industrial recipients -------------------------------------------------------------------
create table if not exists orvex_pcp.recipiente_industrial (
    id_recipiente_industrial numeric not null,
    codigo                   numeric not null,
    descricao                varchar(60) not null,
    peso                     numeric(12,3) default 0 not null,
    constraint recipiente_industrial_pk primary key (id_recipiente_industrial),
    constraint recipiente_industrial_codigo_uk unique (codigo),
    constraint recipiente_industrial_peso_ck check (peso >= 0)
);
comment on table orvex_pcp.recipiente_industrial is 'Recipients (trays, trolleys of rods) weighed with the product; peso is the recipient''s tare (kg).';

alter table orvex_pcp.lote_entrada
    add column if not exists id_recipiente_industrial numeric,
    add column if not exists qtde_vara                numeric;
comment on column orvex_pcp.lote_entrada.id_recipiente_industrial is 'Recipient the box was weighed in; the station suggests the last one of the day.';
comment on column orvex_pcp.lote_entrada.qtde_vara is 'Rods the box was weighed on.';
create index if not exists lote_entrada_recipiente_ix on orvex_pcp.lote_entrada (sequencial_produto, data_producao)
    where id_recipiente_industrial is not null;

-- ---- Gross weight of a product with its packaging ---------------------------------------------
-- The weight of p_volumes boxes of the product holding p_peso_liquido kg and p_pecas pieces:
--   net weight + boxes × (box + collective packaging + pieces × packaging of one piece).
-- The box weighs the order item's tare p_tara_ordem_producao when it is not 0, else the
-- product's packaging (orvex_ven.embalagem.peso). Without a piece count (null or 0) a box
-- holds the product's quantidade_embalagem pieces. The plastic packaging of a product weighed
-- in plastic is not part of it. Missing weights count as 0; an unknown product gives null.
-- With a net weight of 0 it is the tare of the boxes (the station's total tare).
create or replace function orvex_ven.peso_bruto_produto(p_sequencial_produto numeric, p_peso_liquido numeric,
                                                        p_pecas numeric, p_volumes numeric,
                                                        p_tara_ordem_producao numeric)
returns numeric
language sql stable parallel safe
as $$
    select coalesce(p_peso_liquido, 0)
           + coalesce(p_volumes, 1)
             * (case when coalesce(p_tara_ordem_producao, 0) <> 0 then p_tara_ordem_producao
                     else coalesce(e.peso, 0) end
                + coalesce(p.embalagem_coletiva, 0)
                + coalesce(nullif(p_pecas, 0), p.quantidade_embalagem, 0) * coalesce(p.embalagem_individual, 0))
      from orvex_ven.produto p
      left join orvex_ven.embalagem e on e.id_embalagem = p.id_embalagem
     where p.sequencial_produto = p_sequencial_produto
$$;
comment on function orvex_ven.peso_bruto_produto(numeric, numeric, numeric, numeric, numeric) is
    'Gross weight (kg) of p_volumes boxes of the product with p_peso_liquido kg and p_pecas pieces: net + boxes × (box, or the order''s tare when not 0, + collective packaging + pieces × individual packaging). Null for an unknown product.';
