-- Scale items of the workstations.

create procedure pkg_parametro_balanca_item.setar_porta_serial_balanca(
    p_id_parametro_balanca_item numeric,
    p_porta varchar)
language plpgsql
as $$
begin
    if nullif(trim(p_porta), '') is null then
        raise exception using errcode = 'P0001', message = 'Porta serial não informada.';
    end if;
    update orvex_pcp.parametro_balanca_item
       set porta = upper(trim(p_porta))
     where id_parametro_balanca_item = p_id_parametro_balanca_item;
    if not found then
        raise exception using errcode = 'P0001',
            message = format('Item de balança %s não cadastrado.', trim_scale(p_id_parametro_balanca_item));
    end if;
end;
$$;
comment on procedure pkg_parametro_balanca_item.setar_porta_serial_balanca(numeric, varchar)
    is 'Stores the serial port where the scale of the item was found.';
