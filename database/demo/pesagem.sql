-- The demo plant's weighing: a print date within one day of the server date.
update orvex_pcp.parametros set dias_limite_producao = 1 where codigo_empresa = 1;

-- The order items' boxes weigh about their product's gross weight: below 90 % of it the scale
-- counts as empty (a box must leave it before the next one is taken).
update orvex_pcp.item_tabela_pcp set percentual_variacao_embalagem = 10
 where percentual_variacao_embalagem is null and limite_minimo_peso is null;
