/*
 * Tests the login prompt TF_VerificaSenha against a real database server. Each test makes a fresh
 * login role with a known password. It then shows the prompt through the test interaction, whose
 * aoExibirModal callback runs the test's steps while the dialog is up. Afterwards it checks
 * Conectou, the messages the operator was shown, and the server sessions the role holds. Key
 * events go through sendEvent, which is synchronous, so each press has had its effect before the
 * next step reads the widgets.
 */
#include "db/Database.h"
#include "shared_ui/TF_VerificaSenha.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/Teclas.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QToolButton>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// Every refused verification must show exactly this text, with the same spacing before the final
// mark.
const QString kNaoCombinam = QStringLiteral("Senha e usuário não combinam !");
// Mixed case, so the all-lower and all-upper variants used below are different passwords on the
// server.
const QString kSenha = QStringLiteral("Segredo42");

// Sends a press and then a release. `texto` is the character the edit inserts; it is left empty
// for control keys such as Backspace and Escape.
void envia(QWidget *alvo, int tecla, const QString &texto = {})
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &solta);
}

// Replaces the field's text key by key, as an operator would.
void digita(QLineEdit *campo, const QString &texto)
{
    // Focus, select all, then Backspace empties the field, so a second call replaces an earlier
    // attempt instead of appending to it.
    campo->setFocus();
    campo->selectAll();
    envia(campo, Qt::Key_Backspace);
    // A letter goes out as its upper-case key code with the character as typed for text: 'e' is
    // sent as Key_E with text "e". The prompt itself then decides the case that each field keeps.
    for (const QChar c : texto)
        envia(campo, c.isLetter() ? c.toUpper().unicode() : c.unicode(), QString(c));
}


using teste::ativa;

// Real login roles with passwords: members of orvex_senha, which the test cluster makes
// prove their password with scram-sha-256.
class VerificaSenhaTest : public teste::BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        banco = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        banco->adopt(host);
        static std::atomic<int> contador{0};
        // The pid and a counter shared by all tests give names like sup_4711_3, so runs on the
        // same cluster and successive tests never reuse a role.
        papel = QStringLiteral("sup_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
        // The name and password are built here, so formatting them straight into the statement is
        // enough.
        teste::sql(host, QStringLiteral("create role %1 login password '%2' in role orvex_senha, orvex_user")
                             .arg(papel, kSenha));
        tela = std::make_unique<TF_VerificaSenha>();
    }
    // The prompt is released first, then the role is dropped, then the database object, so its
    // "Data_Base" outlives both.
    void TearDown() override
    {
        tela.reset();
        teste::sql(host, QStringLiteral("drop role if exists %1").arg(papel));
        banco.reset();
        BancoTeste::TearDown();
    }

    // Shows the prompt as a caller does; `passos` plays the supervisor.
    void mostra(const std::function<void(TF_VerificaSenha &)> &passos)
    {
        // Replaces the real modal loop: it activates the dialog, runs the steps, and reads the
        // result before hiding it. That result is what executaModal returns. `passos` is captured
        // by reference, so the callback is only valid during this call.
        operador.aoExibirModal = [&](QDialog *d) {
            ativa(d);
            passos(*tela);
            const int r = d->result();
            d->hide();
            return r;
        };
        host::Interacao::atual().executaModal(tela.get());
    }

    // Counts the server backends logged in as this test's role; the name is passed as a parameter.
    int sessoesDoPapel()
    {
        return teste::sql(host, QStringLiteral("select count(*) from pg_stat_activity where usename = $1"), {papel})
            .toInt();
    }

    std::unique_ptr<db::Database> banco;
    std::unique_ptr<TF_VerificaSenha> tela;
    QString papel;
    teste::InteracaoTeste operador;
};

