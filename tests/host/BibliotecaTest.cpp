/*
 * Tests the library's host-facing cycle against a real database session owned by the fixture.
 * dbSync adopts the host's connection and takes the parameters published in orvex_session,
 * exFPallet builds the pallet screen as modal or modeless, and libExit releases everything before
 * the host may unload the library. Before each test the fixture sets company 1 on the host
 * session. After each test it calls libExit and deletes leftover parentless windows, so no test
 * sees another's library state. The operator member collects the modal screen titles and messages
 * the library presents, so tests can check them. The last two tests write a settings file named by
 * ORVEX_CONFIG and let the library open a connection of its own.
 */
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "host/Biblioteca.h"
#include "host/DataModuleLibrary.h"
#include "host/Guarda.h"
#include "pallet/TF_Pallet.h"
#include "shared_ui/BaseForms.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/Teclas.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QTemporaryDir>

namespace {

// Compared verbatim with the message shown when the clocks disagree, so any change to the
// library's wording must be made here too.
const QString kAvisoRelogio = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

class BibliotecaTest : public teste::BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        // The company is set on the host's own session, as a host does before the hand-over;
        // LibExitFreesTheGlobals checks that it is still there after libExit.
        teste::sql(host, QStringLiteral("call pkg_orvex.set_empresa(1)"));
    }
    void TearDown() override
    {
        // libExit runs first so the library deletes its own screens and globals; only what the
        // library did not free is swept up below.
        host::libExit();
        // Only windows nobody owns: a child window goes with its parent.
        QList<QPointer<QWidget>> janelas;
        // QPointer becomes null if deleting an earlier window already destroyed this one, and
        // deleting null does nothing, so no window is freed twice.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->parentWidget())
                janelas << w;
        }
        for (const QPointer<QWidget> &w : janelas)
            delete w.data();
        BancoTeste::TearDown();
    }
    // Each tuple becomes one row: the name with the "*BDE*" prefix, the text value, and the order
    // in n_value. dbSync reads and consumes only these prefixed rows.
    void publica(const QList<std::tuple<QString, QString, int>> &linhas)
    {
        for (const auto &[nome, valor, ordem] : linhas) {
            teste::sql(host, QStringLiteral("insert into orvex.orvex_session (name, c_value, n_value) values ($1, $2, $3)"),
                       {QStringLiteral("*BDE*") + nome, valor, QString::number(ordem)});
        }
    }
    // The factory that exFPallet calls to build the screen.
    static QDialog *novaTela() { return criaTelaPallet(); }
    teste::InteracaoTeste operador;
};

