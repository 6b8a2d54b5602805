-- Privileges of the application role. Loaded last; covers every application
-- schema (orvex*, pkg_*) present at this point, and future objects made by
-- the installing role.

do $$
declare
    v_schema name;
begin
    for v_schema in
        select n.nspname
          from pg_namespace n
         where n.nspname like 'orvex%' or n.nspname like 'pkg\_%'
         order by 1
    loop
        execute format('grant usage on schema %I to orvex_user', v_schema);
        execute format('grant select, insert, update, delete on all tables in schema %I to orvex_user', v_schema);
        execute format('grant usage, select, update on all sequences in schema %I to orvex_user', v_schema);
        execute format('grant execute on all routines in schema %I to orvex_user', v_schema);
        execute format('alter default privileges in schema %I grant select, insert, update, delete on tables to orvex_user', v_schema);
        execute format('alter default privileges in schema %I grant usage, select, update on sequences to orvex_user', v_schema);
        execute format('alter default privileges in schema %I grant execute on routines to orvex_user', v_schema);
    end loop;
end;
$$;

grant select on public.dual to orvex_user;

-- Session data is reached only through the views, which filter by session.
revoke all on orvex.clausula_in_dados, orvex.orvex_session_dados, orvex.sessao_ativa,
    orvex_fis.inconsistencia_contabilizacao_dados from orvex_user;
