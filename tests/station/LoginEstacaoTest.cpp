// The station login on the real database with a real role and password: its checks in
// order with their exact messages, the password proved apart from the shared connection,
// the printer port stored only after the login passed, the default line.
#include "db/Database.h"
#include "station/ControleEstacao.h"
#include "station/LoginEstacao.h"
#include "station/Recusa.h"
#include "station/EstacaoTeste.h"
#include "support/ConfiguracaoTeste.h"
#include "support/InteracaoTeste.h"

#include <libpq-fe.h>

#include <QFile>
#include <QThread>

#include <functional>
#include <utility>

namespace {

using estacao::FormaRecusa;
using estacao::LoginEstacao;
using estacao::RecusaEstacao;

class LoginEstacaoTest : public teste::EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        direitos(true, true, true, true, true);
        // The LinhaTeste defaults fill the rest: company 1, active, factory "01", allowed to the
        // operator, and an open order with a running time record.
        criaLinha({9001, QStringLiteral("Linha Teste"), QStringLiteral("D")});
    }

    // abre() and confirma() as the login screen runs them; the refusal's text, or empty.
    std::optional<RecusaEstacao> entra(LoginEstacao &login, const QString &senha, const QString &porta = QStringLiteral("COM2"))
    {
        login.abre();
        // The port defaults to "COM2", a name the port check accepts, so the refusals these cases
        // see come from the other checks.
        return login.confirma(senha, porta);
    }
};

