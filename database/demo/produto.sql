-- Product entry at the station (docs/demo.md, "At the station"): the products' materials,
-- packaging and weights, their GTIN-13 codes, and the station origin of the open orders.

insert into orvex_mat.material (codigo_material, descricao, id_layout_exp) values
    (1, 'Cortes bovinos resfriados', 4),
    (2, 'Cortes bovinos congelados', 4),
    (3, 'Miúdos bovinos congelados', 4);

update orvex_ven.produto
   set codigo_material = case when sequencial_produto <= 5 then 1 when sequencial_produto <= 9 then 2 else 3 end,
       id_embalagem = 1, permite_peso_padrao = 1,
       quantidade_embalagem = 1,
       peso_liquido = peso_padrao, peso_bruto = peso_padrao + 0.850,
       dias_validade = case when sequencial_produto <= 5 then 60 else 365 end;

-- GTIN-13: the company prefix 7891234, the product code and the check digit.
insert into orvex_ven.produto_ean (sequencial_produto, codigo_empresa, padrao, codigo_ean) values
    ( 1, 1, '13', '7891234101013'), ( 2, 1, '13', '7891234101020'), ( 3, 1, '13', '7891234101037'),
    ( 4, 1, '13', '7891234101044'), ( 5, 1, '13', '7891234101051'), ( 6, 1, '13', '7891234201010'),
    ( 7, 1, '13', '7891234201027'), ( 8, 1, '13', '7891234201034'), ( 9, 1, '13', '7891234201041'),
    (10, 1, '13', '7891234301017'), (11, 1, '13', '7891234301024'), (12, 1, '13', '7891234301031'),
    (13, 1, '13', '7891234301048');

update orvex_pec.destino_abate set mercado_interno = 1 where id_destino_abate = 3;

-- The open orders produce as their line's origin (deboning lines produce as "P").
update orvex_pcp.tabela_pcp t
   set origem = case lp.tipo_processo when 'D' then 'P' else lp.tipo_processo end, operacao = 'P'
  from orvex_pcp.linha_producao lp
 where lp.id_linha_producao = t.id_linha_producao and t.id_tabela_pcp between 11 and 17;

-- Line 1 identifies its products by the GTIN-13 read: only digits reach the product field,
-- and a code typed by hand (slower than a scanner) is cleared.
update orvex_pcp.linha_producao set identifica_produto_produzir = 'B' where id_linha_producao = 1;
