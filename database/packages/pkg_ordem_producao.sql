-- Production order selection at the label station: the columns the order list and the
-- process product grid read, the shifts of a line, the workstations' products of a process,
-- and the server's answers the station relies on: whether an order is visible in the current
-- shift (pkg_linha_producao.visualizaopturno), the state of an order's time records
-- (pkg_historico_horas_tabela_pcp) and which boxes count as produced
-- (pkg_ordem_producao.caixa_produzida). Every clock reading is orvex.agora().
--
-- Columns other station pieces may also declare are added with "if not exists".

create schema if not exists pkg_linha_producao;
create schema if not exists pkg_historico_horas_tabela_pcp;
create schema if not exists pkg_ordem_producao;

-- ---- Columns -------------------------------------------------------------------------------
alter table orvex_pcp.parametros
    add column if not exists utiliza_controle_producao numeric(1) default 0 not null;
comment on column orvex_pcp.parametros.utiliza_controle_producao is
    '1 = the station offers only orders whose time record is running (started or resumed).';

alter table orvex_ven.produto
    add column if not exists peso_bruto numeric(12,3);
comment on column orvex_ven.produto.peso_bruto is 'Gross weight of one unit of the product (kg).';

alter table orvex_pcp.tabela_pcp
    add column if not exists operacao varchar(2);

alter table orvex_pcp.item_tabela_pcp
    add column if not exists quantidade                  numeric default 0 not null,
    add column if not exists tipo_unidade_medida         varchar(1) default 'U' not null,
    add column if not exists imprime_etiqueta_pallet     numeric(1) default 0 not null,
    add column if not exists quantidade_produzida_pallet numeric,
    add column if not exists unidade_produzida_pallet    varchar(1),
    add column if not exists enderecar_automaticamente   numeric(1),
    add column if not exists id_endereco_almoxarifado    numeric,
    add column if not exists pallet_distinto             numeric(1) default 0 not null;
comment on column orvex_pcp.item_tabela_pcp.quantidade is 'Planned quantity, in the item''s unit (tipo_unidade_medida).';
comment on column orvex_pcp.item_tabela_pcp.tipo_unidade_medida is 'P the planned quantity is a weight (kg); U units (pieces); any other value boxes.';
comment on column orvex_pcp.item_tabela_pcp.unidade_produzida_pallet is 'C the pallet quantity counts boxes; any other value a weight.';

-- ---- Shifts of a line ----------------------------------------------------------------------
create table orvex_pcp.linha_producao_turno (
    id_linha_producao_turno numeric not null,
    id_linha_producao       numeric not null,
    descricao               varchar(60) not null,
    hora_inicio             time(0) not null,
    hora_fim                time(0) not null,
    constraint linha_producao_turno_pk primary key (id_linha_producao_turno),
    constraint linha_producao_turno_linha_fk foreign key (id_linha_producao)
        references orvex_pcp.linha_producao (id_linha_producao) on delete cascade,
    constraint linha_producao_turno_ck check (hora_inicio <> hora_fim)
);
create index linha_producao_turno_linha_ix on orvex_pcp.linha_producao_turno (id_linha_producao);
comment on table orvex_pcp.linha_producao_turno is
    'Shifts of a line: from hora_inicio up to (not including) hora_fim; a shift whose end is not after its start runs past midnight.';

alter table orvex_pcp.tabela_pcp
    add column id_linha_producao_turno numeric,
    add constraint tabela_pcp_turno_fk foreign key (id_linha_producao_turno)
        references orvex_pcp.linha_producao_turno (id_linha_producao_turno);
comment on column orvex_pcp.tabela_pcp.id_linha_producao_turno is 'The shift the order is produced in; null: every shift.';

