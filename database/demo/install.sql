-- Demonstration plant: one beef slaughterhouse with its cold rooms,
-- boxed beef and offal products, and pallet label layouts.
\encoding UTF8
set client_min_messages = warning;

insert into orvex_fis.empresa
    (codigo_empresa, razao_social, nome_fantasia, cnpj, sif, cidade, uf, logotipo)
values
    (1, 'FRIGORÍFICO SERRA AZUL LTDA', 'Serra Azul Carnes', '12.345.678/0001-95', '4267',
     'Barra do Garças', 'MT',
     -- 8x8 blue PNG placeholder
     decode('89504e470d0a1a0a0000000d49484452000000080000000808020000004b6d29dc'
            '000000114944415478da6390f7ebc18a188696040037f03e41e78c1a540000000049454e44ae426082', 'hex'));

insert into orvex_mat.camara (id_camara, codigo_camara, descricao, numero_camara, codigo_empresa) values
    (1, 1, 'Câmara 01 - Resfriados',  1, 1),
    (2, 2, 'Túnel de Congelamento',    2, 1),
    (3, 3, 'Câmara 03 - Congelados',  3, 1),
    (4, 4, 'Expedição',                4, 1);

insert into orvex_ven.produto
    (sequencial_produto, codigo_produto, descricao, quantidade_caixa_pallet, peso_padrao, ativo)
values
    ( 1, '10101', 'Picanha Resfriada Cx 20kg',          48, 20.000, 1),
    ( 2, '10102', 'Contrafilé Resfriado Cx 25kg',       40, 25.000, 1),
    ( 3, '10103', 'Alcatra Completa Resfriada Cx 25kg', 40, 25.000, 1),
    ( 4, '10104', 'Fraldinha Resfriada Cx 20kg',        48, 20.000, 1),
    ( 5, '10105', 'Maminha Resfriada Cx 18kg',          50, 18.000, 1),
    ( 6, '20101', 'Acém Congelado Cx 25kg',             42, 25.000, 1),
    ( 7, '20102', 'Costela Bovina Congelada Cx 20kg',   45, 20.000, 1),
    ( 8, '20103', 'Patinho Congelado Cx 25kg',          42, 25.000, 1),
    ( 9, '20104', 'Músculo Traseiro Congelado Cx 25kg', 42, 25.000, 1),
    (10, '30101', 'Fígado Bovino Congelado Cx 20kg',    50, 20.000, 1),
    (11, '30102', 'Coração Bovino Congelado Cx 15kg',   60, 15.000, 1),
    (12, '30103', 'Rabada Bovina Congelada Cx 12kg',    64, 12.000, 1),
    (13, '30104', 'Língua Bovina Congelada Cx 18kg',    55, 18.000, 0);

-- Label layouts. Template style (novo_layout = 1): ZPL with <<COLUMN>> placeholders filled
-- from the rows of the layout's SQL; the SQL names its columns in upper case (quoted), as the
-- placeholders are matched in exact case. Numbers are formatted in the SQL itself.
-- 1: pallet label of normal pallets; 2: export pallet label; 3: an old, inactive one;
-- 4: box label with the 20-character internal code the reading screens decode;
-- 5: a field-table box label (plain text lines, for printers without ZPL).
insert into orvex_ven.layout_exp
    (id_layout_exp, descricao, ativo, data_utilizacao, prefixo, extensao, tipo, destino,
     id_idioma, sql, novo_layout, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi)
