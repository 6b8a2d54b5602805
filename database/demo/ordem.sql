-- Order selection at the demo station: what the orders plan, so the process product grid of
-- line 6 shows its progress, and the products the demo workstation produces there ("Minha
-- Estação"). The demo lines have no shifts: every order is seen at any hour.

update orvex_ven.produto
   set peso_bruto = peso_padrao + 0.850
 where peso_padrao is not null and peso_bruto is null;

-- Each demo item plans 40 boxes' worth: units of its gross weight.
update orvex_pcp.item_tabela_pcp
   set quantidade = 40, tipo_unidade_medida = 'U'
 where id_tabela_pcp between 11 and 17;

-- ESTACAO-DEMO weighs the exit of line 6's first process (Desossa do Traseiro) for Picanha
-- and Alcatra.
insert into orvex_pcp.linha_producao_proc_terminal
    (id_linha_producao_proc_terminal, id_linha_producao_processo, id_parametro_balanca, tipo)
select 61, 61, id_parametro_balanca, 'S' from orvex_pcp.parametro_balanca where estacao = 'ESTACAO-DEMO';
insert into orvex_pcp.linha_proc_terminal_produto (id_linha_producao_proc_terminal, sequencial_produto)
select 61, p from (values (1), (3)) as v (p)
 where exists (select 1 from orvex_pcp.linha_producao_proc_terminal where id_linha_producao_proc_terminal = 61);
