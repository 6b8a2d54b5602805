-- Storage volume over the demo plant: 10,000 addresses (one in ten collective of four places,
-- one in a hundred free-type, the rest single), 100,000 pallets (the first 9,000 stored, one per
-- address), 1,000,000 boxes (1000001..2000000, nine-digit numbers) with their
-- history, and 20,000 reversed boxes. Shared by the storage benchmarks.
-- Rows are known valid: foreign keys are not re-checked row by row (replica role).
set session_replication_role = replica;

insert into orvex_mat.endereco_almoxarifado
    (id_endereco_almoxarifado, busca, descricao, id_camara, codigo_almoxarifado, ativo, tipo_endereco,
     alocado, numero_posicoes, permite_misturar_produtos, situacao)
select 100000 + n, 100000 + n, 'Bench rua ' || (n / 100) || ' posição ' || (n % 100), 1 + n % 3, 1, 1,
       case when n % 10 = 0 then 'C' when n % 100 = 5 then 'L' else 'U' end, 0, case when n % 10 = 0 then 4 end, 1, 'L'
  from generate_series(1, 10000) as n;

insert into orvex_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, data_producao, descricao, data_programacao)
select 1000 + n, 1, date '2024-01-01' + n / 3, 'OP bench ' || n, date '2024-01-01' + n / 3 - 1
  from generate_series(1, 1000) as n;

insert into orvex_pcp.pallet
    (id_pallet, tipo, situacao, origem, sequencial_produto, id_camara, id_endereco_almoxarifado,
     data_abertura, usuario_abertura, nome_terminal)
select n, 'N', case when n % 10 = 0 then 'C' else 'E' end, 'E', 2, 1 + (n - 1000000) % 3,
       case when n <= 1009000 then 100000 + (n - 1000000) end,
       timestamp '2024-01-01' + (n - 1000000) * interval '5 minutes', 'bench', 'ESTACAO-DEMO'
  from generate_series(1000001, 1100000) as n;

insert into orvex_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_pallet, id_tabela_pcp, id_camara,
     id_endereco_almoxarifado, codigo_almoxarifado, id_linha_producao, numero_lote, descricao_lote,
     peso, tara_total, data_producao, data_validade, data_etiqueta, expedido, id_item_pedido_lote,
     id_requisicao_produto_item, id_ocorrencia_devolucao, id_recepcao_produto)
select n, lpad(n::text, 9, '0'), case when n % 2 = 0 then 2 else 6 end, 1,
       1000001 + (n - 1000001) / 10, 1001 + n % 1000, 1 + n % 3, 100001 + n % 10000, 1, 1,
       'L' || (n % 1000), 'Lote bench', 25.000 + ((n % 7) - 3) * 0.035, 0.850,
       date '2024-01-01' + ((n - 1000000) / 3000)::int, date '2024-04-01' + ((n - 1000000) / 3000)::int,
       timestamp '2024-01-01 06:00' + (n - 1000000) * interval '30 seconds',
       case when n % 5 = 1 then 1 else 0 end,
       case when n % 5 = 1 then n end,
       case when n % 50 = 5 then n end,
       case when n % 100 = 8 then 1 + n % 5000 end,
       case when n % 100 = 9 then 1 + n % 5000 end
  from generate_series(1000001, 2000000) as n;

-- Shipment and invoicing: 20,000 orders, one invoice each.
insert into orvex_ven.pedido (id_pedido, codigo_cliente, categoria, data_faturamento)
select 10000 + n, 1 + n % 2, 'Venda', timestamp '2024-01-02' + n * interval '20 minutes'
  from generate_series(0, 19999) as n;
insert into orvex_fis.nota_fiscal (id_nota_fiscal, tipo, numero, serie, categoria, codigo_cliente, id_pedido, data_emissao_nfe)
select 10000 + n, 'S', 100000 + n, '1', 'Venda', 1 + n % 2, 10000 + n, timestamp '2024-01-02' + n * interval '20 minutes'
  from generate_series(0, 19999) as n;
insert into orvex_ven.item_pedido_lote (id_item_pedido_lote, id_pedido, data_expedicao, usuario, peso)
select id_lote_entrada, 10000 + id_lote_entrada % 20000, data_etiqueta + interval '2 days', 'bench', peso
  from orvex_pcp.lote_entrada where id_item_pedido_lote is not null and id_lote_entrada >= 1000001;

-- Returns, receptions, requisitions.
insert into orvex_ven.ocorrencia_devolucao (id_ocorrencia_devolucao, data_devolucao, codigo_cliente)
select n, timestamp '2024-02-01' + n * interval '1 hour', 1 from generate_series(1, 5000) as n
on conflict do nothing;
insert into orvex_fin.fornecedor (codigo_fornecedor, razao_social) values (900, 'Fornecedor bench')
on conflict do nothing;
insert into orvex_pcp.recepcao_produto (id_recepcao_produto, data_recepcao, codigo_fornecedor, peso)
select n, timestamp '2024-02-01' + n * interval '1 hour', 900, 25 from generate_series(1, 5000) as n
on conflict do nothing;
insert into orvex_mat.requisicao_produto (id_requisicao_produto, numero, data, usuario)
select n, n, timestamp '2024-03-01' + n * interval '1 minute', 'bench' from generate_series(1000001, 2000000, 50) as n;
insert into orvex_mat.requisicao_produto_item (id_requisicao_produto_item, id_requisicao_produto)
select id_lote_entrada, id_lote_entrada - 4 from orvex_pcp.lote_entrada where id_requisicao_produto_item is not null
   and id_lote_entrada >= 1000001;