values
    (1, 'Etiqueta de Pallet 100x150mm', 1, null, 'PLT', 'zpl', 'E', 'ET', 1,
     E'select e.razao_social as "RAZAO_SOCIAL", e.sif as "SIF",\n' ||
     E'       CAST(p.id_pallet AS integer) as "ID_PALLET", ''P'' || CAST(p.id_pallet AS integer) as "CODIGO_PALLET",\n' ||
     E'       coalesce(pr.codigo_produto, ''MISTO'') as "CODIGO_PRODUTO",\n' ||
     E'       coalesce(pr.descricao, ''Pallet misto'') as "DESCRICAO",\n' ||
     E'       pkg_pallet.caixas_contadas(p.id_pallet) as "QUANTIDADE_CAIXAS",\n' ||
     E'       replace(to_char(p.peso, ''FM999990.000''), ''.'', '','') as "PESO_LIQUIDO",\n' ||
     E'       to_char(p.data_abertura, ''DD/MM/YYYY'') as "DATA_ABERTURA"\n' ||
     E'  from orvex_pcp.pallet p\n' ||
     E'  join orvex_fis.empresa e on e.codigo_empresa = :EMPRESA_CONECTADA\n' ||
     E'  left join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto\n' ||
     E' where p.id_pallet = :ID_PALLET',
     1,
     E'^XA\n^CI28\n^FO40,30^XGR:LOGO.GRF,1,1^FS\n^FO120,40^A0N,40,40^FD<<RAZAO_SOCIAL>>^FS\n' ||
     E'^FO120,90^A0N,30,30^FDSIF <<SIF>>^FS\n^FO40,160^A0N,50,50^FD<<CODIGO_PRODUTO>> <<DESCRICAO>>^FS\n' ||
     E'^FO40,240^A0N,30,30^FDCaixas: <<QUANTIDADE_CAIXAS>>  Peso liq.: <<PESO_LIQUIDO>> kg  Montagem: <<DATA_ABERTURA>>^FS\n' ||
     E'^FO40,300^A0N,60,60^FDPALLET <<ID_PALLET>>^FS\n^FO40,380^BY3^BCN,160,Y,N,N^FD<<CODIGO_PALLET>>^FS\n^XZ',
     E'^XA\n^CI28\n^FO60,45^XGR:LOGO.GRF,2,2^FS\n^FO180,60^A0N,60,60^FD<<RAZAO_SOCIAL>>^FS\n' ||
     E'^FO180,135^A0N,45,45^FDSIF <<SIF>>^FS\n^FO60,240^A0N,75,75^FD<<CODIGO_PRODUTO>> <<DESCRICAO>>^FS\n' ||
     E'^FO60,360^A0N,45,45^FDCaixas: <<QUANTIDADE_CAIXAS>>  Peso liq.: <<PESO_LIQUIDO>> kg  Montagem: <<DATA_ABERTURA>>^FS\n' ||
     E'^FO60,450^A0N,90,90^FDPALLET <<ID_PALLET>>^FS\n^FO60,570^BY4^BCN,240,Y,N,N^FD<<CODIGO_PALLET>>^FS\n^XZ',
     null),
    (2, 'Etiqueta de Pallet Exportação (inglês)', 1, null, 'PLX', 'zpl', 'E', 'ET', 2,
     E'select e.razao_social as "RAZAO_SOCIAL", e.sif as "SIF", ''P'' || CAST(p.id_pallet AS integer) as "CODIGO_PALLET",\n' ||
     E'       coalesce(pr.descricao, ''Mixed pallet'') as "DESCRICAO",\n' ||
     E'       pkg_pallet.caixas_contadas(p.id_pallet) as "QUANTIDADE_CAIXAS",\n' ||
     E'       to_char(p.peso, ''FM999990.000'') as "PESO_LIQUIDO"\n' ||
     E'  from orvex_pcp.pallet p\n' ||
     E'  join orvex_fis.empresa e on e.codigo_empresa = :EMPRESA_CONECTADA\n' ||
     E'  left join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto\n' ||
     E' where p.id_pallet = :ID_PALLET',
     1,
     E'^XA\n^CI28\n^FO40,40^A0N,40,40^FD<<RAZAO_SOCIAL>>^FS\n^FO40,100^A0N,30,30^FDBRAZIL - SIF <<SIF>>^FS\n' ||
     E'^FO40,160^A0N,50,50^FD<<DESCRICAO>>^FS\n^FO40,240^A0N,30,30^FDCartons: <<QUANTIDADE_CAIXAS>>  Net weight: <<PESO_LIQUIDO>> kg^FS\n' ||
     E'^FO40,300^BY3^BCN,160,Y,N,N^FD<<CODIGO_PALLET>>^FS\n^XZ',
     null, null),
    (3, 'Etiqueta de Pallet (modelo antigo)', 0, timestamp '2024-03-18 07:42:10', 'PLT', 'txt', 'E', 'ET', 1,
     E'select ''P'' || CAST(p.id_pallet AS integer) as "CODIGO_PALLET" from orvex_pcp.pallet p where p.id_pallet = :ID_PALLET',
     1,
     E'^XA\n^FO30,90^BY2^BCN,120,Y,N,N^FD<<CODIGO_PALLET>>^FS\n^XZ',
     null, null),
    (4, 'Etiqueta de Caixa 100x100mm', 1, null, 'CXA', 'zpl', 'E', 'ET', 1,
     E'select e.razao_social as "RAZAO_SOCIAL", e.sif as "SIF", pr.codigo_produto as "CODIGO_PRODUTO",\n' ||
     E'       pr.descricao as "DESCRICAO", l.numero_caixa as "NUMERO_CAIXA",\n' ||
     E'       replace(to_char(l.peso, ''FM99990.000''), ''.'', '','') as "PESO",\n' ||
     E'       to_char(l.data_producao, ''DD/MM/YYYY'') as "DATA_PRODUCAO",\n' ||
     E'       to_char(l.data_validade, ''DD/MM/YYYY'') as "DATA_VALIDADE",\n' ||
     E'       rpad(pr.codigo_produto, 5) || to_char(l.data_producao, ''YYMMDD'') || l.numero_caixa as "CODIGO_BARRAS"\n' ||
     E'  from orvex_pcp.lote_entrada l\n' ||
     E'  join orvex_ven.produto pr on pr.sequencial_produto = l.sequencial_produto\n' ||
     E'  join orvex_fis.empresa e on e.codigo_empresa = l.codigo_empresa\n' ||
     E' where l.numero_caixa = :NUMERO_CAIXA and l.id_item_pedido_lote is null',
     1,
     E'^XA\n^CI28\n^FO30,30^XGR:LOGO.GRF,1,1^FS\n^FO110,35^A0N,30,30^FD<<RAZAO_SOCIAL>>^FS\n^FO110,70^A0N,25,25^FDSIF <<SIF>>^FS\n' ||
     E'^FO30,130^A0N,45,45^FD<<DESCRICAO>>^FS\n^FO30,190^A0N,35,35^FDPeso liq.: <<PESO>> kg^FS\n' ||
     E'^FO30,235^A0N,28,28^FDProdução: <<DATA_PRODUCAO>>  Validade: <<DATA_VALIDADE>>^FS\n' ||
     E'^FO30,290^BY2^BCN,120,Y,N,N^FD<<CODIGO_BARRAS>>^FS\n^XZ',
     E'^XA\n^CI28\n^FO45,45^XGR:LOGO.GRF,2,2^FS\n^FO165,52^A0N,45,45^FD<<RAZAO_SOCIAL>>^FS\n^FO165,105^A0N,38,38^FDSIF <<SIF>>^FS\n' ||
     E'^FO45,195^A0N,68,68^FD<<DESCRICAO>>^FS\n^FO45,285^A0N,52,52^FDPeso liq.: <<PESO>> kg^FS\n' ||
     E'^FO45,352^A0N,42,42^FDProdução: <<DATA_PRODUCAO>>  Validade: <<DATA_VALIDADE>>^FS\n' ||
     E'^FO45,435^BY3^BCN,180,Y,N,N^FD<<CODIGO_BARRAS>>^FS\n^XZ',
     null),
    (5, 'Etiqueta de Caixa (texto, tabela de campos)', 1, null, 'CXT', 'txt', 'E', 'ET', 1,
     E'select pr.codigo_produto as "CODIGO_PRODUTO", pr.descricao as "DESCRICAO", l.numero_caixa as "NUMERO_CAIXA",\n' ||
     E'       l.peso as "PESO", l.data_producao as "DATA_PRODUCAO", l.data_validade as "DATA_VALIDADE"\n' ||
     E'  from orvex_pcp.lote_entrada l\n' ||
     E'  join orvex_ven.produto pr on pr.sequencial_produto = l.sequencial_produto\n' ||
     E' where l.numero_caixa = :NUMERO_CAIXA and l.id_item_pedido_lote is null',
     0, null, null, null);

