-- The production label station: lines and their processes, who may work on them, the
-- production orders' open time records, production places, the reversal rights, the company
-- parameters the station reads, and the company permission of a login.
-- Users are stored in upper case, as the logins are compared (upper(session_user)).

-- ---- Movement types ------------------------------------------------------------------------
create table orvex_mat.tipo_movimentacao (
    codigo_tipo_movimentacao numeric not null,
    descricao                varchar(60) not null,
    codigo_especie           varchar(10),
    constraint tipo_movimentacao_pk primary key (codigo_tipo_movimentacao)
);
comment on column orvex_mat.tipo_movimentacao.codigo_especie is 'Species of the movement (PRD production, RPR reprocessing, ...); the station refuses a production type without one.';

-- ---- Which companies a login may work for ---------------------------------------------------
create table orvex.usuario_empresa (
    usuario        varchar(63) not null,
    codigo_empresa numeric not null,
    constraint usuario_empresa_pk primary key (usuario, codigo_empresa),
    constraint usuario_empresa_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa) on delete cascade,
    constraint usuario_empresa_usuario_ck check (usuario = upper(usuario))
);
create index usuario_empresa_empresa_ix on orvex.usuario_empresa (codigo_empresa);
comment on table orvex.usuario_empresa is 'Companies each login (upper case) may work for; a login with no row works for none.';

-- 1 when the session's login (session_user, also after a SET ROLE) has a row for the company
-- in orvex.usuario_empresa, 0 otherwise (unknown company, null, no row).
create function orvex.permissao_empresa(p_codigo_empresa numeric) returns integer
language sql stable parallel safe
as $$
    select case when exists (select 1
                               from orvex.usuario_empresa u
                              where u.usuario = upper(session_user::text)
                                and u.codigo_empresa = p_codigo_empresa)
                then 1 else 0 end
$$;
comment on function orvex.permissao_empresa(numeric) is
    '1 when the session''s login may work for the company (a row in orvex.usuario_empresa), else 0.';

