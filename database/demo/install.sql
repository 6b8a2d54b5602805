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

-- Pallet labels in ZPL; {campo} marks are filled by the label printer code.
insert into orvex_ven.layout_exp
    (id_layout_exp, descricao, ativo, data_utilizacao, prefixo, extensao, tipo, destino,
     id_idioma, sql, novo_layout, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi)
values
    (1, 'Etiqueta de Pallet 100x150mm', 1, null, 'PLT', 'zpl', 'E', 'I', 1,
     'select p.codigo_produto, p.descricao, p.quantidade_caixa_pallet from orvex_ven.produto p where p.sequencial_produto = :sequencial_produto',
     1,
     E'^XA\n^CI28\n^FO40,40^A0N,40,40^FD{razao_social}^FS\n^FO40,100^A0N,30,30^FDSIF {sif}^FS\n' ||
     E'^FO40,160^A0N,50,50^FD{descricao}^FS\n^FO40,240^A0N,30,30^FDCaixas: {quantidade_caixas}  Peso liq.: {peso_liquido} kg^FS\n' ||
     E'^FO40,300^BY3^BCN,160,Y,N,N^FD{codigo_pallet}^FS\n^XZ\n',
     E'^XA\n^CI28\n^FO60,60^A0N,60,60^FD{razao_social}^FS\n^FO60,150^A0N,45,45^FDSIF {sif}^FS\n' ||
     E'^FO60,240^A0N,75,75^FD{descricao}^FS\n^FO60,360^A0N,45,45^FDCaixas: {quantidade_caixas}  Peso liq.: {peso_liquido} kg^FS\n' ||
     E'^FO60,450^BY4^BCN,240,Y,N,N^FD{codigo_pallet}^FS\n^XZ\n',
     null),
    (2, 'Etiqueta de Pallet Exportação (inglês)', 1, null, 'PLX', 'zpl', 'E', 'I', 2,
     'select p.codigo_produto, p.descricao from orvex_ven.produto p where p.sequencial_produto = :sequencial_produto',
     1,
     E'^XA\n^CI28\n^FO40,40^A0N,40,40^FD{razao_social}^FS\n^FO40,100^A0N,30,30^FDBRAZIL - SIF {sif}^FS\n' ||
     E'^FO40,160^A0N,50,50^FD{descricao_ingles}^FS\n^FO40,240^A0N,30,30^FDCartons: {quantidade_caixas}  Net weight: {peso_liquido} kg^FS\n' ||
     E'^FO40,300^BY3^BCN,160,Y,N,N^FD{codigo_pallet}^FS\n^XZ\n',
     null, null),
    (3, 'Etiqueta de Pallet (modelo antigo)', 0, timestamp '2024-03-18 07:42:10', 'PLT', 'txt', 'E', 'I', 1,
     null, 0,
     E'^XA\n^FO30,30^A0N,35,35^FD{descricao}^FS\n^FO30,90^BY2^BCN,120,Y,N,N^FD{codigo_pallet}^FS\n^XZ\n',
     null, null);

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