TEST_F(BibliotecaTest, DBSyncTakesThePublishedParametersInOrderOnce)
{
    // Published out of order on purpose (3, 1, 2), so the expected list proves dbSync sorts by
    // n_value: LANGUAGE, DEFAULT COMPANY, USER NAME.
    publica({{QStringLiteral("USER NAME"), QStringLiteral("expedicao"), 3},
             {QStringLiteral("LANGUAGE"), QStringLiteral("1"), 1},
             {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"), 2}});
    // A row without the "*BDE*" prefix must be ignored and left in place; the string_agg below
    // finds only it.
    teste::sql(host, QStringLiteral("insert into orvex.orvex_session (name, c_value, n_value) values ('OUTRO', 'x', 0)"));
    host::dbSync(host);
    db::Database &db = DataModule_Library->Database1;
    EXPECT_EQ(db.params(), (QStringList{QStringLiteral("LANGUAGE=1"), QStringLiteral("DEFAULT COMPANY=1"),
                                        QStringLiteral("USER NAME=expedicao")}));
    // Database1 takes over the host's handle instead of opening a connection of its own.
    EXPECT_TRUE(db.isAdopted());
    EXPECT_EQ(db.handle(), host);
    EXPECT_EQ(teste::sql(host, QStringLiteral("select string_agg(name, ',') from orvex.orvex_session")),
              QStringLiteral("OUTRO"));
    EXPECT_TRUE(host::ganchoInstalado());

    // Again, with nothing published: an empty list and language 1.
    host::dbSync(host);
    // The second dbSync finds no rows, because the first one consumed them, so it clears the
    // parameters and falls back to language 1.
    EXPECT_TRUE(db.params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.idiomaAtivo(), 1);
}

TEST_F(BibliotecaTest, LanguageFromTheHandOver)
{
    struct Caso {
        QString valor;
        int idioma;
        QString titulo;
    };
    // Only 1, 2 and 3 are languages. A non-numeric value ("x"), an unknown number (9) or no row at
    // all each give language 1, with the Portuguese title.
    const Caso casos[] = {
        {QStringLiteral("3"), 3, QStringLiteral("Pallet Maintenance")},
        {QStringLiteral("2"), 2, QStringLiteral("Mantenimiento Pallet")},
        {QStringLiteral("x"), 1, QStringLiteral("Manutenção Pallet")},
        {QStringLiteral("9"), 1, QStringLiteral("Manutenção Pallet")},
        {QString(), 1, QStringLiteral("Manutenção Pallet")},
    };
    for (const Caso &c : casos) {
        // A null value stands for the case with nothing published. Each dbSync has consumed the
        // previous case's row, so the table is empty here.
        if (!c.valor.isNull())
            publica({{QStringLiteral("LANGUAGE"), c.valor, 1}});
        host::dbSync(host);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.idiomaAtivo(), c.idioma) << c.valor.toStdString();
        // The screen is built after dbSync, so its title shows the language just taken.
        TF_Pallet tela;
        EXPECT_EQ(tela.windowTitle(), c.titulo);
    }
}

TEST_F(BibliotecaTest, FailedHandOverKeepsTheHandleAndTheOldParameters)
{
    publica({{QStringLiteral("LANGUAGE"), QStringLiteral("3"), 1}});
    host::dbSync(host);
    // With the host's transaction aborted, the second hand-over fails while reading the session
    // table. The test then requires the handle and the parameters of the first hand-over
    // (LANGUAGE=3) to remain.
    teste::sql(host, QStringLiteral("begin"));
    teste::sqlState(host, QStringLiteral("select 1/0")); // the host's transaction is now aborted
    EXPECT_THROW(host::dbSync(host), db::DatabaseError);
    EXPECT_EQ(DataModule_Library->Database1.handle(), host);
    EXPECT_EQ(DataModule_Library->Database1.params(), QStringList{QStringLiteral("LANGUAGE=3")});
    // The rollback makes the host session usable again for TearDown.
    teste::sql(host, QStringLiteral("rollback"));
}

// The allowed difference is three hours either way, inclusive.
TEST_F(BibliotecaTest, ModalScreenOnlyWhenTheClocksAgree)
{
    // dbSync gives the library its connection, so the screen can compare the local time with the
    // server's.
    host::dbSync(host);
    struct Caso {
        qint64 localMenosServidorSeg;
        bool abre;
    };
    // Around the three-hour limit: 10740 s (2 h 59 min) either way opens; 10861 s ahead, 10860 s
    // behind and a full day are refused with one warning.
    const Caso casos[] = {
        {0, true},
        {2 * 3600 + 59 * 60, true},
        {-(2 * 3600 + 59 * 60), true},
        {3 * 3600 + 61, false},
        {-(3 * 3600 + 60), false},
        {24 * 3600, false},
    };
    for (const Caso &c : casos) {
        operador.mensagens.clear();
        operador.modais.clear();
        // The test clock is set to server time plus the case's offset, and lives only for this
        // iteration.
        teste::RelogioTeste relogio(DataHoraServidor().addSecs(c.localMenosServidorSeg));
        host::exFPallet(true, &novaTela);
        if (c.abre) {
            EXPECT_EQ(operador.modais, QStringList{QStringLiteral("Manutenção Pallet")}) << c.localMenosServidorSeg;
            EXPECT_TRUE(operador.mensagens.isEmpty());
        } else {
            EXPECT_TRUE(operador.modais.isEmpty()) << c.localMenosServidorSeg;
            ASSERT_EQ(operador.mensagens.size(), 1);
            EXPECT_EQ(operador.mensagens[0].texto, kAvisoRelogio);
            EXPECT_EQ(operador.mensagens[0].icone, host::Icone::Aviso);
        }
        // Whether the screen opened or was refused, the global pointer is null once exFPallet
        // returns.
        EXPECT_TRUE(F_Pallet.isNull()) << "the modal screen is freed afterwards";
    }
}

TEST_F(BibliotecaTest, ModelessScreensSkipTheClockCheck)
{
    host::dbSync(host);
    // The local clock is a day ahead, far past the limit, yet a modeless screen opens without any
    // warning.
    teste::RelogioTeste relogio(QDateTime::currentDateTime().addDays(1));
    host::exFPallet(false, &novaTela);
    QPointer<TF_Pallet> primeira = F_Pallet;
    // A second call builds a second screen instead of reusing the first; F_Pallet then points to
    // the newer one.
    host::exFPallet(false, &novaTela);
    EXPECT_TRUE(operador.mensagens.isEmpty());
    ASSERT_FALSE(primeira.isNull());
    ASSERT_FALSE(F_Pallet.isNull());
    EXPECT_NE(primeira.data(), F_Pallet.data());
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_TRUE(F_Pallet->isVisible());
    F_Pallet->close();
    host::libExit();
    // The host may unload the library next: no screen of it may outlive LibExit.
    EXPECT_TRUE(primeira.isNull()) << "LibExit deletes the modeless screen still open";
    EXPECT_TRUE(F_Pallet.isNull()) << "and the one the operator closed";
}

// After LibExit the host unloads the library: nothing of it may stay on the host's
// application object (its child object, the quit hook that lives on it, event filters).
TEST_F(BibliotecaTest, LibExitLeavesNothingOfTheLibraryOnTheHostsApplication)
{
    // Children of the application before the library runs, so objects that Qt adds later can be
    // told apart from the library's.
    const QObjectList antes = qApp->children();
    host::dbSync(host);
    // dbSync creates the library's own application object as a child of the host's qApp.
    ASSERT_NE(host::aplicacaoBiblioteca(), nullptr);
    EXPECT_EQ(host::aplicacaoBiblioteca()->parent(), qApp);
    host::exFPallet(false, &novaTela);
    QPointer<TF_Pallet> tela = F_Pallet;
    ASSERT_FALSE(tela.isNull());

    // A form of the library that is still alive at LibExit, whoever holds it.
    TF_Single_Form5 forma;
    auto *layout = new QVBoxLayout(forma.corpo());
    auto *primeiro = new QLineEdit(forma.corpo());
    auto *segundo = new QLineEdit(forma.corpo());
    layout->addWidget(primeiro);
    layout->addWidget(segundo);
    teste::ativa(&forma);
    primeiro->setFocus();
    // Return in the first edit moves the focus to the second, through the filter that the form's
    // key preview installs.
    teste::tecla(primeiro, Qt::Key_Return);
    ASSERT_TRUE(segundo->hasFocus()) << "the form's key preview, an application event filter";

    host::libExit();
    EXPECT_TRUE(tela.isNull());
    EXPECT_EQ(host::aplicacaoBiblioteca(), nullptr);
    // Qt adds objects of its own on the way (style, gesture manager); none of ours stays.
    for (QObject *o : qApp->children()) {
        if (antes.contains(o))
            continue;
        // Objects that Qt adds have class names starting with Q. Any other new child, or one named
        // like the library's application object, counts as left behind.
        EXPECT_TRUE(QByteArray(o->metaObject()->className()).startsWith('Q')) << o->metaObject()->className();
        EXPECT_NE(o->objectName(), QStringLiteral("ApplicationBiblioteca"));
    }
    EXPECT_FALSE(host::ganchoInstalado());
    // The same keystroke now leaves the focus where it is, which shows the filter is gone.
    primeiro->setFocus();
    teste::tecla(primeiro, Qt::Key_Return);
    EXPECT_TRUE(primeiro->hasFocus()) << "no filter of the library left on the application";
}

TEST_F(BibliotecaTest, ErrorsOfTheScreenGoToTheExceptionHook)
{
    // Before DBSync the default presentation applies; no connection yet.
    host::exFPallet(true, &novaTela);
    ASSERT_EQ(operador.mensagens.size(), 1);
    EXPECT_EQ(operador.mensagens[0].icone, host::Icone::Erro);
    EXPECT_TRUE(operador.modais.isEmpty());

    host::dbSync(host);
    QStringList vistos;
    // From here on, exceptions reach this hook as text instead of the default presentation.
    host::instalaGanchoExcecao([&](std::exception_ptr e) { vistos << host::textoExcecao(e); });
    teste::sql(host, QStringLiteral("begin"));
    // The aborted transaction makes the screen's queries fail. The failure reaches the hook once,
    // with the server's "abort" text, and the screen is neither shown nor kept.
    teste::sqlState(host, QStringLiteral("select 1/0"));
    host::exFPallet(true, &novaTela);
    teste::sql(host, QStringLiteral("rollback"));
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_TRUE(vistos[0].contains(QStringLiteral("abort"))) << vistos[0].toStdString();
    EXPECT_TRUE(operador.modais.isEmpty());
    EXPECT_TRUE(F_Pallet.isNull());

    // A silent stop ends quietly.
    host::protegido([] { host::abort_silencioso(); });
    EXPECT_EQ(vistos.size(), 1);
}

TEST_F(BibliotecaTest, LibExitFreesTheGlobalsAndLeavesTheHostConnectionOpen)
{
    host::dbSync(host);
    EXPECT_EQ(EmpresaAtual(), 1);
    host::libExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(host::estadoBiblioteca(), host::EstadoBiblioteca::Finalizada);
    // libExit leaves the host's connection open with its session state (company 1). It also leaves
    // no prepared statement of the library behind on it.
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_EQ(teste::sql(host, QStringLiteral("select pkg_orvex.get_empresa()")), QStringLiteral("1"));
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from pg_prepared_statements")), QStringLiteral("0"));
}

// A connection of the library's own, from its settings file.
TEST_F(BibliotecaTest, OwnConnectionRunsTheConnectSteps)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("orvex.ini"));
    // ORVEX_CONFIG is saved here and restored at the end, so other tests read the environment they
    // had.
    const QByteArray antes = qgetenv("ORVEX_CONFIG");
    qputenv("ORVEX_CONFIG", ini.toUtf8());
    // Company 2 must exist for the first case to be accepted.
    teste::sql(host, QStringLiteral("insert into orvex_fis.empresa (codigo_empresa, razao_social) values (2, 'Filial')"));
    struct Caso {
        QString empresa;
        QString esperada;
    };
    // default_company "2" gives company 2. The non-numeric "dois" and a missing key both give
    // company 1.
    for (const Caso &c : {Caso{QStringLiteral("2"), QStringLiteral("2")}, Caso{QStringLiteral("dois"), QStringLiteral("1")},
                          Caso{QString(), QStringLiteral("1")}}) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Quoted, so the INI reader hands back the conninfo whole, spaces included.
        f.write("[database]\nconninfo=\"" + conninfo().toUtf8() + "\"\n");
        if (!c.empresa.isNull())
            f.write("default_company=" + c.empresa.toUtf8() + "\n");
        f.close();
        // Each case loads the library afresh and ends with libExit, so it starts with no
        // connection left over from the previous case.
        host::carregaBiblioteca();
        DataModule_Library->abreConexaoPropria();
        EXPECT_EQ(EmpresaAtual(), c.esperada.toInt()) << c.empresa.toStdString();
        db::Query q;
        // After the connect steps, current_user must be orvex_user, and '15/12/2026' must read as
        // day/month/year.
        q.setSql(QStringLiteral("select current_user as papel, to_char(CAST('15/12/2026' AS date), 'yyyy-mm-dd') as d from dual"));
        q.open();
        EXPECT_EQ(q.fieldByName(QStringLiteral("papel")).toString(), QStringLiteral("orvex_user"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("d")).toString(), QStringLiteral("2026-12-15"));
        host::libExit();
    }
    qputenv("ORVEX_CONFIG", antes);
}

} // namespace