-- Logins of the cluster and a number for each (the role's oid: fixed while the role exists).
create view orvex.all_users as
    select r.rolname::varchar(63) as username, r.oid::bigint as user_id
      from pg_catalog.pg_roles r
     where r.rolcanlogin;
comment on view orvex.all_users is 'Database logins (username as the role is named) and their stable ids.';

-- ---- Employees' rights at the station -------------------------------------------------------
alter table orvex_rh.funcionario
    add column imprimir_etiqueta_desossa     numeric(1) default 0 not null,
    add column imprimir_etiqueta_miudos      numeric(1) default 0 not null,
    add column imprimir_etiqueta_tendal      numeric(1) default 0 not null,
    add column imprimir_etiqueta_embutidos   numeric(1) default 0 not null,
    add column imprimir_etiq_industrializado numeric(1) default 0 not null,
    add column utiliza_peso_padrao           numeric(1) default 0 not null,
    add column permite_alterar_data_impressa numeric(1) default 0 not null,
    add constraint funcionario_direitos_ck check (
        imprimir_etiqueta_desossa in (0, 1) and imprimir_etiqueta_miudos in (0, 1)
        and imprimir_etiqueta_tendal in (0, 1) and imprimir_etiqueta_embutidos in (0, 1)
        and imprimir_etiq_industrializado in (0, 1) and utiliza_peso_padrao in (0, 1)
        and permite_alterar_data_impressa in (0, 1));
-- The station reads an employee by upper(username): two spellings of one login would be two answers.
create unique index funcionario_username_upper_uk on orvex_rh.funcionario (upper(username));
comment on column orvex_rh.funcionario.imprimir_etiqueta_desossa is '1 = may issue labels on deboning lines (tipo_processo D); likewise miudos M, tendal T, embutidos E, industrializado I.';
comment on column orvex_rh.funcionario.utiliza_peso_padrao is '1 = the station offers "Peso Padrão" (standard weight instead of the scale).';

-- ---- Lines ---------------------------------------------------------------------------------
alter table orvex_pcp.linha_producao
    add column ativa                          numeric(1) default 1 not null,
    add column tipo_processo                  varchar(1) default 'D' not null,
    add column codigo_almoxarifado_producao   numeric,
    add column desativar_controle_pc_produz   numeric(1) default 0 not null,
    add column permite_selecionar_op          numeric(1) default 0 not null,
    add column lote_abate_etiqueta_op_destino numeric(1) default 0 not null,
    add column informar_qtde_pecas            numeric(1) default 0 not null,
    add column possui_etapas_producao         numeric(1) default 0 not null,
    add column localiza_op_said_prod_codbarra numeric(1) default 0 not null,
    add column identifica_produto_produzir    varchar(1),
    add column permite_alt_dt_impres_sd_prd   numeric(1) default 0 not null,
    add column id_layout_etq_entrada_desossa  numeric,
    add column utiliza_esteira_automatizada   numeric(1) default 0 not null,
    add column obriga_ordem_recebimento_op    numeric(1) default 0 not null,
    add column utiliza_pre_etq_quantidade     numeric(1) default 0 not null,
    add column pre_etiqueta_saida_producao    numeric(1) default 0,
    add column fornecedor_esteira_automat     varchar(30),
    add column pre_etiqueta_idalfanumerico    numeric(1) default 0,
    add constraint linha_producao_tipo_ck check (tipo_processo in ('D', 'E', 'M', 'I', 'T')),
    add constraint linha_producao_almox_fk foreign key (codigo_almoxarifado_producao)
        references orvex_mat.almoxarifado (codigo_almoxarifado),
    add constraint linha_producao_layout_fk foreign key (id_layout_etq_entrada_desossa)
        references orvex_ven.layout_exp (id_layout_exp),
    add constraint linha_producao_flags_ck check (
        ativa in (0, 1) and desativar_controle_pc_produz in (0, 1) and permite_selecionar_op in (0, 1)
        and lote_abate_etiqueta_op_destino in (0, 1) and informar_qtde_pecas in (0, 1)
        and possui_etapas_producao in (0, 1) and localiza_op_said_prod_codbarra in (0, 1)
        and permite_alt_dt_impres_sd_prd in (0, 1) and utiliza_esteira_automatizada in (0, 1)
        and obriga_ordem_recebimento_op in (0, 1) and utiliza_pre_etq_quantidade in (0, 1)
        and pre_etiqueta_saida_producao in (0, 1) and pre_etiqueta_idalfanumerico in (0, 1));
create index linha_producao_empresa_ix on orvex_pcp.linha_producao (codigo_empresa, descricao);
comment on column orvex_pcp.linha_producao.tipo_processo is 'Origin of the line: D deboning, E sausages, M offal, I processed, T hanging (tendal).';
comment on column orvex_pcp.linha_producao.ativa is '0 = the line is not offered at the station.';
comment on column orvex_pcp.linha_producao.possui_etapas_producao is '1 = the line works by processes (linha_producao_processo): the station asks for one.';
comment on column orvex_pcp.linha_producao.identifica_produto_produzir is 'B = the product is identified by its GTIN-13 read; otherwise by its code.';

-- Who may work on a line (login in upper case).
create table orvex_pcp.usuario_linha_producao (
    id_linha_producao numeric not null,
    usuario           varchar(63) not null,
    constraint usuario_linha_producao_pk primary key (usuario, id_linha_producao),
    constraint usuario_linha_producao_linha_fk foreign key (id_linha_producao)
        references orvex_pcp.linha_producao (id_linha_producao) on delete cascade,
    constraint usuario_linha_producao_usuario_ck check (usuario = upper(usuario))
);
create index usuario_linha_producao_linha_ix on orvex_pcp.usuario_linha_producao (id_linha_producao);

-- ---- Processes of a line -------------------------------------------------------------------
create table orvex_pcp.processo (
    id_processo numeric not null,
    descricao   varchar(60) not null,
    constraint processo_pk primary key (id_processo)
);

create table orvex_pcp.linha_producao_processo (
    id_linha_producao_processo numeric not null,
    id_linha_producao          numeric not null,
    id_processo                numeric not null,
    sequencia                  numeric not null,
    pesagem_entrada            varchar(1) default 'M' not null,
    pesagem_saida              varchar(1) default 'M' not null,
    agrupar                    numeric,
    imprimir_etiqueta          numeric(1) default 1 not null,
    codigo_almoxarifado        numeric,
    constraint linha_producao_processo_pk primary key (id_linha_producao_processo),
    constraint linha_producao_processo_uk unique (id_linha_producao, id_processo),
    constraint linha_producao_processo_linha_fk foreign key (id_linha_producao)
        references orvex_pcp.linha_producao (id_linha_producao) on delete cascade,
    constraint linha_producao_processo_proc_fk foreign key (id_processo)
        references orvex_pcp.processo (id_processo),
    constraint linha_producao_processo_almox_fk foreign key (codigo_almoxarifado)
        references orvex_mat.almoxarifado (codigo_almoxarifado),
    constraint linha_producao_processo_pesagem_ck check (pesagem_entrada in ('A', 'M') and pesagem_saida in ('A', 'M')),
    constraint linha_producao_processo_etq_ck check (imprimir_etiqueta in (0, 1))
);
create index linha_producao_processo_seq_ix on orvex_pcp.linha_producao_processo (id_linha_producao, sequencia);
create index linha_producao_processo_proc_ix on orvex_pcp.linha_producao_processo (id_processo);
comment on column orvex_pcp.linha_producao_processo.pesagem_saida is 'A automatic, M manual: the label station offers the processes weighed by hand (M).';
comment on column orvex_pcp.linha_producao_processo.agrupar is 'Processes of a line with the same value are grouped.';

-- ---- Production orders ---------------------------------------------------------------------
alter table orvex_pcp.tabela_pcp
    add column id_linha_producao numeric,
    add column situacao          varchar(1) default 'A' not null,
    add column prioridade        numeric default 0 not null,
    add column data_encerramento timestamp(0),
    add constraint tabela_pcp_linha_fk foreign key (id_linha_producao)
        references orvex_pcp.linha_producao (id_linha_producao),
    add constraint tabela_pcp_situacao_ck check (situacao in ('A', 'I'));
-- The open orders of a line (login, stops).
create index tabela_pcp_linha_aberta_ix on orvex_pcp.tabela_pcp (id_linha_producao)
    where data_encerramento is null;
comment on column orvex_pcp.tabela_pcp.situacao is 'A active, I inactive.';
comment on column orvex_pcp.tabela_pcp.data_encerramento is 'When the order was closed; null while open.';

alter table orvex_pcp.item_tabela_pcp
    add column situacao            varchar(1) default 'A' not null,
    add column prioridade_producao numeric default 0 not null,
    add column id_processo         numeric,
    add constraint item_tabela_pcp_processo_fk foreign key (id_processo)
        references orvex_pcp.processo (id_processo),
    add constraint item_tabela_pcp_situacao_ck check (situacao in ('A', 'P', 'C'));
create index item_tabela_pcp_processo_ix on orvex_pcp.item_tabela_pcp (id_processo) where id_processo is not null;
comment on column orvex_pcp.item_tabela_pcp.situacao is 'A producing, P paused, C closed.';

-- The working periods of an order: an order is running while it has a record in A or S
-- without data_fim.
create table orvex_pcp.historico_horas_tabela_pcp (
    id_historico_horas_tabela_pcp bigint generated always as identity,
    id_tabela_pcp                 numeric not null,
    situacao                      varchar(1) not null,
    data_inicio                   timestamp(0) default orvex.agora() not null,
    data_fim                      timestamp(0),
    usuario                       varchar(63) default session_user not null,
    constraint historico_horas_tabela_pcp_pk primary key (id_historico_horas_tabela_pcp),
    constraint historico_horas_tabela_pcp_fk foreign key (id_tabela_pcp)
        references orvex_pcp.tabela_pcp (id_tabela_pcp) on delete cascade,
    constraint historico_horas_tabela_pcp_sit_ck check (situacao in ('A', 'S', 'P', 'E')),
    constraint historico_horas_tabela_pcp_fim_ck check (data_fim >= data_inicio)
);
create index historico_horas_tabela_pcp_ix on orvex_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio);
create index historico_horas_tabela_pcp_aberto_ix on orvex_pcp.historico_horas_tabela_pcp (id_tabela_pcp)
    where data_fim is null and situacao in ('A', 'S');
