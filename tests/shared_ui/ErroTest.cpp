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
        teste::sql(host, QStringLiteral("call pkg_orvex.set_empresa(1)"));
        operador.aoExibirModal = [this](QDialog *d) {
            if (auto *e = qobject_cast<TF_Erro *>(d))
                exibidas << e->Memo1->toPlainText();
            return QDialog::Accepted;
        };
    }
    // The error a statement raises, as a screen would let it escape.
    std::exception_ptr erroDe(const QString &sql)
    {
        try {
            db::Query q;
            q.setSql(sql);
            q.execSql();
        } catch (...) {
            return std::current_exception();
        }
        ADD_FAILURE() << "no error from " << sql.toStdString();
        return {};
    }
    teste::InteracaoTeste operador;
    QStringList exibidas;
    TF_Erro janela;
};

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
        exibidas.clear();
        janela.Translate(erroDe(c.sql));
        ASSERT_EQ(exibidas.size(), 1) << c.sql.toStdString();
        EXPECT_EQ(exibidas[0], c.mensagem);
    }
}

TEST_F(ErroTest, CopiesDisplayedAndTechnicalText)
{
    janela.Translate(erroDe(QStringLiteral("call pkg_orvex.set_empresa(77)")));
    janela.CopiarInformacoesTecnicas->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\r\nEmpresa 77 não cadastrada.\r\n\r\n"
                             "****** Mensagem Técnica ******\r\nEmpresa 77 não cadastrada.\nSQLSTATE: P0001\r\n"));
}

TEST_F(ErroTest, EnterInTheMemoCloses)
{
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
    banco->startTransaction();
    std::exception_ptr e = erroDe(QStringLiteral("call pkg_orvex.set_empresa(77)"));
    janela.Translate(e);
    EXPECT_EQ(exibidas, QStringList{QStringLiteral("Empresa 77 não cadastrada.")});
    EXPECT_FALSE(banco->inTransaction());
}

TEST_F(ErroTest, ServerGoneShowsTheRawError)
{
    PGconn *outra = conecta();
    teste::sql(outra, QStringLiteral("select pg_terminate_backend(%1)").arg(PQbackendPID(host)));
    std::exception_ptr e = erroDe(QStringLiteral("select 1"));
    janela.Translate(e);
    ASSERT_EQ(exibidas.size(), 1);
    EXPECT_EQ(exibidas[0], host::textoExcecao(e));
    EXPECT_FALSE(exibidas[0].isEmpty());
}

TEST_F(ErroTest, AccountingErrorListsInconsistenciesAndAlwaysClears)
{
    const std::exception_ptr ctb = std::make_exception_ptr(
        db::DatabaseError(QStringLiteral("CTB_ONLINE: lançamento sem conta contábil"), QStringLiteral("P0001")));
    // Nothing recorded: nothing shown, and the run is reset.
    teste::sql(host, QStringLiteral("insert into orvex_fis.lancamento_contabil_pendente "
                                    "(codigo_empresa, data, chave, especie, documento, erro) "
                                    "values (1, current_date, 'NF-1', 'NFE', '123', null)"));
    janela.Translate(ctb);
    EXPECT_TRUE(operador.modais.isEmpty());
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_fis.lancamento_contabil_pendente")),
              QStringLiteral("0"));

    teste::sql(host, QStringLiteral("insert into orvex_fis.lancamento_contabil_pendente "
                                    "(codigo_empresa, data, chave, especie, documento, erro) values "
                                    "(1, current_date, 'NF-1', 'NFE', '123', 'Conta contábil não informada'),"
                                    "(1, current_date, 'NF-2', 'NFE', '124', 'Centro de custo inativo')"));
    int linhas = -1;
    QString titulo;
    operador.aoExibirModal = [&](QDialog *d) {
        auto *j = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(d);
        EXPECT_NE(j, nullptr);
        if (j) {
            linhas = j->DBGrid1->model()->rowCount();
            titulo = j->windowTitle();
            EXPECT_EQ(j->lblTotal->text(), QStringLiteral("Total:2"));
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

    // A window that fails still leaves the tables clear.
    teste::sql(host, QStringLiteral("insert into orvex_fis.lancamento_contabil_pendente "
                                    "(codigo_empresa, data, erro) values (1, current_date, 'x')"));
    operador.aoExibirModal = [](QDialog *) -> int { throw std::runtime_error("janela falhou"); };
    janela.Translate(ctb);
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_fis.inconsistencia_contabilizacao")),
              QStringLiteral("0"));
}

TEST_F(ErroTest, SilentStopShowsNothing)
{
    host::instalaGanchoExcecao([this](std::exception_ptr e) { janela.Translate(e); });
    host::protegido([] { throw host::Abort(); });
    host::instalaGanchoExcecao({});
    EXPECT_TRUE(operador.modais.isEmpty());
}

} // namespace
