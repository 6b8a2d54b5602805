-- The production label station of the demo plant (docs/demo.md, "Demo operators"): lines
-- of every origin, processes, open production orders with their running time records,
-- today's boxes of the workstation ESTACAO-DEMO, operators with their rights, and the
-- workstation's two scales (serial and network) for the scale simulator.

-- ---- Movement types and the company's station parameters ----------------------------------
insert into orvex_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, codigo_especie) values
    (1, 'Produção', 'PRD'),
    (2, 'Reprocessamento', 'RPR'),
    (3, 'Reclassificação', 'RCL'),
    (4, 'Produção de Industrializados', 'PRI');

update orvex_pcp.parametros
   set producao = 1, reprocessamento = 2, reclassificacao = 3, tipo_mov_industrializado = 4,
       hora_inicio_dia = time '05:00',
       impressao_automatica_producao = 1, impressao_automatica_miudos = 1, impressao_automatica_tendal = 0,
       tara_carretilha = 1.200, tara_gancheira = 0.800,
       id_motivo_estorno = 1, limite_tempo_estorno_etiqueta = 5,
       producao_por_local = 0
 where codigo_empresa = 1;

insert into orvex_pec.parametros (codigo_empresa, habilitado_ue) values (1, 1);

-- One production place, unused while producao_por_local is 0 (set it to 1 to try it).
insert into orvex_pcp.local_producao (id_local_producao, id_parametros, descricao)
select 1, id_parametros, 'Sala de Desossa' from orvex_pcp.parametros where codigo_empresa = 1;
insert into orvex_pcp.local_producao_usuario (id_parametros, id_local_producao, usuario)
select id_parametros, 1, 'OPERADOR' from orvex_pcp.parametros where codigo_empresa = 1;

-- ---- Lines ---------------------------------------------------------------------------------
-- 1 to 5: one active line of each origin; 6: a deboning line that works by processes;
-- 7: an active line whose orders are all closed (its login is refused); 8: an inactive line
-- whose description sorts first.
update orvex_pcp.linha_producao
   set tipo_processo = 'D', ativa = 1, codigo_almoxarifado_producao = 1
 where id_linha_producao = 1;
insert into orvex_pcp.linha_producao
    (id_linha_producao, descricao, codigo_empresa, codigo_fabrica, ativa, tipo_processo,
     codigo_almoxarifado_producao, possui_etapas_producao, informar_qtde_pecas, permite_selecionar_op)
values
    (2, 'Embutidos Linha 1',        1, '01', 1, 'E', 1, 0, 0, 0),
    (3, 'Miúdos Linha 1',           1, '01', 1, 'M', 1, 0, 1, 0),
    (4, 'Industrializados Linha 1', 1, '01', 1, 'I', 1, 0, 0, 1),
    (5, 'Tendal Linha 1',           1, '01', 1, 'T', 1, 0, 1, 0),
    (6, 'Desossa Linha 2 (etapas)', 1, '01', 1, 'D', 1, 1, 0, 1),
    (7, 'Miúdos Linha 2',           1, '01', 1, 'M', 1, 0, 1, 0),
    (8, 'Antiga Desossa (desativada)', 1, '01', 0, 'D', 1, 0, 0, 0);

insert into orvex_pcp.processo (id_processo, descricao) values
    (1, 'Desossa do Traseiro'),
    (2, 'Embalagem a Vácuo'),
    (3, 'Classificação Automática');
-- The station offers the processes weighed by hand at the exit: 1 and 2, not 3.
insert into orvex_pcp.linha_producao_processo
    (id_linha_producao_processo, id_linha_producao, id_processo, sequencia, pesagem_entrada, pesagem_saida,
     agrupar, imprimir_etiqueta, codigo_almoxarifado)
values
    (61, 6, 1, 1, 'A', 'M', 1, 1, 1),
    (62, 6, 2, 2, 'M', 'M', 1, 1, 1),
    (63, 6, 3, 3, 'M', 'A', 2, 0, 1);

-- ---- Production orders ---------------------------------------------------------------------
-- The old order 1 (2025) belongs to line 1 and is closed. Orders 11 to 16 are open on
-- lines 1 to 6, each with a running time record; order 17 on line 7 is closed.
update orvex_pcp.tabela_pcp
   set id_linha_producao = 1, data_encerramento = timestamp '2025-03-03 18:00:00'
 where id_tabela_pcp = 1;
insert into orvex_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, usuario)
values (1, 'A', timestamp '2025-03-03 06:00:00', timestamp '2025-03-03 18:00:00', 'OPERADOR');