-- ---- The products each workstation produces in a process -----------------------------------
create table orvex_pcp.linha_producao_proc_terminal (
    id_linha_producao_proc_terminal numeric not null,
    id_linha_producao_processo      numeric not null,
    id_parametro_balanca            numeric not null,
    tipo                            varchar(1) not null,
    constraint linha_producao_proc_terminal_pk primary key (id_linha_producao_proc_terminal),
    constraint linha_producao_proc_terminal_proc_fk foreign key (id_linha_producao_processo)
        references orvex_pcp.linha_producao_processo (id_linha_producao_processo) on delete cascade,
    constraint linha_producao_proc_terminal_term_fk foreign key (id_parametro_balanca)
        references orvex_pcp.parametro_balanca (id_parametro_balanca) on delete cascade,
    constraint linha_producao_proc_terminal_tipo_ck check (tipo in ('E', 'S'))
);
create index linha_producao_proc_terminal_term_ix on orvex_pcp.linha_producao_proc_terminal (id_parametro_balanca);
comment on column orvex_pcp.linha_producao_proc_terminal.tipo is 'E the workstation weighs the process''s entry, S its exit (the label station).';

create table orvex_pcp.linha_proc_terminal_produto (
    id_linha_proc_terminal_produto  bigint generated always as identity,
    id_linha_producao_proc_terminal numeric not null,
    sequencial_produto              numeric not null,
    constraint linha_proc_terminal_produto_pk primary key (id_linha_proc_terminal_produto),
    constraint linha_proc_terminal_produto_uk unique (id_linha_producao_proc_terminal, sequencial_produto),
    constraint linha_proc_terminal_produto_term_fk foreign key (id_linha_producao_proc_terminal)
        references orvex_pcp.linha_producao_proc_terminal (id_linha_producao_proc_terminal) on delete cascade,
    constraint linha_proc_terminal_produto_prod_fk foreign key (sequencial_produto)
        references orvex_ven.produto (sequencial_produto)
);
create index linha_proc_terminal_produto_prod_ix on orvex_pcp.linha_proc_terminal_produto (sequencial_produto);
comment on table orvex_pcp.linha_proc_terminal_produto is 'Products a workstation produces in a process ("Minha Estação" at the station).';

-- ---- Visibility of an order in the current shift -------------------------------------------
-- 1 when the order may be produced now on the line, 0 when not:
--   * a line without shifts shows every order;
--   * an order bound to no shift is seen in every shift;
--   * an order bound to a shift is seen while orvex.agora()'s time of day is inside that
--     shift (from its start up to, not including, its end; across midnight when the end is not
--     after the start). Outside it the order is hidden, also when the line's shifts leave the
--     moment uncovered.
-- An order of another line than p_id_linha_producao is judged by that line's shifts all the
-- same (the shift belongs to the order). p_tipo says who asks ('I': the label station when it
-- lists orders for issuing boxes); every kind gets the same answer. Null for an unknown order.
create function pkg_linha_producao.visualizaopturno(
    p_id_tabela_pcp numeric, p_id_linha_producao numeric, p_tipo varchar) returns integer
language plpgsql stable
as $$
declare
    v_turno   numeric;
    v_linha   numeric;
    v_inicio  time;
    v_fim     time;
    v_hora    time := cast(orvex.agora() as time);
begin
    select t.id_linha_producao_turno, coalesce(t.id_linha_producao, p_id_linha_producao)
      into v_turno, v_linha
      from orvex_pcp.tabela_pcp t
     where t.id_tabela_pcp = p_id_tabela_pcp;
    if not found then
        return null;
    end if;
    if not exists (select 1 from orvex_pcp.linha_producao_turno lt where lt.id_linha_producao = v_linha) then
        return 1;
    end if;
    if v_turno is null then
        return 1;
    end if;
    select lt.hora_inicio, lt.hora_fim into v_inicio, v_fim
      from orvex_pcp.linha_producao_turno lt
     where lt.id_linha_producao_turno = v_turno;
    if v_inicio < v_fim then
        return case when v_hora >= v_inicio and v_hora < v_fim then 1 else 0 end;
    end if;
    return case when v_hora >= v_inicio or v_hora < v_fim then 1 else 0 end;
