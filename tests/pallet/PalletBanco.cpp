/*
 * Test-side database helpers for the pallet tests. executa runs one parameterized statement
 * through libpq and reports either success or the SQLSTATE and primary message. The PalletBanco
 * fixture seeds its own plant rows after the base SetUp. It also offers builders for pallets and
 * boxes, and a text snapshot of the pallet, box and address rows. Every fixture helper goes
 * through sql, which splits its input on ';' and hands each piece to teste::sql on the fixture's
 * host connection, so all of them need the host set by the base SetUp.
 */
#include "PalletBanco.h"

#include <libpq-fe.h>

#include <memory>

namespace pallet_teste {

Chamada executa(PGconn *conn, const QString &comando, const QVariantList &params)
{
    // bytes holds the UTF-8 text of each parameter and must outlive PQexecParams, which reads the
    // pointers kept in valores. A null QVariant gets an empty placeholder so the indexes stay
    // aligned with params.
    QList<QByteArray> bytes;
    QVector<const char *> valores;
    for (const QVariant &p : params)
        bytes << (p.isNull() ? QByteArray() : p.toString().toUtf8());
    // Pointers are taken in a second pass, once every buffer is in bytes. A null parameter becomes
    // a null pointer, which libpq sends as SQL NULL.
    for (int i = 0; i < params.size(); ++i)
        valores << (params[i].isNull() ? nullptr : bytes[i].constData());
    // Parameter types are passed as nullptr, so the server infers each one as it would for an
    // untyped literal. Lengths and formats are nullptr for text parameters, and the trailing 0
    // asks for text results. PQclear frees the result when r leaves scope, on every path.
    std::unique_ptr<PGresult, void (*)(PGresult *)> r(
        PQexecParams(conn, comando.toUtf8().constData(), int(valores.size()), nullptr, valores.constData(),
                     nullptr, nullptr, 0),
        PQclear);
    const ExecStatusType st = PQresultStatus(r.get());
    Chamada c;
    // Both result kinds count as success: a statement without rows gives COMMAND_OK and one with
    // rows gives TUPLES_OK. Any other status is a failure.
    c.ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!c.ok) {
        // The SQLSTATE and the primary message are read only on failure. The message is decoded as
        // UTF-8, so accented server text compares exactly with the expected strings.
        c.estado = QString::fromLatin1(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE));
        c.mensagem = QString::fromUtf8(PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY));
    }
    return c;
}

void PalletBanco::SetUp()
{
    BancoTeste::SetUp();
    // When the base SetUp leaves no connection, nothing is seeded. Otherwise the block below runs
    // one statement per ';'. Boxes are deleted before pallets because lote_entrada.id_pallet
    // refers to pallet, and no value in the block may contain a ';'.
    if (!host)
        return;
    // The demo plant's pallets and boxes would share ids with the cases.
    sql(QStringLiteral(R"(
delete from orvex_pcp.lote_entrada;
delete from orvex_pcp.pallet;
insert into orvex_fis.empresa (codigo_empresa, razao_social) values (90, 'EMPRESA TESTE');
insert into orvex_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa, ativo) values
    (90, 9090, 'Câmara teste', 90, 1), (91, 9091, 'Câmara inativa', 90, 0), (92, 9092, 'Câmara teste 2', 90, 1);
insert into orvex_ven.linha (id_linha, descricao, origem) values (90, 'Linha teste', 'C');
insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, quantidade_caixa_pallet, id_linha) values
    (900, '90900', 'Produto teste', 10, 90), (901, '90901', 'Similar teste', 10, 90),
    (902, '90902', 'Outro produto', 10, 90), (903, '90903', 'Sem quantidade', null, 90);
insert into orvex_ven.produto_similar_pallet (sequencial_produto, sequencial_produto_filho) values (900, 901);
insert into orvex_fin.cliente (codigo_cliente, razao_social) values (90, 'CLIENTE TESTE');
insert into orvex_ven.ordem_venda (id_ordem_venda, descricao, codigo_cliente) values
    (90, 'Ordem teste', 90), (91, 'Outra ordem', 90);
insert into orvex_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) values (90, 'Almox teste', 90);
insert into orvex_mat.endereco_almoxarifado
    (id_endereco_almoxarifado, busca, descricao, id_camara, codigo_almoxarifado, tipo_endereco,
     numero_posicoes, permite_misturar_produtos, situacao) values
    (90, 9090, 'Único', 90, 90, 'U', null, 1, 'L'),
    (91, 9091, 'Bloqueado', 90, 90, 'U', null, 1, 'B'),
    (92, 9092, 'Coletivo', 90, 90, 'C', 2, 1, 'L'),
    (93, 9093, 'Livre sem mistura', 90, 90, 'L', null, 0, 'L');
)"));
}

