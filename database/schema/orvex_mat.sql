-- Materials and storage: cold rooms.

create table orvex_mat.camara (
    id_camara       numeric not null,
    codigo_camara   numeric not null,
    descricao       varchar(60) not null,
    numero_camara   numeric,
    codigo_empresa  numeric,
    constraint camara_pk primary key (id_camara),
    constraint camara_codigo_uk unique (codigo_camara),
    constraint camara_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa)
);
create index camara_empresa_ix on orvex_mat.camara (codigo_empresa);
comment on table orvex_mat.camara is 'Cold rooms, freezing tunnels and dispatch areas of a plant.';

alter table orvex_mat.camara
    add column ativo numeric(1) default 1 not null,
    add constraint camara_ativo_ck check (ativo in (0, 1));

-- Warehouses of a company; storage addresses belong to one.
create table orvex_mat.almoxarifado (
    codigo_almoxarifado numeric not null,
    descricao           varchar(60) not null,
    codigo_empresa      numeric not null,
    constraint almoxarifado_pk primary key (codigo_almoxarifado),
    constraint almoxarifado_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa)
);
create index almoxarifado_empresa_ix on orvex_mat.almoxarifado (codigo_empresa);
create view orvex_mat.v_almoxarifado as
    select codigo_almoxarifado, descricao, codigo_empresa from orvex_mat.almoxarifado;

-- Storage addresses in the chambers. Occupancy is counted from orvex_pcp.pallet.
create table orvex_mat.endereco_almoxarifado (
    id_endereco_almoxarifado  numeric not null,
    busca                     numeric not null,
    descricao                 varchar(100) not null,
    id_camara                 numeric not null,
    codigo_almoxarifado       numeric not null,
    ativo                     numeric(1) default 1 not null,
    tipo_endereco             varchar(1) default 'U' not null,
    alocado                   numeric(1) default 0 not null,
    numero_posicoes           numeric,
    permite_misturar_produtos numeric(1) default 1 not null,
    situacao                  varchar(1) default 'L' not null,
    constraint endereco_almoxarifado_pk primary key (id_endereco_almoxarifado),
    constraint endereco_almoxarifado_busca_uk unique (busca),
    constraint endereco_almoxarifado_camara_fk foreign key (id_camara)
        references orvex_mat.camara (id_camara),
    constraint endereco_almoxarifado_almox_fk foreign key (codigo_almoxarifado)
        references orvex_mat.almoxarifado (codigo_almoxarifado),
    constraint endereco_almoxarifado_ativo_ck check (ativo in (0, 1)),
    constraint endereco_almoxarifado_alocado_ck check (alocado in (0, 1)),
    constraint endereco_almoxarifado_misturar_ck check (permite_misturar_produtos in (0, 1)),
    constraint endereco_almoxarifado_tipo_ck check (tipo_endereco in ('U', 'L', 'C')),
    constraint endereco_almoxarifado_situacao_ck check (situacao in ('L', 'B')),
    constraint endereco_almoxarifado_posicoes_ck
        check (tipo_endereco <> 'C' or coalesce(numero_posicoes, 0) > 0)
);
create index endereco_almoxarifado_camara_ix on orvex_mat.endereco_almoxarifado (id_camara);
create index endereco_almoxarifado_almox_ix on orvex_mat.endereco_almoxarifado (codigo_almoxarifado);
comment on column orvex_mat.endereco_almoxarifado.busca is 'Address code the operator types.';
comment on column orvex_mat.endereco_almoxarifado.tipo_endereco is 'U single pallet, L unlimited, C collective with numero_posicoes places.';
comment on column orvex_mat.endereco_almoxarifado.situacao is 'L free to use, B blocked (see historico_bloqueio_endereco).';

create table orvex_mat.motivo_bloqueio_endereco (
    id_motivo_bloqueio_endereco numeric not null,
    descricao                   varchar(100) not null,
    constraint motivo_bloqueio_endereco_pk primary key (id_motivo_bloqueio_endereco)
);

create table orvex_mat.historico_bloqueio_endereco (
    id_historico_bloqueio_endereco bigint generated always as identity,
    id_endereco_almoxarifado       numeric not null,
    id_motivo_bloqueio_endereco    numeric not null,
    tipo                           varchar(1) not null,
    data                           timestamp(0) default orvex.agora() not null,
    -- the login, not the role the library switches to
    usuario                        varchar(30) default session_user not null,
    observacao                     varchar(4000),
    constraint historico_bloqueio_endereco_pk primary key (id_historico_bloqueio_endereco),
    constraint historico_bloqueio_end_fk foreign key (id_endereco_almoxarifado)
        references orvex_mat.endereco_almoxarifado (id_endereco_almoxarifado),
    constraint historico_bloqueio_motivo_fk foreign key (id_motivo_bloqueio_endereco)
        references orvex_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco),
    constraint historico_bloqueio_tipo_ck check (tipo in ('B', 'D'))
);
create index historico_bloqueio_end_ix on orvex_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, data);
comment on column orvex_mat.historico_bloqueio_endereco.tipo is 'B blocked, D unblocked.';