end;
$$;
comment on function pkg_linha_producao.visualizaopturno(numeric, numeric, varchar) is
    '1 when the order is visible in the current shift of its line (no shifts or no shift of the order: 1), else 0; null for an unknown order.';

-- ---- The state of an order by its time records -------------------------------------------
-- The record that rules is the last one begun by orvex.agora() (latest data_inicio, then the
-- latest id); records that begin later are not there yet.
create function pkg_historico_horas_tabela_pcp.registro_atual(p_id_tabela_pcp numeric)
returns orvex_pcp.historico_horas_tabela_pcp
language sql stable
as $$
    select h.*
      from orvex_pcp.historico_horas_tabela_pcp h
     where h.id_tabela_pcp = p_id_tabela_pcp
       and h.data_inicio <= orvex.agora()
     order by h.data_inicio desc, h.id_historico_horas_tabela_pcp desc
     limit 1
$$;

-- The situation letter of the ruling record ('A' started, 'S' resumed, 'P' paused, 'E'
-- ended); null when the order has no record begun yet.
create function pkg_historico_horas_tabela_pcp.situacao_historico(p_id_tabela_pcp numeric) returns varchar
language sql stable
as $$
    select r.situacao
      from pkg_historico_horas_tabela_pcp.registro_atual(p_id_tabela_pcp) r
     where r.id_historico_horas_tabela_pcp is not null
$$;
comment on function pkg_historico_horas_tabela_pcp.situacao_historico(numeric) is
    'Situation (A, S, P, E) of the order''s last time record begun by orvex.agora(); null without one.';

-- The order's state in words:
--   'Encerrada'    the order is closed (data_encerramento reached) or its ruling record is E;
--   'Iniciada'     its ruling record is A or S and still open at orvex.agora();
--   'Pausada'      its ruling record is P, or a running period ended with no record after it;
--   'Não Iniciada' no record has begun;
-- null for an unknown order.
create function pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(p_id_tabela_pcp numeric) returns varchar
language plpgsql stable
as $$
declare
    v_encerramento timestamp;
    v_registro     orvex_pcp.historico_horas_tabela_pcp;
    v_agora        timestamp := orvex.agora();
begin
    select t.data_encerramento into v_encerramento
      from orvex_pcp.tabela_pcp t
     where t.id_tabela_pcp = p_id_tabela_pcp;
    if not found then
        return null;
    end if;
    if v_encerramento is not null and v_encerramento <= v_agora then
        return 'Encerrada';
    end if;
    v_registro := pkg_historico_horas_tabela_pcp.registro_atual(p_id_tabela_pcp);
    if v_registro.id_historico_horas_tabela_pcp is null then
        return 'Não Iniciada';
    end if;
    if v_registro.situacao = 'E' then
        return 'Encerrada';
    end if;
    if v_registro.situacao in ('A', 'S') and (v_registro.data_fim is null or v_registro.data_fim > v_agora) then
        return 'Iniciada';
    end if;
    return 'Pausada';
end;
$$;
comment on function pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(numeric) is
    'State of the order by its time records at orvex.agora(): Iniciada, Pausada, Encerrada or Não Iniciada; null for an unknown order.';

-- ---- Boxes that count as produced ----------------------------------------------------------
-- A box issued counts toward its order item's production unless its label was cancelled; a
-- reversed box has left orvex_pcp.lote_entrada. Shipped and picked boxes were produced all the
-- same (what counts on a pallet is pkg_pallet.caixa_contada, another question). A plain SQL
-- expression, inlined by the planner.
create function pkg_ordem_producao.caixa_produzida(p_cancelado numeric) returns boolean
language sql immutable parallel safe
as $$ select coalesce(p_cancelado, 0) = 0 $$;
comment on function pkg_ordem_producao.caixa_produzida(numeric) is
    'True when a box counts toward its order item''s production: its label is not cancelled.';
