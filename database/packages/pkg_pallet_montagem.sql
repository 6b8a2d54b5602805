-- Assembly of a new pallet: the one statement the assembly dialog sends. The dialog has
-- already checked what the operator typed; this checks it again against the tables, so a
-- pallet never points at a product, client, order, chamber or market that is not there.
-- Nothing existing is changed, so nothing is locked: the primary key alone settles two
-- stations that send the same number.

create function pkg_pallet.montar_pallet(
    p_id_pallet            numeric,
    p_tipo                 text,
    p_codigo_produto       text,
    p_codigo_cliente       numeric,
    p_id_ordem_venda       numeric,
    p_id_camara            numeric,
    p_id_destino_abate     numeric,
    p_desmontar_automatico numeric,
    p_tara_pallet          numeric,
    p_tara_rack            numeric,
    p_tara_strech          numeric,
    p_tara_cantoneira      numeric,
    p_nome_terminal        text) returns numeric
language plpgsql
as $$
declare
    v_id_pallet  numeric := nullif(p_id_pallet, 0);
    v_produto    numeric;
    v_cliente    numeric := nullif(p_codigo_cliente, 0);
    v_ordem      numeric := nullif(p_id_ordem_venda, 0);
    v_destino    numeric := nullif(p_id_destino_abate, 0);
    v_cliente_ov numeric;
begin
    if p_tipo is null or p_tipo not in ('N', 'M') then
        call pkg_pallet.recusa(format('Tipo de pallet inválido: %s!', coalesce(p_tipo, '')));
    end if;
    if p_tipo = 'N' then
        if nullif(trim(p_codigo_produto), '') is null or trim(p_codigo_produto) = '0' then
            call pkg_pallet.recusa('É necessário informar o Produto!');
        end if;
        select sequencial_produto into v_produto
          from orvex_ven.produto
         where codigo_produto = trim(p_codigo_produto);
        if not found then
            call pkg_pallet.recusa(format('Produto %s não cadastrado!', trim(p_codigo_produto)));
        end if;
    end if;
    if v_cliente is not null and not exists (select 1 from orvex_fin.cliente where codigo_cliente = v_cliente) then
        call pkg_pallet.recusa(format('Cliente %s não cadastrado!', pkg_pallet.num(v_cliente)));
    end if;
    if v_ordem is not null then
        select codigo_cliente into v_cliente_ov from orvex_ven.ordem_venda where id_ordem_venda = v_ordem;
        if not found then
            call pkg_pallet.recusa(format('Contrato %s não cadastrado!', pkg_pallet.num(v_ordem)));
        end if;
        if v_cliente is not null and v_cliente_ov <> v_cliente then
            call pkg_pallet.recusa(format(E'O Cliente do contrato (%s) é diferente do cliente informado na Tela(%s).\nInforme apenas 1 cliente!',
                                          pkg_pallet.num(v_cliente_ov), pkg_pallet.num(v_cliente)));
        end if;
    end if;
    call pkg_pallet.valida_camara(p_id_camara);
    if v_destino is not null
       and not exists (select 1 from orvex_pec.destino_abate
                        where id_destino_abate = v_destino and tipo_destino = 'D' and coalesce(ativo, 1) = 1) then
        call pkg_pallet.recusa('Destino Abate não cadastrado ou inativo!');
    end if;

    if v_id_pallet is null then
        v_id_pallet := nextval('orvex_pcp.sq_pallet');
    end if;
    begin
        insert into orvex_pcp.pallet
            (id_pallet, sequencial_produto, data_abertura, usuario_abertura, situacao, codigo_cliente,
             id_camara, id_ordem_venda, desmontar_automatico, id_destino_abate, tipo,
             tara_pallet, tara_rack, tara_strech, tara_cantoneira, origem, nome_terminal)
        values
            (v_id_pallet, v_produto, orvex.agora(), trim(session_user), 'I', v_cliente,
             p_id_camara, v_ordem, case when p_desmontar_automatico = 1 then 1 else 0 end, v_destino, p_tipo,
             p_tara_pallet, p_tara_rack, p_tara_strech, p_tara_cantoneira, 'E', p_nome_terminal);
    exception
        when unique_violation then
            call pkg_pallet.recusa(format('Pallet %s já existe!', pkg_pallet.num(v_id_pallet)));
    end;
    return v_id_pallet;
end;
$$;
comment on function pkg_pallet.montar_pallet(numeric, text, text, numeric, numeric, numeric, numeric, numeric,
                                             numeric, numeric, numeric, numeric, text) is
    'Inserts a new incomplete pallet built at dispatch (origem E); refuses unknown products, clients, orders, chambers and markets. Returns its number.';
