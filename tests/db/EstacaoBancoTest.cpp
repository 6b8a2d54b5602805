/*
 * Checks three server-side behaviours against a live database through the fixture's connections.
 * The first is a per-session clock setting that column defaults and stored procedures follow. The
 * second is a company-permission function and user list that answer for the login role. The third
 * is the demo data's open orders per line and its workstation refresh procedure. Each test sends
 * SQL through teste::sql and compares the text it returns, so expected values are written as the
 * server prints them. Where a second session is needed it comes from conecta(), while host stays
 * the session under test.
 */
#include "support/BancoTeste.h"

#include <libpq-fe.h>

#include <QCoreApplication>

#include <atomic>

namespace {

using EstacaoBancoTest = teste::BancoTeste;

// The one clock: a session that sets orvex.agora writes that instant through column defaults
// and through the packages; another session keeps the server's clock.
TEST_F(EstacaoBancoTest, SessionClockReachesDefaultsAndPackages)
{
    // The fixture's own connection gets the session clock. The session opened by conecta() never
    // sets it, so it shows the server's clock for contrast.
    PGconn *relogio = host;
    PGconn *outra = conecta();
    // The third argument false makes the setting last for the whole session rather than only the
    // current transaction, so every later statement on this connection reads it.
    teste::sql(relogio, QStringLiteral("select set_config('orvex.agora', '2026-12-18 05:30', false)"));

    // The timestamp default comes back as the set instant with seconds added, showing that the
    // default reads the session setting and not the server time.
    EXPECT_EQ(teste::sql(relogio, QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo) values (990, 'N') "
                                                 "returning data_abertura")),
              QStringLiteral("2026-12-18 05:30:00"));
    // A date column default keeps only the day part of the same instant.
    EXPECT_EQ(teste::sql(relogio, QStringLiteral("insert into orvex_ven.ordem_venda (id_ordem_venda, descricao, codigo_cliente) "
                                                 "values (990, 'x', 1) returning data_emissao")),
              QStringLiteral("2026-12-18"));
    // Pallet 1 comes from the fixture's data. Closing it through the package must stamp the
    // conclusion with the session clock as well.
    teste::sql(relogio, QStringLiteral("call pkg_pallet.fechar_pallet(1)"));
    EXPECT_EQ(teste::sql(relogio, QStringLiteral("select data_conclusao from orvex_pcp.pallet where id_pallet = 1")),
              QStringLiteral("2026-12-18 05:30:00"));

    // Within one transaction the server's clock is its start, as localtimestamp gives it.
    teste::sql(outra, QStringLiteral("begin"));
    // Comparing against localtimestamp(0), at whole-second precision, passes only if the stored
    // default also has no fractional seconds; 't' is the server's text for boolean true.
    EXPECT_EQ(teste::sql(outra, QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo) values (991, 'N') "
                                               "returning data_abertura = localtimestamp(0)")),
              QStringLiteral("t"));
    // Pallet 2 is another fixture row, and its closing must also fall on the transaction start.
    teste::sql(outra, QStringLiteral("call pkg_pallet.fechar_pallet(2)"));
    EXPECT_EQ(teste::sql(outra, QStringLiteral("select data_conclusao = localtimestamp(0) from orvex_pcp.pallet "
                                               "where id_pallet = 2")),
              QStringLiteral("t"));
    teste::sql(outra, QStringLiteral("commit"));
}

