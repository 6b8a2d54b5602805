-- Tables of schema orvex_pcp (production planning and control).

-- Workstation peripherals: one configuration per station and company, one item per scale
-- of the station, and the scale models. Most settings of an item fall back to the
-- station's when null; texts such as parity and flow control are free text in the plant's
-- screens ("Nenhum", "Par", "Ímpar", "Marca", "Espaço"; "Nenhum", "Hardware", "Software").

create table orvex_pcp.balanca (
    id_balanca                  numeric not null,
    nome_modelo_balanca         varchar(60) not null,
    rotina                      varchar(1),
    forma_envio_peso            numeric(2),
    posicao_inicio_seq_pesagem  numeric(4),
    tamanho_seq_pesagem         numeric(4),
    constraint balanca_pk primary key (id_balanca)
);
comment on table orvex_pcp.balanca is 'Scale models and the reading routine of each ("G" = configurable frame).';

create table orvex_pcp.parametro_balanca (
    id_parametro_balanca            numeric not null,
    estacao                         varchar(30) not null,
    codigo_empresa                  numeric not null,
    balanca                         varchar(60),
    armazena_buffer                 numeric(1),
    porta                           varchar(100),
    sleep                           numeric(6),
    caracter_estab                  varchar(5),
    caracter_zerada                 varchar(5),
    mascara_string_peso             varchar(60),
    utiliza_estabilizacao_balanca   numeric(1),
    utiliza_estabilizacao_balancao  numeric(1),
    tamanho_string                  numeric(4),
    numero_decimais                 numeric(2),
    inicio_string                   numeric(3),
    fim_string                      numeric(3),
    posicoes_peso                   numeric(4),
    posicoes_estab                  numeric(4),
    quantidade_verificacao_peso     numeric(4),
    variacao_verificacao_peso       numeric(10,3),
    bits_segundos                   numeric(7),
    bits_dados                      numeric(1),
    bits_parada                     numeric(2,1),
    paridade                        varchar(10),
    controle_fluxo                  varchar(10),
    intervalo_peso                  numeric(6),
    casas_decimais_arredonda_peso   numeric(2),
    porta_leitor                    varchar(100),
    tipo_leitor                     varchar(1),
    string_inicio_leitor            varchar(10),
    string_fim_leitor               varchar(10),
    bits_segundos_leitor            numeric(7),
    bits_dados_leitor               numeric(1),
    bits_parada_leitor              numeric(2,1),
    paridade_leitor                 varchar(10),
    controle_fluxo_leitor           varchar(10),
    enviar_feedback_leitor_serial   numeric(1),
    ativa_leitor_2                  numeric(1),
    porta_leitor_2                  varchar(100),
    tipo_leitor_2                   varchar(1),
    string_inicio_leitor_2          varchar(10),
    string_fim_leitor_2             varchar(10),
    bits_segundos_leitor_2          numeric(7),
    bits_dados_leitor_2             numeric(1),
    bits_parada_leitor_2            numeric(2,1),
    paridade_leitor_2               varchar(10),
    controle_fluxo_leitor_2         varchar(10),
    env_feedback_leitor_serial_2    numeric(1),
    tamanho_string_leitor_2         numeric(4),
    porta_leitor_ph                 varchar(100),
    tipo_leitor_ph                  varchar(1),
    bits_segundos_leitor_ph         numeric(7),
    bits_dados_leitor_ph            numeric(1),
    bits_parada_leitor_ph           numeric(2,1),
    paridade_leitor_ph              varchar(10),
    controle_fluxo_leitor_ph        varchar(10),
    utiliza_leitor_ph               numeric(1),
    string_inicio_leitor_ph         varchar(10),
    string_fim_leitor_ph            varchar(10),
    tamanho_medicao_ph              numeric(4),
    posicao_inicio_medicao_ph       numeric(4),
    numero_decimais_medicao_ph      numeric(2),
    tamanho_string_leitor_ph        numeric(4),
    usa_spool_impressao_etiqueta    numeric(1),
    terminal_sem_porta_serial       numeric(1),
    utiliza_rfid                    numeric(1),
    equip_clas_utiliza              numeric(1),
    equip_clas_confirmacao_auto     numeric(1),
    equip_clas_carc_ini_str         varchar(10),
    equip_clas_carc_fim_str         varchar(10),
    equip_clas_porta                varchar(100),
    equip_clas_bits_segundos        numeric(7),
    equip_clas_bits_dados           numeric(1),
    equip_clas_bits_parada          numeric(2,1),
    equip_clas_paridade             varchar(10),
    equip_clas_controle_fluxo       varchar(10),
    equip_clas_inicio_toucinho      numeric(4),
    equip_clas_tamanho_toucinho     numeric(4),
    equip_clas_inicio_lombo         numeric(4),
    equip_clas_tamanho_lombo        numeric(4),
    equip_clas_inicio_pcm           numeric(4),
    equip_clas_tamanho_pcm          numeric(4),
    trocar_prod_balanca_zerada      numeric(1),
    porta_impressora_1              varchar(100),
    porta_impressora_2              varchar(100),
    terminal_dif                    numeric(1),
    constraint parametro_balanca_pk primary key (id_parametro_balanca),
    constraint parametro_balanca_estacao_uk unique (estacao, codigo_empresa),
    constraint parametro_balanca_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa)
);
comment on table orvex_pcp.parametro_balanca is 'Peripherals of a workstation (station name as NomeEstacao gives it, upper case).';
comment on column orvex_pcp.parametro_balanca.porta is 'Logical port name such as COM3; the settings file maps it to a device.';
comment on column orvex_pcp.parametro_balanca.inicio_string is 'Character code that starts a scale frame.';
comment on column orvex_pcp.parametro_balanca.fim_string is 'Character code that ends a scale frame.';
comment on column orvex_pcp.parametro_balanca.string_fim_leitor is 'Text that ends a scanner packet, usually CR LF.';

