-- Materials and storage: cold rooms.

create table orvex_mat.camara (
    id_camara       numeric not null,
    codigo_camara   numeric not null,
    descricao       varchar(60) not null,
    numero_camara   numeric,
    codigo_empresa  numeric,
    constraint camara_pk primary key (id_camara),
    constraint camara_codigo_uk unique (codigo_camara),
    constraint camara_empresa_fk foreign key (codigo_empresa)
        references orvex_fis.empresa (codigo_empresa)
);
create index camara_empresa_ix on orvex_mat.camara (codigo_empresa);
comment on table orvex_mat.camara is 'Cold rooms, freezing tunnels and dispatch areas of a plant.';