-- Blocks (10%, blocked then released), inventory, consumption, disqualification, reclassification.
insert into orvex_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, tipo, data, usuario, setor_responsavel, motivo)
select n, t.tipo, timestamp '2024-01-01 08:00' + (n - 1000000) * interval '30 seconds' + t.atraso, 'bench', 'Qualidade', 'Bench'
  from generate_series(1000010, 2000000, 10) as n
 cross join (values ('B', interval '1 hour'), ('D', interval '5 hours')) as t (tipo, atraso);
insert into orvex_mat.inventario_caixa_cancelada (id_lote_entrada, numero_inventario, codigo_almoxarifado, data)
select n, 1 + n % 20, 1, timestamp '2024-06-01' from generate_series(1000004, 2000000, 50) as n;
insert into orvex_pcp.pesagem_desossa (id_tabela_pcp, id_linha_producao, id_lote_entrada, sequencial_produto, tipo,
                                       data_movimentacao, usuario, peso)
select 1001 + n % 1000, 1, n, 2, 'C', timestamp '2024-05-01' + n * interval '1 second', 'bench', 25
  from generate_series(1000003, 2000000, 20) as n;
insert into orvex_pcp.hist_desclassificacao_quarto (id_lote_entrada, motivo, data, usuario)
select n, 'Motivo ' || m, timestamp '2024-01-05' + m * interval '1 minute', 'bench'
  from generate_series(1000006, 2000000, 100) as n cross join generate_series(1, 3) as m;
insert into orvex_mat.transformacao_loja (id_transformacao_loja, id_lote_entrada, data, codigo_almoxarifado_destino,
                                          sequencial_produto_destino, quantidade_pecas)
select n, n, timestamp '2024-07-01', 1, 4, 5 from generate_series(1000007, 2000000, 100) as n;

-- Slaughter: 1,000 lots, 20,000 carcasses; 5% of the boxes have two quarters each.
insert into orvex_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia, id_destino_abate,
                                  propriedade_rural, cidade, uf, peso)
select 1000 + n, 1, date '2024-01-01' + n / 3, 1 + n % 3, 1 + n % 3, 'Fazenda ' || n, 'Cidade', 'MT', 9000
  from generate_series(1, 1000) as n;
insert into orvex_pec.registro_abate (cracha, data_abate, codigo_empresa, id_lote_abate, procedencia_final)
select lpad(n::text, 6, '0'), date '2024-01-01' + (n % 1000) / 3, 1, 1001 + n % 1000, 1 + n % 3
  from generate_series(1, 20000) as n;
insert into orvex_pcp.quarteio (id_lote_entrada, id_registro_abate, faixa, peso)
select n, r.id_registro_abate, f, 12.5
  from generate_series(1000002, 2000000, 20) as n
 cross join generate_series(1, 2) as f
  join orvex_pec.registro_abate r on r.cracha = lpad((1 + (n + f) % 20000)::text, 6, '0');

-- Addressing records: every box stored once now, one in ten moved before.
insert into orvex_pcp.enderecamento_caixa (id_lote_entrada, id_camara, id_endereco_almoxarifado, data_entrada, data_saida, usuario)
select n, 1 + n % 3, 100001 + n % 10000, timestamp '2024-01-01' + (n - 1000000) * interval '30 seconds', null, 'bench'
  from generate_series(1000001, 2000000) as n;
insert into orvex_pcp.enderecamento_caixa (id_lote_entrada, id_camara, id_endereco_almoxarifado, data_entrada, data_saida, usuario)
select n, 1, null, timestamp '2023-12-31' + (n - 1000000) * interval '30 seconds',
       timestamp '2024-01-01' + (n - 1000000) * interval '30 seconds', 'bench'
  from generate_series(1000001, 2000000, 10) as n;

-- Reversed boxes: numbers of their own, so the random lookups meet them only in the index.
insert into orvex_pcp.lote_entrada_estorno
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_tabela_pcp, codigo_almoxarifado,
     peso, tara_total, data_producao, data_etiqueta, data_estorno, usuario_estorno, id_motivo_estorno_producao)
select n, lpad(n::text, 9, '0'), 2, 1, 1001 + n % 1000, 1, 25, 0.850, date '2024-01-01',
       timestamp '2024-01-01 06:00', timestamp '2024-01-01 07:00', 'bench', 1
  from generate_series(2000001, 2020000) as n;

set session_replication_role = origin;
analyze;
