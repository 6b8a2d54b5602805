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
-- Private to the database session like orvex.clausula_in: the view filters the shared
-- table by orvex.sessao_atual(), so one workstation's clearing never reaches another's
-- rows; rows of ended sessions go with their key (orvex.limpa_sessoes_encerradas).
create table orvex_fis.inconsistencia_contabilizacao_dados (
    id_inconsistencia bigint generated always as identity primary key,
    sessao          text not null default orvex.sessao_atual(),
    codigo_empresa  numeric not null,
    data            date not null,
    chave           varchar(60),
    especie         varchar(10),
    documento       varchar(30),
    descricao_erro  varchar(4000) not null,
    constraint inconsistencia_contabilizacao_sessao_fk foreign key (sessao)
        references orvex.sessao_ativa (sessao) on delete cascade
);
create index inconsistencia_contabilizacao_data
    on orvex_fis.inconsistencia_contabilizacao_dados (sessao, data, especie);
comment on table orvex_fis.inconsistencia_contabilizacao_dados is
    'Rows of orvex_fis.inconsistencia_contabilizacao for every session; use the view.';

create view orvex_fis.inconsistencia_contabilizacao as
    select id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro
      from orvex_fis.inconsistencia_contabilizacao_dados
     where sessao = orvex.sessao_atual();
comment on view orvex_fis.inconsistencia_contabilizacao is
    'Inconsistencies of the failed accounting run of this database session.';
