-- Export and label layouts.

create procedure pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp numeric)
language sql
as $$
    update orvex_ven.layout_exp
       set data_utilizacao = orvex.agora()
     where id_layout_exp = p_id_layout_exp;
$$;
comment on procedure pkg_layout_exp.setar_data_utilizacao(numeric) is 'Stamps the layout as used now; unknown ids are ignored.';
