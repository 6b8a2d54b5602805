-- The message an operator reads for an error. The client sends the technical text: the
-- server's message on the first line, then optional "DETALHE: ", "DICA: " lines and a
-- last line "SQLSTATE: xxxxx".

create function pkg_erro.mensagem_erro(p_texto text) returns text
language plpgsql immutable
as $$
declare
    v_estado   text := substring(p_texto from 'SQLSTATE: ([0-9A-Z]{5})');
    v_primeira text;
    v_restricao text;
begin
    if p_texto is null or btrim(p_texto) = '' then
        return 'Erro desconhecido.';
    end if;
    v_primeira := btrim(split_part(p_texto, E'\n', 1));
    -- Severity prefixes added by drivers and logs say nothing to an operator.
    v_primeira := regexp_replace(v_primeira, '^(ERRO|ERROR|FATAL|PANIC|ERRO FATAL)\s*:\s*', '', 'i');
    v_primeira := regexp_replace(v_primeira, '^[0-9A-Z]{5}\s*:\s*', '');
    v_restricao := coalesce(substring(v_primeira from 'constraint "([^"]+)"'), substring(v_primeira from '"([^"]+)"'));

    return case
        when v_estado = 'P0001' or v_estado is null then v_primeira
        when v_estado = '23505' then
            'Registro duplicado: já existe um registro com estes dados'
            || coalesce(' (' || v_restricao || ')', '') || '.'
        when v_estado = '23503' then
            'Operação não permitida: o registro está ligado a outros dados'
            || coalesce(' (' || v_restricao || ')', '') || '.'
        when v_estado = '23502' then
            'Campo obrigatório não informado' || coalesce(': ' || v_restricao, '') || '.'
        when v_estado = '23514' then
            'Valor não permitido pelas regras do cadastro' || coalesce(' (' || v_restricao || ')', '') || '.'
        when v_estado = '55P03' then
            'Registro em uso por outra estação. Aguarde alguns instantes e tente novamente.'
        when v_estado in ('40P01', '40001') then
            'Outra estação alterou os mesmos dados ao mesmo tempo. Repita a operação.'
        when v_estado = '57014' then
            'A operação demorou demais e foi cancelada. Tente novamente.'
        when v_estado like '08%' or v_estado in ('57P01', '57P02', '57P03') then
            'A conexão com o banco de dados foi perdida. Verifique a rede e entre novamente no sistema.'
        when v_estado = '42501' then
            'Usuário sem permissão para esta operação.'
        when v_estado = '25P02' then
            'A operação anterior falhou e foi desfeita. Repita a operação.'
        when v_estado like '22%' then
            'Valor inválido: ' || v_primeira
        else v_primeira
    end;
end;
$$;
comment on function pkg_erro.mensagem_erro(text) is 'Operator-facing message for a technical error text.';
