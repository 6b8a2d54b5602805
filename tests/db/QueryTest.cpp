/*
 * Exercises the Query dataset and QueryModel against a live server, using the BancoAdotado
 * fixture, which exposes the layer's database object as banco beside the raw host connection. Each
 * test writes SQL with :name placeholders, sets values by name, then opens or executes and reads
 * fields by name in any case. A model attached to a query follows its open and close. The cases
 * cover typed reads, binding that never alters the statement, null and date round trips under
 * every DateStyle tried, navigation with afterScroll, reuse of server-prepared statements, error
 * details, in-place model refresh and type inference for text values.
 */
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "support/BancoTeste.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDate>

namespace {

// Creates a fresh table with three rows for each test. Row 2 is nearly all null, and row 3 holds
// an apostrophe in its name.
class QueryTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        // The base setup runs first so that the connections exist before the table is made.
        BancoAdotado::SetUp();
        teste::sql(host, QStringLiteral("create table orvex.t_item (id numeric primary key, nome varchar(40), "
                                        "data date, quando timestamp, ativo boolean, foto bytea)"));
        // The doubled quote in row 3 stores a single apostrophe. Later tests use it to show that
        // bound text is not spliced into the SQL.
        teste::sql(host, QStringLiteral("insert into orvex.t_item values "
                                        "(1, 'Picanha', '2026-12-01', '2026-12-01 06:30:00', true, '\\x89504e47'),"
                                        "(2, 'Fraldinha', null, null, false, null),"
                                        "(3, 'O''Brien', '2026-01-31', null, true, null)"));
    }
};

TEST_F(QueryTest, OpensWithParametersBoundByNameAndReadsTypedFields)
{
    db::Query q;
    // The statement may arrive as several lines. The placeholder is written :ID but looked up
    // below as id, so parameter names match regardless of case.
    q.setSql(QStringList{QStringLiteral("select /*PRG# 6312*/ id, nome, data, quando, ativo, foto"),
                         QStringLiteral("  from orvex.t_item where id = :ID")});
    q.paramByName(QStringLiteral("id")).setValue(1.0);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // Numeric columns read back as double whatever their server type.
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).typeId(), QMetaType::Double);
    // Nome finds the column nome: field names also match regardless of case.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nome")).toString(), QStringLiteral("Picanha"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("data")).toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(q.fieldByName(QStringLiteral("quando")).toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(6, 30)));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("ativo")).toBool());
    // bytea arrives as raw bytes, not the hex text the server prints.
    EXPECT_EQ(q.fieldByName(QStringLiteral("foto")).toByteArray(), QByteArray("\x89PNG"));
    // Unknown field or parameter names throw DatabaseError instead of returning an empty value.
    EXPECT_THROW(q.fieldByName(QStringLiteral("nao_existe")), db::DatabaseError);
    EXPECT_THROW(q.paramByName(QStringLiteral("outro")), db::DatabaseError);
}

TEST_F(QueryTest, BoundTextNeverChangesTheStatement)
{
    db::Query q;
    q.setSql(QStringLiteral("select count(*) as n from orvex.t_item where nome = :nome"));
    // The apostrophe would break a spliced literal. Bound as a value, it simply matches row 3
    // once.
    q.paramByName(QStringLiteral("nome")).setValue(QStringLiteral("O'Brien"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).toDouble(), 1.0);
    // Text shaped like extra SQL conditions is compared as a plain name, so no row matches and the
    // count is 0.
    q.paramByName(QStringLiteral("nome")).setValue(QStringLiteral("x' or '1'='1"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).toDouble(), 0.0);
}

TEST_F(QueryTest, NullsAndDatesRoundTrip)
{
    db::Query ins;
    ins.setSql(QStringLiteral("insert into orvex.t_item (id, nome, data) values (:id, :nome, :data)"));
    // The whole number 10 is accepted for a numeric column, and clear() makes nome SQL null.
    ins.paramByName(QStringLiteral("id")).setValue(10);
    ins.paramByName(QStringLiteral("nome")).clear();
    ins.paramByName(QStringLiteral("data")).setValue(QDate(2026, 5, 6));
    // execSql runs a statement that has no result set, and rowsAffected reports how many rows it
    // touched.
    ins.execSql();
    EXPECT_EQ(ins.rowsAffected(), 1);
    // The day must not swap with the month whatever the session's DateStyle.
    for (const char *estilo : {"ISO, MDY", "SQL, DMY", "SQL, MDY", "German"}) {
        // Each style changes how the server prints dates on the layer's connection. Reading the
        // same day every time shows that parsing follows the session setting.
        banco->execDirect(QStringLiteral("set datestyle = '%1'").arg(QLatin1String(estilo)));
        db::Query q;
        q.setSql(QStringLiteral("select nome, data from orvex.t_item where id = 10"));
        q.open();
        // The cleared parameter was stored as SQL null.
        EXPECT_TRUE(q.fieldByName(QStringLiteral("nome")).isNull());
        EXPECT_EQ(q.fieldByName(QStringLiteral("data")).toDate(), QDate(2026, 5, 6)) << estilo;
    }
}

