-- Tables of schema orvex_pec (livestock purchasing).

create table orvex_pec.destino_abate (
    id_destino_abate numeric not null,
    descricao        varchar(100) not null,
    tipo_destino     varchar(1) default 'D' not null,
    ativo            numeric(1) default 1,
    constraint destino_abate_pk primary key (id_destino_abate),
    constraint destino_abate_ativo_ck check (ativo in (0, 1))
);
comment on table orvex_pec.destino_abate is 'Slaughter destinations (markets); tipo_destino D = market a pallet or sales order may be reserved for.';
