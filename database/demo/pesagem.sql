-- The demo plant's weighing: a print date within one day of the server date.
update orvex_pcp.parametros set dias_limite_producao = 1 where codigo_empresa = 1;