TEST_F(QueryTest, NavigatesAndCallsAfterScroll)
{
    db::Query q;
    q.setSql(QStringLiteral("select id, nome from orvex.t_item order by id"));
    QList<int> linhas;
    // The expected sequence 1,2,3,2,3,1 means one call per row reached: three for the walk, and
    // one each for prior and the two successful locates. Stepping past the last row and the failed
    // locate add none.
    q.afterScroll = [&](db::Query &d) { linhas << int(d.fieldByName(QStringLiteral("id")).toDouble()); };
    q.open();
    // After open, the cursor sits on the first row, so bof holds and eof does not.
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    QStringList nomes;
    for (q.first(); !q.eof(); q.next())
        nomes << q.fieldByName(QStringLiteral("nome")).toString();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Picanha"), QStringLiteral("Fraldinha"), QStringLiteral("O'Brien")}));
    // After next steps off the last row, recNo (counted from 1) stays at 3.
    EXPECT_EQ(q.recNo(), 3);
    q.prior();
    EXPECT_EQ(q.recNo(), 2);
    // The third argument makes the value match case-insensitive, so o'brien finds O'Brien. The
    // field name matches in any case too.
    EXPECT_TRUE(q.locate(QStringLiteral("NOME"), QStringLiteral("o'brien"), true));
    EXPECT_EQ(q.recNo(), 3);
    // Locating by a number compares with id's double value.
    EXPECT_TRUE(q.locate(QStringLiteral("id"), 1));
    EXPECT_FALSE(q.locate(QStringLiteral("id"), 99));
    // A failed locate leaves the cursor where the last successful one put it, row 1.
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(linhas, (QList<int>{1, 2, 3, 2, 3, 1}));

    // The same object is reused with new SQL that matches no row.
    q.setSql(QStringLiteral("select id from orvex.t_item where id < 0"));
    q.open();
    // An empty result is both empty and at eof. Reading a known column then gives an invalid
    // QVariant instead of throwing.
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_FALSE(q.fieldByName(QStringLiteral("id")).isValid());
}

TEST_F(QueryTest, ReopeningReusesTheServerPreparedStatement)
{
    db::Query q;
    q.setSql(QStringLiteral("select nome from orvex.t_item where id = :id"));
    // Three opens with different values share one statement text.
    for (int id = 1; id <= 3; ++id) {
        q.paramByName(QStringLiteral("id")).setValue(id);
        q.open();
        EXPECT_EQ(q.recordCount(), 1);
    }
    EXPECT_EQ(banco->preparedCount(), 1);
    // pg_prepared_statements is per session, so reading 1 through host shows the layer runs on
    // that same connection and prepared the statement once.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from pg_prepared_statements")), QStringLiteral("1"));
    // Somebody discards the session's statements: the next run prepares again.
    banco->execDirect(QStringLiteral("DEALLOCATE ALL"));
    // DEALLOCATE ALL removes the server-side statement without the layer knowing. This open must
    // still succeed, and with id still 3 it returns O'Brien.
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).toString(), QStringLiteral("O'Brien"));
}

TEST_F(QueryTest, ServerErrorsCarryMessageAndSqlState)
{
    db::Query q;
    // Id 1 already exists, so the insert violates the primary key.
    q.setSql(QStringLiteral("insert into orvex.t_item (id, nome) values (:id, 'dup')"));
    q.paramByName(QStringLiteral("id")).setValue(1);
    try {
        q.execSql();
        FAIL() << "duplicate key accepted";
    } catch (const db::DatabaseError &e) {
        // 23505 is PostgreSQL's unique-violation state. The message names the violated constraint,
        // and detail is filled in as well.
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("t_item_pkey"))) << e.message().toStdString();
        EXPECT_FALSE(e.detail().isEmpty());
    }
    q.setSql(QStringLiteral("select 1 from tabela_que_nao_existe"));
    try {
        q.open();
        FAIL();
    } catch (const db::DatabaseError &e) {
        // 42P01 is the undefined-table state, and open raises it just as execSql raised the
        // previous error.
        EXPECT_EQ(e.sqlState(), QStringLiteral("42P01"));
    }
}

