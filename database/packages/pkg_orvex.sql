-- Session-wide application state.

create procedure pkg_orvex.set_empresa(p_empresa numeric)
language plpgsql
as $$
begin
    if p_empresa is null then
        raise exception using errcode = 'P0001', message = 'Empresa não informada.';
    end if;
    if not exists (select 1 from orvex_fis.empresa e where e.codigo_empresa = p_empresa) then
        raise exception using errcode = 'P0001',
            message = format('Empresa %s não cadastrada.', trim_scale(p_empresa));
    end if;
    perform set_config('orvex.empresa', trim_scale(p_empresa)::text, false);
end;
$$;
comment on procedure pkg_orvex.set_empresa(numeric) is 'Selects the company for the rest of the session.';

create function pkg_orvex.get_empresa() returns numeric
language sql stable parallel safe
as $$
    select nullif(current_setting('orvex.empresa', true), '')::numeric
$$;
comment on function pkg_orvex.get_empresa() is 'Company selected with set_empresa in this session, or null.';
