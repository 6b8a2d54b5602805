-- Pallet contents and places. Every change of a box's pallet or of a pallet's address goes
-- through these procedures, so the rules hold when several workstations scan at once.
--
-- Locking, one order for every storage procedure (here and in pkg_enderecamento_caixa):
-- pallet rows (lower id first), then address rows, then box rows (in id order), then the
-- boxes' addressing records. A caller that runs several procedures in one transaction locks
-- its pallets first, in id order, so a later call never takes a pallet after an address or a
-- box. Counts and checks run after the locks, so under READ COMMITTED they see what the
-- previous lock holder committed.
--
-- A refusal raises SQLSTATE P0001 with a Portuguese message and changes nothing (the
-- caller's statement or transaction is rolled back).

-- Text of a number for messages: 12 rather than 12.000.
create function pkg_pallet.num(p_valor numeric) returns text
language sql immutable
as $$ select coalesce(trim_scale(p_valor)::text, '') $$;

create procedure pkg_pallet.recusa(p_mensagem text)
language plpgsql
as $$
begin
    raise exception using errcode = 'P0001', message = p_mensagem;
end;
$$;

-- Whether a box on a pallet counts on it: toward its capacity, its weight and its totals.
-- A shipped box has left, a cancelled label is void and a box picked for an order has its
-- picked copy; none of them takes a place. The only definition of the rule: the screens'
-- lists and totals call it too. A plain immutable SQL expression, so the planner inlines
-- it into the caller's query and a count over one pallet keeps the pallet index.
create function pkg_pallet.caixa_contada(
    p_expedido numeric, p_cancelado numeric, p_id_item_pedido_lote numeric) returns boolean
language sql immutable parallel safe
as $$ select p_expedido = 0 and p_cancelado = 0 and p_id_item_pedido_lote is null $$;
comment on function pkg_pallet.caixa_contada(numeric, numeric, numeric) is
    'True when a box counts on its pallet: not shipped, not cancelled, not picked for an order.';

-- Number of boxes that count on a pallet. PL/pgSQL rather than SQL: the procedures call it
-- once per scan, each time in a new transaction, and a SQL function's body is parsed and
-- planned again on every such call, while PL/pgSQL keeps its plan for the session.
create function pkg_pallet.caixas_contadas(p_id_pallet numeric) returns integer
language plpgsql stable parallel safe
as $$
begin
    return (select count(*)::integer
              from orvex_pcp.lote_entrada l
             where l.id_pallet = p_id_pallet
               and pkg_pallet.caixa_contada(l.expedido, l.cancelado, l.id_item_pedido_lote));
end;
$$;
comment on function pkg_pallet.caixas_contadas(numeric) is 'Number of boxes that count on the pallet (see caixa_contada).';

-- The number of boxes that fills a normal pallet (its product's quantidade_caixa_pallet);
-- null when the pallet has no limit (mixed, client pallet, product without a quantity).
-- PL/pgSQL for its kept plan, as caixas_contadas.
create function pkg_pallet.quantidade_minima(p_id_pallet numeric) returns numeric
language plpgsql stable
as $$
begin
    return (select pr.quantidade_caixa_pallet
              from orvex_pcp.pallet p
              join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto
             where p.id_pallet = p_id_pallet
               and p.tipo = 'N');
end;
$$;

-- PL/pgSQL for its kept plan, as caixas_contadas.
create procedure pkg_pallet.atualiza_peso(p_id_pallet numeric)
language plpgsql
as $$
begin
    update orvex_pcp.pallet p
       set peso = coalesce((select sum(l.peso)
                              from orvex_pcp.lote_entrada l
                             where l.id_pallet = p_id_pallet
                               and pkg_pallet.caixa_contada(l.expedido, l.cancelado, l.id_item_pedido_lote)), 0)
     where p.id_pallet = p_id_pallet;
end;
$$;

-- Locks and returns the pallet; refuses an unknown one.
create function pkg_pallet.trava_pallet(p_id_pallet numeric) returns orvex_pcp.pallet
language plpgsql
as $$
declare
    v_pallet orvex_pcp.pallet;
begin
    if p_id_pallet is null then
        call pkg_pallet.recusa('Pallet não informado!');
    end if;
    select * into v_pallet from orvex_pcp.pallet where id_pallet = p_id_pallet for update;
    if not found then
        call pkg_pallet.recusa(format('Pallet %s não encontrado!', pkg_pallet.num(p_id_pallet)));
    end if;
    return v_pallet;
end;
$$;

-- The chamber's code, the number the operator knows; its id when there is no such chamber.
create function pkg_pallet.codigo_camara(p_id_camara numeric) returns text
language plpgsql stable
as $$
begin
    return coalesce((select pkg_pallet.num(codigo_camara) from orvex_mat.camara where id_camara = p_id_camara),
                    pkg_pallet.num(p_id_camara));
end;
$$;

create procedure pkg_pallet.valida_camara(p_id_camara numeric)
language plpgsql
as $$
begin
    if p_id_camara is not null
       and not exists (select 1 from orvex_mat.camara where id_camara = p_id_camara and ativo = 1) then
        call pkg_pallet.recusa(format('Câmara %s não cadastrada ou inativa!', pkg_pallet.codigo_camara(p_id_camara)));
    end if;
end;
$$;

-- Locks the boxes of a pallet in id order. The caller holds the pallet's lock, so no box
-- joins or leaves it meanwhile.
create procedure pkg_pallet.trava_caixas(p_id_pallet numeric)
language plpgsql
as $$
begin
    perform 1 from orvex_pcp.lote_entrada
     where id_pallet = p_id_pallet
     order by id_lote_entrada
       for update;
end;
$$;

-- A complete normal pallet that dropped below its quantity is incomplete again. The caller
-- holds the pallet's lock.
create procedure pkg_pallet.reabre_se_incompleto(p_id_pallet numeric)
language plpgsql
as $$
declare
    v_minima numeric;
begin
    v_minima := pkg_pallet.quantidade_minima(p_id_pallet);
    if v_minima > 0 and pkg_pallet.caixas_contadas(p_id_pallet) < v_minima then
        update orvex_pcp.pallet
           set situacao = 'I', data_conclusao = null, usuario_conclusao = null
         where id_pallet = p_id_pallet
           and situacao = 'C';
    end if;
end;
$$;

-- Puts a box on a pallet (and, with a chamber, the box and the pallet in that chamber).
-- p_transferir 1: a box on another pallet is moved from it (the allocation screen asks the
-- operator first); 0 or null: such a box is refused.
create procedure pkg_pallet.adiciona_caixa_pallet(
    p_id_pallet numeric, p_id_camara numeric, p_id_lote_entrada numeric, p_transferir numeric default 0)
language plpgsql
as $$
declare
    v_pallet    orvex_pcp.pallet;
    v_origem    orvex_pcp.pallet;
    v_id_origem numeric;
    v_caixa     orvex_pcp.lote_entrada;
    v_minima    numeric;
    v_caixas    integer;
    v_transfere boolean;
begin
    if p_transferir is not null and p_transferir not in (0, 1) then
        call pkg_pallet.recusa(format('Opção de transferência inválida: %s.', pkg_pallet.num(p_transferir)));
    end if;
    v_transfere := coalesce(p_transferir, 0) = 1;

    if not v_transfere then
        v_pallet := pkg_pallet.trava_pallet(p_id_pallet);
        if p_id_lote_entrada is null then
            call pkg_pallet.recusa('Etiqueta não informada!');
        end if;
        select * into v_caixa from orvex_pcp.lote_entrada where id_lote_entrada = p_id_lote_entrada for update;
    else
        if p_id_pallet is null then
            call pkg_pallet.recusa('Pallet não informado!');
        end if;
        if p_id_lote_entrada is null then
            call pkg_pallet.recusa('Etiqueta não informada!');
        end if;
        -- Both pallets before the box, lower id first. The box's pallet is read without a
        -- lock: once the box is locked, make sure it is still there; if another station
        -- moved it meanwhile, undo the block (which releases its locks) and start over.
        loop
            select id_pallet into v_id_origem from orvex_pcp.lote_entrada where id_lote_entrada = p_id_lote_entrada;
            if not found then
                exit;
            end if;
            v_origem := null;
            begin
                if v_id_origem < p_id_pallet then
                    select * into v_origem from orvex_pcp.pallet where id_pallet = v_id_origem for update;
                end if;
                v_pallet := pkg_pallet.trava_pallet(p_id_pallet);
                if v_id_origem > p_id_pallet then
                    select * into v_origem from orvex_pcp.pallet where id_pallet = v_id_origem for update;
                end if;
                select * into v_caixa from orvex_pcp.lote_entrada where id_lote_entrada = p_id_lote_entrada for update;
                exit when v_caixa.id_pallet is not distinct from v_id_origem;
                raise exception using errcode = 'OX001';
            exception
                when sqlstate 'OX001' then
                    null;
            end;
        end loop;
    end if;
    if v_caixa.id_lote_entrada is null then
        call pkg_pallet.recusa(format('Etiqueta (registro %s) não localizada!', pkg_pallet.num(p_id_lote_entrada)));
    end if;

    if v_pallet.situacao = 'E' then
        call pkg_pallet.recusa(format('Pallet %s encerrado! Não é possível incluir etiquetas.',
                                      pkg_pallet.num(p_id_pallet)));
    end if;
    call pkg_pallet.valida_camara(p_id_camara);
    if v_caixa.id_pallet = p_id_pallet then
        call pkg_pallet.recusa(format('A etiqueta %s já pertence ao pallet %s!',
                                      v_caixa.numero_caixa, pkg_pallet.num(p_id_pallet)));
    end if;
    if v_caixa.id_pallet is not null and not v_transfere then
        call pkg_pallet.recusa(format('A etiqueta %s pertence ao pallet %s. Retire-a daquele pallet antes de incluí-la em outro.',
                                      v_caixa.numero_caixa, pkg_pallet.num(v_caixa.id_pallet)));
    end if;
    if v_origem.situacao = 'E' then
        call pkg_pallet.recusa(format('Pallet %s encerrado! Não é possível retirar etiquetas.',
                                      pkg_pallet.num(v_origem.id_pallet)));
    end if;
    if v_caixa.expedido = 1 then
        call pkg_pallet.recusa(format('A etiqueta %s está expedida no sistema! Não é possível incluí-la no pallet.',
                                      v_caixa.numero_caixa));
    end if;
    if v_caixa.cancelado = 1 then
        call pkg_pallet.recusa(format('A etiqueta %s está cancelada no sistema! Não é possível incluí-la no pallet.',
                                      v_caixa.numero_caixa));
    end if;
    -- A product pallet takes its product or a similar child of it.
    if v_pallet.tipo = 'N' and v_pallet.sequencial_produto is not null
       and v_caixa.sequencial_produto <> v_pallet.sequencial_produto
       and not exists (select 1
                         from orvex_ven.produto_similar_pallet s
                        where s.sequencial_produto = v_pallet.sequencial_produto
                          and s.sequencial_produto_filho = v_caixa.sequencial_produto) then
        call pkg_pallet.recusa(format('Não é possível inserir este produto neste pallet! A etiqueta %s não é do produto do pallet %s nem de um produto similar.',
                                      v_caixa.numero_caixa, pkg_pallet.num(p_id_pallet)));
    end if;
    if v_pallet.id_ordem_venda is not null
       and coalesce(v_caixa.id_ordem_venda, 0) <> v_pallet.id_ordem_venda then
        call pkg_pallet.recusa(format('A etiqueta %s não pertence ao contrato (Ordem Venda) nº %s do pallet %s.',
                                      v_caixa.numero_caixa, pkg_pallet.num(v_pallet.id_ordem_venda),
                                      pkg_pallet.num(p_id_pallet)));
    end if;
    -- Counted under the pallet lock: concurrent readers cannot overfill it.
    v_minima := pkg_pallet.quantidade_minima(p_id_pallet);
    if v_minima > 0 then
        v_caixas := pkg_pallet.caixas_contadas(p_id_pallet);
        if v_caixas >= v_minima then
            call pkg_pallet.recusa(format('Pallet %s completo! Já possui %s caixas, a quantidade mínima do produto.',
                                          pkg_pallet.num(p_id_pallet), v_caixas));
        end if;
    end if;

    update orvex_pcp.lote_entrada
       set id_pallet = p_id_pallet,
           id_camara = coalesce(p_id_camara, id_camara)
     where id_lote_entrada = p_id_lote_entrada;
    -- Only when it changes: id_camara is indexed, so each rewrite of the locked row puts a
    -- new version in every index of the pallet, once per box read.
    if p_id_camara is not null and v_pallet.id_camara is distinct from p_id_camara then
        update orvex_pcp.pallet set id_camara = p_id_camara where id_pallet = p_id_pallet;
    end if;
    call pkg_pallet.atualiza_peso(p_id_pallet);
    if v_origem.id_pallet is not null then
        call pkg_pallet.atualiza_peso(v_origem.id_pallet);
        call pkg_pallet.reabre_se_incompleto(v_origem.id_pallet);
    end if;
end;
$$;
comment on procedure pkg_pallet.adiciona_caixa_pallet(numeric, numeric, numeric, numeric) is
    'Puts a box on a pallet, moving it from another pallet when p_transferir is 1; refuses closed or full pallets, boxes on a pallet (without transfer), cancelled or shipped boxes, other products and other sales orders.';

-- Marks a pallet complete. Harmless on a complete pallet.
create procedure pkg_pallet.fechar_pallet(p_id_pallet numeric)
language plpgsql
as $$
declare
    v_pallet orvex_pcp.pallet;
begin
    v_pallet := pkg_pallet.trava_pallet(p_id_pallet);
    if v_pallet.situacao = 'C' then
        return;
    end if;
    if v_pallet.situacao = 'E' then
        call pkg_pallet.recusa(format('Pallet %s já está encerrado!', pkg_pallet.num(p_id_pallet)));
    end if;
    if pkg_pallet.caixas_contadas(p_id_pallet) = 0 then
        call pkg_pallet.recusa(format('Pallet %s não possui etiquetas! Não é possível concluí-lo.',
                                      pkg_pallet.num(p_id_pallet)));
    end if;
    update orvex_pcp.pallet
       set situacao = 'C',
           data_conclusao = orvex.agora(),
           usuario_conclusao = session_user
     where id_pallet = p_id_pallet;
    call pkg_pallet.atualiza_peso(p_id_pallet);
end;
$$;
comment on procedure pkg_pallet.fechar_pallet(numeric) is 'Marks the pallet complete (situacao C).';

-- Frees every box of the pallet. p_opcao 0: the pallet is deleted; 1: it stays, empty
-- and incomplete, to be built again. An addressed pallet is refused unless
-- p_remove_endereco is 1 (the operator agreed to remove the address): then it leaves the
-- address first, so the address's occupancy no longer counts it.
create procedure pkg_pallet.desmontar_pallet(p_id_pallet numeric, p_opcao numeric, p_remove_endereco numeric default 0)
language plpgsql
as $$
declare
    v_pallet orvex_pcp.pallet;
begin
    v_pallet := pkg_pallet.trava_pallet(p_id_pallet);
    if p_opcao is null or p_opcao not in (0, 1) then
        call pkg_pallet.recusa(format('Opção de desmontagem inválida: %s.', coalesce(pkg_pallet.num(p_opcao), 'nula')));
    end if;
    if p_remove_endereco is not null and p_remove_endereco not in (0, 1) then
        call pkg_pallet.recusa(format('Opção de remoção do endereço inválida: %s.', pkg_pallet.num(p_remove_endereco)));
    end if;
    if v_pallet.situacao = 'E' then
        call pkg_pallet.recusa(format('Pallet %s encerrado! Não é possível desmontá-lo.', pkg_pallet.num(p_id_pallet)));
    end if;
    if v_pallet.id_endereco_almoxarifado is not null and coalesce(p_remove_endereco, 0) = 0 then
        call pkg_pallet.recusa(format('Pallet %s está endereçado! Retire-o do endereço antes de desmontá-lo.',
                                      pkg_pallet.num(p_id_pallet)));
    end if;
    perform 1 from orvex_pcp.lote_entrada
     where id_pallet = p_id_pallet
     order by id_lote_entrada
       for update;
    update orvex_pcp.lote_entrada set id_pallet = null where id_pallet = p_id_pallet;
    if p_opcao = 0 then
        delete from orvex_pcp.pallet where id_pallet = p_id_pallet;
    else
        update orvex_pcp.pallet
           set situacao = 'I', peso = 0, data_conclusao = null, usuario_conclusao = null,
               id_endereco_almoxarifado = null
         where id_pallet = p_id_pallet;
    end if;
end;
$$;
comment on procedure pkg_pallet.desmontar_pallet(numeric, numeric, numeric) is
    'Frees the boxes of a pallet; option 0 deletes the pallet, 1 keeps it empty. An addressed pallet only with p_remove_endereco 1, which takes it out of the address.';

-- Takes a box off its pallet (and, with a chamber, puts the box in that chamber).
create procedure pkg_pallet.retira_caixa_pallet(p_id_lote_entrada numeric, p_id_camara numeric)
language plpgsql
as $$
declare
    v_caixa     orvex_pcp.lote_entrada;
    v_pallet    orvex_pcp.pallet;
    v_id_pallet numeric;
begin
    if p_id_lote_entrada is null then
        call pkg_pallet.recusa('Etiqueta não informada!');
    end if;
    call pkg_pallet.valida_camara(p_id_camara);
    -- Pallet before box: read the box's pallet, lock it, then lock the box and make
    -- sure it is still on that pallet (another station may have moved it meanwhile).
    loop
        select id_pallet into v_id_pallet from orvex_pcp.lote_entrada where id_lote_entrada = p_id_lote_entrada;
        if not found then
            call pkg_pallet.recusa(format('Etiqueta (registro %s) não localizada!', pkg_pallet.num(p_id_lote_entrada)));
        end if;
        begin
            if v_id_pallet is not null then
                select * into v_pallet from orvex_pcp.pallet where id_pallet = v_id_pallet for update;
            end if;
            select * into v_caixa from orvex_pcp.lote_entrada where id_lote_entrada = p_id_lote_entrada for update;
            exit when v_caixa.id_pallet is not distinct from v_id_pallet;
            -- moved meanwhile: undo this block, which releases its locks, and start over
            raise exception using errcode = 'OX001';
        exception
            when sqlstate 'OX001' then
                null;
        end;
    end loop;
    if v_caixa.id_pallet is null then
        call pkg_pallet.recusa(format('A etiqueta %s não pertence a nenhum pallet!', v_caixa.numero_caixa));
    end if;
    if v_pallet.situacao = 'E' then
        call pkg_pallet.recusa(format('Pallet %s encerrado! Não é possível retirar etiquetas.',
                                      pkg_pallet.num(v_id_pallet)));
    end if;

    update orvex_pcp.lote_entrada
       set id_pallet = null,
           id_camara = coalesce(p_id_camara, id_camara)
     where id_lote_entrada = p_id_lote_entrada;
    call pkg_pallet.atualiza_peso(v_id_pallet);
    call pkg_pallet.reabre_se_incompleto(v_id_pallet);
end;
$$;
comment on procedure pkg_pallet.retira_caixa_pallet(numeric, numeric) is 'Takes a box off its pallet.';

-- The boxes of a pallet follow it: their open addressing record is closed and, when the
-- pallet went to an address, a new one opened there. With a chamber, the boxes move into it
-- in the same update: every box row written once, not once for the chamber and again for
-- the address (each write touches all of the box table's indexes). The caller holds the
-- pallet's lock and, when the pallet goes to an address, that address's.
create procedure pkg_pallet.registra_endereco_caixas(p_id_pallet numeric, p_id_camara numeric,
                                                     p_id_endereco numeric, p_codigo_almoxarifado numeric)
language plpgsql
as $$
begin
    -- the boxes before their records: a box transfer holds the box while it rewrites them
    call pkg_pallet.trava_caixas(p_id_pallet);
    update orvex_pcp.enderecamento_caixa ec
       set data_saida = orvex.agora()
      from orvex_pcp.lote_entrada le
     where le.id_pallet = p_id_pallet
       and ec.id_lote_entrada = le.id_lote_entrada
       and ec.data_saida is null;
    update orvex_pcp.lote_entrada
       set id_endereco_almoxarifado = p_id_endereco,
           codigo_almoxarifado = coalesce(p_codigo_almoxarifado, codigo_almoxarifado),
           id_camara = coalesce(p_id_camara, id_camara)
     where id_pallet = p_id_pallet;
    if p_id_endereco is not null then
        insert into orvex_pcp.enderecamento_caixa (id_lote_entrada, id_camara, id_endereco_almoxarifado)
        select id_lote_entrada, p_id_camara, p_id_endereco
          from orvex_pcp.lote_entrada
         where id_pallet = p_id_pallet and cancelado = 0 and expedido = 0;
    end if;
end;
$$;

-- Stores a pallet at an address; its boxes follow it into the address's chamber.
-- Storing it again at its own address is harmless (the addressing screen repeats calls).
-- The refusals of a pallet that does not fit speak as the addressing screen does, so an
-- operator who passed the screen's checks just before another station filled the address
-- reads the same words.
create procedure pkg_pallet.alocar_pallet(p_id_pallet numeric, p_id_endereco numeric, p_id_camara numeric)
language plpgsql
as $$
declare
    v_pallet    orvex_pcp.pallet;
    v_endereco  orvex_mat.endereco_almoxarifado;
    v_ocupacao  bigint;
    v_camara    numeric;
    v_muda      boolean;
    v_outro     record;
begin
    v_pallet := pkg_pallet.trava_pallet(p_id_pallet);
    if v_pallet.situacao not in ('I', 'C') then
        call pkg_pallet.recusa(format('Operação não permitida! O Pallet %s está encerrado!', pkg_pallet.num(p_id_pallet)));
    end if;
    if p_id_endereco is null then
        call pkg_pallet.recusa('Endereço não informado!');
    end if;
    call pkg_pallet.valida_camara(p_id_camara);
    v_muda := v_pallet.id_endereco_almoxarifado is distinct from p_id_endereco;
    -- The address lock serialises the capacity check of pallets stored at once. It is taken
    -- also when the pallet is stored again where it stands: the boxes it locks below come
    -- after the address in the storage lock order, and a later pallet of the same
    -- transaction locks the address anyway (boxes before the address would close a cycle
    -- with a box transfer to that address).
    select * into v_endereco from orvex_mat.endereco_almoxarifado
     where id_endereco_almoxarifado = p_id_endereco
       for update;
    if v_endereco.id_endereco_almoxarifado is null or v_endereco.ativo = 0 then
        call pkg_pallet.recusa(format('Endereço %s não encontrado ou inativo!', pkg_pallet.num(p_id_endereco)));
    end if;
    if v_endereco.situacao = 'B' then
        call pkg_pallet.recusa(format('Endereço %s bloqueado! Não é possível endereçar pallets.', pkg_pallet.num(v_endereco.busca)));
    end if;
    v_camara := coalesce(p_id_camara, v_endereco.id_camara);
    if v_camara <> v_endereco.id_camara then
        call pkg_pallet.recusa(format('O endereço %s não pertence à câmara informada (%s)!',
                                      pkg_pallet.num(v_endereco.busca), pkg_pallet.codigo_camara(p_id_camara)));
    end if;

    -- an address without a market takes any; a pallet without one goes anywhere
    if coalesce(v_pallet.id_destino_abate, 0) > 0 and v_endereco.id_destino_abate is not null
       and v_pallet.id_destino_abate <> v_endereco.id_destino_abate then
        call pkg_pallet.recusa(format('Mercado de Destino do Pallet: %s difere do Mercado de Destino do Endereço.',
                                      pkg_pallet.num(p_id_pallet)));
    end if;

    if v_muda then
        select count(*) into v_ocupacao from orvex_pcp.pallet where id_endereco_almoxarifado = p_id_endereco;
        if v_endereco.tipo_endereco = 'U' and v_ocupacao > 0 then
            call pkg_pallet.recusa(E'OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado é do tipo Único e já existe um pallet endereçado.');
        end if;
        if v_endereco.tipo_endereco = 'U' and v_endereco.alocado = 1 then
            call pkg_pallet.recusa(E'OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado já alocado.');
        end if;
        if v_endereco.tipo_endereco = 'C' and v_ocupacao >= v_endereco.numero_posicoes then
            call pkg_pallet.recusa(format(E'OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado é do tipo Coletivo com Capacidade para %s Pallets\re já existe(m) %s Pallets endereçados.',
                                          pkg_pallet.num(v_endereco.numero_posicoes), v_ocupacao));
        end if;
        if v_endereco.permite_misturar_produtos = 0 then
            -- a pallet of another product there (a mixed pallet differs from every product)
            select trim(pr.codigo_produto) as codigo, pr.descricao into v_outro
              from orvex_pcp.pallet o
              join orvex_ven.produto pr on pr.sequencial_produto = o.sequencial_produto
             where o.id_endereco_almoxarifado = p_id_endereco
               and o.sequencial_produto <> coalesce(v_pallet.sequencial_produto, 0)
             order by pr.codigo_produto
             limit 1;
            if found then
                call pkg_pallet.recusa(format('Já existem %s Pallets do Produto %s - %s endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!',
                                              v_ocupacao, v_outro.codigo, v_outro.descricao));
            end if;
            if v_pallet.sequencial_produto is null
               or exists (select 1 from orvex_pcp.pallet o
                           where o.id_endereco_almoxarifado = p_id_endereco
                             and o.sequencial_produto is null) then
                call pkg_pallet.recusa('Em endereços que não permitem misturar produtos, não é permitido endereçar pallets mistos! Por favor, verifique');
            end if;
        end if;
    end if;

    update orvex_pcp.pallet
       set id_endereco_almoxarifado = p_id_endereco, id_camara = v_camara
     where id_pallet = p_id_pallet;
    if v_muda then
        call pkg_pallet.registra_endereco_caixas(p_id_pallet, v_camara, p_id_endereco, v_endereco.codigo_almoxarifado);
    else
        -- stored again at its own address: only boxes outside the chamber are written, locked
        -- in id order like every box
        perform 1 from orvex_pcp.lote_entrada
         where id_pallet = p_id_pallet
           and id_camara is distinct from v_camara
         order by id_lote_entrada
           for update;
        update orvex_pcp.lote_entrada
           set id_camara = v_camara
         where id_pallet = p_id_pallet
           and id_camara is distinct from v_camara;
    end if;
end;
$$;
comment on procedure pkg_pallet.alocar_pallet(numeric, numeric, numeric) is
    'Stores a pallet at a storage address (checks activity, block, capacity and product mixing).';

-- Takes a pallet out of its address. Harmless when it has none.
create procedure pkg_pallet.desalocar_pallet(p_id_pallet numeric)
language plpgsql
as $$
declare
    v_pallet orvex_pcp.pallet;
begin
    v_pallet := pkg_pallet.trava_pallet(p_id_pallet);
    if v_pallet.id_endereco_almoxarifado is not null then
        update orvex_pcp.pallet set id_endereco_almoxarifado = null where id_pallet = p_id_pallet;
        -- no chamber: the boxes stay in theirs, only their address is cleared
        call pkg_pallet.registra_endereco_caixas(p_id_pallet, null, null, null);
    end if;
end;
$$;
comment on procedure pkg_pallet.desalocar_pallet(numeric) is 'Takes a pallet out of its storage address.';