-- The field-table layout 5: three lines; line 1 fixed width.
insert into orvex_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) values
    (51, 5, 1, 1),
    (52, 5, 2, 0),
    (53, 5, 3, 0);
insert into orvex_ven.layout_exp_campo
    (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, nome, elimina_espaco_vazio)
values
    (511, 51, 1, 'C', null, 6, 'CAIXA', 'rótulo caixa', 0),
    (512, 51, 2, 'V', null, 10, 'NUMERO_CAIXA', 'número da caixa', 0),
    (513, 51, 3, 'V', null, 5, 'CODIGO_PRODUTO', 'código do produto', 0),
    (521, 52, 1, 'V', null, 60, 'DESCRICAO', 'descrição', 1),
    (531, 53, 1, 'C', null, 10, 'PESO LIQ. ', 'rótulo peso', 0),
    (532, 53, 2, 'V', '999G990D000', 12, 'PESO', 'peso líquido', 1),
    (533, 53, 3, 'C', null, 6, ' KG - ', 'unidade', 0),
    (534, 53, 4, 'V', 'DD/MM/YYYY', 10, 'DATA_PRODUCAO', 'data de produção', 0);

-- Printer graphics: the company logo (a 16 x 16 dot mark) stored in the printer as
-- R:LOGO.GRF, recalled by layouts 1 and 4; and an inspection stamp no layout uses yet.
insert into orvex_pcp.pacote_grf (id_pacote_grf, descricao) values
    (1, 'Logotipo Serra Azul'),
    (2, 'Carimbo SIF 4267');
insert into orvex_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) values
    (1, 1, 'LOGO.GRF',
     E'~DGR:LOGO.GRF,32,2,' ||
     'FFFF8001BFFDA005A7E5A425A5A5A5A5A5A5A5A5A425A7E5A005BFFD8001FFFF' || E'\n'),
    (2, 2, 'SIF.GRF',
     E'~DGR:SIF.GRF,32,2,' ||
     '07E0181820044002866189918A51899186614002200418180000000000000000' || E'\n');
insert into orvex_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) values
    (1, 1),
    (4, 1);

-- Scale models and the peripherals of the demo workstation. The workstation name is what
-- NomeEstacao gives: start the host with ClientName=ESTACAO-DEMO (see docs/operations.md,
-- "Peripherals") or copy these rows under the machine's own name.
insert into orvex_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) values
    (1, 'TOLEDO',   'F'),
    (2, 'LIDER',    'F'),
    (3, 'LIBRATEK', 'F'),
    (4, 'DIGITRON', 'F'),
    (5, 'Genérica ST,GS (kg)', 'G');

insert into orvex_pcp.parametro_balanca
    (id_parametro_balanca, estacao, codigo_empresa, balanca, porta, sleep,
     caracter_estab, caracter_zerada, utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao,
     tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab,
     quantidade_verificacao_peso, variacao_verificacao_peso,
     bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo, intervalo_peso,
     porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor,
     bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor,
     controle_fluxo_leitor, enviar_feedback_leitor_serial, ativa_leitor_2,
     usa_spool_impressao_etiqueta, terminal_sem_porta_serial, utiliza_rfid,
     porta_impressora_1, porta_impressora_2, terminal_dif)
values
    (1, 'ESTACAO-DEMO', 1, 'TOLEDO', 'COM3', 0,
     ' ', 'X', 1, 1,
     6, 2, 2, 3, 5, 1,
     2, 0,
     9600, 8, 1, 'Nenhum', 'Nenhum', 0,
     'COM1', 'S', '', E'\r\n',
     9600, 8, 1, 'Nenhum',
     'Nenhum', 0, 0,
     0, 0, 0,
     'GENERIC', null, 0);

insert into orvex_pcp.parametro_balanca_item
    (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, descricao_balanca,
     porta, comunicacao, ip, ip_porta, detectar_porta_serial,
     caracter_estab, tamanho_string, numero_decimais, inicio_string, fim_string,
     posicoes_peso, posicoes_estab, tamanho_buffer, utiliza_estabilizacao_balanca,
     quantidade_verificacao_peso)
values
    -- the serial Toledo of the expedition: settings of the station
    (1, 1, 1, 1, 'Balança de caixas (Toledo, serial)',
     null, 'SERIAL', null, null, 0,
     null, null, null, null, null, null, null, null, null, null),
    -- a network scale sending STX + "ST,GS001234kg" (ST stable, US unstable; 1.234 kg)
    (2, 1, 5, 0, 'Balança de rede (genérica, TCP)',
     null, 'SOCKET', '127.0.0.1', 4001, 0,
     'S', 6, 3, 2, 3, 6, 1, 13, 1, 0);

-- ---------------------------------------------------------------------------------------
-- Pallets: clients, sales orders, lines, similar products, storage, boxes and pallets.
-- docs/demo.md lists codes to type and what each shows.

-- The demo workstation reads with a keyboard-wedge scanner (any type other than "S").
update orvex_pcp.parametro_balanca set tipo_leitor = 'T' where estacao = 'ESTACAO-DEMO';