// The settings file as plant IT writes it for a server pair: the value unquoted, commas and
// all (the INI reader would hand back a list of its pieces).
TEST_F(BibliotecaTest, OwnConnectionTakesASettingWithCommasAsWritten)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("orvex.ini"));
    const QByteArray antes = qgetenv("ORVEX_CONFIG");
    qputenv("ORVEX_CONFIG", ini.toUtf8());
    // Host, port and database are taken from the test's own conninfo, so the settings lines below
    // point at the same server.
    const QString socket = teste::valorConninfo(conninfo(), "host");
    const QString porta = teste::valorConninfo(conninfo(), "port");
    const QString banco = teste::valorConninfo(conninfo(), "dbname");
    // A login that must prove its password, with a comma in it.
    const QString papel = QStringLiteral("orvex_fo_%1").arg(QCoreApplication::applicationPid());
    teste::sql(host, QStringLiteral("drop role if exists %1").arg(papel));
    // The role's password has a comma in it, and the role is a member of orvex_senha and
    // orvex_user.
    teste::sql(host, QStringLiteral("create role %1 login password 'se,nha' in role orvex_senha, orvex_user").arg(papel));
    // The first host of each pair is gone: only the second one answers.
    const QString hosts = QStringLiteral("/nonexistent-orvex,") + socket;
    const QString portas = porta + QLatin1Char(',') + porta;
    struct Caso {
        const char *nome;
        QString linhas;
        QString usuario;
    };
    const Caso casos[] = {
        {"key=value pairs", QStringLiteral("conninfo=host=%1 port=%2 dbname=%3 user=orvex target_session_attrs=read-write\n")
                                .arg(hosts, portas, banco),
         QStringLiteral("orvex")},
        {"URI", QStringLiteral("conninfo=postgresql:///%3?host=%1&port=%2&user=orvex&target_session_attrs=read-write\n")
                    .arg(hosts, portas, banco),
         QStringLiteral("orvex")},
        {"password with a comma", QStringLiteral("conninfo=host=%1 port=%2 dbname=%3 user=%4\npassword=se,nha\n")
                                      .arg(hosts, portas, banco, papel),
         papel},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written without quotes, so the library has to take the whole line itself; the INI reader
        // would split it at the commas.
        f.write("[database]\n" + c.linhas.toUtf8());
        f.close();
        host::carregaBiblioteca();
        EXPECT_NO_THROW(DataModule_Library->abreConexaoPropria());
        // Querying only when the connection opened keeps one failed case from adding a second
        // failure.
        if (DataModule_Library->Database1.isOpen()) {
            db::Query q;
            q.setSql(QStringLiteral("select session_user as usuario, current_database() as banco from dual"));
            q.open();
            // session_user is the login role itself: orvex, or the comma-password role.
            EXPECT_EQ(q.fieldByName(QStringLiteral("usuario")).toString(), c.usuario);
            EXPECT_EQ(q.fieldByName(QStringLiteral("banco")).toString(), banco);
        }
        host::libExit();
    }
    teste::sql(host, QStringLiteral("drop role if exists %1").arg(papel));
    qputenv("ORVEX_CONFIG", antes);
}
