-- Pallet labels: the record of every pallet label handed to the label worker.

-- Records one pallet label and returns its copy number (1 for the first of this pallet and
-- layout). The pallet row is locked first, as every pallet procedure does, so two stations
-- printing the same pallet at once get consecutive copies, never the same one.
create function pkg_pallet.registra_etiqueta_pallet(
    p_id_pallet numeric, p_id_layout_exp numeric, p_porta text, p_estacao text) returns integer
language plpgsql
as $$
declare
    v_pallet orvex_pcp.pallet;
    v_via    integer;
begin
    v_pallet := pkg_pallet.trava_pallet(p_id_pallet);
    if p_id_layout_exp is null then
        call pkg_pallet.recusa('Layout da etiqueta não informado!');
    end if;
    select coalesce(max(via), 0) + 1 into v_via
      from orvex_pcp.pallet_etiqueta_impressao
     where id_pallet = p_id_pallet
       and id_layout_exp = p_id_layout_exp;
    insert into orvex_pcp.pallet_etiqueta_impressao (id_pallet, id_layout_exp, via, porta, estacao)
    values (p_id_pallet, p_id_layout_exp, v_via, coalesce(p_porta, ''), nullif(p_estacao, ''));
    return v_via;
end;
$$;
comment on function pkg_pallet.registra_etiqueta_pallet(numeric, numeric, text, text) is
    'Records a pallet label request; returns its copy number per pallet and layout (locks the pallet).';