insert into orvex_pcp.parametros
    (codigo_empresa, mensagem_automatica, imp_etiqueta_montagem_pallet, utiliza_bloq_destino_pallet_ov,
     desmontar_pallet_comp_padrao, desmontar_pallet_ler_etq_exp, quantidade_segunda_via,
     utiliza_permissao_pallet_misto, informa_camara_enderecamento,
     layout_pallet_ean, layout_pallet_homogeneo, layout_pallet_peso)
values (1, 0, 1, 1, 'S', 0, 1, 0, 1, 1, 1, null);

insert into orvex_pcp.parametro_numero_etiqueta (codigo_empresa, imprime_empresa, formato_numero_caixa)
values (1, 0, '000000000');

-- Two box barcode layouts. Internal label, 20 characters: product code (5), production
-- date yymmdd (6), box number (9). GS1-128 style, 45 characters: 01 + GTIN (14) + 3102 +
-- net weight (6) + 11 + date (6) + 21 + box number (9).
insert into orvex_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao) values
    (1, 20, 'Etiqueta interna (20 posições)'),
    (2, 45, 'GS1-128 exportação (45 posições)');
insert into orvex_pcp.item_parametro_codigo_barras
    (id_item_param_codigo_barras, id_parametro_codigo_barras, sequencia, coluna_relacionada, posicao, qtd_digitos)
values
    (1, 1, 1, 'CODIGO_PRODUTO', 1, 5),
    (2, 1, 2, 'DATA_PRODUCAO', 6, 6),
    (3, 1, 3, 'NUMERO_CAIXA', 12, 9),
    (4, 2, 1, 'GTIN', 3, 14),
    (5, 2, 2, 'PESO_LIQUIDO', 21, 6),
    (6, 2, 3, 'DATA_PRODUCAO', 29, 6),
    (7, 2, 4, 'NUMERO_CAIXA', 37, 9);

insert into orvex_ven.linha (id_linha, descricao, origem) values
    (1, 'Desossa - Cortes', 'C'),
    (2, 'Miúdos', 'M');
update orvex_ven.produto set id_linha = case when sequencial_produto >= 10 then 2 else 1 end;

-- Pallets of Contrafilé (2) accept Maminha (5).
insert into orvex_ven.produto_similar_pallet (sequencial_produto, sequencial_produto_filho) values
    (2, 5),
    (6, 8);

insert into orvex_fin.cliente (codigo_cliente, razao_social, nome_fantasia, cnpj_cpf) values
    (1, 'DISTRIBUIDORA ATLÂNTICO DE CARNES LTDA', 'Atlântico Carnes', '23.456.789/0001-10'),
    (2, 'EUROMEAT TRADING B.V.', 'EuroMeat', null);

insert into orvex_pec.destino_abate (id_destino_abate, descricao, tipo_destino, ativo) values
    (1, 'União Europeia', 'D', 1),
    (2, 'China', 'D', 1),
    (3, 'Mercado Interno', 'D', 1);

insert into orvex_ven.ordem_venda
    (id_ordem_venda, descricao, codigo_cliente, numero_referencia_cliente, numero_referencia_frigorifico,
     shipping_marks, id_destino_abate, data_emissao)
values
    (77, 'Alcatra Resfriada - Contrato UE 2025/017', 2, 'EM-4471', 'SA-2025-017', 'EUROMEAT / ROTTERDAM', 1, date '2025-02-20'),
    (78, 'Alcatra Resfriada - Contrato China 2025/021', 2, 'EM-4502', 'SA-2025-021', 'EUROMEAT / QINGDAO', 2, date '2025-02-25');

insert into orvex_pcp.contrato (id_contrato, descricao) values
    (1, 'Contrato anual Atlântico 2025');

insert into orvex_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) values
    (1, 'Câmaras frias', 1);
insert into orvex_mat.endereco_almoxarifado
    (id_endereco_almoxarifado, busca, descricao, id_camara, codigo_almoxarifado, ativo, tipo_endereco,
     alocado, numero_posicoes, permite_misturar_produtos, situacao)
values
    (1, 301, 'C03 Rua A Nível 1', 3, 1, 1, 'U', 0, null, 0, 'L'),
    (2, 302, 'C03 Rua A Nível 2', 3, 1, 1, 'U', 0, null, 0, 'L'),
    (3, 303, 'C03 Corredor B (4 posições)', 3, 1, 1, 'C', 0, 4, 1, 'L'),
    (4, 101, 'C01 Piso', 1, 1, 1, 'L', 0, null, 1, 'L'),
    (5, 304, 'C03 Rua A Nível 3', 3, 1, 1, 'U', 0, null, 0, 'B');
insert into orvex_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao) values
    (1, 'Manutenção da estrutura porta-pallet');
insert into orvex_mat.historico_bloqueio_endereco
    (id_endereco_almoxarifado, id_motivo_bloqueio_endereco, tipo, data, usuario, observacao)
values (5, 1, 'B', timestamp '2025-03-01 08:15:00', 'manutencao', 'Longarina empenada');

insert into orvex_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, data_producao, descricao) values
    (1, 1, date '2025-03-03', 'Desossa turno A 03/03/2025');
insert into orvex_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_layout_exp)
select sequencial_produto, 1, sequencial_produto, null from orvex_ven.produto where ativo = 1;

-- Pallets, one of each kind and state (ids 1 to 7; new ones start at 8).
insert into orvex_pcp.pallet
    (id_pallet, tipo, situacao, origem, sequencial_produto, codigo_cliente, id_ordem_venda, id_camara,
     id_endereco_almoxarifado, id_destino_abate, data_abertura, usuario_abertura, nome_terminal,
     tara_pallet, data_conclusao, usuario_conclusao, data_encerramento)
