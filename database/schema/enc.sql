-- Pallet labels printed: one row per label request handed to the label worker, numbered
-- per pallet and layout (via 1 is the first print, any later one a reprint). Written only
-- by pkg_pallet.registra_etiqueta_pallet. No key to the pallet: a dismantled pallet is
-- deleted, and what was printed for it stays on record.
create table orvex_pcp.pallet_etiqueta_impressao (
    id_pallet_etiqueta_impressao bigint generated always as identity,
    id_pallet      numeric not null,
    id_layout_exp  numeric not null,
    via            integer not null,
    reimpressao    numeric(1) generated always as (case when via > 1 then 1 else 0 end) stored,
    porta          varchar(400) not null,
    estacao        varchar(100),
    usuario        varchar(100) not null default session_user,
    data_impressao timestamp(0) not null default orvex.agora(),
    constraint pallet_etiqueta_impressao_pk primary key (id_pallet_etiqueta_impressao),
    constraint pallet_etiqueta_impressao_uk unique (id_pallet, id_layout_exp, via),
    constraint pallet_etiqueta_impressao_via_ck check (via >= 1)
);
comment on table orvex_pcp.pallet_etiqueta_impressao is
    'Pallet labels requested from the label worker (a failed print still counts as a request).';
comment on column orvex_pcp.pallet_etiqueta_impressao.via is 'Copy number per pallet and layout: 1 first print, 2 and up reprints.';
comment on column orvex_pcp.pallet_etiqueta_impressao.porta is 'Printer port the request went to (the pallet screen''s port text).';
comment on column orvex_pcp.pallet_etiqueta_impressao.usuario is 'Login (session_user), not the role the library switches to.';