comment on column orvex_pcp.historico_horas_tabela_pcp.situacao is 'A started, S resumed (both running), P paused, E ended.';

-- ---- Boxes: the workstation that issued each --------------------------------------------------
alter table orvex_pcp.lote_entrada add column nome_terminal varchar(60);
-- A workstation's boxes of a line by day (the stop control's active order).
create index lote_entrada_terminal_ix on orvex_pcp.lote_entrada (nome_terminal, id_linha_producao, data_producao)
    where nome_terminal is not null;
comment on column orvex_pcp.lote_entrada.nome_terminal is 'Workstation (NomeEstacao) that issued the box.';

comment on column orvex_pcp.parametro_balanca_item.comunicacao is 'How the scale is reached: S serial, I network (TCP).';

-- The workstation's display name (stops show it).
alter table orvex_pcp.parametro_balanca add column nome_alias varchar(60);

-- ---- Company parameters the station reads ----------------------------------------------------
alter table orvex_pcp.parametros
    add column id_parametros                 bigint generated by default as identity,
    add column producao                      numeric,
    add column reprocessamento               numeric,
    add column reclassificacao               numeric,
    add column miudos                        numeric,
    add column desossa                       numeric,
    add column tipo_mov_industrializado      numeric,
    add column hora_inicio_dia               time(0),
    add column atualiza_tara_embalagem       numeric(1) default 0 not null,
    add column informar_layout_reprocesso    numeric(1) default 0 not null,
    add column impressao_automatica_producao numeric(1) default 0 not null,
    add column impressao_automatica_miudos   numeric(1) default 0 not null,
    add column impressao_automatica_tendal   numeric(1) default 0 not null,
    add column sql_carne_com_osso            varchar(4000),
    add column utiliza_estocagem_producao    numeric(1) default 0 not null,
    add column utiliza_estocagem_miudos      numeric(1) default 0 not null,
    add column tara_carretilha               numeric(10,3) default 0 not null,
    add column tara_gancheira                numeric(10,3) default 0 not null,
    add column imprime_lote_abate_testeira   numeric(1) default 0 not null,
    add column id_motivo_estorno             numeric,
    add column limite_tempo_estorno_etiqueta numeric default 5,
    add column utiliza_coleta_amostra_lote   numeric(1) default 0 not null,
    add column confirmar_produto_saida_prod  numeric(1) default 0 not null,
    add column producao_por_local            numeric(1) default 0 not null,
    add constraint parametros_id_uk unique (id_parametros),
    add constraint parametros_producao_fk foreign key (producao)
        references orvex_mat.tipo_movimentacao (codigo_tipo_movimentacao),
    add constraint parametros_reprocessamento_fk foreign key (reprocessamento)
        references orvex_mat.tipo_movimentacao (codigo_tipo_movimentacao),
    add constraint parametros_reclassificacao_fk foreign key (reclassificacao)
        references orvex_mat.tipo_movimentacao (codigo_tipo_movimentacao),
    add constraint parametros_industrializado_fk foreign key (tipo_mov_industrializado)
        references orvex_mat.tipo_movimentacao (codigo_tipo_movimentacao),
    add constraint parametros_motivo_estorno_fk foreign key (id_motivo_estorno)
        references orvex_pcp.motivo_estorno_producao (id_motivo_estorno_producao),
    add constraint parametros_estacao_ck check (
        atualiza_tara_embalagem in (0, 1) and informar_layout_reprocesso in (0, 1)
        and impressao_automatica_producao in (0, 1) and impressao_automatica_miudos in (0, 1)
        and impressao_automatica_tendal in (0, 1) and utiliza_estocagem_producao in (0, 1)
        and utiliza_estocagem_miudos in (0, 1) and imprime_lote_abate_testeira in (0, 1)
        and utiliza_coleta_amostra_lote in (0, 1) and confirmar_produto_saida_prod in (0, 1)
        and producao_por_local in (0, 1)),
    add constraint parametros_taras_ck check (tara_carretilha >= 0 and tara_gancheira >= 0),
    add constraint parametros_limite_estorno_ck check (limite_tempo_estorno_etiqueta >= 0);
