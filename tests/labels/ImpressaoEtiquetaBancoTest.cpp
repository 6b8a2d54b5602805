/*
 * Database tests for the two label layout styles (templates with <<COLUMN>> placeholders, and
 * field tables built from lines and fields), run against a real PostgreSQL schema. Each test fills
 * layout rows on the host connection and prints through a worker connection named kTrabalho. The
 * printer port is a plain file in a temporary folder. A recording ContextoTeste stands in for the
 * worker, so each test can compare the output bytes, the operator messages, the cancellations and
 * the use stamps against exact expected values. SetUp must run before any test body: it opens the
 * worker connection, redirects the cache folder and replaces the stamping procedure with one that
 * logs a row.
 */
#include "db/Database.h"
#include "db/Query.h"
#include "host/Idiomas.h"
#include "labels/ArquivoEtiqueta.h"
#include "labels/CampoLayout.h"
#include "labels/ImpressaoEtiqueta.h"
#include "labels/MensagensLayout.h"
#include "labels/ParametrosLayout.h"
#include "labels/PreenchimentoZPL.h"
#include "support/BancoTeste.h"

#include "AvisoTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace etiquetas;

namespace {

// The worker's side as the label step sees it: records what reaches the operator and the box.
class ContextoTeste : public ContextoImpressao {
public:
    // The label request handed to the print functions. Tests change its layout ids, port and
    // parameters between cases.
    TEtiqueta etq;
    // Session of the worker. conexao must name kTrabalho so the layout queries run on the worker's
    // connection.
    host::Sessao sess;
    // Returned by quantidadeEtiquetasInternas().
    int internas = 0;
    // Every message shown to the operator, in order, with font size and error sound, so tests can
    // compare the whole list.
    QList<Aviso> avisos;
    // Reasons passed to CancelaCaixa. Tests expect each reason to start with a two-digit code and
    // a dash, such as "03-".
    QStringList cancelamentos;
    // Counts calls to MarcaClassificacaoFinal. The field-table tests expect one call per print,
    // even when the print fails.
    int classificacoes = 0;