values
    (1, 'N', 'I', 'E', 2, null, null, 1, null, null, timestamp '2025-03-03 07:10:00', 'expedicao', 'ESTACAO-DEMO', 25, null, null, null),
    (2, 'N', 'I', 'E', 2, null, null, 1, null, null, timestamp '2025-03-03 07:40:00', 'expedicao', 'ESTACAO-DEMO', 25, null, null, null),
    (3, 'N', 'C', 'E', 6, null, null, 3, 1,    null, timestamp '2025-03-03 08:05:00', 'expedicao', 'ESTACAO-DEMO', 25, timestamp '2025-03-03 09:30:00', 'expedicao', null),
    (4, 'M', 'I', 'E', null, 1, null, 1, null, null, timestamp '2025-03-03 08:20:00', 'expedicao', 'ESTACAO-DEMO', 25, null, null, null),
    (5, 'N', 'E', 'E', 7, null, null, 4, null, null, timestamp '2025-03-01 14:00:00', 'expedicao', 'ESTACAO-DEMO', 25, timestamp '2025-03-01 16:00:00', 'expedicao', timestamp '2025-03-02 06:00:00'),
    (6, 'N', 'I', 'E', 3, 2, 77, 1, null, 1,    timestamp '2025-03-03 09:00:00', 'expedicao', 'ESTACAO-DEMO', 25, null, null, null),
    (7, 'N', 'C', 'P', 6, null, null, 2, null, null, timestamp '2025-03-03 06:30:00', 'producao',  'BALANCA-01',   25, timestamp '2025-03-03 07:00:00', 'producao', null);
do $$ begin perform setval('orvex_pcp.sq_pallet', 7); end $$;

-- Boxes: id = box number; the label's number is the id with nine digits.
-- (first id, last id, product, pallet, sales order, shipped, cancelled, picked)
insert into orvex_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_pallet, id_ordem_venda,
     id_item_pedido_lote, id_tabela_pcp, id_camara, cancelado, expedido, liberado, peso, tara_total,
     quantidade, data_producao, data_validade)
select n, lpad(n::text, 9, '0'), f.produto, 1, f.pallet, f.ordem,
       case when f.separada then 5000 + n - f.primeira + 1 end,
       1, coalesce(pa.id_camara, 1), f.cancelada, f.expedida, 1,
       -- a few grams off the nominal weight, as a scale would give
       pr.peso_padrao + ((n % 7) - 3) * 0.035, 0.850, 1,
       date '2025-03-03', date '2025-03-03' + 90
  from (values
        (100001, 100060,  2, null::numeric, null::numeric, 0, 0, false),  -- loose Contrafilé
        (100061, 100072,  2, 1,    null, 0, 0, false),  -- on pallet 1
        (100101, 100139,  2, 2,    null, 0, 0, false),  -- pallet 2, one short of 40
        (100201, 100242,  6, 3,    null, 0, 0, false),  -- pallet 3, complete (42)
        (100261, 100270,  7, 5,    null, 1, 0, false),  -- pallet 5, closed and shipped
        (100301, 100303,  3, 6,    77,   0, 0, false),  -- pallet 6, sales order 77
        (100304, 100320,  3, null, 77,   0, 0, false),  -- loose, sales order 77
        (100321, 100340,  3, null, null, 0, 0, false),  -- loose, no sales order
        (100341, 100350,  2, null, null, 1, 0, false),  -- shipped
        (100351, 100360,  2, null, null, 0, 1, false),  -- cancelled
        (100361, 100370,  2, null, null, 0, 0, true),   -- picked for an order
        (100371, 100390, 10, null, null, 0, 0, false),  -- offal line
        (100391, 100400,  1, null, null, 0, 0, false),  -- Picanha
        (100401, 100410,  5, null, null, 0, 0, false),  -- Maminha, similar to Contrafilé
        (100411, 100420,  6, 7,    null, 0, 0, false),  -- pallet 7 (production station)
        (100421, 100450,  6, null, null, 0, 0, false),  -- loose Acém
        (100451, 100460,  3, null, 78,   0, 0, false)   -- loose, sales order 78 (China)
       ) as f (primeira, ultima, produto, pallet, ordem, expedida, cancelada, separada)
  cross join lateral generate_series(f.primeira, f.ultima) as n
  join orvex_ven.produto pr on pr.sequencial_produto = f.produto
  left join orvex_pcp.pallet pa on pa.id_pallet = f.pallet;

-- The mixed pallet 4 of client 1: one box each of five products.
insert into orvex_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_pallet, id_tabela_pcp, id_camara,
     peso, tara_total, data_producao, data_validade)
select 100250 + g.i, lpad((100250 + g.i)::text, 9, '0'), g.produto, 1, 4, 1, 1,
       pr.peso_padrao, 0.850, date '2025-03-03', date '2025-06-01'
  from (values (1, 1), (2, 3), (3, 4), (4, 7), (5, 8)) as g (i, produto)
  join orvex_ven.produto pr on pr.sequencial_produto = g.produto;

-- A picked copy that shares the number of the loose box 100001: the reading screen
-- takes the unpicked one.
insert into orvex_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_item_pedido_lote, id_tabela_pcp,
     id_camara, peso, tara_total, data_producao)
values (100999, '000100001', 2, 1, 5999, 1, 1, 25.000, 0.850, date '2025-03-03');
do $$ begin perform setval('orvex_pcp.sq_lote_entrada', 100999); end $$;

update orvex_pcp.pallet p
   set peso = coalesce((select sum(l.peso) from orvex_pcp.lote_entrada l
                         where l.id_pallet = p.id_pallet and l.expedido = 0 and l.cancelado = 0
                           and l.id_item_pedido_lote is null), 0);