// orvex.permissao_empresa answers for the login (session_user), also after the library's
// SET ROLE; orvex.all_users lists logins by their role names with a stable id.
TEST_F(EstacaoBancoTest, CompanyPermissionAndUserIds)
{
    // A counter per process plus the process id keeps role names unique when the test repeats or
    // runs in parallel, since PostgreSQL roles are shared by every database on the server.
    static std::atomic<int> contador{0};
    const QString base = QStringLiteral("t_perm_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
    const QString comLinha = base + QStringLiteral("_a");
    // An uppercase base with a mixed-case suffix gives a name that equals neither its lower nor
    // its upper form. The quoted create keeps that case exactly.
    const QString maiusculas = base.toUpper() + QStringLiteral("_Mx");
    const QString semLinha = base + QStringLiteral("_c");
    const QString grupo = base + QStringLiteral("_g");

    // The three login roles join the shared user role. Quoting the names preserves case.
    for (const QString &papel : {comLinha, maiusculas, semLinha})
        teste::sql(host, QStringLiteral("create role \"%1\" login in role orvex_user").arg(papel));
    // A nologin role is created only to prove that the user list leaves out roles that cannot log
    // in.
    teste::sql(host, QStringLiteral("create role \"%1\" nologin").arg(grupo));
    // Company 2 exists but no user is linked to it, so a permitted login still gets 0 for it.
    teste::sql(host, QStringLiteral("insert into orvex_fis.empresa (codigo_empresa, razao_social) values (2, 'Outra')"));
    // Links are stored upper-cased, so the mixed-case role can only answer 1 if the permission
    // check also compares in upper case. semLinha gets no link at all.
    teste::sql(host, QStringLiteral("insert into orvex.usuario_empresa (usuario, codigo_empresa) values (upper($1), 1), (upper($2), 1)"),
               {comLinha, maiusculas});

    // One row per check: the login, whether SET ROLE runs first, the company passed (a null
    // pointer means SQL null) and the expected text.
    struct Caso {
        QString papel;
        bool setRole;
        const char *empresa;
        const char *esperado;
    };
    // For example, comLinha answers 1 for company 1. It answers 0 for company 2 (exists but is
    // unlinked), for null and for 99 (no such company). semLinha answers 0 even after SET ROLE, so
    // the group role's rights do not stand in for a missing link.
    const Caso casos[] = {
        {comLinha, false, "1", "1"},   {comLinha, false, "2", "0"},   {comLinha, false, nullptr, "0"},
        {comLinha, false, "99", "0"},  {comLinha, true, "1", "1"},    {maiusculas, false, "1", "1"},
        {semLinha, false, "1", "0"},   {semLinha, true, "1", "0"},
    };
    for (const Caso &c : casos) {
        // SET SESSION AUTHORIZATION changes session_user to the test role, which the function
        // reads. PostgreSQL allows it only when the original session user is a superuser.
        teste::sql(host, QStringLiteral("set session authorization \"%1\"").arg(c.papel));
        if (c.setRole)
            teste::sql(host, QStringLiteral("set role orvex_user"));
        const QString valor = c.empresa ? QString::fromLatin1(c.empresa) : QString();
        // The company is bound as a parameter with an explicit numeric cast. Null is written into
        // the SQL instead, since there is no value to bind.
        const QString r = c.empresa ? teste::sql(host, QStringLiteral("select orvex.permissao_empresa($1::numeric)"), {valor})
                                    : teste::sql(host, QStringLiteral("select orvex.permissao_empresa(null)"));
        EXPECT_EQ(r, QString::fromLatin1(c.esperado))
            << c.papel.toStdString() << " empresa " << (c.empresa ? c.empresa : "null") << (c.setRole ? " (set role)" : "");
        // Both resets run after every case, so the next case starts from the fixture's own
        // identity. Resetting the role is harmless when none was set.
        teste::sql(host, QStringLiteral("reset role"));
        teste::sql(host, QStringLiteral("reset session authorization"));
    }

    // all_users: the role's own name, its oid as the id (the same from another session),
    // and only roles that can log in.
    PGconn *outra = conecta();
    // For both login roles, the listed id must be the pg_roles oid and must read the same from an
    // independent session.
    for (const QString &papel : {comLinha, maiusculas}) {
        const QString id = teste::sql(host, QStringLiteral("select user_id from orvex.all_users where username = $1"), {papel});
        EXPECT_EQ(id, teste::sql(host, QStringLiteral("select oid from pg_roles where rolname = $1"), {papel}))
            << papel.toStdString();
        EXPECT_EQ(teste::sql(outra, QStringLiteral("select user_id from orvex.all_users where username = $1"), {papel}), id);
    }
    // The lower-cased name finds nothing, so the list keeps the role's exact case instead of
    // folding it.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex.all_users where username = lower($1)"), {maiusculas}),
              QStringLiteral("0"));
    // Neither the nologin role nor the shared user role may appear in the list.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex.all_users where username in ($1, 'orvex_user')"),
                         {grupo}),
              QStringLiteral("0"));

    // Roles are server-wide, so they are dropped explicitly. Failed EXPECTs above do not skip this
    // step.
    for (const QString &papel : {comLinha, maiusculas, semLinha, grupo})
        teste::sql(host, QStringLiteral("drop role \"%1\"").arg(papel));
}

