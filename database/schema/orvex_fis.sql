-- Fiscal: companies (plants) and their documents.

create table orvex_fis.empresa (
    codigo_empresa  numeric not null,
    razao_social    varchar(100) not null,
    nome_fantasia   varchar(60),
    cnpj            varchar(18),
    sif             varchar(10),
    cidade          varchar(60),
    uf              char(2),
    logotipo        bytea,
    constraint empresa_pk primary key (codigo_empresa),
    constraint empresa_cnpj_uk unique (cnpj),
    constraint empresa_uf_ck check (uf ~ '^[A-Z]{2}$')
);
comment on column orvex_fis.empresa.sif is 'Federal inspection service (SIF) registration of the plant.';
comment on column orvex_fis.empresa.logotipo is 'Logo image (PNG) printed on labels and reports.';