-- ---------------------------------------------------------------------------------------
-- Pallet assembly: mixed pallets need the login of a supervisor allowed to build them.
-- The supervisor is the database login orvex_supervisor (a member of orvex_senha, so the
-- server checks its password). Its password is not set here: ./run sets it from the demo
-- settings (docs/demo.md); after a manual create-database run
--   alter role orvex_supervisor password '...';
update orvex_pcp.parametros set utiliza_permissao_pallet_misto = 1 where codigo_empresa = 1;

insert into orvex_rh.funcionario (id_funcionario, nome, username, permite_montar_pallet_misto) values
    (1, 'Supervisor de Expedição', 'ORVEX_SUPERVISOR', 1),
    (2, 'Operador de Expedição', 'ORVEX', 0);

do $$
begin
    if not exists (select 1 from pg_roles where rolname = 'orvex_supervisor') then
        create role orvex_supervisor login;
    end if;
    grant orvex_user to orvex_supervisor;
    if exists (select 1 from pg_roles where rolname = 'orvex_senha') then
        grant orvex_senha to orvex_supervisor;
    end if;
exception
    when duplicate_object or unique_violation then
        null; -- another demo database got there first
    when insufficient_privilege then
        raise warning 'could not create the demo supervisor login orvex_supervisor';
end;
$$;
-- ---------------------------------------------------------------------------------------

-- Label inquiry: what happened to a few boxes (docs/demo.md, "Label inquiry").
-- Badges: 100425 green (unblocked), 100352 red (blocked), 100342 grey (invoiced),
-- 100343 green (returned), 100322 grey (requisition), 100323 red (inventory),
-- 100324 grey (consumed), 100325 green (reclassified), 100326-100328 green (received),
-- 100500-100502 red (reversed; only in the reversal table).

update orvex_pec.destino_abate set sigla = case id_destino_abate when 1 then 'UE' when 2 then 'CN' else 'MI' end;
update orvex_ven.produto set classificacao = case when sequencial_produto >= 10 then 'MIU' else 'CCO' end;
update orvex_pcp.tabela_pcp set data_programacao = date '2025-03-02' where id_tabela_pcp = 1;
insert into orvex_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, codigo_fabrica)
values (1, 'Desossa Linha 1', 1, '01') on conflict do nothing;

update orvex_pcp.lote_entrada
   set numero_lote = '0303A', descricao_lote = 'Desossa turno A', codigo_almoxarifado = 1, id_linha_producao = 1,
       data_etiqueta = data_producao + time '06:00' + (id_lote_entrada - 100000) * interval '10 seconds';

insert into orvex_pec.lote_abate
    (id_lote_abate, codigo_empresa, data_abate, sequencia, id_destino_abate, propriedade_rural, cidade, uf, peso)
values
    (1, 1, date '2025-03-02', 1, 1, 'Fazenda Boa Vista', 'Barra do Garças', 'MT', 10450.000),
    (2, 1, date '2025-03-02', 2, 3, 'Fazenda Santa Rita', 'Aragarças', 'GO', 8120.000);
insert into orvex_pec.registro_abate
    (cracha, data_abate, codigo_empresa, classificacao, id_lote_abate, procedencia_final, procedencia_final_b)
values ('0001A', date '2025-03-02', 1, 'B', 1, 1, null),
       ('0002A', date '2025-03-02', 1, 'B', 2, null, 3);
insert into orvex_pcp.quarteio (id_lote_entrada, id_registro_abate, faixa, peso)
select 100425, id_registro_abate, case cracha when '0001A' then 1 else 2 end, 12.5
  from orvex_pec.registro_abate where cracha in ('0001A', '0002A');

insert into orvex_fin.fornecedor (codigo_fornecedor, razao_social, numero_sif) values
    (1, 'FRIGORÍFICO VALE VERDE S.A.', '3110'),
    (2, 'CARNES DO CERRADO LTDA', null);
insert into orvex_ven.pedido (id_pedido, codigo_cliente, categoria, data_faturamento) values
    (501, 1, 'Venda Mercado Interno', timestamp '2025-03-05 16:00:00');
insert into orvex_fis.nota_fiscal
    (id_nota_fiscal, tipo, numero, serie, categoria, codigo_cliente, codigo_fornecedor, id_pedido,
     data_emissao, data_emissao_nfe, cancelada, data_cancelamento)
values
    (1, 'S', 45120, '1', 'Venda Mercado Interno', 1, null, 501, timestamp '2025-03-05 16:10:00', timestamp '2025-03-05 16:12:00', 0, null),
    (2, 'E', 8841, '2', 'Compra de Carnes', null, 1, null, timestamp '2025-03-04 07:00:00', null, 0, null),
    (3, 'S', 45090, '1', 'Venda Mercado Interno', 1, null, null, timestamp '2025-03-04 10:00:00', null, 1, timestamp '2025-03-04 15:30:00'),
    (4, 'E', 9120, '1', 'Devolução de Venda', null, null, null, timestamp '2025-03-07 09:00:00', null, 0, null);
insert into orvex_ven.item_pedido_lote (id_item_pedido_lote, id_pedido, data_expedicao, usuario, peso) values
    (6342, 501, timestamp '2025-03-05 14:00:00', 'expedicao', 25.105),
    (6343, 501, timestamp '2025-03-05 14:01:00', 'expedicao', 24.895);
update orvex_pcp.lote_entrada set id_item_pedido_lote = 6342 where id_lote_entrada = 100342;
update orvex_pcp.lote_entrada set id_item_pedido_lote = 6343 where id_lote_entrada = 100343;

insert into orvex_ven.ocorrencia_devolucao (id_ocorrencia_devolucao, data_devolucao, codigo_cliente, id_nota_fiscal_entrada)
values (71, timestamp '2025-03-07 09:30:00', 1, 4);
update orvex_pcp.lote_entrada set id_ocorrencia_devolucao = 71 where id_lote_entrada = 100343;