create table orvex_pcp.parametro_balanca_item (
    id_parametro_balanca_item       numeric not null,
    id_parametro_balanca            numeric not null,
    id_balanca                      numeric,
    padrao                          numeric(1),
    descricao_balanca               varchar(60),
    armazena_buffer                 numeric(1),
    porta                           varchar(100),
    sleep                           numeric(6),
    caracter_estab                  varchar(5),
    caracter_zerada                 varchar(5),
    mascara_string_peso             varchar(60),
    utiliza_estabilizacao_balanca   numeric(1),
    tamanho_buffer                  numeric(4),
    tamanho_string                  numeric(4),
    numero_decimais                 numeric(2),
    inicio_string                   numeric(3),
    fim_string                      numeric(3),
    posicoes_peso                   numeric(4),
    posicoes_estab                  numeric(4),
    quantidade_verificacao_peso     numeric(4),
    variacao_verificacao_peso       numeric(10,3),
    bits_segundos                   numeric(7),
    bits_dados                      numeric(1),
    bits_parada                     numeric(2,1),
    paridade                        varchar(10),
    controle_fluxo                  varchar(10),
    intervalo_peso                  numeric(6),
    casas_decimais_arredonda_peso   numeric(2),
    forma_envio_peso                numeric(2),
    posicao_inicio_seq_pesagem      numeric(4),
    tamanho_seq_pesagem             numeric(4),
    comando_leitura_balanca         numeric(4),
    protocolo_captura_peso          numeric(2),
    comunicacao                     varchar(10),
    ip                              varchar(255),
    ip_porta                        numeric(5),
    detectar_porta_serial           numeric(1),
    constraint parametro_balanca_item_pk primary key (id_parametro_balanca_item),
    constraint parametro_balanca_item_param_fk foreign key (id_parametro_balanca)
        references orvex_pcp.parametro_balanca (id_parametro_balanca) on delete cascade,
    constraint parametro_balanca_item_balanca_fk foreign key (id_balanca)
        references orvex_pcp.balanca (id_balanca),
    constraint parametro_balanca_item_padrao_ck check (padrao in (0, 1)),
    constraint parametro_balanca_item_porta_ck check (ip_porta between 1 and 65535)
);
create index parametro_balanca_item_param_ix on orvex_pcp.parametro_balanca_item (id_parametro_balanca);
create index parametro_balanca_item_balanca_ix on orvex_pcp.parametro_balanca_item (id_balanca);
comment on table orvex_pcp.parametro_balanca_item is 'Scales of a workstation; padrao 1 or null marks the default one.';
comment on column orvex_pcp.parametro_balanca_item.comunicacao is 'How the scale is reached: SERIAL or SOCKET.';
comment on column orvex_pcp.parametro_balanca_item.detectar_porta_serial is '1 = search the serial ports for the scale when it is not on its port.';

