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

-- Entries of an online accounting run that could not be posted; the accounting run keeps
-- them (committed on their own) until the run is reset.
create table orvex_fis.lancamento_contabil_pendente (
    id_lancamento_pendente bigint generated always as identity primary key,
    codigo_empresa  numeric not null references orvex_fis.empresa,
    data            date not null,
    chave           varchar(60),
    especie         varchar(10),
    documento       varchar(30),
    erro            varchar(4000)
);

-- Accounting inconsistencies listed to the user after a failed online accounting run.
create table orvex_fis.inconsistencia_contabilizacao (
    id_inconsistencia bigint generated always as identity primary key,
    codigo_empresa  numeric not null,
    data            date not null,
    chave           varchar(60),
    especie         varchar(10),
    documento       varchar(30),
    descricao_erro  varchar(4000) not null
);
create index inconsistencia_contabilizacao_data on orvex_fis.inconsistencia_contabilizacao (data, especie);