// Each check of the login and of the station's opening, with the fixture that trips it and
// the message the operator reads.
TEST_F(LoginEstacaoTest, ChecksInOrderWithTheirMessages)
{
    // The stages are ordered so that the loop's `>=` runs every step up to a case's own: Confirma
    // only confirms, LocalProducao also calls ValidaLocalProducao, and Estacao also opens the
    // station window.
    enum Etapa { Confirma, LocalProducao, Estacao };
    struct Caso {
        const char *nome;
        std::function<void(LoginEstacaoTest &)> prepara;
        QString senha;
        Etapa etapa;
        QString mensagem; // %1 the role
        FormaRecusa forma;
    };
    // The right password, for the cases whose refusal must come from something other than the
    // password.
    const QString certa = kSenha;
    const Caso casos[] = {
        {"refused password", [](LoginEstacaoTest &) {}, QStringLiteral("Errada.9"), Confirma,
         QStringLiteral("Senha e usuário não combinam !"), FormaRecusa::Erro},
        {"empty password", [](LoginEstacaoTest &) {}, QString(), Confirma, QStringLiteral("Senha e usuário não combinam !"),
         FormaRecusa::Erro},
        {"no label right lists no line", [](LoginEstacaoTest &t) { t.direitos(false, false, false, false, false); }, certa,
         Confirma, QStringLiteral("O Usuário sem permissão para esta operação ! "), FormaRecusa::Aviso},
        {"a right of another origin lists no line", [](LoginEstacaoTest &t) { t.direitos(false, true, false, false, false); },
         certa, Confirma, QStringLiteral("O Usuário sem permissão para esta operação ! "), FormaRecusa::Aviso},
        {"not allowed on the line",
         [](LoginEstacaoTest &t) { t.sql(QStringLiteral("delete from orvex_pcp.usuario_linha_producao where id_linha_producao = 9001")); },
         certa, Confirma, QStringLiteral("O Usuário sem permissão para esta operação ! "), FormaRecusa::Aviso},
        {"not allowed for the company",
         [](LoginEstacaoTest &t) { t.sql(QStringLiteral("delete from orvex.usuario_empresa where usuario = upper($1)"), {t.papel}); },
         certa, Confirma, QStringLiteral("O Usuário sem permissão para esta operação ! "), FormaRecusa::Aviso},
        {"the line's order is closed",
         [](LoginEstacaoTest &t) {
             t.sql(QStringLiteral("update orvex_pcp.tabela_pcp set data_encerramento = orvex.agora() where id_linha_producao = 9001"));
         },
         certa, Confirma,
         QStringLiteral("Não é possível iniciar a pesagem! \rNão existe Ordem de Produção ativa  para a linha 9001 - Linha Teste !"),
         FormaRecusa::MensagemPadrao},
        {"the order's time record ended",
         [](LoginEstacaoTest &t) {
             t.sql(QStringLiteral("update orvex_pcp.historico_horas_tabela_pcp set data_fim = orvex.agora() where id_tabela_pcp = 59001"));
         },
         certa, Confirma,
         QStringLiteral("Não é possível iniciar a pesagem! \rNão existe Ordem de Produção ativa  para a linha 9001 - Linha Teste !"),
         FormaRecusa::MensagemPadrao},
        {"the order is paused",
         [](LoginEstacaoTest &t) {
             t.sql(QStringLiteral("update orvex_pcp.historico_horas_tabela_pcp set situacao = 'P' where id_tabela_pcp = 59001"));
         },
         certa, Confirma,
         QStringLiteral("Não é possível iniciar a pesagem! \rNão existe Ordem de Produção ativa  para a linha 9001 - Linha Teste !"),
         FormaRecusa::MensagemPadrao},
        {"production places without one for the user",
         [](LoginEstacaoTest &t) { t.sql(QStringLiteral("update orvex_pcp.parametros set producao_por_local = 1 where codigo_empresa = 1")); },
         certa, LocalProducao,
         QStringLiteral("Nenhhum \"Local de Produção\" cadastrado para o usuário %1.\r Informe o Local de Produção nos Parâmetros para continuar !"),
         FormaRecusa::Erro},
        {"no movement type of production",
         [](LoginEstacaoTest &t) { t.sql(QStringLiteral("update orvex_pcp.parametros set producao = null where codigo_empresa = 1")); },
         certa, Estacao,
         QStringLiteral("É necessário configurar a especie de movimentação da produção nos Parâmetros de Produção!"),
         FormaRecusa::Erro},
        {"no factory code while box numbers carry it",
         [](LoginEstacaoTest &t) {
             t.sql(QStringLiteral("update orvex_pcp.linha_producao set codigo_fabrica = null where id_linha_producao = 9001"));
             t.sql(QStringLiteral("update orvex_pcp.parametro_numero_etiqueta set imprime_empresa = 1 where codigo_empresa = 1"));
         },
         certa, Estacao,
         QStringLiteral("É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!"), FormaRecusa::Erro},
    };
    // std::exchange returns true only for the first case, which reuses the SetUp gtest already
    // ran; each later case tears down and sets up again, so no case sees the previous case's
    // changes.
    bool primeiro = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case on a fresh database and role.
        if (!std::exchange(primeiro, false)) {
            // TearDown must come first: it drops the previous role and connection before SetUp
            // makes new ones.
            TearDown();
            SetUp();
        }
        c.prepara(*this);
        teste::InteracaoTeste operadorTela; // the station warns when it has no scale
        LoginEstacao login(sessao());
        std::optional<RecusaEstacao> recusa;
        // Confirming and validating the place report a refusal as a returned value, while opening
        // the station throws RecusaEstacao; the catch puts all of them into the same optional.
        try {
            recusa = entra(login, c.senha);
            // A later stage runs only when the earlier ones passed, so each case stops at the
            // check it trips.
            if (!recusa && c.etapa >= LocalProducao)
                login.ValidaLocalProducao();
            if (!recusa && c.etapa >= Estacao) {
                estacao::ControleEstacao estacao(login);
                estacao.FormShow();
            }
        } catch (const RecusaEstacao &r) {
            recusa = r;
        }
        ASSERT_TRUE(recusa.has_value());
        // Only the production-place message carries %1, filled here with the role's name.
        EXPECT_EQ(recusa->mensagem(), c.mensagem.contains(QStringLiteral("%1")) ? c.mensagem.arg(papel) : c.mensagem);
        EXPECT_EQ(int(recusa->forma()), int(c.forma));
        // conectou is false only when the password itself was refused; cases refused later (no
        // line, no order, parameters) had already proved it.
        EXPECT_EQ(login.conectou(), c.etapa != Confirma || c.mensagem != QStringLiteral("Senha e usuário não combinam !"));
    }
}