-- Company parameters of production (one row per company); each screen reads its columns.
create table orvex_pcp.parametros (
    codigo_empresa                  numeric not null,
    mensagem_automatica             numeric(1) default 0 not null,
    imp_etiqueta_montagem_pallet    numeric(1) default 0 not null,
    utiliza_bloq_destino_pallet_ov  numeric(1) default 0 not null,
    desmontar_pallet_comp_padrao    varchar(1) default 'S' not null,
    desmontar_pallet_ler_etq_exp    numeric(1) default 0 not null,
    quantidade_segunda_via          numeric default 1,
    utiliza_permissao_pallet_misto  numeric(1) default 0 not null,
    informa_camara_enderecamento    numeric(1) default 0 not null,
    layout_pallet_ean               numeric,
    layout_pallet_homogeneo         numeric,
    layout_pallet_peso              numeric,
    constraint parametros_pk primary key (codigo_empresa),
    constraint parametros_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa),
    constraint parametros_layout_ean_fk foreign key (layout_pallet_ean)
        references orvex_ven.layout_exp (id_layout_exp),
    constraint parametros_layout_homog_fk foreign key (layout_pallet_homogeneo)
        references orvex_ven.layout_exp (id_layout_exp),
    constraint parametros_layout_peso_fk foreign key (layout_pallet_peso)
        references orvex_ven.layout_exp (id_layout_exp),
    constraint parametros_msg_ck check (mensagem_automatica in (0, 1)),
    constraint parametros_imp_ck check (imp_etiqueta_montagem_pallet in (0, 1)),
    constraint parametros_bloq_ck check (utiliza_bloq_destino_pallet_ov in (0, 1)),
    constraint parametros_desm_ck check (desmontar_pallet_comp_padrao in ('S', 'N', 'P')),
    constraint parametros_desm_etq_ck check (desmontar_pallet_ler_etq_exp in (0, 1)),
    constraint parametros_misto_ck check (utiliza_permissao_pallet_misto in (0, 1)),
    constraint parametros_camara_ck check (informa_camara_enderecamento in (0, 1))
);
comment on column orvex_pcp.parametros.mensagem_automatica is '1 = operator notices close by themselves after 3 s.';
comment on column orvex_pcp.parametros.utiliza_bloq_destino_pallet_ov is '1 = a box of another slaughter destination is refused on a pallet.';
comment on column orvex_pcp.parametros.desmontar_pallet_comp_padrao is 'Who may change the automatic disassembly option: S anyone, N nobody, P users in parametros_usuario_pallet.';
comment on column orvex_pcp.parametros.layout_pallet_ean is 'Label layout of mixed pallets.';

