-- Employees: the login each one uses and what the pallet screens let them do.
create table if not exists orvex_rh.funcionario (
    id_funcionario               numeric not null,
    nome                         varchar(100) not null,
    -- the database login, in capitals as the authorization prompt types it
    username                     varchar(30),
    ativo                        numeric(1) default 1 not null,
    permite_montar_pallet_misto  numeric(1) default 0 not null,
    constraint funcionario_pk primary key (id_funcionario),
    constraint funcionario_username_uk unique (username),
    constraint funcionario_ativo_ck check (ativo in (0, 1)),
    constraint funcionario_misto_ck check (permite_montar_pallet_misto in (0, 1))
);
comment on table orvex_rh.funcionario is 'Employees; username is the database login (upper case).';
comment on column orvex_rh.funcionario.permite_montar_pallet_misto is
    '1 = may authorise the assembly of a mixed pallet when the company asks for it (utiliza_permissao_pallet_misto).';