alter table orvex_pcp.parametros alter column id_parametros set not null;
comment on column orvex_pcp.parametros.producao is 'Movement type (orvex_mat.tipo_movimentacao) of production; the station needs it and its species.';
comment on column orvex_pcp.parametros.miudos is 'Movement type of offal production.';
comment on column orvex_pcp.parametros.desossa is 'Movement type of deboning production.';
comment on column orvex_pcp.parametros.hora_inicio_dia is 'Before this hour of the server clock the production day is the previous day.';
comment on column orvex_pcp.parametros.impressao_automatica_producao is '1 = automatic weighing on D and E lines; _miudos M and I, _tendal T.';
comment on column orvex_pcp.parametros.sql_carne_com_osso is 'Kept for the plant''s screens; the station never runs it.';
comment on column orvex_pcp.parametros.limite_tempo_estorno_etiqueta is 'Age limit in seconds of a last label that may still be reversed (5 when null).';
comment on column orvex_pcp.parametros.producao_por_local is '1 = production by place: each station user needs a place (local_producao_usuario).';

create table orvex_pec.parametros (
    codigo_empresa numeric not null,
    habilitado_ue  numeric(1) default 0 not null,
    constraint parametros_pk primary key (codigo_empresa),
    constraint parametros_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa),
    constraint parametros_ue_ck check (habilitado_ue in (0, 1))
);
comment on column orvex_pec.parametros.habilitado_ue is '1 = the plant is cleared to slaughter for the European Union.';