create table orvex_pcp.parametros_usuario_pallet (
    codigo_empresa numeric not null,
    usuario        varchar(30) not null,
    constraint parametros_usuario_pallet_pk primary key (codigo_empresa, usuario),
    constraint parametros_usuario_pallet_fk foreign key (codigo_empresa)
        references orvex_pcp.parametros (codigo_empresa) on delete cascade
);
comment on table orvex_pcp.parametros_usuario_pallet is 'Users who may change the automatic disassembly option of a pallet (option P).';

-- Box barcode layouts: a scanned code selects its layout by its length (campo_chave).
create table orvex_pcp.parametro_codigo_barras (
    id_parametro_codigo_barras numeric not null,
    campo_chave                numeric not null,
    descricao                  varchar(100) not null,
    constraint parametro_codigo_barras_pk primary key (id_parametro_codigo_barras),
    -- one layout per length, or a code would be ambiguous
    constraint parametro_codigo_barras_uk unique (campo_chave),
    constraint parametro_codigo_barras_ck check (campo_chave > 0)
);
comment on column orvex_pcp.parametro_codigo_barras.campo_chave is 'Length in characters of the barcodes of this layout.';

create table orvex_pcp.item_parametro_codigo_barras (
    id_item_param_codigo_barras numeric not null,
    id_parametro_codigo_barras  numeric not null,
    sequencia                   numeric not null,
    coluna_relacionada          varchar(30) not null,
    posicao                     numeric not null,
    qtd_digitos                 numeric not null,
    constraint item_param_codigo_barras_pk primary key (id_item_param_codigo_barras),
    constraint item_param_codigo_barras_fk foreign key (id_parametro_codigo_barras)
        references orvex_pcp.parametro_codigo_barras (id_parametro_codigo_barras) on delete cascade,
    constraint item_param_codigo_barras_seq_uk unique (id_parametro_codigo_barras, sequencia),
    constraint item_param_codigo_barras_col_uk unique (id_parametro_codigo_barras, coluna_relacionada),
    constraint item_param_codigo_barras_col_ck check (coluna_relacionada = upper(coluna_relacionada)),
    -- a field past the code's end is allowed: the screens ignore such codes
    constraint item_param_codigo_barras_pos_ck check (posicao >= 1 and qtd_digitos >= 1)
);
comment on column orvex_pcp.item_parametro_codigo_barras.coluna_relacionada is 'Datum of the field: NUMERO_CAIXA (box number), CODIGO_FABRICA (factory code), others.';
comment on column orvex_pcp.item_parametro_codigo_barras.posicao is '1-based position of the first character in the trimmed code.';

create table orvex_pcp.parametro_numero_etiqueta (
    codigo_empresa       numeric not null,
    imprime_empresa      numeric(1) default 0 not null,
    formato_numero_caixa varchar(30),
    constraint parametro_numero_etiqueta_pk primary key (codigo_empresa),
    constraint parametro_numero_etiqueta_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa),
    constraint parametro_numero_etiqueta_ck check (imprime_empresa in (0, 1))
);
comment on column orvex_pcp.parametro_numero_etiqueta.imprime_empresa is '1 = the factory code follows the box number in the barcode; both form numero_caixa.';

-- Production orders and their items (the label station picks one).
create table orvex_pcp.tabela_pcp (
    id_tabela_pcp   numeric not null,
    codigo_empresa  numeric not null,
    data_producao   date not null,
    descricao       varchar(100),
    constraint tabela_pcp_pk primary key (id_tabela_pcp),
    constraint tabela_pcp_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa)
);
create index tabela_pcp_empresa_ix on orvex_pcp.tabela_pcp (codigo_empresa, data_producao);

