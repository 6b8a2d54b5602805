-- The demo workstation's barcode scanner. It is a keyboard wedge (install.sql), so the demo
-- needs no device; ./run --station starts the simulator's serial scanner (docs/operations.md,
-- "Scale simulator") on the logical port COM4 and calls orvex_demo.leitor_simulador(true),
-- and every other start of ./run, and the end of the station's, calls it with false.
create procedure orvex_demo.leitor_simulador(p_serial boolean)
language plpgsql
as $$
begin
    if p_serial then
        update orvex_pcp.parametro_balanca
           set tipo_leitor = 'S', porta_leitor = 'COM4', string_inicio_leitor = '',
               string_fim_leitor = E'\r\n', bits_segundos_leitor = 9600, bits_dados_leitor = 8,
               bits_parada_leitor = 1, paridade_leitor = 'Nenhum', controle_fluxo_leitor = 'Nenhum'
         where estacao = 'ESTACAO-DEMO';
    else
        update orvex_pcp.parametro_balanca
           set tipo_leitor = 'T', porta_leitor = 'COM1'
         where estacao = 'ESTACAO-DEMO';
    end if;
end;
$$;
comment on procedure orvex_demo.leitor_simulador(boolean) is 'Demo only: the demo workstation''s scanner is the simulator''s serial scanner (true) or a keyboard wedge (false).';
