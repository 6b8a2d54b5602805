-- Label printing: field-table layouts, printer graphics packages, the traces a label run
-- leaves (second copies, slaughter-lot pieces, carcass classification printed).

-- Printer resolution of a workstation: 1 = 203 dpi, 2 = 300 dpi, 3 = 600 dpi.
alter table orvex_pcp.parametro_balanca
    add column resolucao_impressora_zebra varchar(1) default '1';
comment on column orvex_pcp.parametro_balanca.resolucao_impressora_zebra is 'Label printer resolution: 1 = 203 dpi, 2 = 300 dpi, 3 = 600 dpi.';

-- Lines of a field-table layout; ordem is also the line number of the generated columns.
create table orvex_ven.layout_exp_registro (
    id_layout_exp_registro numeric not null,
    id_layout_exp          numeric not null,
    ordem                  numeric not null,
    fixo                   numeric(1) default 0,
    constraint layout_exp_registro_pk primary key (id_layout_exp_registro),
    constraint layout_exp_registro_layout_fk foreign key (id_layout_exp)
        references orvex_ven.layout_exp (id_layout_exp) on delete cascade
);
create index layout_exp_registro_layout_ix on orvex_ven.layout_exp_registro (id_layout_exp, ordem);
comment on column orvex_ven.layout_exp_registro.fixo is '1 = fixed-width line: every field is padded to its size.';

create table orvex_ven.layout_exp_campo (
    id_layout_exp_campo    numeric not null,
    id_layout_exp_registro numeric not null,
    ordem                  numeric not null,
    tipo                   varchar(1),
    formato                varchar(60),
    tamanho                numeric(5),
    conteudo               varchar(4000),
    nome                   varchar(60),
    elimina_espaco_vazio   numeric(1),
    constraint layout_exp_campo_pk primary key (id_layout_exp_campo),
    constraint layout_exp_campo_registro_fk foreign key (id_layout_exp_registro)
        references orvex_ven.layout_exp_registro (id_layout_exp_registro) on delete cascade
);
create index layout_exp_campo_registro_ix on orvex_ven.layout_exp_campo (id_layout_exp_registro, ordem);
comment on column orvex_ven.layout_exp_campo.tipo is 'V = a column of the layout SQL, U = a column holding hexadecimal UTF-16 text, other = constant text.';
comment on column orvex_ven.layout_exp_campo.formato is 'Number or date format model of the field (9, 0, G, D, FM; DD/MM/YYYY ...).';
comment on column orvex_ven.layout_exp_campo.conteudo is 'Constant text, or the column name for V and U fields.';

-- Production lines of the station (factory code printed in box numbers and barcodes).
create table orvex_pcp.linha_producao (
    id_linha_producao numeric not null,
    descricao         varchar(60) not null,
    codigo_empresa    numeric not null,
    codigo_fabrica    varchar(10),
    constraint linha_producao_pk primary key (id_linha_producao),
    constraint linha_producao_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa)
);

-- Printer graphics (logos, stamps) stored in packages and loaded into printers.
create table orvex_pcp.pacote_grf (
    id_pacote_grf numeric not null,
    descricao     varchar(100) not null,
    constraint pacote_grf_pk primary key (id_pacote_grf)
);

create table orvex_pcp.arquivos_grf (
    id_arquivos_grf numeric not null,
    id_pacote_grf   numeric not null,
    nome_arquivo    varchar(100) not null,
    arquivo         text,
    constraint arquivos_grf_pk primary key (id_arquivos_grf),
    constraint arquivos_grf_pacote_fk foreign key (id_pacote_grf)
        references orvex_pcp.pacote_grf (id_pacote_grf) on delete cascade
);
create index arquivos_grf_pacote_ix on orvex_pcp.arquivos_grf (id_pacote_grf);
comment on column orvex_pcp.arquivos_grf.arquivo is 'The printer program that stores the graphic (sent as is).';

create table orvex_ven.layout_exp_grf (
    id_layout_exp numeric not null,
    id_pacote_grf numeric not null,
    constraint layout_exp_grf_pk primary key (id_layout_exp, id_pacote_grf),
    constraint layout_exp_grf_layout_fk foreign key (id_layout_exp)
        references orvex_ven.layout_exp (id_layout_exp) on delete cascade,
    constraint layout_exp_grf_pacote_fk foreign key (id_pacote_grf)
        references orvex_pcp.pacote_grf (id_pacote_grf) on delete cascade
);
create index layout_exp_grf_pacote_ix on orvex_ven.layout_exp_grf (id_pacote_grf);

create sequence orvex_pcp.sq_arquivos_grf_impressao;
create table orvex_pcp.arquivos_grf_impressao (
    id_arquivos_grf_impressao numeric not null,
    id_arquivos_grf           numeric not null,
    descricao_pacote          varchar(100),
    nome_arquivo              varchar(100),
    data_impressao            timestamp(0) default orvex.agora() not null,
    usuario_impressao         varchar(63) default session_user not null,
    estacao_trabalho          varchar(60),
    porta_impressao           varchar(100),
    constraint arquivos_grf_impressao_pk primary key (id_arquivos_grf_impressao)
);
comment on table orvex_pcp.arquivos_grf_impressao is 'Log of graphics files sent to printers.';

-- Second copies of box labels and why they were printed.
create table orvex_pcp.segunda_via (
    id_segunda_via        bigint generated always as identity,
    id_lote_entrada       numeric,
    id_motivo_segunda_via numeric,
    estacao               varchar(60),
    data_segunda_via      timestamp(0) default orvex.agora() not null,
    usuario               varchar(63) default session_user not null,
    constraint segunda_via_pk primary key (id_segunda_via)
);
create index segunda_via_lote_entrada_ix on orvex_pcp.segunda_via (id_lote_entrada);

-- Pieces of a box that come from each slaughter lot.
create sequence orvex_pcp.sq_lote_entrada_lote_abate;
create table orvex_pcp.lote_entrada_lote_abate (
    id_lote_entrada_lote_abate numeric not null,
    id_lote_entrada            numeric not null,
    id_lote_abate              numeric not null,
    quantidade_peca            numeric default 0 not null,
    constraint lote_entrada_lote_abate_pk primary key (id_lote_entrada_lote_abate),
    constraint lote_entrada_lote_abate_uk unique (id_lote_entrada, id_lote_abate)
);

-- Carcass classification at slaughter; a badge's first four characters name the carcass.
create table orvex_pec.registro_abate (
    id_registro_abate   bigint generated always as identity,
    cracha              varchar(20) not null,
    data_abate          date not null,
    codigo_empresa      numeric not null,
    classificacao       varchar(10),
    imprimiu            numeric(1) default 0,
    segunda_via         numeric(1) default 0,
    usuario_segunda_via varchar(63),
    constraint registro_abate_pk primary key (id_registro_abate)
);
create index registro_abate_cracha_ix on orvex_pec.registro_abate (data_abate, codigo_empresa, substr(cracha, 1, 4));
comment on column orvex_pec.registro_abate.imprimiu is '1 once the final classification label was printed.';

-- The product's label layout, used by the station's graphics hook when the order item has none.
alter table orvex_ven.produto
    add column id_layout_exp numeric,
    add constraint produto_layout_exp_fk foreign key (id_layout_exp) references orvex_ven.layout_exp (id_layout_exp);
