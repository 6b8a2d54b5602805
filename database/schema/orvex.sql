-- Core tables: system configuration and per-session scratch data.

create table orvex.config_orvex (
    id_config_orvex     numeric default 1 not null,
    nome_sistema        varchar(60),
    versao_banco        varchar(20),
    utiliza_rendimento  numeric(1) default 0 not null,
    arquivo_balanca     varchar(255),
    pasta_sons          varchar(255),
    constraint config_orvex_pk primary key (id_config_orvex),
    constraint config_orvex_unica_ck check (id_config_orvex = 1),
    constraint config_orvex_rendimento_ck check (utiliza_rendimento in (0, 1))
);
comment on table orvex.config_orvex is 'System configuration; always exactly one row (id 1).';
comment on column orvex.config_orvex.utiliza_rendimento is '1 = yield (rendimento) control enabled.';
comment on column orvex.config_orvex.arquivo_balanca is 'File where the scale driver writes the current weight.';
comment on column orvex.config_orvex.pasta_sons is 'Folder with the alert sounds played by the shop-floor terminals.';

insert into orvex.config_orvex (id_config_orvex, nome_sistema, versao_banco, utiliza_rendimento)
values (1, 'Orvex ERP', '1.0', 0);

-- Session-private data. Clients use orvex.clausula_in and orvex.orvex_session
-- as plain tables; the views filter the shared base tables by the key of the
-- current backend (orvex.sessao_atual), and inserts take that key from the
-- column default. Functions are in packages/orvex.sql.

create table orvex.sessao_ativa (
    sessao         text not null,
    pid            integer not null,
    backend_start  timestamptz,
    constraint sessao_ativa_pk primary key (sessao)
);
comment on table orvex.sessao_ativa is
    'Session keys handed out by orvex.sessao_atual(), with the backend that owns each; '
    'orvex.limpa_sessoes_encerradas() removes keys of finished backends and their data.';

create table orvex.clausula_in_dados (
    sessao    text not null default orvex.sessao_atual(),
    chave     integer not null,
    numero    numeric,
    data      timestamp(0),
    caracter  varchar(4000),
    constraint clausula_in_dados_sessao_fk foreign key (sessao)
        references orvex.sessao_ativa (sessao) on delete cascade,
    constraint clausula_in_dados_valor_ck check (num_nonnulls(numero, data, caracter) = 1)
);
create index clausula_in_dados_ix1 on orvex.clausula_in_dados (sessao, chave);
comment on table orvex.clausula_in_dados is 'Rows of orvex.clausula_in for every session; use the view.';

create view orvex.clausula_in as
    select chave, numero, data, caracter
      from orvex.clausula_in_dados
     where sessao = orvex.sessao_atual();
comment on view orvex.clausula_in is
    'Value lists for long IN clauses (in (select numero from orvex.clausula_in where chave = :k)); '
    'private to the database session.';

create table orvex.orvex_session_dados (
    sessao   text not null default orvex.sessao_atual(),
    name     varchar(200) not null,
    c_value  varchar(4000),
    n_value  numeric,
    d_value  timestamp(0),
    constraint orvex_session_dados_sessao_fk foreign key (sessao)
        references orvex.sessao_ativa (sessao) on delete cascade,
    constraint orvex_session_dados_uk unique (sessao, name)
);
comment on table orvex.orvex_session_dados is 'Rows of orvex.orvex_session for every session; use the view.';

create view orvex.orvex_session as
    select name, c_value, n_value, d_value
      from orvex.orvex_session_dados
     where sessao = orvex.sessao_atual();
comment on view orvex.orvex_session is 'Named values kept for the database session (one row per name).';
