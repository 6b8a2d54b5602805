-- Lots, packaging and recipients of the demo plant's station (docs/demo.md, "At the station"):
-- one production lot per origin for the operators, a leftover lot, the reprocessing and
-- reclassification lots, the lot of order 11's first item, the packaging of the boxed
-- products, and two industrial recipients for the offal line.

insert into orvex_pcp.parametro_lote
    (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, operacao, valida_peso, valida_qtde_peca,
     sobra_producao)
values
    (1, 1, 101, 'Desossa - produção do dia',      'P', 'PR', 1, 0, 0),
    (2, 1, 102, 'Desossa - sobra de produção',    'P', 'PR', 0, 0, 1),
    (3, 1, 201, 'Embutidos - produção do dia',    'E', 'PR', 1, 0, 0),
    (4, 1, 301, 'Miúdos - produção do dia',       'M', 'PR', 0, 1, 0),
    (5, 1, 401, 'Industrializados - produção',    'I', 'PR', 0, 0, 0),
    (6, 1, 501, 'Tendal - carcaças',              'T', 'PR', 0, 0, 0),
    (7, 1, 111, 'Desossa - reprocesso',           'P', 'RP', 0, 0, 0),
    (8, 1, 121, 'Desossa - reclassificação',      'P', 'RC', 0, 0, 0);

-- operador may produce in every lot; operador_miudos in the offal lot only.
insert into orvex_pcp.parametro_lote_usuario (id_parametro_lote, usuario)
select id_parametro_lote, 'OPERADOR' from orvex_pcp.parametro_lote where codigo_empresa = 1;
insert into orvex_pcp.parametro_lote_usuario (id_parametro_lote, usuario) values (4, 'OPERADOR_MIUDOS');

-- Order 11's Picanha goes to lot 101; operador may change lots by hand, operador_miudos only
-- with the release of a user who may.
update orvex_pcp.item_tabela_pcp set id_parametro_lote = 1 where id_item_tabela_pcp = 1101;
update orvex_rh.funcionario set permite_alterar_lote_imp_eqta = 1, solicita_senha_altera_lote = 0
 where username = 'OPERADOR';
update orvex_rh.funcionario set permite_alterar_lote_imp_eqta = 1, solicita_senha_altera_lote = 1
 where username = 'OPERADOR_MIUDOS';

-- Boxes of 0.300 kg; the vacuum-packed cuts are weighed in their plastic (0.050 kg).
insert into orvex_ven.embalagem (id_embalagem, descricao, peso, utiliza_embalagem_plastica, peso_embalagem_plastica) values
    (1, 'Caixa de papelão 20/25kg', 0.300, 0, null),
    (2, 'Caixa com embalagem a vácuo', 0.300, 1, 0.050);
update orvex_ven.produto set id_embalagem = 1, embalagem_coletiva = 0.200 where sequencial_produto between 1 and 9;
update orvex_ven.produto set id_embalagem = 2 where sequencial_produto = 2;

-- Offal is hung on rods in a trolley: the recipient and 0.150 kg a rod.
insert into orvex_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso) values
    (1, 1, 'Carrinho inox', 12.500),
    (2, 2, 'Bandeja plástica', 1.800);
update orvex_ven.produto set utiliza_recipiente_industrial = 1, tara_vara = 0.150 where sequencial_produto = 10;