// The demo plant: every active line of company 1 can be logged into (an open order with a
// running time record) except line 7, whose orders are all closed (docs/demo.md).
TEST_F(EstacaoBancoTest, DemoLinesHaveAnActiveOrderButTheDocumentedOne)
{
    // Counts the distinct plans of the given line that are not closed and have a time record still
    // running (no end) in situation A or S. A nonzero count means the line can be logged into.
    const QString ordemAtiva = QStringLiteral(
        "select count(distinct h.id_tabela_pcp) from orvex_pcp.historico_horas_tabela_pcp h "
        "join orvex_pcp.tabela_pcp t on t.id_tabela_pcp = h.id_tabela_pcp "
        "where h.situacao in ('A', 'S') and t.id_linha_producao = $1 "
        "and t.data_encerramento is null and h.data_fim is null");
    // The active lines of company 1 come back as one ordered, comma-separated text, so a single
    // round trip yields the loop's list.
    const QString linhas = teste::sql(host, QStringLiteral("select string_agg(id_linha_producao::text, ',' order by id_linha_producao) "
                                                           "from orvex_pcp.linha_producao where codigo_empresa = 1 and ativa = 1"));
    // An empty list would make the loop check nothing and pass, so it is asserted first.
    ASSERT_FALSE(linhas.isEmpty());
    for (const QString &linha : linhas.split(QLatin1Char(',')))
        EXPECT_EQ(teste::sql(host, ordemAtiva, {linha}) != QStringLiteral("0"), linha != QStringLiteral("7"))
            << "linha " << linha.toStdString();
}

// ./run moves the demo workstation's boxes to the server's day: the stop control then finds
// the active order of line 1 from today's boxes of ESTACAO-DEMO.
TEST_F(EstacaoBancoTest, DemoStationBoxesFollowTheServersDay)
{
    const QString ordemDoDia = QStringLiteral(
        "select le.id_tabela_pcp from orvex_pcp.lote_entrada le "
        "join orvex_pcp.tabela_pcp t on t.id_tabela_pcp = le.id_tabela_pcp "
        "where le.nome_terminal = 'ESTACAO-DEMO' and le.id_linha_producao = 1 "
        "and t.data_encerramento is null and le.data_producao = cast(orvex.agora() as date) "
        "order by le.data_producao desc limit 1");
    // The clock is set to a day on which no demo lot yet falls, so the query first finds nothing.
    teste::sql(host, QStringLiteral("select set_config('orvex.agora', '2031-05-20 10:00', false)"));
    // When no row comes back, the helper returns an empty QString.
    EXPECT_EQ(teste::sql(host, ordemDoDia), QString());
    // The demo procedure moves the workstation's lots to the session's day.
    teste::sql(host, QStringLiteral("call orvex_demo.atualiza_estacao()"));
    EXPECT_EQ(teste::sql(host, ordemDoDia), QStringLiteral("11"));
    // Twelve of the terminal's lots get a validity 90 days after the new day, so the procedure
    // rewrites expiry as well as production date.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_pcp.lote_entrada where nome_terminal = 'ESTACAO-DEMO' "
                                              "and data_validade = date '2031-05-20' + 90")),
              QStringLiteral("12"));
    // Six plans end up scheduled on the new day, so planning dates move too.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_pcp.tabela_pcp where data_programacao = date '2031-05-20'")),
              QStringLiteral("6"));
}

} // namespace