insert into orvex_pcp.tabela_pcp
    (id_tabela_pcp, codigo_empresa, data_producao, data_programacao, descricao, id_linha_producao, prioridade,
     data_encerramento)
select o.id, 1, cast(orvex.agora() as date), cast(orvex.agora() as date), o.descricao, o.linha, 1,
       case when o.fechada then cast(orvex.agora() as date) - 1 + time '18:00' end
  from (values
        (11, 'Desossa Linha 1 - turno A',      1, false),
        (12, 'Embutidos - linguiça e salsicha', 2, false),
        (13, 'Miúdos - fígado e coração',       3, false),
        (14, 'Industrializados - congelados',   4, false),
        (15, 'Tendal - traseiros',               5, false),
        (16, 'Desossa Linha 2 - por etapas',     6, false),
        (17, 'Miúdos Linha 2 - encerrada',       7, true)
       ) as o (id, descricao, linha, fechada);

insert into orvex_pcp.item_tabela_pcp
    (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, situacao, prioridade_producao, id_processo)
select i.ordem * 100 + i.produto, i.ordem, i.produto, 'A', i.prioridade, i.processo
  from (values
        (11, 1, 1, null::numeric), (11, 2, 2, null), (11, 3, 3, null), (11, 4, 4, null), (11, 5, 5, null),
        (12, 6, 1, null), (12, 9, 2, null),
        (13, 10, 1, null), (13, 11, 2, null), (13, 12, 3, null),
        (14, 7, 1, null), (14, 8, 2, null),
        (15, 2, 1, null), (15, 3, 2, null),
        (16, 1, 1, 1), (16, 3, 2, 1), (16, 2, 3, 2),
        (17, 10, 1, null)
       ) as i (ordem, produto, prioridade, processo);

insert into orvex_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, usuario)
select o, 'A', date_trunc('minute', orvex.agora()) - interval '2 hours', null, 'OPERADOR' from generate_series(11, 16) as o;
insert into orvex_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, usuario)
values (17, 'A', cast(orvex.agora() as date) - 1 + time '05:00', cast(orvex.agora() as date) - 1 + time '18:00', 'OPERADOR');

-- Today's boxes of the workstation on line 1's order (100801 to 100812, the last labelled
-- 5 minutes before the install), not yet in a chamber.
-- orvex_demo.atualiza_estacao() (./run calls it) moves them to the server's current day.
insert into orvex_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_tabela_pcp, id_linha_producao,
     nome_terminal, peso, tara_total, tara_embalagem, tara_caixa, quantidade, data_producao, data_validade,
     data_etiqueta, numero_lote, descricao_lote, codigo_almoxarifado)
select n, lpad(n::text, 9, '0'), 1 + (n % 3), 1, 11, 1, 'ESTACAO-DEMO',
       pr.peso_padrao + ((n % 5) - 2) * 0.045, 0.850, 0.300, 0.550, 1,
       cast(orvex.agora() as date), cast(orvex.agora() as date) + 90,
       -- labelled in the last hour, never before midnight nor after the server's clock
       greatest(cast(cast(orvex.agora() as date) as timestamp),
                date_trunc('minute', orvex.agora()) - (100813 - n) * interval '5 minutes'),
       'L11', 'Desossa Linha 1 - turno A', 1
  from generate_series(100801, 100812) as n
  join orvex_ven.produto pr on pr.sequencial_produto = 1 + (n % 3);

-- ---- Operators -----------------------------------------------------------------------------
-- Database logins without a password here: ./run sets each from the user's settings file
-- ([demo] operador_password, ...); after a manual create-database, alter role ... password.
do $$
declare
    v_papel text;
begin
    foreach v_papel in array array['operador', 'operador_miudos', 'operador_sem_direito'] loop
        begin
            if not exists (select 1 from pg_roles where rolname = v_papel) then
                execute format('create role %I login', v_papel);
            end if;
            execute format('grant orvex_user to %I', v_papel);
            if exists (select 1 from pg_roles where rolname = 'orvex_senha') then
                execute format('grant orvex_senha to %I', v_papel);
            end if;
        exception
            when duplicate_object or unique_violation then
                null; -- another demo database got there first
            when insufficient_privilege then
                raise warning 'could not create the demo operator login %', v_papel;
        end;
    end loop;
end;
$$;

insert into orvex_rh.funcionario
    (id_funcionario, nome, username, imprimir_etiqueta_desossa, imprimir_etiqueta_miudos, imprimir_etiqueta_tendal,
     imprimir_etiqueta_embutidos, imprimir_etiq_industrializado, utiliza_peso_padrao, permite_alterar_data_impressa)