-- ---- Production places -----------------------------------------------------------------------
create table orvex_pcp.local_producao (
    id_local_producao numeric not null,
    id_parametros     bigint not null,
    descricao         varchar(60) not null,
    constraint local_producao_pk primary key (id_local_producao),
    constraint local_producao_param_uk unique (id_local_producao, id_parametros),
    constraint local_producao_param_fk foreign key (id_parametros)
        references orvex_pcp.parametros (id_parametros) on delete cascade
);
create index local_producao_param_ix on orvex_pcp.local_producao (id_parametros);

create table orvex_pcp.local_producao_usuario (
    id_local_producao_usuario bigint generated always as identity,
    id_parametros             bigint not null,
    id_local_producao         numeric not null,
    usuario                   varchar(63) not null,
    constraint local_producao_usuario_pk primary key (id_local_producao_usuario),
    constraint local_producao_usuario_uk unique (id_local_producao, usuario),
    -- the place must be of the same company's parameters
    constraint local_producao_usuario_local_fk foreign key (id_local_producao, id_parametros)
        references orvex_pcp.local_producao (id_local_producao, id_parametros) on delete cascade,
    constraint local_producao_usuario_ck check (usuario = upper(usuario))
);
create index local_producao_usuario_ix on orvex_pcp.local_producao_usuario (id_parametros, usuario);
comment on table orvex_pcp.local_producao_usuario is 'Places each user works at when the company produces by place (parametros.producao_por_local).';

-- ---- Reversal rights -------------------------------------------------------------------------
create table orvex_pcp.parametro_usuario_estorno (
    id_parametro_usuario_estorno bigint generated always as identity,
    codigo_empresa               numeric not null,
    usuario                      varchar(63) not null,
    tipo_permissao_estorno       varchar(1),
    forma_leitura                varchar(1),
    constraint parametro_usuario_estorno_pk primary key (id_parametro_usuario_estorno),
    constraint parametro_usuario_estorno_uk unique (codigo_empresa, usuario),
    constraint parametro_usuario_estorno_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa) on delete cascade,
    constraint parametro_usuario_estorno_tipo_ck check (tipo_permissao_estorno in ('T', 'U')),
    constraint parametro_usuario_estorno_usuario_ck check (usuario = upper(usuario))
);
comment on column orvex_pcp.parametro_usuario_estorno.tipo_permissao_estorno is 'T any label, U the last label only.';
comment on column orvex_pcp.parametro_usuario_estorno.forma_leitura is 'L scanner only, M typing only, other both; null = no reversal right.';