create table orvex_pcp.item_tabela_pcp (
    id_item_tabela_pcp        numeric not null,
    id_tabela_pcp             numeric not null,
    sequencial_produto        numeric not null,
    id_layout_exp             numeric,
    id_layout_exp_secundario  numeric,
    id_layout_exp_reprocesso  numeric,
    id_layout_etiqueta_pallet numeric,
    constraint item_tabela_pcp_pk primary key (id_item_tabela_pcp),
    constraint item_tabela_pcp_tabela_fk foreign key (id_tabela_pcp)
        references orvex_pcp.tabela_pcp (id_tabela_pcp) on delete cascade,
    constraint item_tabela_pcp_produto_fk foreign key (sequencial_produto)
        references orvex_ven.produto (sequencial_produto),
    constraint item_tabela_pcp_uk unique (id_tabela_pcp, sequencial_produto)
);
create index item_tabela_pcp_produto_ix on orvex_pcp.item_tabela_pcp (sequencial_produto);

create table orvex_pcp.contrato (
    id_contrato numeric not null,
    descricao   varchar(100) not null,
    constraint contrato_pk primary key (id_contrato)
);

create sequence orvex_pcp.sq_pallet;
create sequence orvex_pcp.sq_lote_entrada;

-- Pallets. Boxes go on and off them only through pkg_pallet, which locks the pallet row.
create table orvex_pcp.pallet (
    id_pallet                numeric not null,
    tipo                     varchar(1) not null,
    situacao                 varchar(1) default 'I' not null,
    origem                   varchar(1) default 'E' not null,
    sequencial_produto       numeric,
    codigo_cliente           numeric,
    id_ordem_venda           numeric,
    id_contrato              numeric,
    id_camara                numeric,
    id_endereco_almoxarifado numeric,
    id_destino_abate         numeric,
    peso                     numeric(14,3) default 0 not null,
    data_abertura            timestamp(0) default orvex.agora() not null,
    -- the login, not the role the library switches to
    usuario_abertura         varchar(30) default session_user not null,
    nome_terminal            varchar(60),
    desmontar_automatico     numeric(1) default 0 not null,
    tara_pallet              numeric(10,3),
    tara_rack                numeric(10,3),
    tara_strech              numeric(10,3),
    tara_cantoneira          numeric(10,3),
    quantidade_minima        numeric,
    data_conclusao           timestamp(0),
    usuario_conclusao        varchar(30),
    data_encerramento        timestamp(0),
    constraint pallet_pk primary key (id_pallet),
    constraint pallet_produto_fk foreign key (sequencial_produto)
        references orvex_ven.produto (sequencial_produto),
    constraint pallet_cliente_fk foreign key (codigo_cliente)
        references orvex_fin.cliente (codigo_cliente),
    constraint pallet_ordem_venda_fk foreign key (id_ordem_venda)
        references orvex_ven.ordem_venda (id_ordem_venda),
    constraint pallet_contrato_fk foreign key (id_contrato)
        references orvex_pcp.contrato (id_contrato),
    constraint pallet_camara_fk foreign key (id_camara)
        references orvex_mat.camara (id_camara),
    constraint pallet_endereco_fk foreign key (id_endereco_almoxarifado)
        references orvex_mat.endereco_almoxarifado (id_endereco_almoxarifado),
    constraint pallet_destino_fk foreign key (id_destino_abate)
        references orvex_pec.destino_abate (id_destino_abate),
    constraint pallet_tipo_ck check (tipo in ('N', 'M')),
    constraint pallet_situacao_ck check (situacao in ('I', 'C', 'E')),
    constraint pallet_origem_ck check (origem in ('E', 'P', 'R')),
    constraint pallet_misto_ck check (tipo = 'N' or sequencial_produto is null),
    constraint pallet_desmontar_ck check (desmontar_automatico in (0, 1)),
    constraint pallet_peso_ck check (peso >= 0),
    constraint pallet_minima_ck check (quantidade_minima >= 0)
);
create index pallet_produto_ix on orvex_pcp.pallet (sequencial_produto);
create index pallet_cliente_ix on orvex_pcp.pallet (codigo_cliente);
create index pallet_ordem_venda_ix on orvex_pcp.pallet (id_ordem_venda);
create index pallet_camara_ix on orvex_pcp.pallet (id_camara);
create index pallet_endereco_ix on orvex_pcp.pallet (id_endereco_almoxarifado);
create index pallet_situacao_ix on orvex_pcp.pallet (situacao) where situacao <> 'E';
comment on table orvex_pcp.pallet is 'Pallets: N normal (one product or one client), M mixed.';
comment on column orvex_pcp.pallet.situacao is 'I incomplete, C complete (fechar_pallet), E closed.';
comment on column orvex_pcp.pallet.origem is 'E built at dispatch, P and R built at the production station.';
comment on column orvex_pcp.pallet.peso is 'Sum of the weights of the boxes that count (not shipped, cancelled or picked); kept by pkg_pallet.';