TEST_F(QueryTest, ModelShowsChosenColumnsAndFollowsTheDataset)
{
    db::Query q;
    // The model follows the query it is given. Being declared after q, it is destroyed first, so
    // it never outlives its query.
    db::QueryModel model(&q);
    // Columns are picked by name with their headers, in this order (id, data, nome) rather than
    // the SELECT's. ID shows that the lookup ignores case.
    model.setColumns({{QStringLiteral("ID"), QStringLiteral("Código")},
                      {QStringLiteral("data"), QStringLiteral("Data")},
                      {QStringLiteral("nome"), QStringLiteral("Descrição")}});
    q.setSql(QStringLiteral("select id, nome, data from orvex.t_item order by id"));
    // Before open, the model has no rows.
    EXPECT_EQ(model.rowCount(), 0);
    q.open();
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Data"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1"));
    // The model shows dates as day/month/year text, not in the server's ISO form.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("01/12/2026"));
    // Column 2 is nome because of the chosen order.
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), QStringLiteral("O'Brien"));
    // Closing the query empties the model.
    q.close();
    EXPECT_EQ(model.rowCount(), 0);
}

// A grid refreshed after every scan must not reset (relayout, repaint of every row): a reopen
// with the same shape signals just the rows whose values changed.
TEST_F(QueryTest, ModelRefreshedInPlaceSignalsOnlyTheChangedRows)
{
    // One refresh scenario per row: the SQL run while closed, whether to reopen, whether one reset
    // is expected, the rows expected in dataChanged, the row count afterwards and the second row's
    // shown name.
    struct Caso {
        const char *nome;
        const char *mudanca;      // run between close and reopen
        bool reabre;
        bool reset;               // the model resets (before the events are processed, or after)
        QList<int> linhasMudadas; // rows signalled, each once per column
        int linhasDepois;
        const char *segundoNome;  // shown on the second row after the refresh
    };
    // Only a change in row count resets the model, as with the inserted row or the query left
    // closed. The same shape with changed values signals per cell. Empty text turning into null
    // counts as a change, although both show as empty.
    const Caso casos[] = {
        {"nothing changed", nullptr, true, false, {}, 3, "Fraldinha"},
        {"one row's value", "update orvex.t_item set nome = 'Alcatra' where id = 2", true, false, {1}, 3, "Alcatra"},
        {"an empty text becomes null", "update orvex.t_item set nome = null where id = 2", true, false, {1}, 3, ""},
        {"a row more", "insert into orvex.t_item (id, nome) values (4, 'Cupim')", true, true, {}, 4, "Fraldinha"},
        {"left closed", nullptr, false, true, {}, 0, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from the same three rows: extra rows are removed, and row 2's name is
        // restored, or set to empty text for the null case so that the change to null is visible.
        teste::sql(host, QStringLiteral("delete from orvex.t_item where id > 3"));
        teste::sql(host, QStringLiteral("update orvex.t_item set nome = %1 where id = 2")
                             .arg(QLatin1String(QByteArray(c.nome).contains("null") ? "''" : "'Fraldinha'")));
        db::Query q;
        db::QueryModel model(&q);
        model.setColumns({{QStringLiteral("id"), QStringLiteral("Código")},
                          {QStringLiteral("nome"), QStringLiteral("Descrição")}});
        // Turns on the in-place refresh under test.
        model.setRefreshInPlace(true);
        q.setSql(QStringLiteral("select id, nome from orvex.t_item order by id"));
        q.open();
        // The signal counters are connected only after the first open, so the initial load is not
        // counted.
        int resets = 0;
        QList<int> mudadas;
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &a, const QModelIndex &b) {
            EXPECT_EQ(a, b); // cell by cell
            mudadas << a.row();
        });
        q.close();
        if (c.mudanca)
            teste::sql(host, QString::fromUtf8(c.mudanca));
        if (c.reabre)
            q.open();
        // processEvents runs queued work, so a reset or change the model schedules on the event
        // loop is counted too.
        QCoreApplication::processEvents();
        EXPECT_EQ(resets, c.reset ? 1 : 0);
        QList<int> esperadas;
        // Two columns are shown, so each changed row is expected once per column: {1} becomes
        // {1,1}.
        for (int linha : c.linhasMudadas)
            esperadas << linha << linha;
        EXPECT_EQ(mudadas, esperadas);
        EXPECT_EQ(model.rowCount(), c.linhasDepois);
        // This check is skipped when the query stays closed, since the model then has no second
        // row.
        if (c.segundoNome) {
            EXPECT_EQ(model.data(model.index(1, 1)).toString(), QString::fromUtf8(c.segundoNome));
        }
    }
}