    const TEtiqueta &etiqueta() const override { return etq; }
    const host::Sessao &sessao() const override { return sess; }
    int quantidadeEtiquetasInternas() const override { return internas; }
    void mensagem(const QString &texto, int tamanhoFonte, bool somErro) override
    {
        // Records the message without showing anything, so a test can check the text, the font
        // size (20 or 9 in these tests) and the sound flag.
        avisos.append({texto, tamanhoFonte, somErro});
    }
    void CancelaCaixa(const QString &motivo) override { cancelamentos << motivo; }
    void MarcaClassificacaoFinal() override { ++classificacoes; }
};

// Connection name shared by the fixture, ctx.sess.conexao and every db::Query a test opens on the
// worker's side.
const QString kTrabalho = QStringLiteral("etiquetas_trabalho");

// Fixture over an adopted test database, where host is the connection used for setup SQL. Helpers
// insert layouts, lines and fields with ids chosen by each test.
class ImpressaoBancoTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        // Everything below writes into dir (port file, cache folder), so an invalid temporary dir
        // must stop the test.
        ASSERT_TRUE(dir.isValid());
        // The worker prints on a connection of its own.
        trabalho = banco->abreIrma(kTrabalho);
        // The old value is kept so TearDown can restore it. Pointing the cache at dir places the
        // label folder under dir/cache/orvex/etiquetas, as pastaEtiquetas() expects.
        m_cacheAnterior = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
        // Every use stamp leaves a row, so a test can count them.
        teste::sql(host, QStringLiteral("create table orvex_ven.teste_uso (id numeric)"));
        // Replaces the stamping procedure with one that logs its argument into teste_uso, so
        // usos() can count stamps per layout.
        teste::sql(host, QStringLiteral("create or replace procedure pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp numeric) "
                                        "language sql as $$ insert into orvex_ven.teste_uso values (p_id_layout_exp) $$"));
        ctx.sess.conexao = kTrabalho;
        ctx.sess.empresa = 1;
        ctx.sess.estacao = QStringLiteral("EST-ETQ");
        // The port is a file, so saida() can read what was sent. Tests that expect nothing printed
        // check that the file does not exist.
        ctx.etq.portaImpressora = porta();
        ctx.etq.numeroCaixa = QStringLiteral("000123");
        // Default layout id. Most tests overwrite it with the layout they insert.
        ctx.etq.idLayoutImpressao = 9001;
    }
    void TearDown() override
    {
        // Restores the cache variable, so later tests in the process do not write into a deleted
        // temporary folder.
        qputenv("XDG_CACHE_HOME", m_cacheAnterior);
        // The worker connection is released before the base fixture tears down the database it
        // belongs to.
        trabalho.reset();
        BancoAdotado::TearDown();
    }

    QString porta() const { return dir.filePath(QStringLiteral("porta.prn")); }
    QByteArray saida() const
    {
        QFile f(porta());
        // A missing port file reads as an empty array, so a comparison fails instead of throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString pastaEtiquetas() const { return dir.filePath(QStringLiteral("cache/orvex/etiquetas")); }
    // Counts the rows the replaced procedure logged for one layout id. The id is formatted with
    // QString::number, so 9601.0 matches the stored 9601.
    int usos(double id) const
    {
        return teste::sql(host, QStringLiteral("select count(*) from orvex_ven.teste_uso where id = $1"),
                          {QString::number(id)})
            .toInt();
    }

    // Inserts a template-style layout (novo_layout 1). An empty zpl300 is stored as an empty
    // string, not null.
    void layoutModelo(double id, const QString &sql, const QString &zpl203, const QString &zpl300 = {})
    {
        teste::sql(host,
                   QStringLiteral("insert into orvex_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout, "
                                  "layout_etiqueta, layout_etiqueta_300dpi) values ($1, 'Modelo teste', $2, 1, $3, $4)"),
                   {QString::number(id), sql, zpl203, zpl300});
    }
    // Inserts a field-table layout (novo_layout 0). Its output comes from layout_exp_registro and
    // layout_exp_campo rows added with linha() and campo().
    void layoutTabela(double id, const QString &sql)
    {
        teste::sql(host,
                   QStringLiteral("insert into orvex_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout) "
                                  "values ($1, 'Tabela teste', $2, 0)"),
                   {QString::number(id), sql});
    }
    // A line of a field-table layout; returns its id.
    int linha(double idLayout, int ordem, bool fixo)
    {
        // Line and field ids share m_ids, so every id handed out in a test is distinct across both
        // tables.
        const int id = ++m_ids;
        teste::sql(host,
                   QStringLiteral("insert into orvex_ven.layout_exp_registro values ($1, $2, $3, $4)"),
                   {QString::number(id), QString::number(idLayout), QString::number(ordem), fixo ? "1" : "0"});
        return id;
    }
    // Adds a field to a line. tipo is "C" for constant text, "V" for a column value or "U" for a
    // Unicode column. Empty formato and tamanho become null through nullif, and tamanho is then
    // cast to numeric.
    void campo(int idLinha, int ordem, const QString &tipo, const QString &conteudo, const QString &formato = {},
               const QString &tamanho = {}, bool elimina = false)
    {
        teste::sql(host,
                   QStringLiteral("insert into orvex_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, "
                                  "ordem, tipo, formato, tamanho, conteudo, elimina_espaco_vazio) "
                                  "values ($1, $2, $3, $4, nullif($5, ''), nullif($6, '')::numeric, $7, $8)"),
                   {QString::number(++m_ids), QString::number(idLinha), QString::number(ordem), tipo, formato, tamanho,
                    conteudo, elimina ? "1" : "0"});
    }
    QStringList arquivosNaPasta() const
    {
        // Hidden and system entries are listed too, so a leftover dot-file would also fail the
        // "folder is empty" checks.
        return QDir(pastaEtiquetas()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dir;
    // Worker connection opened in SetUp. It must stay alive while ImprimeEtiquetaLayout runs on
    // kTrabalho.
    std::unique_ptr<db::Database> trabalho;
    ContextoTeste ctx;

private:
    QByteArray m_cacheAnterior;
    // Starts above the layout ids the tests use, keeping line and field ids out of their range.
    int m_ids = 50000;
};

// Template style: the placeholders, as the layouts write them, filled from each row.
TEST_F(ImpressaoBancoTest, TemplatePlaceholdersFromTheRows)
{
    struct Caso {
        const char *nome;
        QString sql;
        QString zpl;
        QByteArray esperado;
    };
    // Each case inserts a new layout id from 9101 upward, so cases never read each other's rows.
    const Caso casos[] = {
        {"lower-case placeholder is not the column PESO", "select 1.5 as peso", "^FD<<peso>>^FS", "^FD<<peso>>^FS\r\n"},
        {"both cases present: both replaced", "select 7 as peso", "<<PESO>>|<<peso>>", "7|7\r\n"},
        {"a value brings in a later column's placeholder", "select cast('<<B>>' as text) as a, cast('x' as text) as b", "<<A>>",
         "x\r\n"},
        {"a quoted mixed-case alias keeps its case", "select cast('v' as text) as \"Lote\"", "<<LOTE>>", "<<LOTE>>\r\n"},
        {"UNICODE decodes hexadecimal UTF-16 to UTF-8", "select cast('4100e700' as text) as nome", "<<UNICODE NOME>>",
         "A\xc3\xa7\r\n"},
        {"one label per row, the port rewritten for each", "select n from generate_series(1, 3) n order by n",
         "L<<N>>", "L3\r\n"},
        {"request values bound by name", "select :NUMERO_CAIXA as caixa, :peso as peso_liq", "<<CAIXA>> <<PESO_LIQ>>",
         "000123 12\r\n"},
    };
    // Starts at 9100 and is pre-incremented, so the first case gets layout 9101.
    double id = 9100;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The port is removed first, so the file read later holds only this case's output.
        QFile::remove(porta());
        layoutModelo(++id, c.sql, c.zpl);
        ctx.etq.idLayoutImpressao = id;
        // Bound to :peso in the last case, where it prints "12".
        ctx.etq.pesoLiquido = 12;
        ctx.avisos.clear();
        // The second argument is false, so the primary layout id is used.
        EXPECT_TRUE(ImprimeEtiquetaLayout(ctx, false));
        EXPECT_TRUE(ctx.etiquetaImpressa);
        // With generate_series(1, 3), each row writes a whole label and replaces the port's
        // content, so only "L3\r\n" remains. In the chained case, <<A>> becomes "<<B>>" and is
        // then replaced by B's value "x".
        EXPECT_EQ(saida(), c.esperado);
        EXPECT_TRUE(ctx.avisos.isEmpty()) << ctx.avisos.value(0).texto.toStdString();
    }
}

// Template refusals reach the operator with their own text; the box stays, nothing prints.
TEST_F(ImpressaoBancoTest, TemplateRefusalsAreShownNotCancelled)
{
    struct Caso {
        const char *nome;
        QString sql;
        QString zpl203;
        QList<QPair<QString, QString>> adicionais;
        QVariant idPallet;
        QString mensagem; // empty: printed
    };
    // Cases use ids 9201 to 9205. The expected message texts take these same ids.
    const Caso casos[] = {
        {"blank SQL", "  ", "^XA^XZ", {}, {}, mensagens::sqlLayoutVazio(9201)},
        {"blank 203 dpi template", "select 1 as a", " \n ", {}, {}, mensagens::zplLayoutVazio("203", 9202)},
        {"LOTE not supplied", "select :LOTE as lote", "<<LOTE>>", {}, {}, mensagens::parametroNaoPrevisto("LOTE", 9203)},
        {"LOTE from the additional parameters", "select :LOTE as lote", "<<LOTE>>", {{"lote", "L-77"}}, {}, {}},
        {"a value its type cannot hold", "select :ID_PALLET as p", "<<P>>", {}, QStringLiteral("abc"),
         mensagens::problemaParametro("ID_PALLET", "abc", ftFlutuante)},
    };
    // Each case inserts its own layout from 9201 upward.
    double id = 9200;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(porta());
        ctx.avisos.clear();
        layoutModelo(++id, c.sql, c.zpl203);
        ctx.etq.idLayoutImpressao = id;
        // The printing case binds :LOTE from the pair ("lote", "L-77"), so the name is matched
        // regardless of case.
        ctx.etq.Q_ParametrosAdicionais = c.adicionais;
        ctx.etq.idPallet = c.idPallet;
        const bool impresso = ImprimeEtiquetaLayout(ctx, false);
        // Printed exactly when no message is expected, and etiquetaImpressa must agree with the
        // return value.
        EXPECT_EQ(impresso, c.mensagem.isEmpty());
        EXPECT_EQ(ctx.etiquetaImpressa, impresso);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(saida(), QByteArray("L-77\r\n"));
            EXPECT_TRUE(ctx.avisos.isEmpty());
        } else {
            // A refusal shows exactly one message with font 20 and the error sound, and no port
            // file is created.
            EXPECT_EQ(ctx.avisos, (QList<Aviso>{{c.mensagem, 20, true}}));
            EXPECT_FALSE(QFile::exists(porta()));
        }
    }
    // Across all five cases, refusals only inform the operator and never cancel the box.
    EXPECT_TRUE(ctx.cancelamentos.isEmpty());
}

