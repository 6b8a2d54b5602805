-- Inconsistencies of the online accounting: recorded for the user to see, then cleared.

create procedure pkg_inconsistencia_contabil.grava_inconsistencia()
language plpgsql
as $$
begin
    insert into orvex_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    select p.codigo_empresa, p.data, p.chave, p.especie, p.documento, p.erro
      from orvex_fis.lancamento_contabil_pendente p
     where p.erro is not null
     order by p.id_lancamento_pendente;
end;
$$;

-- Resets the failed run: its pending entries are dropped.
create procedure pkg_inconsistencia_contabil.zera_inconsistencia()
language plpgsql
as $$
begin
    delete from orvex_fis.lancamento_contabil_pendente;
end;
$$;