// A value known only as text takes its type from the statement: a numeric, integer, date or
// text column alike; where the statement gives it none, it is text, also inside a transaction.
TEST_F(QueryTest, InferredTextTakesItsTypeFromTheStatement)
{
    // A separate table provides one column for each type the inference must reach.
    teste::sql(host, QStringLiteral("create table orvex.t_tipos (n numeric, i integer, d date, t varchar(20))"));
    teste::sql(host, QStringLiteral("insert into orvex.t_tipos values (12.5, 7, '2024-03-05', 'abc'), (1, 2, '2024-01-01', 'x')"));
    struct Caso {
        const char *sql;
        QVariant valor;
        QString esperado;
    };
    // Each value arrives as text. For example, '12.5' must act as a number to match the numeric
    // 12.5. '5' against integer i matches 7 but not 2, giving a count of 1.
    const Caso casos[] = {
        {"select count(*) from orvex.t_tipos where n = :x", QStringLiteral("12.5"), "1"},
        {"select count(*) from orvex.t_tipos where i = :x", QStringLiteral("7"), "1"},
        {"select count(*) from orvex.t_tipos where d = :x", QStringLiteral("2024-03-05"), "1"},
        {"select count(*) from orvex.t_tipos where t = :x", QStringLiteral("abc"), "1"},
        {"select count(*) from orvex.t_tipos where i > :x", QStringLiteral("5"), "1"},
        {"select :x || 'a'", QStringLiteral("b"), "ba"},
        {"select coalesce(:x, 'z')", QVariant(), "z"},
        {"select case when :x = 'v' then 'sim' else 'não' end", QStringLiteral("v"), "sim"},
        {"select upper(:x)", QStringLiteral("abc"), "ABC"},
        // No type to be had from the statement: sent as text.
        {"select :x is null", QVariant(), "true"},
        {"select concat(:x, 'a')", QStringLiteral("b"), "ba"},
        {"select count(*) from orvex.t_tipos where :x is null or t = :x", QStringLiteral("abc"), "1"},
    };
    // The second pass runs inside an open transaction. Any work the layer does there for these
    // statements must leave the transaction usable.
    for (const bool transacao : {false, true}) {
        SCOPED_TRACE(transacao ? "in a transaction" : "autocommit");
        if (transacao)
            banco->startTransaction();
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.sql);
            db::Query q;
            q.setSql(QString::fromUtf8(c.sql));
            q.paramByName(QStringLiteral("x")).setDataType(db::ParamType::InferredText);
            q.paramByName(QStringLiteral("x")).setValue(c.valor);
            q.open();
            // field(0) reads by position, because count(*) and expressions get generated column
            // names.
            EXPECT_EQ(q.field(0).toString(), c.esperado);
        }
        if (transacao) {
            // The retries left the transaction usable and its work in place.
            db::Query ins;
            ins.setSql(QStringLiteral("insert into orvex.t_tipos (t) values (:x)"));
            ins.paramByName(QStringLiteral("x")).setDataType(db::ParamType::InferredText);
            ins.paramByName(QStringLiteral("x")).setValue(QStringLiteral("na transação"));
            ins.execSql();
            // Committing ends the transaction begun above, and the count then shows that the
            // insert survived it.
            banco->commit();
            EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex.t_tipos where t = 'na transação'")),
                      QStringLiteral("1"));
        }
    }
    // Only the value the statement leaves untyped goes as text; the other keeps the
    // column's type, on every run of the same SQL.
    {
        db::Query q;
        // n is typed numeric by its column, while x also appears in an untyped 'is null' use, so
        // both cases occur in one statement.
        q.setSql(QStringLiteral("select count(*) from orvex.t_tipos where n = :n and (:x is null or t = :x)"));
        for (const char *nome : {"n", "x"})
            q.paramByName(QString::fromLatin1(nome)).setDataType(db::ParamType::InferredText);
        q.paramByName(QStringLiteral("n")).setValue(QStringLiteral("12.5"));
        q.paramByName(QStringLiteral("x")).setValue(QStringLiteral("abc"));
        // Two opens check that the second run of the same SQL keeps the same types.
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            q.open();
            EXPECT_EQ(q.field(0).toString(), QStringLiteral("1"));
        }
    }
    // A value the inferred type cannot take is the server's error, as it is.
    db::Query q;
    // The text abc against the numeric column fails with 22P02, invalid text representation, and
    // the error is passed up unchanged.
    q.setSql(QStringLiteral("select count(*) from orvex.t_tipos where n = :x"));
    q.paramByName(QStringLiteral("x")).setDataType(db::ParamType::InferredText);
    q.paramByName(QStringLiteral("x")).setValue(QStringLiteral("abc"));
    try {
        q.open();
        FAIL() << "text taken as a number";
    } catch (const db::DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("22P02"));
    }
}

} // namespace
