-- Application schemas (one per module) and one schema per server package,
-- so that pkg_x.proc reads the same as in the client code.
create schema orvex;      -- core: configuration, session data
create schema orvex_pcp;  -- production planning and control
create schema orvex_ven;  -- sales and shipping
create schema orvex_mat;  -- materials and storage
create schema orvex_pec;  -- livestock purchasing
create schema orvex_fis;  -- fiscal: companies, invoices
create schema orvex_fin;  -- finance
create schema orvex_rh;   -- human resources

create schema pkg_orvex;
create schema pkg_layout_exp;
create schema pkg_erro;
create schema pkg_inconsistencia_contabil;
create schema pkg_parametro_balanca_item;
create schema pkg_pallet;

-- Oracle-style "select ... from dual".
create view public.dual as select 'X'::varchar(1) as dummy;
comment on view public.dual is 'One-row table for selects without a source.';