TEST_F(ImpressaoBancoTest, TemplateResolutionOfTheStation)
{
    // Two rows and two templates, so the output shows both which template was chosen and that the
    // last row's label is the one left in the port.
    layoutModelo(9301, "select n from generate_series(1, 2) n", "203:<<N>>", "300:<<N>>");
    // An empty parameter list, which these layouts do not need.
    TParametrosEtiquetaList nenhum;
    // No station row: 203 dpi.
    EXPECT_TRUE(ImprimeLayoutZPL(nenhum, porta(), {}, {}, 9301, ctx.sess));
    EXPECT_EQ(saida(), QByteArray("203:2\r\n")) << "the last of the two labels";
    QFile::remove(porta());
    // The station row matches ctx.sess (station EST-ETQ, company 1). Code '2' selects the 300 dpi
    // template, as the next output shows.
    teste::sql(host, QStringLiteral("insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, "
                                    "codigo_empresa, resolucao_impressora_zebra) values (9301, 'EST-ETQ', 1, '2')"));
    EXPECT_TRUE(ImprimeLayoutZPL(nenhum, porta(), {}, {}, 9301, ctx.sess));
    EXPECT_EQ(saida(), QByteArray("300:2\r\n"));
    QFile::remove(porta());
    // An unknown code prints nothing, raises nothing, and still stamps the use per row.
    teste::sql(host, QStringLiteral("update orvex_pcp.parametro_balanca set resolucao_impressora_zebra = '4' "
                                    "where id_parametro_balanca = 9301"));
    // The count taken before the call isolates the stamps of this one call.
    const int antes = usos(9301);
    EXPECT_TRUE(ImprimeLayoutZPL(nenhum, porta(), {}, {}, 9301, ctx.sess));
    EXPECT_FALSE(QFile::exists(porta()));
    // Two rows give two stamps, even though nothing reached the port.
    EXPECT_EQ(usos(9301) - antes, 2);
    // No rows: nothing printed, no message, true.
    layoutModelo(9302, "select 1 as a where false", "<<A>>");
    EXPECT_TRUE(ImprimeLayoutZPL(nenhum, porta(), {}, {}, 9302, ctx.sess));
    EXPECT_FALSE(QFile::exists(porta()));
    // A field-table layout is not a template.
    layoutTabela(9303, "select 1 as a");
    // A thrown ErroEtiqueta is caught and compared. Returning normally fails the test.
    try {
        ImprimeLayoutZPL(nenhum, porta(), {}, QStringLiteral("1"), 9303, ctx.sess);
        ADD_FAILURE() << "no error";
    } catch (const ErroEtiqueta &e) {
        EXPECT_EQ(e.mensagem(), mensagens::layoutNaoLocalizado(9303));
    }
}

// A layout's data SQL is prepared once on the worker's connection and run for every label
// after it (not planned anew each time); an edited layout runs its new text at once; after the
// worker's session was lost, the next session prepares it again.
TEST_F(ImpressaoBancoTest, TemplateDataStatementPreparedPerSession)
{
    // Reads the worker's prepared statements whose text contains the marker. Its own text holds
    // only :marca, never "dados_9701", so it does not count itself. vezes sums how many times
    // those statements ran.
    const auto preparos = [] {
        db::Query q(nullptr, kTrabalho);
        q.setSql(QStringLiteral("select count(*) as n, coalesce(sum(generic_plans + custom_plans), 0) as vezes "
                                "from pg_prepared_statements where strpos(statement, :marca) > 0"));
        // The marker is a column alias unique to this layout's data SQL.
        q.paramByName(QStringLiteral("marca")).setValue(QStringLiteral("dados_9701"));
        q.open();
        return std::make_pair(q.fieldByName(QStringLiteral("n")).toInt(), q.fieldByName(QStringLiteral("vezes")).toInt());
    };
    layoutModelo(9701, "select :NUMERO_CAIXA as caixa, 'v1' as dados_9701", "<<CAIXA>> <<DADOS_9701>>");
    // NUMERO_CAIXA is bound as text "000123" and printed unchanged.
    TParametrosEtiquetaList parametros;
    parametros.Add({QStringLiteral("NUMERO_CAIXA"), QStringLiteral("000123"), ftTexto});
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ImprimeLayoutZPL(parametros, porta(), {}, QStringLiteral("1"), 9701, ctx.sess));
    EXPECT_EQ(saida(), QByteArray("000123 v1\r\n"));
    // Three prints give one prepared statement executed three times. A new prepare per print would
    // show n greater than 1.
    EXPECT_EQ(preparos(), std::make_pair(1, 3)) << "one statement, run for each of the three labels";

    // Changes the stored SQL. The next print must run the new text at once, not a statement
    // prepared from the old one.
    teste::sql(host, QStringLiteral("update orvex_ven.layout_exp set sql = replace(sql, 'v1', 'v2') "
                                    "where id_layout_exp = 9701"));
    EXPECT_TRUE(ImprimeLayoutZPL(parametros, porta(), {}, QStringLiteral("1"), 9701, ctx.sess));
    EXPECT_EQ(saida(), QByteArray("000123 v2\r\n"));

    db::Query pid(nullptr, kTrabalho);
    pid.setSql(QStringLiteral("select pg_backend_pid() as pid"));
    pid.open();
    const int sessao = pid.fieldByName(QStringLiteral("pid")).toInt();
    pid.close();
    // Ends the worker's backend from the host session and waits up to 5000 ms for it to go, so the
    // next worker query meets a dead session.
    teste::sql(host, QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(sessao));
    QFile::remove(porta());
    // Whether this call fails depends on when the lost session is noticed, so both outcomes are
    // accepted.
    try {
        ImprimeLayoutZPL(parametros, porta(), {}, QStringLiteral("1"), 9701, ctx.sess);
    } catch (const ErroEtiqueta &) {
        // the statement that met the lost session; the next one reconnects
    }
    EXPECT_TRUE(ImprimeLayoutZPL(parametros, porta(), {}, QStringLiteral("1"), 9701, ctx.sess));
    EXPECT_EQ(saida(), QByteArray("000123 v2\r\n"));
    // Only the new session's statements are visible, so 1 here means the layout was prepared again
    // after reconnecting.
    EXPECT_EQ(preparos().first, 1) << "prepared again in the new session";
}

// The worker's queries go to its own connection: a layout only its open transaction sees prints.
TEST_F(ImpressaoBancoTest, RunsOnTheWorkersConnection)
{
    // The layout row exists only inside this uncommitted transaction, which the host connection
    // cannot see.
    trabalho->startTransaction();
    db::Query q(nullptr, kTrabalho);
    q.setSql(QStringLiteral("insert into orvex_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout, "
                            "layout_etiqueta) values (9401, 'Só do trabalho', 'select 1 as a', 1, 'T<<A>>')"));
    q.execSql();
    ctx.etq.idLayoutImpressao = 9401;
    // Succeeds only if the layout lookup runs on the worker's connection inside its transaction.
    EXPECT_TRUE(ImprimeEtiquetaLayout(ctx, false));
    EXPECT_EQ(saida(), QByteArray("T1\r\n"));
    // The rollback removes the row, so it does not leak into the database state.
    trabalho->rollback();
}

