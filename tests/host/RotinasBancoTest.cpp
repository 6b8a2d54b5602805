/*
 * Tests the free database routines against a session that the BancoAdotado fixture opens and
 * adopts, with company 1 set before each test. The routines covered are the company getters and
 * setter, user and server clock, logo, BuscaValor's name checks and bound values, LeConfig,
 * ProximoSequencial, the clausula_in scratch lists and the layout helpers. The erro helper runs a
 * call and returns the DatabaseError message, or an empty string when nothing is thrown, so a
 * non-empty result means the routine refused. Several tests end by counting rows, to show that a
 * refused input changed nothing. One test ends the server session to check that scratch lists and
 * company come back after reconnection.
 */
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "support/BancoTeste.h"

#include <libpq-fe.h>

#include <QDate>

namespace {

class RotinasBancoTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        teste::sql(host, QStringLiteral("call pkg_orvex.set_empresa(1)"));
    }
    // Only db::DatabaseError is caught; any other exception escapes and fails the test.
    QString erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const db::DatabaseError &e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(RotinasBancoTest, CompanyOfTheSession)
{
    EXPECT_EQ(EmpresaAtual(), 1);
    teste::sql(host, QStringLiteral("insert into orvex_fis.empresa (codigo_empresa, razao_social) values (2, 'Filial Sul Ltda')"));
    SetEmpresa(2);
    EXPECT_EQ(EmpresaAtual(), 2);
    // NomeEmpresa returns the name in upper case, and a null string for a code with no company.
    EXPECT_EQ(NomeEmpresa(2), QStringLiteral("FILIAL SUL LTDA"));
    EXPECT_EQ(NomeEmpresa(99), QString());
    // Company 77 does not exist, so SetEmpresa fails and the session keeps company 2.
    EXPECT_FALSE(erro([] { SetEmpresa(77); }).isEmpty());
    EXPECT_EQ(EmpresaAtual(), 2);
    // Another session has its own company.
    PGconn *outra = conecta();
    // The company is per server session: a fresh connection has none set, and get_empresa returns
    // null, read as an empty string.
    EXPECT_EQ(teste::sql(outra, QStringLiteral("select pkg_orvex.get_empresa()")), QString());
}

TEST_F(RotinasBancoTest, NomeEmpresaOfZeroNeedsNoDatabase)
{
    // With the database closed, codes 0 and below still give "<Todas>", so that answer needs no
    // query.
    banco->close();
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-3), QStringLiteral("<Todas>"));
}

