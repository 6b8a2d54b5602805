/*
 * Checks how TF_Erro turns an exception captured from a failed statement into the text shown to
 * the operator. The fixture replaces every modal with a hook that accepts it, and for each TF_Erro
 * it records the memo text in exibidas. erroDe runs SQL on a fresh db::Query and returns the
 * exception it raises. Each test passes that exception to Translate and compares what was shown.
 * The cases cover the server's translations and languages, the technical copy, broken
 * transactions, a lost connection, the accounting path with its inconsistency window, and a silent
 * abort.
 */
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "host/Guarda.h"
#include "shared_ui/TF_Erro.h"
#include "shared_ui/TF_ProcessarContabilizacaoInconsistencia.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/Teclas.h"

#include <libpq-fe.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

class ErroTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        // Company 1 must be set and must exist. Later cases depend on it: inserting codigo_empresa
        // 1 again raises empresa_pk, and only 77 is reported as not registered.
        teste::sql(host, QStringLiteral("call pkg_orvex.set_empresa(1)"));
        // A later test replaces this hook. Under this one, any dialog that is not a TF_Erro is
        // accepted without being recorded.
        operador.aoExibirModal = [this](QDialog *d) {
            if (auto *e = qobject_cast<TF_Erro *>(d))
                exibidas << e->Memo1->toPlainText();
            return QDialog::Accepted;
        };
    }
    // The error a statement raises, as a screen would let it escape.
    std::exception_ptr erroDe(const QString &sql)
    {
        // A new db::Query on each call means no state from an earlier statement leaks into the
        // error.
        try {
            db::Query q;
            q.setSql(sql);
            q.execSql();
        } catch (...) {
            // current_exception keeps the exception's dynamic type, so Translate sees the same
            // object a screen's handler would.
            return std::current_exception();
        }
        // ADD_FAILURE is used because a fatal assertion cannot return a value. The empty
        // exception_ptr then reaches Translate, and the test's own checks fail.
        ADD_FAILURE() << "no error from " << sql.toStdString();
        return {};
    }
    teste::InteracaoTeste operador;
    QStringList exibidas;
    TF_Erro janela;
};

// The server's text arrives prefixed by a category. Integrity errors also get the violated
// constraint in parentheses. For example, the duplicate company insert becomes "Registro
// duplicado: ... (empresa_pk)".
TEST_F(ErroTest, ShowsTheServersTranslation)
{
    const QString dup = QStringLiteral("insert into orvex_fis.empresa (codigo_empresa, razao_social) values (1, 'x')");
    struct Caso {
        QString sql;
        QString mensagem;
    };
    const Caso casos[] = {
        {QStringLiteral("call pkg_orvex.set_empresa(77)"), QStringLiteral("Empresa 77 não cadastrada.")},
        {dup, QStringLiteral("Registro duplicado: já existe um registro com estes dados (empresa_pk).")},
        {QStringLiteral("insert into orvex_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa) "
                        "values (999, 999, 'x', 42)"),
         QStringLiteral("Operação não permitida: o registro está ligado a outros dados (camara_empresa_fk).")},
        {QStringLiteral("select 1/0"), QStringLiteral("Valor inválido: division by zero")},
    };
    for (const Caso &c : casos) {
        // The list is cleared for each case, so every translation must produce exactly one window
        // of its own.
        exibidas.clear();
        janela.Translate(erroDe(c.sql));
        // ASSERT stops the loop here, so a case that showed no window never reaches exibidas[0].
        ASSERT_EQ(exibidas.size(), 1) << c.sql.toStdString();
        EXPECT_EQ(exibidas[0], c.mensagem);
    }
}

TEST_F(ErroTest, CopiesDisplayedAndTechnicalText)
{
    janela.Translate(erroDe(QStringLiteral("call pkg_orvex.set_empresa(77)")));
    janela.CopiarInformacoesTecnicas->trigger();
    // Sections are separated by CRLF. Inside the technical section, the SQLSTATE line is joined by
    // a bare LF. In this case the displayed text and the technical text carry the same message.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\r\nEmpresa 77 não cadastrada.\r\n\r\n"
                             "****** Mensagem Técnica ******\r\nEmpresa 77 não cadastrada.\nSQLSTATE: P0001\r\n"));
}

TEST_F(ErroTest, EnterInTheMemoCloses)
{
    // The window must be active before the key event is sent, or the Return would not reach the
    // focused memo.
    teste::ativa(&janela);
    janela.Memo1->setFocus();
    teste::tecla(janela.Memo1, Qt::Key_Return);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.Fechar->shortcut(), QKeySequence(Qt::Key_Return));
}