QString PalletBanco::sql(const QString &comandos)
{
    // ultimo keeps the result of the last non-blank piece, so an input without statements returns
    // an empty QString.
    QString ultimo;
    // The split is plain text: a ';' inside a string literal would cut a statement in two. The
    // blank piece after a trailing ';' is skipped.
    for (const QString &comando : comandos.split(QLatin1Char(';'))) {
        if (!comando.trimmed().isEmpty())
            ultimo = teste::sql(host, comando);
    }
    return ultimo;
}

void PalletBanco::pallet(int id, const QString &colunas, const QString &valores)
{
    // Extra columns and values are appended after a comma only when given. For example, pallet(1,
    // "situacao", "'C'") inserts (id_pallet, tipo, sequencial_produto, id_camara, situacao) values
    // (1, 'N', 900, 90, 'C'). colunas and valores must list the same number of items.
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo, sequencial_produto, id_camara%1) "
                       "values (%2, 'N', 900, 90%3)")
            .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
            .arg(id)
            .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
}

void PalletBanco::caixas(int primeira, int ultima, const QVariant &idPallet, const QString &extra)
{
    // generate_series is inclusive, so caixas(10, 12, 1) makes boxes 10, 11 and 12 on pallet 1,
    // each weighing 20.5. QString::arg fills %1 first, so the ids land in the series even though
    // %3 appears earlier in the text. A null idPallet becomes the literal null.
    sql(QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                       "codigo_empresa, id_pallet, id_camara, peso, data_producao) "
                       "select n, n::text, 900, 90, %3, 90, 20.5, date '2025-03-03' from generate_series(%1, %2) n")
            .arg(primeira)
            .arg(ultima)
            .arg(idPallet.isNull() ? QStringLiteral("null") : idPallet.toString()));
    // extra is a SET clause applied to exactly the rows just inserted, e.g. "expedido = 1".
    if (!extra.isEmpty())
        sql(QStringLiteral("update orvex_pcp.lote_entrada set %1 where id_lote_entrada between %2 and %3")
                .arg(extra)
                .arg(primeira)
                .arg(ultima));
}

QString PalletBanco::retrato()
{
    // Each table is aggregated in id order, so two snapshots of unchanged data compare equal.
    // string_agg over no rows is NULL, and || then makes the whole value NULL, so a snapshot tells
    // states apart only while all three tables have rows.
    return teste::sql(host, QStringLiteral(
        "select (select string_agg(p::text, ';' order by p.id_pallet) from orvex_pcp.pallet p) || '|' || "
        "       (select string_agg(l::text, ';' order by l.id_lote_entrada) from orvex_pcp.lote_entrada l) || '|' || "
        "       (select string_agg(e::text, ';' order by e.id_endereco_almoxarifado) from orvex_mat.endereco_almoxarifado e)"));
}

int PalletBanco::caixasNoPallet(int idPallet)
{
    // Counts every row on the pallet, including shipped, cancelled or picked boxes, unlike
    // pkg_pallet.caixas_contadas. The text that sql returns is parsed back to int.
    return sql(QStringLiteral("select count(*) from orvex_pcp.lote_entrada where id_pallet = %1").arg(idPallet)).toInt();
}

} // namespace pallet_teste