TEST_F(VerificaSenhaTest, OpensWithTheCurrentUserAndTheFocusInSenha)
{
    // Set beforehand to show that opening the prompt clears it.
    tela->Conectou = true;
    mostra([](TF_VerificaSenha &t) {
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Login"));
        EXPECT_EQ(t.Label1->text(), QStringLiteral("Digite o nome do usuário e a senha"));
        EXPECT_EQ(t.Usuario->text(), QStringLiteral("ORVEX"));
        EXPECT_FALSE(t.Conectou);
        EXPECT_FALSE(t.encerra_item);
        EXPECT_EQ(QApplication::focusWidget(), t.Senha);
        EXPECT_EQ(t.Senha->echoMode(), QLineEdit::Password);
        // Enter in Usuario moves on to Senha without trying.
        t.Usuario->setFocus();
        envia(t.Usuario, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(QApplication::focusWidget(), t.Senha);
        // SpeedButton1 cancels: no message, and Conectou stays false.
        t.SpeedButton1->click();
    });
    EXPECT_TRUE(operador.mensagens.isEmpty());
    EXPECT_FALSE(tela->Conectou);
}

TEST_F(VerificaSenhaTest, VerifiesAgainstTheServer)
{
    enum Como { BotaoOK, EnterEmSenha, EscEmSenha, EscEmUsuario };
    struct Caso {
        const char *nome;
        QString usuario; // %1 is the role
        QString senha;
        Como como;
        bool conecta;
    };
    const Caso casos[] = {
        {"right password, OK", QStringLiteral("%1"), kSenha, BotaoOK, true},
        // The server compares passwords exactly: the prompt keeps the case typed.
        {"small letters are not the password", QStringLiteral("%1"), kSenha.toLower(), EnterEmSenha, false},
        {"capitals are not the password", QStringLiteral("%1"), kSenha.toUpper(), EnterEmSenha, false},
        {"Esc in Senha verifies", QStringLiteral("%1"), kSenha, EscEmSenha, true},
        {"Esc in Usuario verifies", QStringLiteral("%1"), kSenha, EscEmUsuario, true},
        {"wrong password", QStringLiteral("%1"), QStringLiteral("segredo43"), EnterEmSenha, false},
        {"wrong password, Esc", QStringLiteral("%1"), QStringLiteral("naoeessa"), EscEmSenha, false},
        {"empty password", QStringLiteral("%1"), QString(), BotaoOK, false},
        {"unknown user", QStringLiteral("%1_x"), kSenha, BotaoOK, false},
        {"quote in the user", QStringLiteral("%1' user='orvex"), kSenha, BotaoOK, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Releasing the previous prompt first leaves one verifying connection under that name, so
        // the lookup at the end of the loop finds this case's connection.
        tela.reset(); // one "Database_Senha" at a time
        tela = std::make_unique<TF_VerificaSenha>();
        operador.mensagens.clear();
        // "%1_x" becomes, for example, "sup_4711_3_x", a role that does not exist. The quote case
        // puts extra keyword text into the user name, and that text must not be obeyed.
        const QString usuario = c.usuario.arg(papel);
        bool aberta = false;
        bool visivel = false;
        QWidget *foco = nullptr;
        mostra([&](TF_VerificaSenha &t) {
            digita(t.Usuario, usuario);
            EXPECT_EQ(t.Usuario->text(), usuario.toUpper()) << "typed letters become capitals";
            digita(t.Senha, c.senha);
            EXPECT_EQ(t.Senha->text(), c.senha) << "the password keeps its case";
            switch (c.como) {
            case BotaoOK: t.SpeedButton2->click(); break;
            case EnterEmSenha: envia(t.Senha, Qt::Key_Return, QStringLiteral("\r")); break;
            case EscEmSenha: envia(t.Senha, Qt::Key_Escape); break;
            case EscEmUsuario:
                t.Usuario->setFocus();
                envia(t.Usuario, Qt::Key_Escape);
                break;
            }
            // Read inside the callback, because the callback hides the dialog as soon as the steps
            // return.
            aberta = t.conexaoVerificadaAberta();
            visivel = t.isVisible();
            foco = QApplication::focusWidget();
        });
        EXPECT_EQ(tela->Conectou, c.conecta);
        EXPECT_EQ(aberta, c.conecta);
        EXPECT_EQ(visivel, !c.conecta) << "a failure leaves the prompt open for another attempt";
        if (c.conecta) {
            EXPECT_TRUE(operador.mensagens.isEmpty());
            EXPECT_EQ(tela->Usuario->text(), papel.toUpper());
            EXPECT_GE(sessoesDoPapel(), 1);
        } else {
            ASSERT_EQ(operador.mensagens.size(), 1);
            EXPECT_EQ(operador.mensagens.first().texto, kNaoCombinam);
            EXPECT_EQ(operador.mensagens.first().icone, host::Icone::Erro);
            EXPECT_EQ(foco, tela->Senha);
        }
        // The password is kept by nobody but the edit.
        const db::Database *verificacao = db::Database::find(QStringLiteral("Database_Senha"));
        ASSERT_NE(verificacao, nullptr);
        // Skipped for an empty password, since every string contains the empty string.
        EXPECT_FALSE(!c.senha.isEmpty() && verificacao->connectionString().contains(c.senha));
    }
}

// A lost library connection is not a wrong password; the next attempt reconnects.
TEST_F(VerificaSenhaTest, LostConnectionIsNotAWrongPassword)
{
    PGconn *outra = conecta();
    mostra([&](TF_VerificaSenha &t) {
        digita(t.Usuario, papel);
        digita(t.Senha, kSenha);
        // Ends the host connection's backend from a second connection, waiting up to 5000 ms. The
        // next click therefore meets a dead connection, not a wrong password.
        teste::sql(outra, QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(PQbackendPID(host)));
        t.SpeedButton2->click();
        EXPECT_FALSE(t.Conectou);
        EXPECT_TRUE(t.isVisible());
        // This second click succeeds only if the prompt reconnects; exactly one message, the
        // connection failure, is expected.
        t.SpeedButton2->click();
    });
    EXPECT_TRUE(tela->Conectou) << "the second attempt reconnected and verified";
    ASSERT_EQ(operador.textos().size(), 1);
    EXPECT_EQ(operador.textos().first(),
              QStringLiteral("Falha na conexão com o banco de dados. A senha não pôde ser verificada."));
}

TEST_F(VerificaSenhaTest, CancelaAfterAFailureLeavesConectouFalse)
{
    mostra([&](TF_VerificaSenha &t) {
        digita(t.Usuario, papel);
        digita(t.Senha, QStringLiteral("errada"));
        t.SpeedButton2->click();
        EXPECT_TRUE(t.isVisible());
        t.SpeedButton1->click();
    });
    EXPECT_FALSE(tela->Conectou);
    // Cancel after a refusal leaves the dialog Rejected, with only the one mismatch message shown.
    EXPECT_EQ(tela->result(), QDialog::Rejected);
    EXPECT_EQ(operador.textos(), QStringList{kNaoCombinam});
}

TEST_F(VerificaSenhaTest, AnotherAttemptAfterAFailure)
{
    mostra([&](TF_VerificaSenha &t) {
        digita(t.Usuario, papel);
        digita(t.Senha, QStringLiteral("errada"));
        envia(t.Senha, Qt::Key_Return, QStringLiteral("\r"));
        // digita clears the refused password, so this Enter verifies only kSenha.
        digita(t.Senha, kSenha);
        envia(t.Senha, Qt::Key_Return, QStringLiteral("\r"));
    });
    EXPECT_TRUE(tela->Conectou);
    EXPECT_EQ(operador.textos(), QStringList{kNaoCombinam});
}

TEST_F(VerificaSenhaTest, VerifyingConnectionClosesWhenThePromptIsReleased)
{
    mostra([&](TF_VerificaSenha &t) {
        digita(t.Usuario, papel);
        digita(t.Senha, kSenha);
        t.SpeedButton2->click();
    });
    ASSERT_TRUE(tela->Conectou);
    // Exactly one backend for the role while the prompt still exists.
    EXPECT_EQ(sessoesDoPapel(), 1) << "open while the prompt lives";
    tela.reset();
    EXPECT_EQ(db::Database::find(QStringLiteral("Database_Senha")), nullptr);
    // The server ends the backend shortly after the client leaves; wait a bounded while.
    int sessoes = sessoesDoPapel();
    // Polls at most 100 times, 50 ms apart, giving the server about 5 seconds to end the backend.
    for (int i = 0; i < 100 && sessoes > 0; ++i) {
        QThread::msleep(50);
        sessoes = sessoesDoPapel();
    }
    EXPECT_EQ(sessoes, 0);
}

} // namespace