// The translation itself must not fail because the screen's transaction broke.
TEST_F(ErroTest, AbortedTransactionIsRolledBackBeforeTranslating)
{
    // The transaction belongs to the screen's own database. The failing call aborts it, and
    // Translate must roll it back before it can run its own query. Afterwards inTransaction is
    // false.
    banco->startTransaction();
    std::exception_ptr e = erroDe(QStringLiteral("call pkg_orvex.set_empresa(77)"));
    janela.Translate(e);
    EXPECT_EQ(exibidas, QStringList{QStringLiteral("Empresa 77 não cadastrada.")});
    EXPECT_FALSE(banco->inTransaction());
}

// The server cannot translate a connection it lost: the operator reads our own text, the
// technician still gets libpq's, and the next action works again.
TEST_F(ErroTest, LostConnectionShowsAClearMessageAndTheNextActionWorks)
{
    // A second connection ends the host's backend and waits up to 5000 ms for it. The next
    // statement on host then fails inside libpq instead of on the server.
    PGconn *outra = conecta();
    teste::sql(outra, QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(PQbackendPID(host)));
    std::exception_ptr e = erroDe(QStringLiteral("select 1"));
    janela.Translate(e);
    ASSERT_EQ(exibidas.size(), 1);
    EXPECT_EQ(exibidas[0], QStringLiteral("A conexão com o banco de dados foi perdida. A próxima ação tentará reconectar."));
    // The technical text keeps libpq's wording, which may be either of these two phrases.
    EXPECT_TRUE(janela.sMensagemTecnica.contains(QLatin1String("terminating connection"))
                || janela.sMensagemTecnica.contains(QLatin1String("server closed the connection")))
        << janela.sMensagemTecnica.toStdString();
    // The following translation succeeds on the same connection, which shows the connection was
    // usable again.
    exibidas.clear();
    janela.Translate(erroDe(QStringLiteral("call pkg_orvex.set_empresa(77)")));
    EXPECT_EQ(exibidas, QStringList{QStringLiteral("Empresa 77 não cadastrada.")});
}

// The host's broken transaction is the host's to roll back: the window shows the raw text.
TEST_F(ErroTest, HostsAbortedTransactionIsLeftToTheHost)
{
    // This BEGIN is sent straight to host, not through banco. Translate therefore leaves it open
    // and shows the raw text without the "Valor inválido:" prefix.
    teste::sql(host, QStringLiteral("begin"));
    janela.Translate(erroDe(QStringLiteral("select 1/0")));
    EXPECT_EQ(exibidas, QStringList{QStringLiteral("division by zero")});
    EXPECT_EQ(PQtransactionStatus(host), PQTRANS_INERROR);
    // The rollback returns the connection to idle for the fixture's teardown.
    teste::sql(host, QStringLiteral("rollback"));
}