TEST_F(ImpressaoBancoTest, SecondaryAndMissingLayouts)
{
    // No secondary layout: true without touching any connection.
    ContextoTeste semBanco;
    // A connection name that does not exist, so any query would fail the test.
    semBanco.sess.conexao = QStringLiteral("conexao_inexistente");
    // This value counts as no secondary layout, so true is expected with no query run.
    semBanco.etq.idLayoutImpressaoSecundaria = 0.7;
    EXPECT_TRUE(ImprimeEtiquetaLayout(semBanco, true));
    EXPECT_TRUE(semBanco.etiquetaImpressa);

    // The secondary layout is the one printed when set.
    layoutModelo(9501, "select 1 as a", "PRINCIPAL");
    layoutModelo(9502, "select 1 as a", "SECUNDARIA");
    ctx.etq.idLayoutImpressao = 9501;
    ctx.etq.idLayoutImpressaoSecundaria = 9502;
    EXPECT_TRUE(ImprimeEtiquetaLayout(ctx, true));
    EXPECT_EQ(saida(), QByteArray("SECUNDARIA\r\n"));

    // No layout 9599 is inserted.
    ctx.etq.idLayoutImpressao = 9599;
    // Set to true beforehand, so resetting it to false on failure can be observed.
    ctx.etiquetaImpressa = true;
    // A missing layout aborts by throwing AbortaExecucao after showing layoutInexistente with font
    // 20 and the error sound.
    EXPECT_THROW(ImprimeEtiquetaLayout(ctx, false), AbortaExecucao);
    EXPECT_EQ(ctx.avisos, (QList<Aviso>{{mensagens::layoutInexistente(9599), 20, true}}));
    EXPECT_FALSE(ctx.etiquetaImpressa);
}

// Field table: two rows by two lines give four lines in order; each line trimmed when
// written, so a fixed line's padding does not reach the printer; port sending joins them.
TEST_F(ImpressaoBancoTest, FieldTableRowsByLines)
{
    // Two rows, n = 1 and 2. peso is 1234.5 × n and validade is 2024-03-07 + n days.
    layoutTabela(9601, "select n, 'Nome ' || n as nome, 1234.5 * n as peso, date '2024-03-07' + n as validade "
                       "from generate_series(1, 2) n order by n");
    // A fixed line: each field is padded to its size, "CX" to "CX  " and "001" to "001  ", and the
    // line is then trimmed, which drops the trailing blanks.
    const int l1 = linha(9601, 1, true);
    campo(l1, 1, "C", "CX", {}, "4");                       // "CX  "
    campo(l1, 2, "V", "N", "FM000", "5");                   // "001  " (trailing blanks trimmed)
    // A free line: fields are joined with no padding.
    const int l2 = linha(9601, 2, false);
    campo(l2, 1, "V", "NOME");
    campo(l2, 2, "C", ";");
    // Row 1 gives 1234.5 as "   1.234,50" and row 2 gives 2469 as "   2.469,00", with "." for G
    // and "," for D in this format.
    campo(l2, 3, "V", "PESO", "999G990D00");
    // 2024-03-07 + 1 day prints as 08/03/2024, and + 2 days as 09/03/2024.
    campo(l2, 4, "V", "VALIDADE", "DD/MM/YYYY");
    ctx.etq.idLayoutImpressao = 9601;
    // With this flag set, the expected classification call is counted below.
    ctx.etq.setaImpressaoClassificacaoFinalRastreabilidade = true;
    ctx.etq.cracha = QStringLiteral("AB12");
    EXPECT_TRUE(ImprimeEtiquetaLayout(ctx, false));
    EXPECT_TRUE(ctx.avisos.isEmpty()) << ctx.avisos.value(0).texto.toStdString();
    EXPECT_EQ(saida(), QByteArray("CX  001Nome 1;   1.234,5008/03/2024CX  002Nome 2;   2.469,0009/03/2024\r\n"));
    EXPECT_TRUE(ctx.cancelamentos.isEmpty());
    EXPECT_EQ(ctx.classificacoes, 1);
    // One stamp for the print, not one per row.
    EXPECT_EQ(usos(9601), 1);
    EXPECT_TRUE(arquivosNaPasta().isEmpty()) << "the label file is deleted after sending";
}

