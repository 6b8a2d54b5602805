-- Production stops of the workstations: the catalogues of categories and reasons, and one
-- record per stop. A stop is open while data_hora_final is null; a workstation has at most
-- one open stop, whatever number of instances runs under its name.

create table orvex_pcp.categoria_parada (
    id_categoria_parada numeric not null,
    descricao           varchar(100) not null,
    constraint categoria_parada_pk primary key (id_categoria_parada)
);
comment on table orvex_pcp.categoria_parada is 'Stop categories the operator picks from (equipment, material, people ...).';

create table orvex_pcp.categoria_parada_motivo (
    id_categoria_parada_motivo numeric not null,
    id_categoria_parada        numeric not null,
    descricao                  varchar(100) not null,
    constraint categoria_parada_motivo_pk primary key (id_categoria_parada_motivo),
    constraint categoria_parada_motivo_cat_fk foreign key (id_categoria_parada)
        references orvex_pcp.categoria_parada (id_categoria_parada)
);
create index categoria_parada_motivo_cat_ix on orvex_pcp.categoria_parada_motivo (id_categoria_parada, descricao);
comment on table orvex_pcp.categoria_parada_motivo is 'Stop reasons of each category; a closed stop records its reason.';

create sequence orvex_pcp.sq_controle_parada_producao;

create table orvex_pcp.controle_parada_producao (
    id_controle_parada_producao numeric not null,
    id_linha_producao           numeric,
    id_tabela_pcp               numeric,
    estacao_trabalho            varchar(60) not null,
    data_hora_inicio            timestamp(0) not null,
    operador                    varchar(63) not null,
    origem_parada               numeric(1) not null,
    data_hora_final             timestamp(0),
    id_categoria_parada_motivo  numeric,
    constraint controle_parada_producao_pk primary key (id_controle_parada_producao),
    constraint controle_parada_producao_linha_fk foreign key (id_linha_producao)
        references orvex_pcp.linha_producao (id_linha_producao),
    constraint controle_parada_producao_op_fk foreign key (id_tabela_pcp)
        references orvex_pcp.tabela_pcp (id_tabela_pcp),
    constraint controle_parada_producao_motivo_fk foreign key (id_categoria_parada_motivo)
        references orvex_pcp.categoria_parada_motivo (id_categoria_parada_motivo),
    constraint controle_parada_producao_origem_ck check (origem_parada in (0, 1)),
    -- a stop is answered with its reason
    constraint controle_parada_producao_fim_ck check (data_hora_final is null or id_categoria_parada_motivo is not null)
);
-- At most one open stop per workstation: a second instance under the same name that tries
-- to open one gets 23505 and resumes the stop already open.
create unique index controle_parada_producao_aberta_uk on orvex_pcp.controle_parada_producao (estacao_trabalho)
    where data_hora_final is null;
create index controle_parada_producao_estacao_ix on orvex_pcp.controle_parada_producao (estacao_trabalho, data_hora_inicio);
create index controle_parada_producao_linha_ix on orvex_pcp.controle_parada_producao (id_linha_producao);
create index controle_parada_producao_op_ix on orvex_pcp.controle_parada_producao (id_tabela_pcp);
create index controle_parada_producao_motivo_ix on orvex_pcp.controle_parada_producao (id_categoria_parada_motivo);
comment on table orvex_pcp.controle_parada_producao is 'Stops of the production workstations; open while data_hora_final is null.';
comment on column orvex_pcp.controle_parada_producao.estacao_trabalho is 'Workstation name (NomeEstacao, trimmed).';
comment on column orvex_pcp.controle_parada_producao.operador is 'Database user of the stop; the user of the next start when an open stop is resumed.';
comment on column orvex_pcp.controle_parada_producao.origem_parada is '0 production entry, 1 production exit (label station).';

alter table orvex_pcp.parametros
    add column if not exists utiliza_controle_paradas numeric(1) default 0 not null,
    add column if not exists tempo_ocioso_ctrl_paradas numeric;
comment on column orvex_pcp.parametros.utiliza_controle_paradas is '1 = the station records its stops (F12 and idleness open the stop window).';
comment on column orvex_pcp.parametros.tempo_ocioso_ctrl_paradas is 'Minutes without activity after which the station opens a stop by itself (30 s when 0 or null).';
