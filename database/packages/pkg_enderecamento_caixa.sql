-- Box places in the chambers. A transfer moves one box per call; the transfer screen commits
-- each box as it goes.
-- Locking follows pkg_pallet's order: the address row, then the box row, then the box's
-- addressing records.

create schema if not exists pkg_enderecamento_caixa;

create procedure pkg_enderecamento_caixa.transferir_caixa_camara_end(
    p_id_camara_destino numeric, p_id_lote_entrada numeric, p_id_endereco numeric)
language plpgsql
as $$
declare
    v_caixa    orvex_pcp.lote_entrada;
    v_endereco orvex_mat.endereco_almoxarifado;
    v_outro    record;
begin
    if p_id_lote_entrada is null then
        call pkg_pallet.recusa('Etiqueta não informada!');
    end if;
    call pkg_pallet.valida_camara(p_id_camara_destino);
    if p_id_endereco is not null then
        -- the address lock serialises the mixing check of boxes moved at once
        select * into v_endereco from orvex_mat.endereco_almoxarifado
         where id_endereco_almoxarifado = p_id_endereco
           for update;
        if not found or v_endereco.ativo = 0 then
            call pkg_pallet.recusa(format('Endereço %s não encontrado ou inativo!', pkg_pallet.num(p_id_endereco)));
        end if;
        if v_endereco.situacao = 'B' then
            call pkg_pallet.recusa(format('Endereço %s bloqueado! Não é possível endereçar caixas.',
                                          pkg_pallet.num(v_endereco.busca)));
        end if;
        if v_endereco.id_camara <> p_id_camara_destino then
            call pkg_pallet.recusa(format('O endereço %s não pertence à câmara informada (%s)!',
                                          pkg_pallet.num(v_endereco.busca), pkg_pallet.codigo_camara(p_id_camara_destino)));
        end if;
    end if;
    select * into v_caixa from orvex_pcp.lote_entrada
     where id_lote_entrada = p_id_lote_entrada
       for update;
    if not found then
        call pkg_pallet.recusa(format('Etiqueta (registro %s) não localizada!', pkg_pallet.num(p_id_lote_entrada)));
    end if;
    if v_caixa.cancelado = 1 or v_caixa.expedido = 1 then
        call pkg_pallet.recusa(format('A etiqueta %s está cancelada ou expedida! Não é possível transferi-la.',
                                      v_caixa.numero_caixa));
    end if;

    if v_endereco.permite_misturar_produtos = 0 then
        -- the transfer screen's words for the same refusal
        select trim(p.codigo_produto) as codigo, p.descricao,
               (select count(*)
                  from orvex_pcp.enderecamento_caixa x
                  join orvex_pcp.lote_entrada lx on lx.id_lote_entrada = x.id_lote_entrada
                 where x.id_endereco_almoxarifado = p_id_endereco
                   and x.data_saida is null
                   and lx.cancelado = 0
                   and lx.id_requisicao_produto_item is null) as caixas
          into v_outro
          from orvex_pcp.enderecamento_caixa ec
          join orvex_pcp.lote_entrada l on l.id_lote_entrada = ec.id_lote_entrada
          join orvex_ven.produto p on p.sequencial_produto = l.sequencial_produto
         where ec.id_endereco_almoxarifado = p_id_endereco
           and ec.data_saida is null
           and l.cancelado = 0
           and l.id_requisicao_produto_item is null
           and l.sequencial_produto <> v_caixa.sequencial_produto
         order by p.codigo_produto
         limit 1;
        if found then
            call pkg_pallet.recusa(format('Já existem %s Caixas/Peças do Produto %s - %s endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!',
                                          v_outro.caixas, v_outro.codigo, v_outro.descricao));
        end if;
    end if;

    update orvex_pcp.enderecamento_caixa
       set data_saida = orvex.agora()
     where id_lote_entrada = p_id_lote_entrada
       and data_saida is null;
    insert into orvex_pcp.enderecamento_caixa (id_lote_entrada, id_camara, id_endereco_almoxarifado)
    values (p_id_lote_entrada, p_id_camara_destino, p_id_endereco);
    update orvex_pcp.lote_entrada
       set id_camara = p_id_camara_destino,
           id_endereco_almoxarifado = p_id_endereco,
           codigo_almoxarifado = coalesce(v_endereco.codigo_almoxarifado, codigo_almoxarifado)
     where id_lote_entrada = p_id_lote_entrada;
end;
$$;
comment on procedure pkg_enderecamento_caixa.transferir_caixa_camara_end(numeric, numeric, numeric) is
    'Moves a box to a chamber and, when given, an address there (closing its previous addressing record).';
