-- The message an operator reads for an error. The client sends the technical text: the
-- server's message on the first line, then optional "DETALHE: ", "DICA: " lines and a
-- last line "SQLSTATE: xxxxx", and the session language (1 pt, 2 es, 3 en).

-- Spanish and English for known messages. `padrao` is a regular expression matched
-- against the whole Portuguese message; `traducao` may use its groups (\1, \2).
create table pkg_erro.traducao_mensagem (
    id_idioma  numeric(1) not null,
    ordem      integer not null,
    padrao     text not null,
    traducao   text not null,
    constraint traducao_mensagem_pk primary key (id_idioma, ordem),
    constraint traducao_mensagem_idioma_ck check (id_idioma in (2, 3))
);
comment on table pkg_erro.traducao_mensagem is
    'Translations of operator messages (pkg_erro.mensagem_erro); Portuguese is the source, tried in ordem.';

insert into pkg_erro.traducao_mensagem (id_idioma, ordem, padrao, traducao) values
    (2, 10, 'Registro duplicado: já existe um registro com estes dados(.*)', 'Registro duplicado: ya existe un registro con estos datos\1'),
    (3, 10, 'Registro duplicado: já existe um registro com estes dados(.*)', 'Duplicate record: a record with this data already exists\1'),
    (2, 20, 'Operação não permitida: o registro está ligado a outros dados(.*)', 'Operación no permitida: el registro está vinculado a otros datos\1'),
    (3, 20, 'Operação não permitida: o registro está ligado a outros dados(.*)', 'Operation not allowed: the record is linked to other data\1'),
    (2, 30, 'Campo obrigatório não informado(.*)', 'Campo obligatorio no informado\1'),
    (3, 30, 'Campo obrigatório não informado(.*)', 'Required field not filled in\1'),
    (2, 40, 'Valor não permitido pelas regras do cadastro(.*)', 'Valor no permitido por las reglas del registro\1'),
    (3, 40, 'Valor não permitido pelas regras do cadastro(.*)', 'Value not allowed by the record''s rules\1'),
    (2, 50, 'Registro em uso por outra estação\. Aguarde alguns instantes e tente novamente\.',
            'Registro en uso por otra estación. Espere unos instantes e intente de nuevo.'),
    (3, 50, 'Registro em uso por outra estação\. Aguarde alguns instantes e tente novamente\.',
            'Record in use by another station. Wait a moment and try again.'),
    (2, 60, 'Outra estação alterou os mesmos dados ao mesmo tempo\. Repita a operação\.',
            'Otra estación modificó los mismos datos al mismo tiempo. Repita la operación.'),
    (3, 60, 'Outra estação alterou os mesmos dados ao mesmo tempo\. Repita a operação\.',
            'Another station changed the same data at the same time. Repeat the operation.'),
    (2, 70, 'A operação demorou demais e foi cancelada\. Tente novamente\.',
            'La operación tardó demasiado y fue cancelada. Intente de nuevo.'),
    (3, 70, 'A operação demorou demais e foi cancelada\. Tente novamente\.',
            'The operation took too long and was cancelled. Try again.'),
    (2, 80, 'A conexão com o banco de dados foi perdida\. A próxima ação tentará reconectar\.',
            'Se perdió la conexión con la base de datos. La próxima acción intentará reconectar.'),
    (3, 80, 'A conexão com o banco de dados foi perdida\. A próxima ação tentará reconectar\.',
            'The connection to the database was lost. The next action will try to reconnect.'),
    (2, 90, 'Usuário sem permissão para esta operação\.', 'Usuario sin permiso para esta operación.'),
    (3, 90, 'Usuário sem permissão para esta operação\.', 'User not allowed to perform this operation.'),
    (2, 100, 'A operação anterior falhou e foi desfeita\. Repita a operação\.',
             'La operación anterior falló y fue deshecha. Repita la operación.'),
    (3, 100, 'A operação anterior falhou e foi desfeita\. Repita a operação\.',
             'The previous operation failed and was undone. Repeat the operation.'),
    (2, 110, 'Valor inválido: (.*)', 'Valor no válido: \1'),
    (3, 110, 'Valor inválido: (.*)', 'Invalid value: \1'),
    (2, 120, 'Erro desconhecido\.', 'Error desconocido.'),
    (3, 120, 'Erro desconhecido\.', 'Unknown error.'),
    (2, 200, 'Empresa não informada\.', 'Empresa no informada.'),
    (3, 200, 'Empresa não informada\.', 'Company not given.'),
    (2, 210, 'Empresa ([0-9.]+) não cadastrada\.', 'Empresa \1 no registrada.'),
    (3, 210, 'Empresa ([0-9.]+) não cadastrada\.', 'Company \1 is not registered.'),
    (2, 220, 'Porta serial não informada\.', 'Puerto serie no informado.'),
    (3, 220, 'Porta serial não informada\.', 'Serial port not given.'),
    (2, 230, 'Item de balança ([0-9.]+) não cadastrado\.', 'Ítem de balanza \1 no registrado.'),
    (3, 230, 'Item de balança ([0-9.]+) não cadastrado\.', 'Scale item \1 is not registered.');

-- The message in the session language; Portuguese (1, and anything unknown) as it is.
create function pkg_erro.traduz(p_mensagem text, p_idioma numeric) returns text
language sql stable
as $$
    select coalesce(
        (select regexp_replace(p_mensagem, '^' || t.padrao || '$', t.traducao)
           from pkg_erro.traducao_mensagem t
          where t.id_idioma = p_idioma
            and p_mensagem ~ ('^' || t.padrao || '$')
          order by t.ordem
          limit 1),
        p_mensagem);
$$;

create function pkg_erro.mensagem_erro(p_texto text, p_idioma numeric default 1) returns text
language plpgsql stable
as $$
declare
    v_estado   text := substring(p_texto from 'SQLSTATE: ([0-9A-Z]{5})');
    v_primeira text;
    v_restricao text;
begin
    if p_texto is null or btrim(p_texto) = '' then
        return pkg_erro.traduz('Erro desconhecido.', p_idioma);
    end if;
    v_primeira := btrim(split_part(p_texto, E'\n', 1));
    -- Severity prefixes added by drivers and logs say nothing to an operator.
    v_primeira := regexp_replace(v_primeira, '^(ERRO|ERROR|FATAL|PANIC|ERRO FATAL)\s*:\s*', '', 'i');
    v_primeira := regexp_replace(v_primeira, '^[0-9A-Z]{5}\s*:\s*', '');
    v_restricao := coalesce(substring(v_primeira from 'constraint "([^"]+)"'), substring(v_primeira from '"([^"]+)"'));

    return pkg_erro.traduz(case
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
            'A conexão com o banco de dados foi perdida. A próxima ação tentará reconectar.'
        when v_estado = '42501' then
            'Usuário sem permissão para esta operação.'
        when v_estado = '25P02' then
            'A operação anterior falhou e foi desfeita. Repita a operação.'
        when v_estado like '22%' then
            'Valor inválido: ' || v_primeira
        else v_primeira
    end, p_idioma);
end;
$$;
comment on function pkg_erro.mensagem_erro(text, numeric) is
    'Operator-facing message for a technical error text, in the session language (1 pt, 2 es, 3 en).';