TEST_F(LoginEstacaoTest, AcceptedLoginKeepsItsContext)
{
    // Reversal right "U" for company 1, so the context must carry it.
    direitoEstorno(QStringLiteral("U"));
    LoginEstacao login(sessao());
    // The port is typed with spaces and in small letters; the context and the stored value come
    // back trimmed and in capitals.
    EXPECT_FALSE(entra(login, kSenha, QStringLiteral(" com3 ")).has_value());
    login.ValidaLocalProducao();
    const estacao::ContextoLogin c = login.contexto();
    EXPECT_TRUE(c.conectou);
    EXPECT_EQ(c.operador, papel);
    // codigoUser is a double; 'f' with 0 decimals gives the plain digits to compare with the oid
    // the owner's query returns as text.
    EXPECT_EQ(QString::number(c.codigoUser, 'f', 0), sql(QStringLiteral("select oid from pg_roles where rolname = $1"), {papel}));
    EXPECT_EQ(c.linha.idLinhaProducao, 9001);
    EXPECT_EQ(c.vOrigem, QStringLiteral("D"));
    EXPECT_EQ(c.estorno.tipoPermissaoEstorno, QStringLiteral("U"));
    EXPECT_EQ(c.portaImpressora, QStringLiteral("COM3")) << "a port name is stored in capitals";
    EXPECT_EQ(c.estacao, teste::kEstacao);
    EXPECT_EQ(c.idLocalProducao, -1);
    // No host transaction is open here, so the owner's separate session already sees the stored
    // port.
    EXPECT_EQ(portaGravada(), QStringLiteral("COM3"));
}

// The password keeps its case: the server compares it exactly.
TEST_F(LoginEstacaoTest, MixedCasePasswordIsAccepted)
{
    // The lower-case variant below would be the right password if kSenha had no capitals.
    ASSERT_NE(kSenha, kSenha.toLower());
    {
        LoginEstacao login(sessao());
        EXPECT_FALSE(entra(login, kSenha).has_value());
        EXPECT_TRUE(login.conectou());
    }
    // Each variant differs from kSenha only in case, and each must get the password message.
    for (const QString &outra : {kSenha.toLower(), kSenha.toUpper()}) {
        LoginEstacao login(sessao());
        const auto recusa = entra(login, outra);
        ASSERT_TRUE(recusa.has_value());
        EXPECT_EQ(recusa->mensagem(), QStringLiteral("Senha e usuário não combinam !"));
    }
}

