-- Session functions. Loaded before the tables: the session key is a column
-- default (PL/pgSQL bodies are only resolved when called).

-- Registers a new session key. SECURITY DEFINER so any role can register
-- itself and so backend_start is visible after SET ROLE.
create function orvex.nova_sessao() returns text
language plpgsql volatile parallel unsafe security definer
set search_path = pg_catalog, pg_temp
as $$
declare
    v_sessao text := gen_random_uuid()::text;
begin
    insert into orvex.sessao_ativa (sessao, pid, backend_start)
    select v_sessao, pg_backend_pid(),
           (select a.backend_start from pg_stat_activity a where a.pid = pg_backend_pid());
    return v_sessao;
end;
$$;
comment on function orvex.nova_sessao() is 'Internal: creates and registers a session key; use orvex.sessao_atual().';

-- A uuid made once per backend and cached in a custom setting, so the key
-- never repeats over the life of the cluster (pids do). STABLE lets
-- "sessao = orvex.sessao_atual()" use an index. If the setting is lost
-- (RESET ALL, DISCARD ALL) a new key starts empty; the old rows stay until
-- the backend ends and the cleanup runs. A setting made in a transaction
-- that rolls back is undone together with the registration.
create function orvex.sessao_atual() returns text
language plpgsql stable parallel unsafe
as $$
declare
    v_sessao text := current_setting('orvex.sessao', true);
begin
    if v_sessao is null or v_sessao = '' then
        if current_setting('transaction_read_only')::boolean then
            -- Cannot register here; a session without a key has no rows.
            return gen_random_uuid()::text;
        end if;
        v_sessao := orvex.nova_sessao();
        perform set_config('orvex.sessao', v_sessao, false);
    end if;
    return v_sessao;
end;
$$;
comment on function orvex.sessao_atual() is 'Key of the current database session, unique over the life of the cluster.';

-- SECURITY DEFINER: other users' backend_start is hidden from ordinary roles.
create procedure orvex.limpa_sessoes_encerradas()
language plpgsql security definer
set search_path = pg_catalog, pg_temp
as $$
begin
    -- A null backend_start means "not visible to us": keep the row.
    delete from orvex.sessao_ativa s
     where not exists (
            select 1
              from pg_stat_activity a
             where a.pid = s.pid
               and (a.backend_start is null or s.backend_start is null
                    or a.backend_start = s.backend_start));
end;
$$;
comment on procedure orvex.limpa_sessoes_encerradas() is
    'Deletes session data (orvex.clausula_in, orvex.orvex_session, '
    'orvex_fis.inconsistencia_contabilizacao) of backends that no longer exist.';

-- Date and number formats expected by the client: dd/mm/yyyy input, ISO
-- output, '.' as decimal separator.
create procedure orvex.set_nls_parameters()
language plpgsql
as $$
begin
    perform set_config('datestyle', 'ISO, DMY', false);
    perform set_config('lc_numeric', 'C', false);
end;
$$;
comment on procedure orvex.set_nls_parameters() is 'Sets the session date style (ISO, DMY) and numeric locale (C).';

-- The one clock of the server code and of the station's statements: production day,
-- expiry, reversal limits, stops. A session may set its own instant (tests do:
-- select set_config('orvex.agora', '2026-12-18 05:30', false)); otherwise the server's.
create function orvex.agora() returns timestamp
language sql stable
as $$
    select coalesce(cast(nullif(current_setting('orvex.agora', true), '') as timestamp), localtimestamp)
$$;
comment on function orvex.agora() is 'Server clock of the library; the session setting orvex.agora overrides it.';