// Month and day names of the date fields: the plant's (Portuguese) whatever the session's
// language, unless the layout has a language of its own, then the session's.
TEST_F(ImpressaoBancoTest, FieldTableDateNamesInThePlantsOrTheSessionsLanguage)
{
    // Layout language codes and session language codes are numbers. An empty idiomaLayout stores
    // null.
    const struct {
        double layout;
        const char *idiomaLayout; // empty: null
        int idiomaSessao;
        QByteArray esperado;
    } casos[] = {
        {9611, "", 3, "04/DEZ/24 Quarta-Feira\r\n"},
        {9612, "0", 2, "04/DEZ/24 Quarta-Feira\r\n"},
        {9613, "1", 2, "04/DIC/24 Mi\xE9rcoles\r\n"}, // the file is in the ANSI code page
        {9614, "2", 3, "04/DEC/24 Wednesday\r\n"},
        {9615, "3", 1, "04/DEZ/24 Quarta-Feira\r\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.layout);
        // Every case uses Wednesday 2024-12-04, so only the month abbreviation and day name
        // change.
        layoutTabela(c.layout, "select timestamp '2024-12-04 10:00' as data");
        // nullif turns the empty string into a null id_idioma. "0" is stored as 0, which prints
        // like null.
        teste::sql(host, QStringLiteral("update orvex_ven.layout_exp set id_idioma = nullif($2, '')::numeric "
                                        "where id_layout_exp = $1"),
                   {QString::number(c.layout), QString::fromLatin1(c.idiomaLayout)});
        const int l = linha(c.layout, 1, false);
        campo(l, 1, "V", "DATA", "DD/MON/YY");
        campo(l, 2, "C", " ");
        // FMDay drops the padding of the day name.
        campo(l, 3, "V", "DATA", "FMDay");
        QFile::remove(porta());
        ctx.avisos.clear();
        ctx.etq.idLayoutImpressao = c.layout;
        // The session language differs from the expected output in the null and "0" cases, which
        // shows it is ignored there.
        ctx.sess.idioma = c.idiomaSessao;
        EXPECT_TRUE(ImprimeEtiquetaLayout(ctx, false));
        EXPECT_TRUE(ctx.avisos.isEmpty()) << ctx.avisos.value(0).texto.toStdString();
        EXPECT_EQ(saida(), c.esperado);
    }
    EXPECT_TRUE(ctx.cancelamentos.isEmpty());
}

TEST_F(ImpressaoBancoTest, FieldTableFailures)
{
    struct Caso {
        const char *nome;
        QString ativo; // "" = null
        QString sql;
        QString portaEnvio; // empty: the test's port
        QList<Aviso> avisos;
        QStringList cancelamentos;
    };
    // %1 is left open and filled with each case's layout id through erro.arg.
    const QString erro = mensagens::erroImprimirEtiqueta(QStringLiteral("%1"), QStringLiteral("Tabela teste"),
                                                         mensagens::operacaoAbortada());
    // The message for a query that returns no rows names the layout and the box number bound as
    // NUMERO_CAIXA.
    const QString semLinhas =
        mensagens::etiquetaNaoImpressa(9703, {{QStringLiteral("NUMERO_CAIXA"), QStringLiteral("000123")}});
    // Its parent folders do not exist, so opening the port fails.
    const QString portaRuim = dir.filePath(QStringLiteral("nao/existe/porta.prn"));
    // Layout ids run 9701 to 9704, matching the ids written into the expected messages. The second
    // expected message in the inactive cases uses font 9.
    const Caso casos[] = {
        {"inactive", "0", "select 1 as a", {}, {{mensagens::layoutInativo(9701), 20, true}, {erro.arg(9701), 9, true}},
         {"03-" + erro.arg(9701)}},
        {"ATIVO null is inactive", "", "select 1 as a", {},
         {{mensagens::layoutInativo(9702), 20, true}, {erro.arg(9702), 9, true}}, {"03-" + erro.arg(9702)}},
        {"no rows", "1", "select 1 as a where :NUMERO_CAIXA is null", {}, {{semLinhas, 20, true}}, {"02-" + semLinhas}},
        {"the send fails", "1", "select cast('x' as text) as a", portaRuim,
         {{QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(portaRuim), 20, true},
          {QStringLiteral("Problemas ao enviar dados para a impressora !"), 20, true},
          {QStringLiteral("Problemas ao fechar a conexão com a impressora !"), 20, true}},
         {"04-Falha na impressão"}},
    };
    // Lets ATIVO hold null for the second case.
    teste::sql(host, QStringLiteral("alter table orvex_ven.layout_exp alter column ativo drop not null"));
    double id = 9700;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ctx.avisos.clear();
        ctx.cancelamentos.clear();
        ctx.classificacoes = 0;
        layoutTabela(++id, c.sql);
        // nullif stores null when ativo is empty, and otherwise the numeric value.
        teste::sql(host, QStringLiteral("update orvex_ven.layout_exp set ativo = nullif($1, '')::numeric "
                                        "where id_layout_exp = $2"),
                   {c.ativo, QString::number(id)});
        campo(linha(id, 1, false), 1, "V", "A");
        ctx.etq.idLayoutImpressao = id;
        // Only the "send fails" case uses the missing port. The check further on looks at the
        // test's own port, which must stay absent in every case.
        ctx.etq.portaImpressora = c.portaEnvio.isEmpty() ? porta() : c.portaEnvio;
        ctx.etq.setaImpressaoClassificacaoFinalRastreabilidade = true;
        ctx.etq.cracha = QStringLiteral("AB12");
        // Preset to true, so every failure must reset it.
        ctx.etiquetaImpressa = true;
        EXPECT_FALSE(ImprimeEtiquetaLayout(ctx, false));
        EXPECT_FALSE(ctx.etiquetaImpressa);
        EXPECT_EQ(ctx.avisos, c.avisos);
        EXPECT_EQ(ctx.cancelamentos, c.cancelamentos);
        EXPECT_FALSE(QFile::exists(porta()));
        // The stamp is written even for an inactive layout or an empty query.
        EXPECT_EQ(usos(id), 1) << "the use is stamped whatever happened";
        // The classification call happens even when nothing printed.
        EXPECT_EQ(ctx.classificacoes, 1);
        EXPECT_TRUE(arquivosNaPasta().isEmpty());
    }
}

// A "U" field sends the whole label as one UTF-8 line straight to the port, spooler or not.
TEST_F(ImpressaoBancoTest, FieldTableUnicodeGoesToThePort)
{
    // One row, whose NOME column holds hexadecimal text for the "U" field to decode.
    layoutTabela(9801, "select cast('4100e700' as text) as nome, 5 as n");
    const int l1 = linha(9801, 1, false);
    campo(l1, 1, "C", "^FD");
    campo(l1, 2, "U", "NOME");
    const int l2 = linha(9801, 2, false);
    campo(l2, 1, "V", "N", "FM0");
    ctx.etq.idLayoutImpressao = 9801;
    // Even with the spooler requested, the "U" field's label must go straight to the port.
    ctx.etq.usaSpoolImpressora = true;
    EXPECT_TRUE(ImprimeEtiquetaLayout(ctx, false));
    // Both lines are joined into one line with no separator, ending with CR LF.
    EXPECT_EQ(saida(), QByteArray("^FDA\xc3\xa7" "5\r\n"));
    // The mode that a "U" field switches on is off again once the label is done.
    EXPECT_FALSE(ctx.Impressaodll) << "the mode ends with the label";
    EXPECT_TRUE(ctx.cancelamentos.isEmpty());

    // A failed send in this mode is silent: not printed, no message, box kept.
    ctx.etq.portaImpressora = dir.filePath(QStringLiteral("nao/existe"));
    // The layout and rows are unchanged, so the only difference is the port.
    EXPECT_FALSE(ImprimeEtiquetaLayout(ctx, false));
    EXPECT_TRUE(ctx.avisos.isEmpty());
    EXPECT_TRUE(ctx.cancelamentos.isEmpty());
}

