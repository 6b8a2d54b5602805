-- Builds the whole database. Run inside a fresh database:
--   psql -v ON_ERROR_STOP=1 -q -f database/install.sql
\encoding UTF8
set client_min_messages = warning;

\ir schema/00_schemas.sql
-- session functions first: column defaults of schema/orvex.sql call them
\ir packages/orvex.sql
\ir schema/orvex.sql
\ir schema/orvex_fis.sql
\ir schema/orvex_fin.sql
\ir schema/orvex_rh.sql
-- orvex_pec before orvex_ven: sales orders name a slaughter destination
\ir schema/orvex_pec.sql
\ir schema/orvex_ven.sql
\ir schema/orvex_mat.sql
\ir schema/orvex_pcp.sql
\ir schema/etiquetas.sql
\ir schema/mon.sql
\ir schema/enc.sql
\ir schema/enderecamento.sql
\ir schema/con.sql
\ir schema/rem.sql
\ir schema/det.sql
\ir schema/perf.sql
\ir schema/estacao.sql
-- lots, tares and recipients of the station; lots before the products' order items name them
\ir schema/estacao_lote.sql
\ir schema/estacao_produto.sql
\ir schema/estacao_rastreio.sql
-- stops reference lines and production orders; after estacao.sql (nome_alias is its)
\ir schema/paradas.sql
-- the weighing's checks (order item situation, production-date window)
\ir schema/estacao_pesagem.sql

\ir packages/pkg_orvex.sql
\ir packages/pkg_layout_exp.sql
\ir packages/pkg_erro.sql
\ir packages/pkg_inconsistencia_contabil.sql
\ir packages/pkg_parametro_balanca_item.sql
\ir packages/pkg_pallet.sql
\ir packages/pkg_pallet_montagem.sql
\ir packages/pkg_pallet_etiqueta.sql
\ir packages/pkg_enderecamento_caixa.sql
\ir packages/pkg_ordem_producao.sql
\ir schema/gs1.sql

\ir grants.sql