// Server messages follow the session language.
TEST_F(ErroTest, ServerMessagesInTheSessionLanguage)
{
    const QString dup = QStringLiteral("insert into orvex_fis.empresa (codigo_empresa, razao_social) values (1, 'x')");
    struct Caso {
        int idioma;
        QString sql;
        QString mensagem;
    };
    const Caso casos[] = {
        {1, QStringLiteral("call pkg_orvex.set_empresa(77)"), QStringLiteral("Empresa 77 não cadastrada.")},
        {2, QStringLiteral("call pkg_orvex.set_empresa(77)"), QStringLiteral("Empresa 77 no registrada.")},
        {3, QStringLiteral("call pkg_orvex.set_empresa(77)"), QStringLiteral("Company 77 is not registered.")},
        {2, dup, QStringLiteral("Registro duplicado: ya existe un registro con estos datos (empresa_pk).")},
        {3, dup, QStringLiteral("Duplicate record: a record with this data already exists (empresa_pk).")},
        {3, QStringLiteral("select 1/0"), QStringLiteral("Invalid value: division by zero")},
        {3, QStringLiteral("call pkg_pallet.recusa('Texto sem tradução.')"), QStringLiteral("Texto sem tradução.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        // LANGUAGE values 1, 2 and 3 give Portuguese, Spanish and English in the expected texts. A
        // message with no translation, like the pkg_pallet.recusa one, is shown as raised.
        banco->setParams({QStringLiteral("LANGUAGE=%1").arg(c.idioma)});
        exibidas.clear();
        janela.Translate(erroDe(c.sql));
        EXPECT_EQ(exibidas, QStringList{c.mensagem});
    }
}

TEST_F(ErroTest, AccountingErrorListsInconsistenciesAndAlwaysClears)
{
    // The error is built by hand with a CTB_ONLINE message and SQLSTATE P0001, with no server
    // round trip. The three phases check three outcomes. A pending row without erro shows nothing.
    // Rows with erro open the inconsistency window. A failing window falls back to the original
    // message. Both tables end empty each time.
    const std::exception_ptr ctb = std::make_exception_ptr(
        db::DatabaseError(QStringLiteral("CTB_ONLINE: lançamento sem conta contábil"), QStringLiteral("P0001")));
    // Nothing recorded: nothing shown, and the run is reset.
    teste::sql(host, QStringLiteral("insert into orvex_fis.lancamento_contabil_pendente "
                                    "(codigo_empresa, data, chave, especie, documento, erro) "
                                    "values (1, current_date, 'NF-1', 'NFE', '123', null)"));
    janela.Translate(ctb);
    // modais is empty, so no window of any kind opened, TF_Erro included.
    EXPECT_TRUE(operador.modais.isEmpty());
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_fis.lancamento_contabil_pendente")),
              QStringLiteral("0"));

    teste::sql(host, QStringLiteral("insert into orvex_fis.lancamento_contabil_pendente "
                                    "(codigo_empresa, data, chave, especie, documento, erro) values "
                                    "(1, current_date, 'NF-1', 'NFE', '123', 'Conta contábil não informada'),"
                                    "(1, current_date, 'NF-2', 'NFE', '124', 'Centro de custo inativo')"));
    // The value -1 makes a window that never opened fail the row count check.
    int linhas = -1;
    QString titulo;
    operador.aoExibirModal = [&](QDialog *d) {
        auto *j = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(d);
        // Any other dialog, including a TF_Erro with the raw error, fails here.
        EXPECT_NE(j, nullptr);
        if (j) {
            linhas = j->DBGrid1->model()->rowCount();
            titulo = j->windowTitle();
            EXPECT_EQ(j->lblTotal->text(), QStringLiteral("Total:2"));
            // Column 5 of the grid model is the one headed "Descrição".
            EXPECT_EQ(j->DBGrid1->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        }
        return QDialog::Accepted;
    };
    janela.Translate(ctb);
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(titulo, QStringLiteral("Inconsistências Contábeis"));
    EXPECT_TRUE(exibidas.isEmpty()) << "the raw error is not shown";
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_fis.inconsistencia_contabilizacao")),
              QStringLiteral("0"));
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_fis.lancamento_contabil_pendente")),
              QStringLiteral("0"));

    // A window that fails still leaves the tables clear, and the original error is shown.
    teste::sql(host, QStringLiteral("insert into orvex_fis.lancamento_contabil_pendente "
                                    "(codigo_empresa, data, erro) values (1, current_date, 'x')"));
    // Only non-TF_Erro dialogs throw. The inconsistency window fails while the fallback TF_Erro is
    // still recorded.
    operador.aoExibirModal = [this](QDialog *d) -> int {
        if (auto *e = qobject_cast<TF_Erro *>(d)) {
            exibidas << e->Memo1->toPlainText();
            return QDialog::Accepted;
        }
        throw std::runtime_error("janela falhou");
    };
    janela.Translate(ctb);
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_fis.inconsistencia_contabilizacao")),
              QStringLiteral("0"));
    EXPECT_EQ(exibidas, QStringList{QStringLiteral("CTB_ONLINE: lançamento sem conta contábil")});
}

// A failing accounting path never swallows the error, nor clears another workstation's rows.
TEST_F(ErroTest, AccountingFailureStillShowsTheOriginalError)
{
    const std::exception_ptr ctb = std::make_exception_ptr(
        db::DatabaseError(QStringLiteral("CTB_ONLINE: lançamento sem conta contábil"), QStringLiteral("P0001")));
    // The row inserted from another connection must survive the failure. Its count stays 1.
    PGconn *outraEstacao = conecta();
    teste::sql(outraEstacao, QStringLiteral("insert into orvex_fis.inconsistencia_contabilizacao "
                                            "(codigo_empresa, data, chave, descricao_erro) values (1, current_date, 'NF-9', 'x')"));
    // Dropping the procedure makes the accounting path fail on the server.
    teste::sql(host, QStringLiteral("drop procedure pkg_inconsistencia_contabil.grava_inconsistencia()"));
    janela.Translate(ctb);
    EXPECT_EQ(exibidas, QStringList{QStringLiteral("CTB_ONLINE: lançamento sem conta contábil")});
    EXPECT_EQ(teste::sql(outraEstacao, QStringLiteral("select count(*) from orvex_fis.inconsistencia_contabilizacao")),
              QStringLiteral("1"));
}

TEST_F(ErroTest, SilentStopShowsNothing)
{
    // The hook routes escaped exceptions to Translate. It is removed afterwards so later tests
    // never reach this fixture's window. host::Abort must produce no modal at all.
    host::instalaGanchoExcecao([this](std::exception_ptr e) { janela.Translate(e); });
    host::protegido([] { throw host::Abort(); });
    host::instalaGanchoExcecao({});
    EXPECT_TRUE(operador.modais.isEmpty());
}

} // namespace
