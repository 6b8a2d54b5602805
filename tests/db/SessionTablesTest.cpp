/*
 * Checks that session-scoped tables keep their rows separate per database connection, and that
 * rows left by ended sessions can be purged. Two connections, host and one from conecta(), insert
 * into the same tables and count what each one sees.
 */
#include "support/BancoTeste.h"

#include <libpq-fe.h>

namespace {

using SessionTablesTest = teste::BancoTeste;

// The scratch list, the hand-over rows and the accounting inconsistencies are private to
// each database session: one workstation's clearing never reaches another's rows.
TEST_F(SessionTablesTest, TwoSessionsNeverSeeEachOthersRows)
{
    PGconn *a = host;
    PGconn *b = conecta();
    // Each entry pairs a table with an insert whose single parameter fills a key column, so the
    // same insert can run on both connections.
    const std::pair<QString, QString> tabelas[] = {
        {QStringLiteral("orvex.clausula_in"), QStringLiteral("insert into orvex.clausula_in (chave, numero) values (0, $1)")},
        {QStringLiteral("orvex.orvex_session"),
         QStringLiteral("insert into orvex.orvex_session (name, c_value, n_value) values ($1, 'v', 1)")},
        {QStringLiteral("orvex_fis.inconsistencia_contabilizacao"),
         QStringLiteral("insert into orvex_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, descricao_erro) "
                        "values (1, current_date, $1, 'Conta contábil não informada')")},
    };
    for (const auto &[tabela, insere] : tabelas) {
        // Session a writes two rows and b one. Each must count only its own, and b's unfiltered
        // delete must leave a's two.
        teste::sql(a, insere, {QStringLiteral("1")});
        teste::sql(a, insere, {QStringLiteral("2")});
        teste::sql(b, insere, {QStringLiteral("3")});
        EXPECT_EQ(teste::sql(a, QStringLiteral("select count(*) from ") + tabela), QStringLiteral("2")) << tabela.toStdString();
        EXPECT_EQ(teste::sql(b, QStringLiteral("select count(*) from ") + tabela), QStringLiteral("1"));
        teste::sql(b, QStringLiteral("delete from ") + tabela);
        EXPECT_EQ(teste::sql(a, QStringLiteral("select count(*) from ") + tabela), QStringLiteral("2"));
        EXPECT_EQ(teste::sql(b, QStringLiteral("select count(*) from ") + tabela), QStringLiteral("0"));
    }
}

TEST_F(SessionTablesTest, RowsOfEndedSessionsAreCleanedUp)
{
    PGconn *curta = conecta();
    teste::sql(curta, QStringLiteral("insert into orvex.clausula_in (chave, numero) values (0, 1)"));
    // The backend pid identifies the short session so that host can end it.
    const int pid = PQbackendPID(curta);
    // The 5000 is a timeout in milliseconds, so the call waits for the backend to exit before the
    // cleanup runs.
    teste::sql(host, QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
    teste::sql(host, QStringLiteral("call orvex.limpa_sessoes_encerradas()"));
    // Counts clausula_in_dados rather than the clausula_in the row went in through, so the check
    // is not limited to host's own rows the way clausula_in's counts were above.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex.clausula_in_dados")), QStringLiteral("0"));
}

} // namespace
