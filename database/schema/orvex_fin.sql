-- Tables of schema orvex_fin (finance).

create table orvex_fin.cliente (
    codigo_cliente  numeric not null,
    razao_social    varchar(100) not null,
    nome_fantasia   varchar(60),
    cnpj_cpf        varchar(18),
    ativo           numeric(1) default 1 not null,
    constraint cliente_pk primary key (codigo_cliente),
    constraint cliente_ativo_ck check (ativo in (0, 1))
);
comment on table orvex_fin.cliente is 'Clients; pallets may be built for one client.';