// A refused login changes no shared setting and leaves the shared connection as it was:
// its session, its open transaction, its role; the password is proved on a connection of
// its own, closed afterwards, and is never logged.
TEST_F(LoginEstacaoTest, RefusedLoginLeavesThePortAndTheSharedConnectionUntouched)
{
    const QString portaAntes = portaGravada();
    ASSERT_EQ(portaAntes, QStringLiteral("GENERIC"));
    // The backend PID identifies the shared connection: the same PID afterwards means it was never
    // reconnected.
    const int pid = PQbackendPID(operador);
    // Three marks the login must leave alone: a session-wide setting (false: not local to a
    // transaction), an open transaction, and an uncommitted row inside it.
    teste::sql(operador, QStringLiteral("select set_config('orvex.marca', 'antes', false)"));
    teste::sql(operador, QStringLiteral("begin"));
    teste::sql(operador, QStringLiteral("insert into orvex_pcp.processo (id_processo, descricao) values (9901, 'marca do host')"));
    struct Caso {
        const char *nome;
        QString senha;
        std::function<void(LoginEstacaoTest &)> prepara;
    };
    const Caso casos[] = {
        {"wrong password", QStringLiteral("Errada.9"), [](LoginEstacaoTest &) {}},
        {"right password, no active order",
         kSenha,
         [](LoginEstacaoTest &t) {
             t.sql(QStringLiteral("update orvex_pcp.tabela_pcp set data_encerramento = orvex.agora() where id_linha_producao = 9001"));
         }},
        {"right password, no line", kSenha, [](LoginEstacaoTest &t) { t.direitos(false, false, false, false, false); }},
    };
    // Captures the log from here to the end, covering the refused and the accepted logins.
    teste::LogCapturado log;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara(*this);
        LoginEstacao login(sessao());
        // All three cases are refused: wrong password, closed order, no line listed.
        EXPECT_TRUE(entra(login, c.senha, QStringLiteral("COM2")).has_value());
        // Read through the host's own connection, inside its transaction, so even an uncommitted
        // store would show.
        EXPECT_EQ(teste::sql(operador, QStringLiteral("select porta_impressora_1 from orvex_pcp.parametro_balanca "
                                                      "where estacao = 'ESTACAO-DEMO' and codigo_empresa = 1")),
                  portaAntes)
            << "not even inside the host's transaction";
        EXPECT_EQ(PQbackendPID(operador), pid);
        EXPECT_EQ(PQtransactionStatus(operador), PQTRANS_INTRANS) << "the host's transaction is still open";
        EXPECT_EQ(teste::sql(operador, QStringLiteral("select current_setting('orvex.marca')")), QStringLiteral("antes"));
        EXPECT_EQ(teste::sql(operador, QStringLiteral("select current_user")), papel);
        // The server ends a backend shortly after its client left: a bounded wait.
        QString sessoes;
        // Up to 100 reads 50 ms apart, about five seconds; a count of 1 means only the shared
        // connection is left for the role.
        for (int i = 0; i < 100 && sessoes != QStringLiteral("1"); ++i) {
            if (i)
                QThread::msleep(50);
            sessoes = sql(QStringLiteral("select count(*) from pg_stat_activity where usename = $1"), {papel});
        }
        EXPECT_EQ(sessoes, QStringLiteral("1")) << "the proving connection is closed";
    }
    // Accepted, the port is stored inside the host's transaction (a savepoint), not committed.
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set data_encerramento = null where id_linha_producao = 9001"));
    direitos(true, true, true, true, true);
    {
        // The scope ends the login before the checks, so what follows is what it leaves behind.
        LoginEstacao login(sessao());
        EXPECT_FALSE(entra(login, kSenha, QStringLiteral("COM2")).has_value());
    }
    EXPECT_EQ(PQtransactionStatus(operador), PQTRANS_INTRANS);
    // sql() runs on the owner's connection, a different session, which cannot see the uncommitted
    // port.
    EXPECT_EQ(portaGravada(), portaAntes) << "not committed: another session does not see it yet";
    EXPECT_EQ(teste::sql(operador, QStringLiteral("select porta_impressora_1 from orvex_pcp.parametro_balanca "
                                                  "where estacao = 'ESTACAO-DEMO' and codigo_empresa = 1")),
              QStringLiteral("COM2"));
    // After the host commits, both the port and the host's row 9901 are visible, so the login's
    // savepoint kept the host's work.
    teste::sql(operador, QStringLiteral("commit"));
    EXPECT_EQ(portaGravada(), QStringLiteral("COM2"));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.processo where id_processo = 9901")), QStringLiteral("1"));
    // Neither the right nor the wrong password may appear in any captured line.
    for (const QString &linha : log.linhas()) {
        EXPECT_FALSE(linha.contains(kSenha)) << linha.toStdString();
        EXPECT_FALSE(linha.contains(QStringLiteral("Errada.9"))) << linha.toStdString();
    }
    // Looked up after every login is gone: the connection named "Database_Login" must not outlive
    // its login.
    const db::Database *prova = db::Database::find(QStringLiteral("Database_Login"));
    EXPECT_EQ(prova, nullptr) << "the proving connection goes with its login";
}