// The column each field reads, found in the data query whatever case the layout wrote, and
// its kind from the server's type.
TEST_F(ImpressaoBancoTest, FieldColumnsAndTheirKinds)
{
    // Opened on the worker connection with one column per server type, so MontaExpressaoCampo can
    // read each column's type from the result.
    db::Query dados(nullptr, kTrabalho);
    // The last column's alias has mixed case and an embedded quote, which stays in the result
    // column name.
    dados.setSql(QStringLiteral("select cast(1 as int2) a, cast(2 as int4) b, cast(3 as int8) c, cast(4.5 as float8) d, cast(6.7 as numeric) e, "
                                "date '2024-01-02' f, timestamp '2024-01-02 03:04' g, cast('x' as varchar) h, cast('y' as text) i, "
                                "cast('z' as char(3)) j, true k, cast('\\x01' as bytea) l, 1 as \"Mixed\"\"Q\""));
    dados.open();
    struct Caso {
        QString conteudo;
        TipoColuna tipo;
        bool incluido;
        QString expressao;
    };
    // Lookup ignores the case of conteudo ("A" finds a, "c" finds c). Each included column is
    // quoted and aliased "X1_1" for ordemRegistro 1 and the third argument 1. Embedded quotes are
    // doubled.
    const Caso casos[] = {
        {"A", TipoColuna::Numero, true, "\"a\" AS \"X1_1\""},
        {"B", TipoColuna::Numero, true, "\"b\" AS \"X1_1\""},
        {"c", TipoColuna::Numero, true, "\"c\" AS \"X1_1\""},
        {"D", TipoColuna::Numero, true, "\"d\" AS \"X1_1\""},
        {"E", TipoColuna::Numero, true, "\"e\" AS \"X1_1\""},
        {"F", TipoColuna::Data, true, "\"f\" AS \"X1_1\""},
        {"G", TipoColuna::Data, true, "\"g\" AS \"X1_1\""},
        {"H", TipoColuna::Texto, true, "\"h\" AS \"X1_1\""},
        {"I", TipoColuna::Texto, true, "\"i\" AS \"X1_1\""},
        {"J", TipoColuna::Texto, true, "\"j\" AS \"X1_1\""},
        {"K", TipoColuna::Outro, false, ""},
        {"L", TipoColuna::Outro, false, ""},
        {"Mixed\"Q", TipoColuna::Numero, true, "\"Mixed\"\"Q\" AS \"X1_1\""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.conteudo.toStdString());
        // Only the members the lookup reads are filled. The "V" type makes it a column-value
        // field.
        CampoLayout campo;
        campo.ordemRegistro = 1;
        campo.tipo = QStringLiteral("V");
        campo.conteudo = c.conteudo;
        // Boolean and bytea columns come back as TipoColuna::Outro and are left out of the
        // expression.
        const ExpressaoCampo e = MontaExpressaoCampo(campo, dados, 1);
        EXPECT_EQ(e.tipo, c.tipo);
        EXPECT_EQ(e.incluido, c.incluido);
        EXPECT_EQ(e.expressao, c.expressao);
    }
    CampoLayout ausente;
    ausente.tipo = QStringLiteral("V");
    ausente.conteudo = QStringLiteral("NAO_HA");
    // A column the query does not have throws instead of returning an empty expression.
    EXPECT_THROW(MontaExpressaoCampo(ausente, dados, 1), ErroEtiqueta);
}

// Names of the table bound only when the SQL uses them, per style.
TEST_F(ImpressaoBancoTest, ParameterTablePerStyle)
{
    // The station is written in lower case while ctx.sess has EST-ETQ, yet MAQUINA still resolves
    // to 9901 below.
    teste::sql(host, QStringLiteral("insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, "
                                    "codigo_empresa) values (9901, 'est-etq', 1)"));
    teste::sql(host, QStringLiteral("insert into orvex_pcp.linha_producao values (77, 'Linha', 1, 'F1')"));
    ctx.etq.idLinhaProducao = 77;
    ctx.etq.codigoEmpresa = 5;
    ctx.etq.codigoProduto = QStringLiteral("P-1");
    ctx.etq.dataValidade = QDateTime(QDate(2024, 5, 6), QTime(7, 8));
    // The names mix cases, so binding must ignore case. DATA and QUANTIDADE_ETIQUETAS are used but
    // are absent from the field-table list.
    const QString sql = QStringLiteral("select :maquina, :Codigo_Empresa, :EMPRESA, :DATA, :data_validade, :QUANTIDADE_ETIQUETAS");

    // Collects the names in list order, so the order is compared too.
    const auto nomes = [](const TParametrosEtiquetaList &l) {
        QStringList n;
        for (int i = 0; i < l.Count(); ++i)
            n << l.Get(i).nome;
        return n;
    };
    // The second argument, 3, is the label quantity.
    const TParametrosEtiquetaList tabela = ParametrosEtiqueta(ctx.etq, 3, ctx.sess, sql, EstiloLayout::TabelaCampos);
    // Only names the SQL uses are bound, in the table's own order and upper case. This style does
    // not bind DATA or QUANTIDADE_ETIQUETAS.
    EXPECT_EQ(nomes(tabela), (QStringList{"MAQUINA", "DATA_VALIDADE", "CODIGO_EMPRESA", "EMPRESA"}));
    EXPECT_EQ(tabela.GetParam("maquina")->valor.toDouble(), 9901);
    EXPECT_EQ(tabela.GetParam("codigo_empresa")->valor.toDouble(), 1) << "the line's company";
    // 2024-05-06 07:08 is bound as the date 2024-05-06.
    EXPECT_EQ(tabela.GetParam("data_validade")->valor, QVariant(QDate(2024, 5, 6))) << "a date without time";

    // An internal label changes what EMPRESA holds in the template style.
    ctx.etq.etiquetaInterna = true;
    const TParametrosEtiquetaList interna = ParametrosEtiqueta(ctx.etq, 3, ctx.sess, sql, EstiloLayout::Modelo);
    EXPECT_EQ(nomes(interna),
              (QStringList{"MAQUINA", "DATA", "DATA_VALIDADE", "CODIGO_EMPRESA", "QUANTIDADE_ETIQUETAS", "EMPRESA"}));
    // For an internal label, EMPRESA carries the product code as text.
    EXPECT_EQ(interna.GetParam("EMPRESA")->valor, QVariant(QStringLiteral("P-1")));
    EXPECT_EQ(interna.GetParam("EMPRESA")->tipoDados, ftTexto);
    // Equal to the quantity argument passed to ParametrosEtiqueta.
    EXPECT_EQ(interna.GetParam("QUANTIDADE_ETIQUETAS")->valor.toInt(), 3);
    // The template style keeps the time, 07:08, which the field-table style dropped.
    EXPECT_EQ(interna.GetParam("DATA_VALIDADE")->valor, QVariant(ctx.etq.dataValidade));

    // A line without a company: the field-table style falls back on the request's.
    ctx.etq.idLinhaProducao = 78;
    // With no line company, the field-table style binds the request's 5.
    EXPECT_EQ(ParametrosEtiqueta(ctx.etq, 0, ctx.sess, sql, EstiloLayout::TabelaCampos)
                  .GetParam("CODIGO_EMPRESA")->valor.toDouble(), 5);
    // The template style binds null in the same situation.
    EXPECT_TRUE(ParametrosEtiqueta(ctx.etq, 0, ctx.sess, sql, EstiloLayout::Modelo).GetParam("CODIGO_EMPRESA")->valor.isNull());
}