TEST_F(RotinasBancoTest, UserClockAndLogo)
{
    EXPECT_EQ(UsuarioAtual(), QString::fromUtf8(PQuser(host)));
    const QDateTime servidor = DataHoraServidor();
    // Within a minute of the local clock, allowing for a test host whose clock drifts a little.
    EXPECT_LT(qAbs(servidor.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_FALSE(LogotipoEmpresa().isNull()) << "the demo company has a logo";
    // Two bytes that are not an image give a null logo, as a null column does. With the database
    // closed the error is swallowed and the result is also null.
    teste::sql(host, QStringLiteral("update orvex_fis.empresa set logotipo = '\\x0102' where codigo_empresa = 1"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    teste::sql(host, QStringLiteral("update orvex_fis.empresa set logotipo = null"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    banco->close();
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "errors are swallowed";
}

TEST_F(RotinasBancoTest, BuscaValorBindsTheKeyAndChecksNames)
{
    // The key 1.0 finds company 1. The key 42 finds no row and gives null, as does an extra
    // condition that no row meets.
    EXPECT_EQ(BuscaValor(QStringLiteral("ORVEX_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                         QStringLiteral("CODIGO_EMPRESA"), 1.0).toString(),
              teste::sql(host, QStringLiteral("select razao_social from orvex_fis.empresa where codigo_empresa = 1")));
    EXPECT_TRUE(BuscaValor(QStringLiteral("ORVEX_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_EMPRESA"), 42).isNull());
    EXPECT_TRUE(BuscaValor(QStringLiteral("orvex_ven.layout_exp"), QStringLiteral("descricao"),
                           QStringLiteral("id_layout_exp"), 1, QStringLiteral("ativo = 9")).isNull());
    // A text key is a value, never SQL.
    EXPECT_TRUE(BuscaValor(QStringLiteral("orvex_fis.empresa"), QStringLiteral("razao_social"),
                           QStringLiteral("cnpj"), QStringLiteral("x' or '1'='1")).isNull());
    // Each triple is refused before any statement runs: a statement separator in the table name, a
    // column followed by a from clause, an unknown column, an unknown table, and a system catalog
    // table with a quoted key.
    const QStringList ruins[] = {
        {QStringLiteral("orvex_fis.empresa; drop table orvex_fis.empresa"), QStringLiteral("razao_social"), QStringLiteral("codigo_empresa")},
        {QStringLiteral("orvex_fis.empresa"), QStringLiteral("razao_social from orvex_fis.empresa --"), QStringLiteral("codigo_empresa")},
        {QStringLiteral("orvex_fis.empresa"), QStringLiteral("nao_existe"), QStringLiteral("codigo_empresa")},
        {QStringLiteral("orvex_fis.nao_existe"), QStringLiteral("razao_social"), QStringLiteral("codigo_empresa")},
        {QStringLiteral("pg_catalog.pg_authid"), QStringLiteral("rolpassword"), QStringLiteral("\"rolname\"")},
    };
    for (const QStringList &r : ruins) {
        EXPECT_FALSE(erro([&] { BuscaValor(r[0], r[1], r[2], 1); }).isEmpty()) << r.join(QLatin1Char('|')).toStdString();
    }
    // Still one company, so the first triple dropped nothing.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_fis.empresa")), QStringLiteral("1"));
}

// The forms later callers write: a key wrapped in upper(), an extra condition with its own
// bound values, and NVL for coalesce.
TEST_F(RotinasBancoTest, BuscaValorKeyExpressionsAndBoundConditions)
{
    teste::sql(host, QStringLiteral("insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, balanca) "
                                    "values (7, 'Balanca-01', 1, 'B1'), (8, 'BALANCA-02', 1, null)"));
    teste::sql(host, QStringLiteral("insert into orvex_ven.layout_exp (id_layout_exp, descricao, id_idioma) "
                                    "values (501, 'Etiqueta pt', 1), (502, 'Etiqueta en', 3), (503, 'Sem idioma', null)"));
    const QString pb = QStringLiteral("orvex_pcp.parametro_balanca");
    const QString lay = QStringLiteral("orvex_ven.layout_exp");
    struct Caso {
        const char *nome;
        QString tabela, coluna, chave;
        QVariant valor;
        QString condicao;
        QVariantMap parametros;
        QVariant esperado;
    };
    const Caso casos[] = {
        {"upper key", pb, QStringLiteral("BALANCA"), QStringLiteral("upper(ESTACAO)"), QStringLiteral("BALANCA-01"), {}, {},
         QStringLiteral("B1")},
        {"nested and spaced", pb, QStringLiteral("id_parametro_balanca"), QStringLiteral(" UPPER ( trim(estacao) ) "),
         QStringLiteral("BALANCA-02"), {}, {}, 8.0},
        {"lower value column", pb, QStringLiteral("lower(estacao)"), QStringLiteral("id_parametro_balanca"), 7,
         {}, {}, QStringLiteral("balanca-01")},
        {"bound condition", lay, QStringLiteral("descricao"), QStringLiteral("id_layout_exp"), 502,
         QStringLiteral("ID_IDIOMA = :idioma"), {{QStringLiteral("IDIOMA"), 3}}, QStringLiteral("Etiqueta en")},
        {"bound condition refuses", lay, QStringLiteral("descricao"), QStringLiteral("id_layout_exp"), 502,
         QStringLiteral("ID_IDIOMA = :idioma"), {{QStringLiteral("idioma"), 1}}, QVariant()},
        {"a bound value is only a value", lay, QStringLiteral("descricao"), QStringLiteral("id_layout_exp"), 502,
         QStringLiteral("ID_IDIOMA = :idioma"), {{QStringLiteral("idioma"), QStringLiteral("3 or 1=1")}}, QString()},
        {"NVL is coalesce", lay, QStringLiteral("descricao"), QStringLiteral("id_layout_exp"), 503,
         QStringLiteral("NVL(ID_IDIOMA, 1) = :idioma and nvl (ativo,0) = 1"), {{QStringLiteral("idioma"), 1}},
         QStringLiteral("Sem idioma")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QVariant v;
        const QString falha = erro([&] { v = BuscaValor(c.tabela, c.coluna, c.chave, c.valor, c.condicao, c.parametros); });
        // An empty-string expectation marks a case that must fail instead of returning a value.
        if (c.esperado.typeId() == QMetaType::QString && c.esperado.toString().isEmpty()) {
            EXPECT_FALSE(falha.isEmpty()) << "the server refuses the text as a number";
            continue;
        }
        EXPECT_EQ(falha, QString());
        EXPECT_EQ(v, c.esperado);
    }
    // Names inside the functions are checked like any other; values never ride in the text.
    const QString ruins[][3] = {
        {pb, QStringLiteral("balanca"), QStringLiteral("upper(estacao) or true")},
        {pb, QStringLiteral("balanca"), QStringLiteral("upper(nao_existe)")},
        {pb, QStringLiteral("balanca"), QStringLiteral("md5(estacao)")},
        {pb, QStringLiteral("upper(estacao), (select 1)"), QStringLiteral("estacao")},
    };
    for (const auto &r : ruins)
        EXPECT_FALSE(erro([&] { BuscaValor(r[0], r[1], r[2], 1); }).isEmpty()) << r[1].toStdString() << " " << r[2].toStdString();
    // Refused conditions: a statement separator, a literal value written into the text, and a
    // named parameter with no bound value.
    const QString condicoes[] = {QStringLiteral("id_idioma = 3; delete from orvex_ven.layout_exp"),
                                 QStringLiteral("descricao = 'x'"), QStringLiteral("id_idioma = :idioma")};
    for (const QString &c : condicoes)
        EXPECT_FALSE(erro([&] { BuscaValor(lay, QStringLiteral("descricao"), QStringLiteral("id_layout_exp"), 502, c); }).isEmpty())
            << c.toStdString();
    // All three inserted layouts are still there.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_ven.layout_exp where id_layout_exp > 500")),
              QStringLiteral("3"));
}

TEST_F(RotinasBancoTest, LeConfigReadsOnlyRealColumns)
{
    // The argument names a column of config_orvex. An expression or an unknown column is refused,
    // and an empty table gives null.
    EXPECT_EQ(LeConfig(QStringLiteral("VERSAO_BANCO")).toString(), QStringLiteral("1.0"));
    EXPECT_FALSE(erro([] { LeConfig(QStringLiteral("versao_banco, (select 1)")); }).isEmpty());
    EXPECT_FALSE(erro([] { LeConfig(QStringLiteral("coluna_que_nao_existe")); }).isEmpty());
    teste::sql(host, QStringLiteral("delete from orvex.config_orvex"));
    EXPECT_TRUE(LeConfig(QStringLiteral("versao_banco")).isNull());
}

TEST_F(RotinasBancoTest, ProximoSequencial)
{
    teste::sql(host, QStringLiteral("create sequence orvex_pcp.sq_teste start 41"));
    // The sequence starts at 41. The name is trimmed and matched regardless of case, and the next
    // value comes back as a double.
    EXPECT_EQ(ProximoSequencial(QStringLiteral(" ORVEX_PCP.SQ_TESTE ")), 41.0);
    EXPECT_EQ(ProximoSequencial(QStringLiteral("orvex_pcp.sq_teste")), 42.0);
    // The missing-sequence message carries the trimmed name.
    EXPECT_EQ(erro([] { ProximoSequencial(QStringLiteral(" orvex_pcp.sq_nenhuma ")); }),
              QStringLiteral("Sequence orvex_pcp.sq_nenhuma não existe!"));
    // A name can never become a statement.
    EXPECT_EQ(erro([] { ProximoSequencial(QStringLiteral("orvex_pcp.sq_teste; drop sequence orvex_pcp.sq_teste")); }),
              QStringLiteral("Sequence orvex_pcp.sq_teste; drop sequence orvex_pcp.sq_teste não existe!"));
    EXPECT_EQ(ProximoSequencial(QStringLiteral("orvex_pcp.sq_teste")), 43.0);

    // Any other failure passes through as it is.
    teste::sql(host, QStringLiteral("create sequence orvex_pcp.sq_curta maxvalue 2 start 2"));
    // sq_curta starts at its maximum, 2, so this call returns 2 and the next one runs past the
    // limit.
    ProximoSequencial(QStringLiteral("orvex_pcp.sq_curta"));
    try {
        ProximoSequencial(QStringLiteral("orvex_pcp.sq_curta"));
        FAIL() << "no error";
    } catch (const db::DatabaseError &e) {
        // The server's own SQLSTATE comes through, not the missing-sequence message.
        EXPECT_EQ(e.sqlState(), QStringLiteral("2200H"));
        EXPECT_FALSE(e.message().contains(QLatin1String("não existe"))) << e.message().toStdString();
    }
    PGconn *outra = conecta();
    // Another connection ends the host's backend, waiting up to 5000 ms. The next call must report
    // a lost connection rather than a plain SQL error.
    teste::sql(outra, QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(PQbackendPID(host)));
    try {
        ProximoSequencial(QStringLiteral("orvex_pcp.sq_teste"));
        FAIL() << "no error";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.message().toStdString();
    }
}

TEST_F(RotinasBancoTest, ClausulaInRowsByValueType)
{
    // An int goes to numero and leaves data and caracter null, hence "12345||".
    InsereClausulaIn(0, 12345);
    EXPECT_EQ(teste::sql(host, QStringLiteral("select numero || '|' || coalesce(data::text, '') || '|' || "
                                              "coalesce(caracter, '') from orvex.clausula_in where chave = 0")),
              QStringLiteral("12345||"));
    InsereClausulaIn(1, 0.5);
    InsereClausulaIn(1, QStringLiteral("D"));
    InsereClausulaIn(1, QDate(2026, 5, 6));
    // The day stays the day whatever the session reads dates as.
    teste::sql(host, QStringLiteral("set datestyle = 'ISO, MDY'"));
    InsereClausulaIn(1, QDateTime(QDate(2026, 7, 8), QTime(9, 10, 11)));
    EXPECT_EQ(teste::sql(host, QStringLiteral("select string_agg(coalesce(numero::text, data::text, caracter), ',' "
                                              "order by coalesce(numero::text, data::text, caracter)) "
                                              "from orvex.clausula_in where chave = 1")),
              QStringLiteral("0.5,2026-05-06 00:00:00,2026-07-08 09:10:11,D"));
    // bool, qint64, an invalid value and a string list are refused with the same message, and no
    // row is written under key 2.
    for (const QVariant &ruim : {QVariant(true), QVariant(qint64(1)), QVariant(), QVariant(QStringList())}) {
        EXPECT_EQ(erro([&] { InsereClausulaIn(2, ruim); }), QStringLiteral("Tipo de dado inválido!"));
    }
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex.clausula_in where chave = 2")), QStringLiteral("0"));
    // Only key 1's four rows are removed; key 0's row remains.
    LimpaClausulaIn(1);
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex.clausula_in")), QStringLiteral("1"));
}

// The scratch lists written through the routines and the company chosen with SetEmpresa
// live in the server session: after a reconnection they are there again, before the
// statement that found the session gone; a list emptied with LimpaClausulaIn stays empty.
TEST_F(RotinasBancoTest, ScratchListsAndTheCompanyComeBackOnANewSession)
{
    teste::sql(host, QStringLiteral("insert into orvex_fis.empresa (codigo_empresa, razao_social) values (2, 'Filial Sul Ltda')"));
    InsereClausulaIn(0, 7310.0);
    InsereClausulaIn(0, 7311);
    InsereClausulaIn(3, QStringLiteral("A1"));
    InsereClausulaIn(3, QDate(2026, 5, 6));
    InsereClausulaIn(4, 1.0);
    // Key 4 is emptied by the routine, so it must not come back after reconnection.
    LimpaClausulaIn(4);
    // A list filled by a statement of its own, then kept.
    teste::sql(host, QStringLiteral("insert into orvex.clausula_in (chave, numero) select 5, g from generate_series(1, 3) g"));
    // Key 5 was filled by direct SQL, and GuardaClausulaIn registers it to be restored like the
    // lists written through the routines.
    GuardaClausulaIn(5);
    SetEmpresa(2);
    // Read through the library too: casts as CAST (a "::" would be a literal colon there).
    const QString lista = QStringLiteral(
        "select string_agg(chave || '=' || v, ',' order by chave, v) as l from ("
        "select chave, coalesce(CAST(numero AS text), CAST(data AS text), caracter) as v from orvex.clausula_in) c");
    // 7310.0 reads back as 7310. Key 4 is absent and key 5 has its three generated rows.
    const QString esperada = QStringLiteral("0=7310,0=7311,3=2026-05-06 00:00:00,3=A1,5=1,5=2,5=3");
    EXPECT_EQ(teste::sql(host, lista), esperada);

    teste::sql(conecta(), QStringLiteral("select pg_terminate_backend($1, 5000)"), {QString::number(PQbackendPID(host))});
    // The first call after the session ends reports the loss. The query that follows runs on a new
    // session in which the lists and company 2 are back.
    EXPECT_FALSE(erro([] { EmpresaAtual(); }).isEmpty()) << "the lost session is reported";
    db::Query q;
    q.setSql(lista);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("l")).toString(), esperada);
    EXPECT_EQ(EmpresaAtual(), 2);
}

TEST_F(RotinasBancoTest, LayoutActiveFlagAndLastUse)
{
    const QString ativo = teste::sql(host, QStringLiteral("select min(id_layout_exp) from orvex_ven.layout_exp where ativo = 1"));
    const QString inativo = teste::sql(host, QStringLiteral("select min(id_layout_exp) from orvex_ven.layout_exp where ativo = 0"));
    ASSERT_FALSE(ativo.isEmpty());
    ASSERT_FALSE(inativo.isEmpty());
    // LayoutAtivo gives 1.0 for an active layout and 0.0 for an inactive one or an unknown id.
    EXPECT_EQ(LayoutAtivo(ativo.toDouble()), 1.0);
    EXPECT_EQ(LayoutAtivo(inativo.toDouble()), 0.0);
    EXPECT_EQ(LayoutAtivo(987654), 0.0);
    // The first argument is a connection name. "DATA_BASE" stamps data_utilizacao on the layout,
    // and an unknown name is an error.
    MarcaUsoLayout(QStringLiteral("DATA_BASE"), ativo.toDouble());
    EXPECT_EQ(teste::sql(host, QStringLiteral("select data_utilizacao is not null from orvex_ven.layout_exp "
                                              "where id_layout_exp = $1"), {ativo}),
              QStringLiteral("t"));
    EXPECT_FALSE(erro([&] { MarcaUsoLayout(QStringLiteral("conexao_inexistente"), 1); }).isEmpty());
}

TEST_F(RotinasBancoTest, SubstituiNoSQLEditsEveryLine)
{
    db::Query q;
    q.setSql(QStringList{QStringLiteral("select 1 as a from dual"), QStringLiteral("/*FILTRO*/")});
    // The marker occupies the second SQL line, which becomes the new text. Its :um is then a
    // parameter of the query, bound below before open.
    SubstituiNoSQL(q, QStringLiteral("/*FILTRO*/"), QStringLiteral("where 1 = :um"));
    EXPECT_EQ(q.sql().at(1), QStringLiteral("where 1 = :um"));
    q.paramByName(QStringLiteral("um")).setValue(1);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

} // namespace
