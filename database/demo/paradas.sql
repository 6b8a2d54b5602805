-- Production stops of the demo plant: the categories and reasons the stop window offers,
-- the stop control switched on with 5 idle minutes, and the demo workstation's display name.
-- docs/demo.md, "At the station", opens and answers a stop.

insert into orvex_pcp.categoria_parada (id_categoria_parada, descricao) values
    (1, 'Equipamento'),
    (2, 'Falta de Material'),
    (3, 'Pessoal'),
    (4, 'Qualidade'),
    (5, 'Limpeza e Higienização'),
    (6, 'Programada');

insert into orvex_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) values
    (101, 1, 'Balança com defeito'),
    (102, 1, 'Impressora sem etiqueta'),
    (103, 1, 'Esteira parada'),
    (104, 1, 'Queda de energia'),
    (105, 1, 'Seladora com defeito'),
    (201, 2, 'Falta de caixas'),
    (202, 2, 'Falta de embalagem primária'),
    (203, 2, 'Falta de matéria-prima'),
    (204, 2, 'Aguardando carcaças da câmara'),
    (301, 3, 'Troca de turno'),
    (302, 3, 'Intervalo de refeição'),
    (303, 3, 'Ginástica laboral'),
    (304, 3, 'Falta de operador'),
    (401, 4, 'Produto fora de temperatura'),
    (402, 4, 'Inspeção do SIF'),
    (403, 4, 'Retrabalho de embalagem'),
    (501, 5, 'Higienização da linha'),
    (502, 5, 'Troca de facas'),
    (601, 6, 'Manutenção preventiva'),
    (602, 6, 'Reunião de produção'),
    (603, 6, 'Troca de produto');

update orvex_pcp.parametros set utiliza_controle_paradas = 1, tempo_ocioso_ctrl_paradas = 5
 where codigo_empresa = 1;

update orvex_pcp.parametro_balanca set nome_alias = 'Estação Demo - Saída da Produção'
 where estacao = 'ESTACAO-DEMO';