insert into orvex_pcp.recepcao_produto
    (id_recepcao_produto, data_recepcao, codigo_fornecedor, id_nota_fiscal_entrada, id_nota_fiscal_cancelada,
     id_tabela_pcp_consumo, data_abate, peso, usuario)
values
    (31, timestamp '2025-03-04 08:00:00', 1, 2, null, 1, date '2025-03-01', 1250.000, 'recepcao'),
    (32, timestamp '2025-03-04 16:00:00', null, null, 3, null, null, 25.000, 'recepcao'),
    (33, timestamp '2025-03-04 17:00:00', 2, null, null, null, null, 25.000, 'recepcao');
update orvex_pcp.lote_entrada set id_recepcao_produto = 31 where id_lote_entrada = 100326;
update orvex_pcp.lote_entrada set id_recepcao_produto = 32 where id_lote_entrada = 100327;
update orvex_pcp.lote_entrada set id_recepcao_produto = 33 where id_lote_entrada = 100328;

insert into orvex_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, tipo, data, usuario, setor_responsavel, motivo) values
    (100425, 'B', timestamp '2025-03-03 10:00:00', 'qualidade', 'Garantia da Qualidade', 'Temperatura acima de 7 °C'),
    (100425, 'D', timestamp '2025-03-04 09:00:00', 'qualidade', 'Garantia da Qualidade', 'Temperatura normalizada'),
    (100352, 'B', timestamp '2025-03-04 11:00:00', 'sif', 'Inspeção Federal', 'Embalagem violada');
insert into orvex_pcp.hist_desclassificacao_quarto (id_lote_entrada, motivo, data, usuario) values
    (100425, 'Hematoma', timestamp '2025-03-03 11:00:00', 'qualidade'),
    (100425, 'Contusão no coxão', timestamp '2025-03-03 11:05:00', 'qualidade');

insert into orvex_mat.requisicao_produto (id_requisicao_produto, numero, data, usuario) values
    (1, 2025031, timestamp '2025-03-05 08:00:00', 'almoxarife');
insert into orvex_mat.requisicao_produto_item (id_requisicao_produto_item, id_requisicao_produto) values (11, 1);
update orvex_pcp.lote_entrada set id_requisicao_produto_item = 11 where id_lote_entrada = 100322;
insert into orvex_mat.inventario_caixa_cancelada (id_lote_entrada, numero_inventario, codigo_almoxarifado, data)
values (100323, 12, 1, timestamp '2025-03-06 18:00:00');
insert into orvex_pcp.pesagem_desossa
    (id_tabela_pcp, id_linha_producao, id_lote_entrada, sequencial_produto, tipo, data_impressa, data_movimentacao, usuario, peso)
values
    (1, 1, 100324, 3, 'C', null, timestamp '2025-03-05 07:30:00', 'desossa', 24.930),
    (1, 1, null, 2, 'P', date '2025-03-03', timestamp '2025-03-03 07:00:00', 'desossa', 480.500),
    (1, 1, null, 3, 'P', date '2025-03-03', timestamp '2025-03-03 07:20:00', 'desossa', 512.250);
insert into orvex_mat.transformacao_loja
    (id_transformacao_loja, id_lote_entrada, data, codigo_almoxarifado_destino, sequencial_produto_destino, quantidade_pecas)
values (1, 100325, timestamp '2025-03-06 10:00:00', 1, 4, 6);

-- Box 100425 went into chamber 1, then to the collective address of chamber 3.
update orvex_pcp.lote_entrada set id_camara = 3, id_endereco_almoxarifado = 3 where id_lote_entrada = 100425;
insert into orvex_pcp.enderecamento_caixa (id_lote_entrada, id_camara, id_endereco_almoxarifado, data_entrada, data_saida, usuario)
values (100425, 1, null, timestamp '2025-03-03 08:30:00', timestamp '2025-03-04 10:00:00', 'camara'),
       (100425, 3, 3, timestamp '2025-03-04 10:00:00', null, 'camara');

insert into orvex_pcp.motivo_estorno_producao (id_motivo_estorno_producao, descricao) values
    (1, 'Peso incorreto'),
    (2, 'Produto trocado');
insert into orvex_pcp.lote_entrada_estorno
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_tabela_pcp, id_linha_producao,
     codigo_almoxarifado, numero_lote, descricao_lote, peso, tara_total, data_producao, data_validade, data_etiqueta,
     id_recepcao_produto, id_ocorrencia_devolucao, data_estorno, usuario_estorno, id_motivo_estorno_producao)
values
    (100500, '000100500', 2, 1, 1, 1, 1, '0303A', 'Desossa turno A', 24.880, 0.850, date '2025-03-03', date '2025-06-01',
     timestamp '2025-03-03 09:00:00', null, null, timestamp '2025-03-03 09:05:00', 'supervisor', 1),
    (100501, '000100501', 2, 1, 1, 1, 1, '0303A', 'Desossa turno A', 25.020, 0.850, date '2025-03-03', date '2025-06-01',
     timestamp '2025-03-03 09:10:00', null, 71, timestamp '2025-03-07 10:00:00', 'supervisor', 2),
    (100502, '000100502', 2, 1, 1, 1, 1, '0303A', 'Desossa turno A', 25.110, 0.850, date '2025-03-03', date '2025-06-01',
     timestamp '2025-03-03 09:20:00', 33, null, timestamp '2025-03-05 08:00:00', 'supervisor', 2);

-- Storage addressing and box transfer (docs/demo.md, "Cold storage"). Besides the addresses
-- above (302 free, 301 single and taken by pallet 3, 303 collective, 304 blocked, 101 free
-- floor): a collective address nearly full, a market-bound one, and chamber 05 with a few
-- loose boxes to transfer.
insert into orvex_mat.camara (id_camara, codigo_camara, descricao, numero_camara, codigo_empresa) values
    (5, 5, 'Câmara 05 - Reserva', 5, 1);