-- Boxes, one row per label issued.
create table orvex_pcp.lote_entrada (
    id_lote_entrada     numeric not null,
    numero_caixa        varchar(30) not null,
    sequencial_produto  numeric not null,
    codigo_empresa      numeric not null,
    id_pallet           numeric,
    id_ordem_venda      numeric,
    id_item_pedido_lote numeric,
    id_tabela_pcp       numeric,
    id_camara           numeric,
    cancelado           numeric(1) default 0 not null,
    expedido            numeric(1) default 0 not null,
    liberado            numeric(1) default 1 not null,
    peso                numeric(12,3) default 0 not null,
    tara_total          numeric(12,3) default 0 not null,
    quantidade          numeric default 1 not null,
    data_producao       date not null,
    data_validade       date,
    segunda_via         numeric(1) default 0 not null,
    constraint lote_entrada_pk primary key (id_lote_entrada),
    constraint lote_entrada_produto_fk foreign key (sequencial_produto)
        references orvex_ven.produto (sequencial_produto),
    constraint lote_entrada_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa),
    constraint lote_entrada_pallet_fk foreign key (id_pallet)
        references orvex_pcp.pallet (id_pallet),
    constraint lote_entrada_ordem_venda_fk foreign key (id_ordem_venda)
        references orvex_ven.ordem_venda (id_ordem_venda),
    constraint lote_entrada_tabela_pcp_fk foreign key (id_tabela_pcp)
        references orvex_pcp.tabela_pcp (id_tabela_pcp),
    constraint lote_entrada_camara_fk foreign key (id_camara)
        references orvex_mat.camara (id_camara),
    constraint lote_entrada_cancelado_ck check (cancelado in (0, 1)),
    constraint lote_entrada_expedido_ck check (expedido in (0, 1)),
    constraint lote_entrada_liberado_ck check (liberado in (0, 1)),
    constraint lote_entrada_segunda_via_ck check (segunda_via in (0, 1)),
    constraint lote_entrada_peso_ck check (peso >= 0 and tara_total >= 0)
);
-- A box number names one box not yet picked for an order; a picked copy may share it,
-- and the reading screens prefer the unpicked one.
create unique index lote_entrada_numero_caixa_uk on orvex_pcp.lote_entrada (numero_caixa)
    where id_item_pedido_lote is null;
create index lote_entrada_numero_caixa_ix on orvex_pcp.lote_entrada (numero_caixa);
create index lote_entrada_pallet_ix on orvex_pcp.lote_entrada (id_pallet) where id_pallet is not null;
create index lote_entrada_produto_ix on orvex_pcp.lote_entrada (sequencial_produto);
create index lote_entrada_ordem_venda_ix on orvex_pcp.lote_entrada (id_ordem_venda);
create index lote_entrada_tabela_pcp_ix on orvex_pcp.lote_entrada (id_tabela_pcp);
create index lote_entrada_camara_ix on orvex_pcp.lote_entrada (id_camara);
comment on table orvex_pcp.lote_entrada is 'Boxes (one row per labelled box). id_pallet changes only through pkg_pallet.';
comment on column orvex_pcp.lote_entrada.id_item_pedido_lote is 'Set when the box was picked for an order; such boxes no longer count on their pallet.';