values
    (3, 'Operador de Produção',   'OPERADOR',             1, 1, 1, 1, 1, 1, 1),
    (4, 'Operador de Miúdos',     'OPERADOR_MIUDOS',      0, 1, 0, 0, 0, 0, 0),
    (5, 'Operador sem Direito',   'OPERADOR_SEM_DIREITO', 0, 0, 0, 0, 0, 0, 0);

insert into orvex.usuario_empresa (usuario, codigo_empresa) values
    ('OPERADOR', 1), ('OPERADOR_MIUDOS', 1), ('OPERADOR_SEM_DIREITO', 1), ('ORVEX', 1), ('ORVEX_SUPERVISOR', 1);

-- operador works on every line; operador_miudos on the offal lines; operador_sem_direito
-- on line 1 (refused for lack of a label right, not of a line).
insert into orvex_pcp.usuario_linha_producao (id_linha_producao, usuario)
select id_linha_producao, 'OPERADOR' from orvex_pcp.linha_producao where codigo_empresa = 1;
insert into orvex_pcp.usuario_linha_producao (id_linha_producao, usuario) values
    (3, 'OPERADOR_MIUDOS'), (7, 'OPERADOR_MIUDOS'), (1, 'OPERADOR_SEM_DIREITO');

-- Reversal: operador any label, operador_miudos the last label only; both by scanner or typing.
insert into orvex_pcp.parametro_usuario_estorno (codigo_empresa, usuario, tipo_permissao_estorno, forma_leitura) values
    (1, 'OPERADOR', 'T', 'A'),
    (1, 'OPERADOR_MIUDOS', 'U', 'A');

-- ---- The workstation's scales ----------------------------------------------------------------
-- Item 1: the serial Toledo, the default, on the workstation's logical port COM3 (the item's
-- own porta stays empty and falls back to it); its frame settings are the workstation's
-- (STX ... ETX), which the pallet screen's tests read. Item 2: a network scale (generic frame
-- STX + "ST,GS001234kg") on 127.0.0.1:54331. orvex_demo.balancas_simulador() below (./run
-- calls it) gives item 1 the frame of the scale simulator's Toledo.
update orvex_pcp.parametro_balanca set nome_alias = 'Estação Demo' where estacao = 'ESTACAO-DEMO';
update orvex_pcp.parametro_balanca_item set comunicacao = 'S' where id_parametro_balanca_item = 1;
update orvex_pcp.parametro_balanca_item
   set comunicacao = 'I', ip = '127.0.0.1', ip_porta = 54331
 where id_parametro_balanca_item = 2;

-- ---- Keeping the demo's day --------------------------------------------------------------------
-- The demo database is rebuilt only when database/ changes: ./run calls this at each start so
-- the workstation's boxes and the open orders are of the server's current day (orvex.agora()).
create schema orvex_demo;
create procedure orvex_demo.atualiza_estacao()
language plpgsql
as $$
declare
    v_hoje date := cast(orvex.agora() as date);
begin
    update orvex_pcp.lote_entrada
       set data_validade = data_validade + (v_hoje - data_producao),
           data_etiqueta = greatest(cast(v_hoje as timestamp),
                                    date_trunc('minute', orvex.agora()) - (100813 - id_lote_entrada) * interval '5 minutes'),
           data_producao = v_hoje
     where id_lote_entrada between 100801 and 100812
       and data_producao <> v_hoje;
    update orvex_pcp.tabela_pcp
       set data_producao = v_hoje, data_programacao = v_hoje
     where id_tabela_pcp between 11 and 16
       and data_encerramento is null
       and data_producao <> v_hoje;
end;
$$;
comment on procedure orvex_demo.atualiza_estacao() is 'Demo only: moves the demo station''s boxes and open orders to today.';

-- The demo workstation's scales read the scale simulator (docs/operations.md, "Scale
-- simulator"): item 1 on the logical port COM3 with the Toledo frame STX "1" E|O " " weight CR,
-- item 2 on 127.0.0.1:54331. The settings file maps COM3 to the simulator's pseudo-terminal.
create procedure orvex_demo.balancas_simulador()
language plpgsql
as $$
begin
    update orvex_pcp.parametro_balanca_item
       set comunicacao = 'S', id_balanca = 1, porta = 'COM3', inicio_string = 2, fim_string = 13,
           caracter_estab = 'E', caracter_zerada = 'O', numero_decimais = 3
     where id_parametro_balanca_item = 1;
    update orvex_pcp.parametro_balanca_item
       set comunicacao = 'I', ip = '127.0.0.1', ip_porta = 54331
     where id_parametro_balanca_item = 2;
end;
$$;
comment on procedure orvex_demo.balancas_simulador() is 'Demo only: points the demo workstation''s scales at the scale simulator.';