insert into orvex_mat.endereco_almoxarifado
    (id_endereco_almoxarifado, busca, descricao, id_camara, codigo_almoxarifado, ativo, tipo_endereco,
     alocado, numero_posicoes, permite_misturar_produtos, situacao, id_destino_abate)
values
    (6, 305, 'C03 Corredor C (3 posições)', 3, 1, 1, 'C', 0, 3, 1, 'L', null),
    (7, 306, 'C03 Exportação China',        3, 1, 1, 'L', 0, null, 1, 'L', 2),
    (8, 501, 'C05 Piso',                    5, 1, 1, 'L', 0, null, 1, 'L', null);
-- Two pallets already in the corridor of three places; 903 is reserved for China.
insert into orvex_pcp.pallet
    (id_pallet, tipo, situacao, origem, sequencial_produto, id_camara, id_endereco_almoxarifado, id_destino_abate,
     data_abertura, usuario_abertura, nome_terminal, tara_pallet, data_conclusao, usuario_conclusao)
values
    (901, 'N', 'C', 'E', 6, 3, 6,    null, timestamp '2025-03-02 10:00:00', 'expedicao', 'ESTACAO-DEMO', 25, timestamp '2025-03-02 11:00:00', 'expedicao'),
    (902, 'N', 'C', 'E', 6, 3, 6,    null, timestamp '2025-03-02 10:30:00', 'expedicao', 'ESTACAO-DEMO', 25, timestamp '2025-03-02 11:30:00', 'expedicao'),
    (903, 'N', 'C', 'E', 3, 1, null, 2,    timestamp '2025-03-03 10:00:00', 'expedicao', 'ESTACAO-DEMO', 25, timestamp '2025-03-03 11:00:00', 'expedicao');
-- Six loose boxes of Picanha in chamber 05, at its floor address.
insert into orvex_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_tabela_pcp, id_camara,
     id_endereco_almoxarifado, codigo_almoxarifado, peso, tara_total, data_producao, data_validade)
select n, lpad(n::text, 9, '0'), 1, 1, 1, 5, 8, 1, 20.000, 0.850, date '2025-03-03', date '2025-05-02'
  from generate_series(100971, 100976) as n;
insert into orvex_pcp.enderecamento_caixa (id_lote_entrada, id_camara, id_endereco_almoxarifado, data_entrada, usuario)
select n, 5, 8, timestamp '2025-03-03 12:00:00', 'expedicao' from generate_series(100971, 100976) as n;

-- ---- Pallet details (begin) -------------------------------------------------------------
-- The total tare of each demo box is its packaging (0.300) and its outer box (0.550), so
-- "Detalhes" and its report show all three tares.
update orvex_pcp.lote_entrada
   set tara_embalagem = 0.300, tara_caixa = 0.550
 where tara_total = 0.850;
-- ---- Pallet details (end) ---------------------------------------------------------------
-- ---------------------------------------------------------------------------------------
-- GS1 (box codes and pallet SSCCs). docs/demo.md lists the codes to try.
-- The company's GS1 prefix 7891234 with extension digit 3: the SSCC of pallet n is
-- 3 7891234 + n in 9 digits + check digit (pallet 1: 378912340000000010).
update orvex_pcp.parametros set gs1_prefixo_empresa = '7891234', gs1_digito_extensao = 3
 where codigo_empresa = 1;
-- Box codes are GS1-128 with the box number in AI 21 (serial). The 20- and 45-character
-- layouts above keep working for codes that are not GS1 strings with a GTIN.
insert into orvex_pcp.parametro_codigo_gs1 (codigo_empresa, caixa_gs1, ai_numero_caixa) values (1, 1, '21');
-- The pallet label (layout 1) prints the SSCC as GS1-128 (start C, FNC1, AI 00) with its
-- human-readable line, below the P<n> barcode the screens have always read.
update orvex_ven.layout_exp
   set sql = replace(sql, E' as "DATA_ABERTURA"\n',
                     E' as "DATA_ABERTURA",\n       orvex_pcp.sscc_pallet(p.id_pallet, e.codigo_empresa) as "SSCC"\n'),
       layout_etiqueta = replace(layout_etiqueta, E'^FD<<CODIGO_PALLET>>^FS\n^XZ',
                     E'^FD<<CODIGO_PALLET>>^FS\n^FO40,600^BY3^BCN,150,N,N,N^FD>;>800<<SSCC>>^FS\n' ||
                     E'^FO40,765^A0N,34,34^FD(00) <<SSCC>>^FS\n^XZ'),
       layout_etiqueta_300dpi = replace(layout_etiqueta_300dpi, E'^FD<<CODIGO_PALLET>>^FS\n^XZ',
                     E'^FD<<CODIGO_PALLET>>^FS\n^FO60,890^BY4^BCN,220,N,N,N^FD>;>800<<SSCC>>^FS\n' ||
                     E'^FO60,1130^A0N,50,50^FD(00) <<SSCC>>^FS\n^XZ')
 where id_layout_exp = 1;
-- ---------------------------------------------------------------------------------------
-- The production label station: lines, orders, operators, the workstation's scales.
\ir estacao.sql
-- Product entry at the station: materials, GTIN-13 codes, packaging and weights.
\ir produto.sql

-- Production stops (categories, reasons, the stop control parameters).
\ir paradas.sql

-- Order selection: planned quantities and the workstation's products of a process.
\ir ordem.sql
-- Lots, packaging and industrial recipients of the station.
\ir lote.sql
-- The weighing (production-date window).
\ir pesagem.sql
-- The workstation's scanner: serial on the simulator while ./run --station runs.
\ir leitor.sql