// A typed port must be a printer: a port name, a queue, a network printer, or a file the
// workstation's settings list. Anything else is refused before the password is tried.
TEST_F(LoginEstacaoTest, TypedPortMustBeAPrinter)
{
    // A temporary directory with a settings file; the [Estacao] section appended below lists
    // exactly one file that may serve as a port.
    teste::ConfiguracaoTeste config;
    const QString arquivo = config.dir.filePath(QStringLiteral("etiqueta.zpl"));
    {
        // The scope closes the file, so the write is on disk before any login reads the settings.
        QFile f(config.arquivo);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QStringLiteral("\n[Estacao]\nportas_arquivo=%1\n").arg(arquivo).toUtf8());
    }
    struct Caso {
        QString porta;
        QString senha;
        QString mensagem;
        QString gravada;
    };
    const QString recusada = QStringLiteral(
        "Porta de impressora não permitida: \"%1\".\rInforme uma porta (TSPRN, GENERIC, PRN, LPT1 a LPT4, COM1 a COM20), "
        "uma fila de impressão, uma impressora de rede (endereço:porta) ou um arquivo listado na configuração da estação.");
    // Port refusals win over the password: the settings file itself is not listed, so even with a
    // wrong password it is refused as a port; "LPT9" is outside LPT1 to LPT4; "COM2" with a wrong
    // password reaches the password check; the listed file and a host:port address pass and are
    // stored as typed.
    const Caso casos[] = {
        {config.dir.filePath(QStringLiteral("outro.zpl")), kSenha, recusada.arg(config.dir.filePath(QStringLiteral("outro.zpl"))),
         QStringLiteral("GENERIC")},
        {config.arquivo, QStringLiteral("Errada.9"), recusada.arg(config.arquivo), QStringLiteral("GENERIC")},
        {QStringLiteral("LPT9"), kSenha, recusada.arg(QStringLiteral("LPT9")), QStringLiteral("GENERIC")},
        {QStringLiteral("COM2"), QStringLiteral("Errada.9"), QStringLiteral("Senha e usuário não combinam !"),
         QStringLiteral("GENERIC")},
        {arquivo, kSenha, QString(), arquivo},
        {QStringLiteral("127.0.0.1:9100"), kSenha, QString(), QStringLiteral("127.0.0.1:9100")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porta.toStdString());
        LoginEstacao login(sessao());
        const auto recusa = entra(login, c.senha, c.porta);
        // A login that passed is compared as an empty message.
        EXPECT_EQ(recusa ? recusa->mensagem() : QString(), c.mensagem);
        // Only a port refusal is checked for its focus, which must be the port field.
        if (recusa && c.mensagem.startsWith(QStringLiteral("Porta"))) {
            EXPECT_EQ(int(recusa->foco()), int(estacao::FocoRecusa::Porta));
        }
        // Every refusal leaves "GENERIC" stored; only the two accepted ports replace it.
        EXPECT_EQ(portaGravada(), c.gravada);
    }
}

// The default line is one the combo lists: active, allowed, of the user's types, the first by
// description and then by id.
TEST_F(LoginEstacaoTest, DefaultLineIsAListedLine)
{
    // Without the operator's right on 9001, that line leaves the list.
    sql(QStringLiteral("delete from orvex_pcp.usuario_linha_producao where id_linha_producao = 9001"));
    // The listed line an unordered read meets first (made first, lowest id) is not the default.
    criaLinha({9011, QStringLiteral("Linha Z"), QStringLiteral("D")});
    // Inactive (the fifth field, ativa, is 0): "AAA" would sort first, but the line is not listed.
    criaLinha({9019, QStringLiteral("AAA Antiga (desativada)"), QStringLiteral("D"), 1, 0});
    criaLinha({9017, QStringLiteral("Linha A"), QStringLiteral("D")});
    // Same description as 9017 but a lower id, so it comes first; type "M" is listed because the
    // miudos right is on.
    criaLinha({9016, QStringLiteral("Linha A"), QStringLiteral("M")});
    // Type "T" needs the tendal right, off below, so this line is not listed even though "AAA"
    // would sort first.
    criaLinha({9012, QStringLiteral("AAA Tendal"), QStringLiteral("T")});
    // Only the desossa and miudos rights: lines of types "D" and "M" are listed.
    direitos(true, true, false, false, false);
    LoginEstacao login(sessao());
    login.abre();
    QList<double> ids;
    for (const estacao::LinhaProducao &l : login.linhas())
        ids << l.idLinhaProducao;
    // By description and then by id, 9016 precedes 9017, and "Linha Z" comes last.
    EXPECT_EQ(ids, (QList<double>{9016, 9017, 9011})) << "active, of the user's types, by description then id";
    ASSERT_NE(login.linhaAtual(), nullptr);
    EXPECT_EQ(login.linhaAtual()->idLinhaProducao, 9016);
    // The origin follows the default line's type, here "M".
    EXPECT_EQ(login.contexto().vOrigem, QStringLiteral("M"));
}

} // namespace
