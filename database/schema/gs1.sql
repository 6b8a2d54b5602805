-- GS1 codes: box codes as GS1-128 element strings, and the SSCC of each pallet.

-- The company prefix GS1 assigned to the company and the extension digit it puts before it
-- in its SSCCs; no prefix, no SSCC.
alter table orvex_pcp.parametros
    add column gs1_prefixo_empresa varchar(12),
    add column gs1_digito_extensao numeric(1) default 0,
    add constraint parametros_gs1_prefixo_ck check (gs1_prefixo_empresa ~ '^[0-9]{4,12}$'),
    add constraint parametros_gs1_extensao_ck check (gs1_digito_extensao between 0 and 9);
comment on column orvex_pcp.parametros.gs1_prefixo_empresa is 'GS1 company prefix (4 to 12 digits) of the pallet SSCCs.';
comment on column orvex_pcp.parametros.gs1_digito_extensao is 'Extension digit before the company prefix in the pallet SSCCs.';

-- Box barcodes of a company that prints them as GS1-128: the reading screens take the box
-- number from the AI chosen here instead of cutting it by position. Fixed layouts of other
-- lengths keep working beside it.
create table orvex_pcp.parametro_codigo_gs1 (
    codigo_empresa  numeric not null,
    caixa_gs1       numeric(1) default 0 not null,
    ai_numero_caixa varchar(2) default '21' not null,
    constraint parametro_codigo_gs1_pk primary key (codigo_empresa),
    constraint parametro_codigo_gs1_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa),
    constraint parametro_codigo_gs1_caixa_ck check (caixa_gs1 in (0, 1)),
    -- 21 serial number or 10 batch: the AIs a box number can stand in
    constraint parametro_codigo_gs1_ai_ck check (ai_numero_caixa in ('21', '10'))
);
comment on column orvex_pcp.parametro_codigo_gs1.caixa_gs1 is '1 = box codes are GS1-128 element strings.';
comment on column orvex_pcp.parametro_codigo_gs1.ai_numero_caixa is 'AI that carries the box number: 21 (serial) or 10 (batch).';

-- The GS1 mod-10 check digit of a string of digits: weights 3 and 1 from the right.
create function orvex_pcp.digito_verificador_gs1(p_digitos varchar) returns integer
language plpgsql immutable strict parallel safe
as $$
declare
    v_soma integer := 0;
    v_peso integer := 3;
begin
    if p_digitos !~ '^[0-9]+$' then
        raise exception using errcode = 'P0001',
            message = format('Dígito verificador GS1: "%s" não é um número.', p_digitos);
    end if;
    for i in reverse length(p_digitos) .. 1 loop
        v_soma := v_soma + substr(p_digitos, i, 1)::integer * v_peso;
        v_peso := 4 - v_peso;
    end loop;
    return (10 - v_soma % 10) % 10;
end;
$$;

-- The 18-digit SSCC of a pallet for the session company: extension digit, company prefix,
-- the pallet number zero-padded as serial reference, check digit. Null when the company has
-- no prefix. The reading screens invert it (serial reference = pallet number), so a pallet
-- number that does not fit is refused rather than cut.
-- The company is the label's own when it passes one (a label query knows the company it
-- prints for; the connection printing it may not have one set), else the session's.
create function orvex_pcp.sscc_pallet(p_id_pallet numeric, p_codigo_empresa numeric default null) returns varchar
language plpgsql stable parallel safe
as $$
declare
    v_prefixo   varchar;
    v_extensao  numeric;
    v_tamanho   integer;
    v_base      varchar;
begin
    if p_id_pallet is null then
        return null;
    end if;
    select p.gs1_prefixo_empresa, p.gs1_digito_extensao
      into v_prefixo, v_extensao
      from orvex_pcp.parametros p
     where p.codigo_empresa = coalesce(p_codigo_empresa, pkg_orvex.get_empresa());
    if v_prefixo is null or v_extensao is null then
        return null;
    end if;
    v_tamanho := 16 - length(v_prefixo);
    if p_id_pallet < 0 or p_id_pallet <> trunc(p_id_pallet)
       or length(trunc(p_id_pallet)::text) > v_tamanho then
        raise exception using errcode = 'P0001',
            message = format('Pallet %s não cabe na referência serial do SSCC (%s dígitos).',
                             trim_scale(p_id_pallet), v_tamanho);
    end if;
    v_base := trunc(v_extensao)::text || v_prefixo || lpad(trunc(p_id_pallet)::text, v_tamanho, '0');
    return v_base || orvex_pcp.digito_verificador_gs1(v_base)::text;
end;
$$;
comment on function orvex_pcp.sscc_pallet(numeric, numeric) is 'SSCC (18 digits, without AI 00) of a pallet for the given company (else the session company); null without a GS1 prefix.';