// The label file lives in the user's private folder; anything else there is left alone.
TEST_F(ImpressaoBancoTest, LabelFileInThePrivateFolder)
{
    // A single-row field-table layout, reused by every case below.
    layoutTabela(9951, "select cast('ok' as text) as a");
    campo(linha(9951, 1, false), 1, "V", "A");
    ctx.etq.idLayoutImpressao = 9951;

    // Another label's file of the same name is neither sent nor deleted.
    ASSERT_TRUE(QDir().mkpath(pastaEtiquetas()));
    // Mode 0700 is a folder only its owner can write, which is accepted.
    ASSERT_EQ(::chmod(QFile::encodeName(pastaEtiquetas()).constData(), 0700), 0);
    const QString alheio = pastaEtiquetas() + QStringLiteral("/etiqueta_000123");
    {
        QFile f(alheio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("OUTRA");
    }
    // The plain name for box 000123 is already taken, yet the print succeeds.
    EXPECT_TRUE(ImprimeEtiquetaLayout(ctx, false));
    EXPECT_EQ(saida(), QByteArray("ok\r\n"));
    // The other label's file is left in place, and the file this print created has been deleted.
    EXPECT_EQ(arquivosNaPasta(), QStringList{"etiqueta_000123"});

    // A box number is never a path.
    QFile::remove(porta());
    // The box number takes part in the label file name, so this checks that the name stays inside
    // the folder.
    ctx.etq.numeroCaixa = QStringLiteral("../../fora");
    EXPECT_TRUE(ImprimeEtiquetaLayout(ctx, false));
    EXPECT_EQ(saida(), QByteArray("ok\r\n"));
    // The file is not created two levels up, at dir/cache/fora.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cache/fora"))));

    // A folder others can write, or a symlink in its place, is refused and not written.
    struct Caso {
        const char *nome;
        std::function<void(const QString &)> prepara;
    };
    const QString outra = dir.filePath(QStringLiteral("outra"));
    // The 0777 case leaves the folder writable by others. The symlink case then replaces the
    // folder with a link to a 0700 folder elsewhere.
    const Caso casos[] = {
        {"mode 0777", [](const QString &p) { ::chmod(QFile::encodeName(p).constData(), 0777); }},
        {"symlink", [&outra](const QString &p) {
             // Removes the real folder, including the 0777 one left by the previous case, so the
             // link can take its name.
             QDir(p).removeRecursively();
             QDir().mkpath(outra);
             ::chmod(QFile::encodeName(outra).constData(), 0700);
             // The link target is private and valid, so only being a link can cause the refusal.
             QFile::link(outra, p);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The print must refuse a folder in this state.
        c.prepara(pastaEtiquetas());
        QFile::remove(porta());
        ctx.avisos.clear();
        ctx.cancelamentos.clear();
        EXPECT_FALSE(ImprimeEtiquetaLayout(ctx, false));
        EXPECT_FALSE(QFile::exists(porta()));
        ASSERT_EQ(ctx.cancelamentos.size(), 1);
        // Refusal cancels the box with code 03, and the reason names the folder path.
        EXPECT_TRUE(ctx.cancelamentos.at(0).startsWith(QStringLiteral("03-")));
        EXPECT_TRUE(ctx.cancelamentos.at(0).contains(pastaEtiquetas())) << ctx.cancelamentos.at(0).toStdString();
        // Asking for the folder directly throws too.
        EXPECT_THROW(PastaEtiquetas(), ErroEtiqueta);
    }
    // Nothing was written through the link into its target.
    EXPECT_TRUE(QDir(outra).isEmpty());
}

TEST_F(ImpressaoBancoTest, NoFreeLabelFileNameAborts)
{
    layoutTabela(9961, "select cast('ok' as text) as a");
    campo(linha(9961, 1, false), 1, "V", "A");
    ctx.etq.idLayoutImpressao = 9961;
    // Called before any print, with the default cache setup, so it returns the checked folder for
    // the files below.
    const QString pasta = PastaEtiquetas();
    // The plain name and the timed names of the next seconds are all taken.
    const QDateTime agora = QDateTime::currentDateTime();
    // Names are the box prefix plus the current time as ddMMyy_HH_mm_ss. Thirty seconds of those
    // are taken, so the print must run within that window.
    QStringList tomados{QStringLiteral("etiqueta_000123")};
    // Covers the current second through 29 seconds ahead.
    for (int s = 0; s < 30; ++s)
        tomados << QStringLiteral("etiqueta_000123") + agora.addSecs(s).toString(QStringLiteral("ddMMyy_HH_mm_ss"));
    for (const QString &n : tomados) {
        QFile f(pasta + QLatin1Char('/') + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // With no free name, the print returns false before anything is sent.
    EXPECT_FALSE(ImprimeEtiquetaLayout(ctx, false));
    const QString erro = mensagens::erroImprimirEtiqueta(QStringLiteral("9961"), QStringLiteral("Tabela teste"),
                                                         mensagens::operacaoAbortada());
    // One message with font 9 and the error sound, carrying the general print error for layout
    // 9961.
    EXPECT_EQ(ctx.avisos, (QList<Aviso>{{erro, 9, true}}));
    EXPECT_EQ(ctx.cancelamentos, QStringList{"03-" + erro});
    EXPECT_FALSE(QFile::exists(porta()));
    // The folder still holds exactly the 31 files the test created.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), tomados.size()) << "none of them deleted";
}

// Layouts compare text parameters (MAQUINA, the additional ones, the box number) with
// numeric, integer, date and text columns, as the database they were written for converted
// them: each takes the column's type; one the statement types nowhere stays text.
TEST_F(ImpressaoBancoTest, TextParametersTakeTheTypeOfTheColumnTheyMeet)
{
    // One column each of numeric, integer, date and varchar, to be compared with text parameters.
    teste::sql(host, QStringLiteral("create table orvex_ven.teste_tipos (n numeric, i integer, d date, t varchar(20))"));
    teste::sql(host, QStringLiteral("insert into orvex_ven.teste_tipos values (9901, 123, '2024-03-05', 'abc'), "
                                    "(9902, 7, '2024-03-06', 'outra')"));
    // Gives MAQUINA the value 9901 for station EST-ETQ, which matches column n of the first row.
    teste::sql(host, QStringLiteral("insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, "
                                    "codigo_empresa) values (9901, 'EST-ETQ', 1)"));
    // Matches t = 'abc' in the field-table case.
    ctx.etq.codigoProduto = QStringLiteral("abc");

    // Template style, with the additional parameters as the station passes them (text).
    layoutModelo(9981,
                 "select t || '/' || i as r from orvex_ven.teste_tipos where n = :MAQUINA "
                 "and i = :I and d = :D and t = :T and (:CRACHA is null or :CRACHA = '')",
                 "<<R>>");
    ctx.etq.idLayoutImpressao = 9981;
    // Text values compared with an integer (123), a date (2024-03-05) and a varchar. Only the
    // first row matches all three.
    ctx.etq.Q_ParametrosAdicionais = {{QStringLiteral("I"), QStringLiteral("123")},
                                      {QStringLiteral("D"), QStringLiteral("2024-03-05")},
                                      {QStringLiteral("T"), QStringLiteral("abc")}};
    EXPECT_TRUE(ImprimeEtiquetaLayout(ctx, false));
    EXPECT_TRUE(ctx.avisos.isEmpty()) << ctx.avisos.value(0).texto.toStdString();
    EXPECT_EQ(saida(), QByteArray("abc/123\r\n"));

    // Field-table style: the box number against an integer column, the product code against
    // a text one, the station's scale row against a numeric one.
    QFile::remove(porta());
    // NUMERO_CAIXA "000123" compared with integer column i: as an integer it becomes 123 and
    // matches, whereas as text it would not.
    layoutTabela(9982, "select t from orvex_ven.teste_tipos where n = :MAQUINA and i = :NUMERO_CAIXA "
                       "and t = :CODIGO_PRODUTO and (:CRACHA is null or :CRACHA = '')");
    campo(linha(9982, 1, false), 1, "V", "T");
    // The same request now prints through the field-table layout.
    ctx.etq.idLayoutImpressao = 9982;
    ctx.avisos.clear();
    EXPECT_TRUE(ImprimeEtiquetaLayout(ctx, false));
    EXPECT_TRUE(ctx.avisos.isEmpty()) << ctx.avisos.value(0).texto.toStdString();
    EXPECT_TRUE(ctx.cancelamentos.isEmpty()) << ctx.cancelamentos.value(0).toStdString();
    EXPECT_EQ(saida(), QByteArray("abc\r\n"));
}

// One reading of ATIVO in the engine and the screens: 0 or null inactive, any other value active.
TEST_F(ImpressaoBancoTest, AnyAtivoButZeroOrNullIsActive)
{
    // Removes the check that limits ATIVO, so 2 and -1 can be stored.
    teste::sql(host, QStringLiteral("alter table orvex_ven.layout_exp drop constraint layout_exp_ativo_ck"));
    // Allows the null case.
    teste::sql(host, QStringLiteral("alter table orvex_ven.layout_exp alter column ativo drop not null"));
    const struct {
        const char *ativo; // "" = null
        bool impresso;
    } casos[] = {{"1", true}, {"2", true}, {"-1", true}, {"0", false}, {"", false}};
    // Layouts 9991 to 9995, one per case.
    double id = 9990;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ativo);
        QFile::remove(porta());
        ctx.avisos.clear();
        layoutTabela(++id, "select cast('ok' as text) as a");
        campo(linha(id, 1, false), 1, "V", "A");
        // An empty ativo becomes null through nullif.
        teste::sql(host, QStringLiteral("update orvex_ven.layout_exp set ativo = nullif($1, '')::numeric "
                                        "where id_layout_exp = $2"),
                   {QString::fromLatin1(c.ativo), QString::number(id)});
        ctx.etq.idLayoutImpressao = id;
        // 1, 2 and -1 print. 0 and null do not.
        EXPECT_EQ(ImprimeEtiquetaLayout(ctx, false), c.impresso);
        EXPECT_EQ(QFile::exists(porta()), c.impresso);
        // The inactive cases must begin with the layoutInativo message for that layout. The active
        // ones must show nothing.
        EXPECT_EQ(!ctx.avisos.isEmpty() && ctx.avisos.first().texto == mensagens::layoutInativo(id), !c.impresso);
    }
}

// The reason stored with a cancelled box is the system's own text, in whatever language the
// operator reads the messages.
TEST_F(ImpressaoBancoTest, CancellationReasonsKeepTheSystemsOwnText)
{
    // A port whose parent folder is missing, so opening it fails.
    const QString portaRuim = dir.filePath(QStringLiteral("nao/existe/porta.prn"));
    double id = 9960;
    // Runs every case once per message language, 2 and then 3.
    for (const int idioma : {2, 3}) {
        SCOPED_TRACE(idioma);
        // Sets the language the operator's messages are translated into for this pass.
        host::DespachanteIdiomas idiomas;
        idiomas.setIdiomaAtivo(idioma);
        // The original flag selects the untranslated system text, which is the one stored as the
        // reason.
        const auto semLinhas = [](double layout, bool original) {
            return mensagens::etiquetaNaoImpressa(layout, {{QStringLiteral("NUMERO_CAIXA"), QStringLiteral("000123")}},
                                                  original);
        };
        // The expected texts use id + 1 and id + 2 because layoutTabela pre-increments id as each
        // case runs.
        const struct {
            const char *nome;
            const char *ativo;
            QString sql;
            QString porta;
            QString motivo;   // as stored
            QString mostrado; // what the operator reads, in the session's language
        } casos[] = {
            {"inactive", "0", "select 1 as a", {},
             "03-" + mensagens::erroImprimirEtiqueta(QString::number(id + 1), "Tabela teste",
                                                    QStringLiteral("Operation aborted"), true),
             mensagens::erroImprimirEtiqueta(QString::number(id + 1), "Tabela teste", mensagens::operacaoAbortada())},
            {"no rows", "1", "select 1 as a where :NUMERO_CAIXA is null", {}, "02-" + semLinhas(id + 2, true),
             semLinhas(id + 2, false)},
            {"the send fails", "1", "select cast('x' as text) as a", portaRuim, QStringLiteral("04-Falha na impressão"),
             QCoreApplication::translate("labels", "Problemas ao abrir a porta %1 da impressora !").arg(portaRuim)},
        };
        // For language 2, layouts 9961 to 9963 are used.
        for (const auto &c : casos) {
            SCOPED_TRACE(c.nome);
            ctx.avisos.clear();
            ctx.cancelamentos.clear();
            layoutTabela(++id, c.sql);
            // No nullif here, since no case stores null.
            teste::sql(host, QStringLiteral("update orvex_ven.layout_exp set ativo = $1::numeric where id_layout_exp = $2"),
                       {QString::fromLatin1(c.ativo), QString::number(id)});
            campo(linha(id, 1, false), 1, "V", "A");
            ctx.etq.idLayoutImpressao = id;
            ctx.etq.portaImpressora = c.porta.isEmpty() ? porta() : c.porta;
            // The return value is false in all three cases.
            EXPECT_FALSE(ImprimeEtiquetaLayout(ctx, false));
            // The stored reason is the code plus the untranslated text, such as "03-" followed by
            // the error with "Operation aborted".
            EXPECT_EQ(ctx.cancelamentos, QStringList{c.motivo});
            QStringList lidos;
            for (const Aviso &a : std::as_const(ctx.avisos))
                lidos << a.texto;
            // The translated text must be among the messages shown, whichever position it has.
            EXPECT_TRUE(lidos.contains(c.mostrado)) << lidos.join('|').toStdString();
            // The three-character code prefix is dropped before comparing, and the shown text must
            // differ from the stored one.
            EXPECT_NE(c.mostrado, c.motivo.mid(3)) << "the message is translated";
        }
        // After three increments id is 9963. Adding 7 makes the second language's layouts 9971 to
        // 9973, clear of the first pass.
        id += 7;
    }
}

} // namespace
