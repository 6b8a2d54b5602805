/*
 * Tests the pallet assembly dialog (TF_PalletMontar, used as Tela), the maintenance screen
 * TF_Pallet that opens it, and the server function pkg_pallet.montar_pallet. SetUp seeds company
 * 1's parameters, a product, two clients, an order, a chamber, active and inactive destinations
 * and layouts, and clears the shared layout choice. Each test opens the dialog, fills fields or
 * clicks buttons: SpeedButton2 confirms and SpeedButton1 cancels. It then checks the messages the
 * operator hook captured, the focused widget and the pallet rows stored. Supervisor logins created
 * for a test are dropped in TearDown.
 */
#include "db/Database.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "pallet/LayoutsMontagem.h"
#include "pallet/MontagemPallet.h"
#include "pallet/TF_Pallet.h"
#include "pallet/TF_PalletMontar.h"
#include "shared_ui/Mensagens.h"
#include "shared_ui/TF_PesquisaGlobal5.h"
#include "shared_ui/TF_VerificaSenha.h"
#include "shared_ui/TNumEdit.h"
#include "support/BancoTeste.h"
#include "support/ConfiguracaoTeste.h"
#include "support/Espera.h"
#include "support/InteracaoTeste.h"
#include "support/SonsTeste.h"
#include "support/Teclas.h"

#include <QApplication>
#include <QSettings>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <libpq-fe.h>

#include <atomic>
#include <functional>

namespace {

using teste::ConfiguracaoTeste;

using Tela = TF_PalletMontar;

// Password of the supervisor role made by criaSupervisor, typed into the login prompt by
// MixedPalletAsksForTheLoginOncePerDialog.
const QString kSenha = QStringLiteral("Pallet-Misto-7");

class MontagemPalletTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        if (!host)
            return;
        // Automatic messages and the mixed-pallet permission start off. Chamber 7391 has the code
        // 7390, which the dialog's field takes, and destination 72 and layout 7302 are the
        // inactive ones.
        for (const char *c : {
                 "call pkg_orvex.set_empresa(1)",
                 "update orvex_pcp.parametros set mensagem_automatica = 0, utiliza_permissao_pallet_misto = 0, "
                 "desmontar_pallet_comp_padrao = 'S', desmontar_pallet_ler_etq_exp = 0 where codigo_empresa = 1",
                 "insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, quantidade_caixa_pallet) "
                 "values (7300, '7300', 'Produto da montagem', 40)",
                 "insert into orvex_fin.cliente (codigo_cliente, razao_social) values (10, 'Cliente Dez'), (11, 'Cliente Onze')",
                 "insert into orvex_ven.ordem_venda (id_ordem_venda, descricao, codigo_cliente) values (500, 'Contrato 500', 10)",
                 "insert into orvex_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa, ativo) "
                 "values (7391, 7390, 'Câmara da montagem', 1, 1)",
                 "insert into orvex_pec.destino_abate (id_destino_abate, descricao, tipo_destino, ativo) "
                 "values (71, 'Destino ativo', 'D', 1), (72, 'Destino inativo', 'D', 0)",
                 "insert into orvex_ven.layout_exp (id_layout_exp, descricao, ativo, destino) "
                 "values (7301, 'Layout ativo', 1, 'ET'), (7302, 'Layout inativo', 0, 'ET')",
             })
            sql(QString::fromUtf8(c));
        // The layout choice is static; resetting it keeps one test's choice from reaching the
        // next.
        pallet::LayoutsMontagem::atual() = {};
    }
    void TearDown() override
    {
        // Roles are server-wide objects in PostgreSQL, so the one created for the test is dropped
        // here by name.
        if (!papel.isEmpty())
            sql(QStringLiteral("drop role if exists %1").arg(papel));
        BancoAdotado::TearDown();
    }

    QString sql(const QString &comando, const QStringList &params = {}) { return teste::sql(host, comando, params); }
    // The number the tests expect the next dialog to show, one past the sequence's last value.
    double proximoNumero() { return sql(QStringLiteral("select last_value + 1 from orvex_pcp.sq_pallet")).toDouble(); }

    host::Sessao sessao() const
    {
        host::Sessao s;
        // Company 1, matching every seeded row and parameter.
        s.empresa = 1;
        return s;
    }

    // A login with a password, as a supervisor has.
    void criaSupervisor(int permiteMisto)
    {
        // Process id plus a counter keeps role names distinct across parallel runs and across the
        // three cases of one test.
        static std::atomic<int> contador{0};
        papel = QStringLiteral("sup_mon_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
        sql(QStringLiteral("create role %1 login password '%2' in role orvex_senha, orvex_user").arg(papel, kSenha));
        // The username is stored in upper case, and the login prompt is filled with the
        // upper-cased role name to match.
        sql(QStringLiteral("insert into orvex_rh.funcionario (id_funcionario, nome, username, permite_montar_pallet_misto) "
                           "values (901, 'Supervisor', upper($1), $2)"),
            {papel, QString::number(permiteMisto)});
    }

    // The dialog as the maintenance screen shows it.
    void abre(Tela &t)
    {
        teste::ativa(&t);
        // Waits until the dialog has drawn its number while id_pallet is still 0, i.e. it is shown
        // but not yet confirmed.
        ASSERT_TRUE(teste::esperaAte([&] { return t.id_pallet == 0 && t.nedtIdPallet->Value() > 0; }));
    }

    // A message box seen by the operator: its text, or its title and text when asked.
    QStringList textos() const { return operador.textos(); }

    teste::InteracaoTeste operador;
    teste::SonsTeste sons;
    ConfiguracaoTeste config;
    QString papel;
};

TEST_F(MontagemPalletTest, OkChecksInOrderWithTheirMessageAndField)
{
    struct Caso {
        const char *nome;
        std::function<void(Tela &)> preenche;
        QString mensagem; // empty: accepted
        host::Icone icone;
        QString titulo;
        QWidget *(*campo)(Tela &);
    };
    // Clicks only when unchecked, so the box ends checked and its click handlers run as for the
    // operator.
    auto marca = [](QCheckBox *c) {
        if (!c->isChecked())
            c->click();
    };
    const QString clienteContrato =
        QStringLiteral("O Cliente do contrato (10) é diferente do cliente informado na Tela(11).\rInforme apenas 1 cliente!");
    // Each case fills just enough to pass the earlier checks and reach the named one. The pallet
    // layout is checked before the box layout, and the order's client is compared only when
    // "Cliente" is checked. An order that does not exist shows an empty client "()".
    const Caso casos[] = {
        {"pallet layout checked without a number",
         [&](Tela &t) {
             marca(t.cb_Layout_Pallet);
             marca(t.cb_Layout_Caixa); // the box layout comes second
         },
         QStringLiteral("É necessário informar o layout da Etiqueta Pallet corretamente!"), host::Icone::Informacao,
         QStringLiteral("Montar Pallet"), [](Tela &t) -> QWidget * { return t.Edit_LayOut_Pallet; }},
        {"box layout checked without a number",
         [&](Tela &t) {
             marca(t.cb_Layout_Pallet);
             t.Edit_LayOut_Pallet->setText(QStringLiteral("7301"));
             marca(t.cb_Layout_Caixa);
         },
         QStringLiteral("É necessário informar o layout da Etiqueta Caixa corretamente!"), host::Icone::Informacao,
         QStringLiteral("Montar Pallet"), [](Tela &t) -> QWidget * { return t.Edit_LayOut_Caixa; }},
        {"product pallet without a product", [](Tela &t) { t.nedtProduto->setText(QStringLiteral("0")); },
         QStringLiteral("É necessário informar o Produto!"), host::Icone::Informacao, QStringLiteral("Montar Pallet"),
         [](Tela &t) -> QWidget * { return t.nedtProduto; }},
        {"client checked and empty",
         [&](Tela &t) {
             t.nedtProduto->setText(QStringLiteral("7300"));
             marca(t.cbCliente);
             marca(t.cbContratoOV);
         },
         QStringLiteral("É necessário informar o Cliente!"), host::Icone::Informacao, QStringLiteral("Montar Pallet"),
         [](Tela &t) -> QWidget * { return t.nedtCliente; }},
        {"sales order checked and empty",
         [&](Tela &t) {
             t.nedtProduto->setText(QStringLiteral("7300"));
             marca(t.cbContratoOV);
         },
         QStringLiteral("É necessário informar o Contrato!"), host::Icone::Informacao, QStringLiteral("Montar Pallet"),
         [](Tela &t) -> QWidget * { return t.nedContratoOV; }},
        {"order of client 10 with client 11 typed",
         [&](Tela &t) {
             t.nedtProduto->setText(QStringLiteral("7300"));
             marca(t.cbCliente);
             t.nedtCliente->setText(QStringLiteral("11"));
             marca(t.cbContratoOV);
             t.nedContratoOV->setText(QStringLiteral("500"));
         },
         clienteContrato, host::Icone::Aviso, QString(), [](Tela &t) -> QWidget * { return t.nedContratoOV; }},
        {"an order that does not exist is no client's",
         [&](Tela &t) {
             t.nedtProduto->setText(QStringLiteral("7300"));
             marca(t.cbCliente);
             t.nedtCliente->setText(QStringLiteral("10"));
             marca(t.cbContratoOV);
             t.nedContratoOV->setText(QStringLiteral("999"));
         },
         QStringLiteral("O Cliente do contrato () é diferente do cliente informado na Tela(10).\rInforme apenas 1 cliente!"),
         host::Icone::Aviso, QString(), [](Tela &t) -> QWidget * { return t.nedContratoOV; }},
        {"order of client 10 with \"Cliente\" unchecked",
         [&](Tela &t) {
             t.nedtProduto->setText(QStringLiteral("7300"));
             marca(t.cbContratoOV);
             t.nedContratoOV->setText(QStringLiteral("500"));
         },
         {}, host::Icone::Nenhum, {}, nullptr},
        {"order with its own client",
         [&](Tela &t) {
             t.nedtProduto->setText(QStringLiteral("7300"));
             marca(t.cbCliente);
             t.nedtCliente->setText(QStringLiteral("10"));
             marca(t.cbContratoOV);
             t.nedContratoOV->setText(QStringLiteral("500"));
         },
         {}, host::Icone::Nenhum, {}, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Pallets above 7 are removed so "none stored" can be counted; the seven lower ids stay.
        sql(QStringLiteral("delete from orvex_pcp.pallet where id_pallet > 7"));
        operador.mensagens.clear();
        Tela t(sessao());
        abre(t);
        c.preenche(t);
        t.SpeedButton2->click();
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(textos(), QStringList{});
            EXPECT_EQ(t.result(), QDialog::Accepted);
            EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_pallet = $1"),
                          {QString::number(t.id_pallet)}),
                      QStringLiteral("1"));
            continue;
        }
        // ASSERT stops the case here, so first() below always has an element.
        ASSERT_EQ(textos(), QStringList{c.mensagem});
        EXPECT_EQ(operador.mensagens.first().icone, c.icone);
        EXPECT_EQ(operador.mensagens.first().titulo, c.titulo);
        EXPECT_TRUE(t.isVisible()) << "the dialog stays open";
        // A refusal moves the focus to the field that caused it.
        EXPECT_EQ(QApplication::focusWidget(), c.campo(t));
        EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_pallet > 7")), QStringLiteral("0"));
    }
}

TEST_F(MontagemPalletTest, CancellingThreeTimesConsumesThreeNumbers)
{
    TF_Pallet tela;
    tela.show();
    const double primeiro = proximoNumero();
    QList<double> mostrados;
    // Each click on B_Montar opens the dialog; the hook checks the focus and number, then cancels.
    operador.aoExibirModal = [&](QDialog *d) {
        auto *m = qobject_cast<Tela *>(d);
        EXPECT_NE(m, nullptr) << d->windowTitle().toStdString();
        if (!m)
            return int(QDialog::Rejected);
        abre(*m);
        EXPECT_EQ(m->windowTitle(), QStringLiteral("Montar Pallet"));
        EXPECT_EQ(QApplication::activeWindow(), m) << "the dialog takes the keyboard";
        EXPECT_EQ(QApplication::focusWidget(), m->nedtProduto);
        mostrados << m->nedtIdPallet->Value();
        m->SpeedButton1->click();
        return m->result();
    };
    for (int i = 0; i < 3; ++i) {
        tela.B_Montar->click();
        EXPECT_EQ(tela.modo(), TF_Pallet::Modo::Ocioso) << "a cancelled dialog switches assembly off";
        EXPECT_EQ(tela.B_Montar->text(), QStringLiteral("&Montar"));
        EXPECT_EQ(tela.numeroPallet(), QString());
    }
    EXPECT_EQ(mostrados, (QList<double>{primeiro, primeiro + 1, primeiro + 2}));
    // Each dialog draws a number when it opens, and cancelling does not return it, so three
    // cancels consume three numbers.
    EXPECT_EQ(proximoNumero(), primeiro + 3) << "cancelled numbers are not given back";
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_pallet between $1 and $1 + 2"),
                  {QString::number(primeiro)}),
              QStringLiteral("0"));
    EXPECT_EQ(textos(), QStringList{});
}

TEST_F(MontagemPalletTest, MixedPalletAsksForTheLoginOncePerDialog)
{
    // With the permission parameter on, choosing a mixed pallet requires a supervisor login.
    sql(QStringLiteral("update orvex_pcp.parametros set utiliza_permissao_pallet_misto = 1 where codigo_empresa = 1"));
    enum Resposta { Permitido, SemPermissao, Cancelado };
    struct Caso {
        const char *nome;
        Resposta resposta;
        bool misto;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"an allowed supervisor", Permitido, true, {}},
        {"a supervisor without the right", SemPermissao, false,
         {QStringLiteral("Usuário sem permissão para montar Pallet Misto!")}},
        {"the prompt cancelled", Cancelado, false, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Employee 901 and the previous role are removed before the next supervisor is made under
        // the same id.
        if (!papel.isEmpty()) {
            sql(QStringLiteral("delete from orvex_rh.funcionario where id_funcionario = 901"));
            sql(QStringLiteral("drop role %1").arg(papel));
        }
        // Only SemPermissao creates a supervisor with permite_montar_pallet_misto = 0.
        criaSupervisor(c.resposta == SemPermissao ? 0 : 1);
        operador.mensagens.clear();
        int prompts = 0;
        operador.aoExibirModal = [&](QDialog *d) {
            auto *login = qobject_cast<TF_VerificaSenha *>(d);
            EXPECT_NE(login, nullptr) << d->windowTitle().toStdString();
            if (!login)
                return int(QDialog::Rejected);
            ++prompts;
            teste::ativa(login);
            if (c.resposta == Cancelado) {
                login->SpeedButton1->click();
            } else {
                login->Usuario->setText(papel.toUpper());
                login->Senha->setText(kSenha);
                login->SpeedButton2->click();
            }
            // Hidden before returning, so the login window does not stay on screen after the hook.
            login->hide();
            return login->result();
        };
        Tela t(sessao());
        abre(t);
        t.rbMisto->click();
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(t.rbMisto->isChecked(), c.misto);
        EXPECT_EQ(t.validouPalletMisto, c.misto);
        EXPECT_EQ(textos(), c.mensagens);
        // An accepted mixed pallet moves on to the client, while a refusal returns to the product.
        EXPECT_EQ(t.focusWidget(), c.misto ? static_cast<QWidget *>(t.cbCliente) : t.nedtProduto);
        EXPECT_FALSE(t.nedtProduto->isEnabled() && c.misto);
        if (!c.misto)
            continue;
        // Switching back and forth in the same dialog does not ask again.
        t.rbProduto->click();
        t.rbMisto->click();
        EXPECT_EQ(prompts, 1);
        EXPECT_TRUE(t.rbMisto->isChecked());
        t.SpeedButton2->click();
        ASSERT_EQ(t.result(), QDialog::Accepted);
        // A mixed pallet is stored with type M and no product.
        EXPECT_EQ(sql(QStringLiteral("select tipo || ':' || coalesce(sequencial_produto::text, 'null') "
                                     "from orvex_pcp.pallet where id_pallet = $1"),
                      {QString::number(t.id_pallet)}),
                  QStringLiteral("M:null"));
        // A new dialog asks again.
        Tela outra(sessao());
        abre(outra);
        outra.rbMisto->click();
        EXPECT_EQ(prompts, 2);
    }
}

TEST_F(MontagemPalletTest, FieldExits)
{
    Tela t(sessao());
    abre(t);
    // Moving the focus to the tare field fires the edited field's exit check; processEvents
    // delivers the queued focus events.
    auto sai = [&](TNumEdit *campo, const QString &valor) {
        campo->setFocus();
        campo->setText(valor);
        t.nedtTaraPallet->setFocus();
        QCoreApplication::processEvents();
    };

    // An unknown chamber goes back to 0 and keeps the focus; a known one shows its name.
    sai(t.nedtCamara, QStringLiteral("999"));
    // The message text ends in a space, as shown to the operator.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Câmara de Origem Inexistente! ")});
    EXPECT_EQ(t.nedtCamara->Value(), 0);
    EXPECT_TRUE(t.lblCamara->text().isEmpty());
    EXPECT_TRUE(teste::esperaAte([&] { return QApplication::focusWidget() == t.nedtCamara; }));
    EXPECT_FALSE(t.v_IdCamara.isValid());
    // The field takes the chamber code 7390 and keeps the id 7391 in v_IdCamara.
    sai(t.nedtCamara, QStringLiteral("7390"));
    EXPECT_EQ(t.lblCamara->text(), QStringLiteral("Câmara da montagem"));
    EXPECT_EQ(t.v_IdCamara.toDouble(), 7391);

    sai(t.nedtProduto, QStringLiteral("7300"));
    EXPECT_EQ(t.lblProduto->text(), QStringLiteral("Produto da montagem"));

    // Destination: only active ones of type D.
    operador.mensagens.clear();
    // The destination field is enabled only while chkDestino is checked.
    t.chkDestino->click();
    sai(t.edtDestino, QStringLiteral("72"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Destino Abate não cadastrado ou inativo!")});
    EXPECT_EQ(t.edtDestino->Value(), 0);
    sai(t.edtDestino, QStringLiteral("71"));
    EXPECT_EQ(t.lblDestinoAbate->text(), QStringLiteral("Destino ativo"));

    // An inactive layout: error, the value stays.
    operador.mensagens.clear();
    t.cb_Layout_Caixa->click();
    EXPECT_TRUE(t.Edit_LayOut_Caixa->isEnabled());
    // An inactive layout shows an error but keeps the value and its description, and takes the
    // focus back.
    sai(t.Edit_LayOut_Caixa, QStringLiteral("7302"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("O Layout (7302) encontra-se inativo! Por favor, verifique! ")});
    EXPECT_EQ(operador.mensagens.first().icone, host::Icone::Erro);
    EXPECT_EQ(t.Edit_LayOut_Caixa->Value(), 7302);
    EXPECT_EQ(t.Label1->text(), QStringLiteral("Layout inativo"));
    EXPECT_TRUE(teste::esperaAte([&] { return QApplication::focusWidget() == t.Edit_LayOut_Caixa; }));
    // Leaving it again asks again; an active one is taken.
    sai(t.Edit_LayOut_Caixa, QStringLiteral("7302"));
    EXPECT_EQ(textos().size(), 2);
    sai(t.Edit_LayOut_Caixa, QStringLiteral("7301"));
    EXPECT_EQ(textos().size(), 2);
    EXPECT_EQ(t.Label1->text(), QStringLiteral("Layout ativo"));

    // Client 11 against the order of client 10, on leaving either field.
    operador.mensagens.clear();
    t.cbContratoOV->click();
    // With "Cliente" unchecked, an order of any client is accepted on exit.
    sai(t.nedContratoOV, QStringLiteral("500"));
    EXPECT_EQ(textos(), QStringList{}) << "no client checked: any client";
    t.cbCliente->click();
    sai(t.nedtCliente, QStringLiteral("11"));
    EXPECT_EQ(t.lblCliente->text(), QStringLiteral("Cliente Onze"));
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos().first().contains(QStringLiteral("(10)")) && textos().first().contains(QStringLiteral("(11)")));

    // A chamber-less pallet can be made; the chamber exit that refused stops "&OK" once.
    t.cbCliente->click();
    EXPECT_FALSE(t.nedtCliente->isEnabled());
    EXPECT_TRUE(t.nedtCliente->text().isEmpty() || t.nedtCliente->Value() == 0);
    t.cb_Layout_Caixa->click();
    sai(t.nedtCamara, QStringLiteral("0"));
    EXPECT_TRUE(t.lblCamara->text().isEmpty());
    operador.mensagens.clear();
    t.SpeedButton2->click();
    EXPECT_EQ(textos(), QStringList{});
    ASSERT_EQ(t.result(), QDialog::Accepted);
    EXPECT_EQ(sql(QStringLiteral("select coalesce(id_camara::text, 'null') || ':' || id_destino_abate || ':' || id_ordem_venda "
                                 "from orvex_pcp.pallet where id_pallet = $1"),
                  {QString::number(t.id_pallet)}),
              QStringLiteral("null:71:500"));
}

TEST_F(MontagemPalletTest, F3OpensTheSearchAndTheChosenCodeRunsTheExit)
{
    Tela t(sessao());
    abre(t);
    QString sqlPesquisa;
    operador.aoExibirModal = [&](QDialog *d) {
        auto *pesquisa = qobject_cast<TF_PesquisaGlobal5 *>(d);
        EXPECT_NE(pesquisa, nullptr) << d->windowTitle().toStdString();
        if (!pesquisa)
            return int(QDialog::Rejected);
        teste::ativa(pesquisa);
        // Typing "montagem" and Return picks the seeded chamber; the chosen code then runs the
        // field's exit, filling its label.
        teste::digita(pesquisa->Word_Search, QStringLiteral("montagem"));
        teste::tecla(pesquisa->Word_Search, Qt::Key_Return);
        return pesquisa->result();
    };
    t.nedtCamara->setFocus();
    teste::tecla(t.nedtCamara, Qt::Key_F3);
    EXPECT_EQ(operador.modais.size(), 1);
    EXPECT_EQ(t.nedtCamara->Value(), 7390);
    EXPECT_EQ(t.lblCamara->text(), QStringLiteral("Câmara da montagem"));
    // F3 in a disabled field's chain does nothing: the destination is not checked.
    teste::tecla(t.edtDestino, Qt::Key_F3);
    EXPECT_EQ(operador.modais.size(), 1);
}

TEST_F(MontagemPalletTest, AutomaticDisassemblyOptionFollowsTheCompanyRule)
{
    struct Caso {
        const char *padrao;
        bool usuarioListado;
        bool mudou;
        QString mensagem;
    };
    // With "S" the operator may change the option. With "N" nobody may. With "P" only a session
    // user listed in parametros_usuario_pallet may.
    const Caso casos[] = {
        {"S", false, true, {}},
        {"N", false, false,
         QStringLiteral("Operação não permitida! Nos parâmetros de produção não está permitido alterar o comportamento "
                        "de Desmontagem Automática de Pallet.")},
        {"P", false, false,
         QStringLiteral("Operação não permitida! Funcionário sem permissão para alterar o Comportamento de Desmontagem "
                        "automática de Pallet")},
        {"P", true, true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.padrao) + (c.usuarioListado ? " listed" : ""));
        // desmontar_pallet_ler_etq_exp = 1 makes the checkbox start checked, as the first EXPECT
        // of each case requires.
        sql(QStringLiteral("update orvex_pcp.parametros set desmontar_pallet_comp_padrao = $1, "
                           "desmontar_pallet_ler_etq_exp = 1 where codigo_empresa = 1"),
            {QString::fromLatin1(c.padrao)});
        sql(QStringLiteral("delete from orvex_pcp.parametros_usuario_pallet"));
        if (c.usuarioListado)
            sql(QStringLiteral("insert into orvex_pcp.parametros_usuario_pallet (codigo_empresa, usuario) "
                               "values (1, session_user)"));
        operador.mensagens.clear();
        Tela t(sessao());
        abre(t);
        EXPECT_TRUE(t.cbDesmontaAut->isChecked()) << "the company default";
        t.cbDesmontaAut->click();
        EXPECT_EQ(t.cbDesmontaAut->isChecked(), !c.mudou);
        EXPECT_EQ(textos(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        t.nedtProduto->setText(QStringLiteral("7300"));
        t.SpeedButton2->click();
        // A changed option is stored as 0; an unchanged one stays 1.
        EXPECT_EQ(sql(QStringLiteral("select desmontar_automatico from orvex_pcp.pallet where id_pallet = $1"),
                      {QString::number(t.id_pallet)}),
                  c.mudou ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

// The maintenance screen after "&OK": the new pallet is current and being assembled, and the
// chosen layouts are the workstation's; an inactive one is not chosen.
TEST_F(MontagemPalletTest, ConfirmedDialogInsertsThePalletAndMakesItCurrent)
{
    // A choice left by an earlier assembly, which must not survive a confirmation that picks an
    // inactive box layout.
    pallet::LayoutsMontagem::atual() = {true, 4, true, 1}; // an earlier assembly's
    QStringList avisos;
    Tela *aberto = nullptr;
    operador.aoExibirModal = [&](QDialog *d) {
        // The inactive-layout notice appears after the dialog's OK; it is recorded and
        // acknowledged with SpeedButton1.
        if (auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d)) {
            avisos << w->Panel1->text();
            w->SpeedButton1->click();
            return w->result();
        }
        auto *m = qobject_cast<Tela *>(d);
        EXPECT_NE(m, nullptr) << d->windowTitle().toStdString();
        if (!m)
            return int(QDialog::Rejected);
        aberto = m;
        abre(*m);
        m->nedtProduto->setText(QStringLiteral("7300"));
        m->nedtCamara->setText(QStringLiteral("7390"));
        m->nedtTaraPallet->setValue(25.5);
        m->nedtTaraRack->setValue(1);
        m->nedtTaraStrech->setValue(0.25);
        m->nedtTaraCantoneira->setValue(0.125);
        m->cb_Layout_Pallet->click();
        m->Edit_LayOut_Pallet->setText(QStringLiteral("7301"));
        m->cb_Layout_Caixa->click();
        m->Edit_LayOut_Caixa->setText(QStringLiteral("7302"));
        m->SpeedButton2->click();
        return m->result();
    };
    TF_Pallet tela;
    tela.show();
    const double numero = proximoNumero();
    tela.B_Montar->click();
    ASSERT_NE(aberto, nullptr);
    EXPECT_EQ(textos(), QStringList{});

    // Tares are stored with three decimals, the terminal name is the workstation's, and the
    // opening user and time are those of this session.
    EXPECT_EQ(sql(QStringLiteral(
                      "select concat_ws('|', tipo, situacao, origem, sequencial_produto, coalesce(codigo_cliente::text, 'null'), "
                      "id_camara, coalesce(id_ordem_venda::text, 'null'), coalesce(id_destino_abate::text, 'null'), "
                      "desmontar_automatico, tara_pallet, tara_rack, tara_strech, tara_cantoneira, nome_terminal, "
                      "usuario_abertura = session_user, data_abertura > localtimestamp - interval '1 hour') "
                      "from orvex_pcp.pallet where id_pallet = $1"),
                  {QString::number(numero)}),
              QStringLiteral("N|I|E|7300|null|7391|null|null|0|25.500|1.000|0.250|0.125|%1|t|t").arg(NomeEstacao()));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_pallet between 8 and $1"),
                  {QString::number(numero)}),
              QStringLiteral("1"))
        << "one pallet since the demo's seven";

    EXPECT_EQ(tela.modo(), TF_Pallet::Modo::Montando);
    EXPECT_EQ(tela.B_Montar->text(), QStringLiteral("&Suspender"));
    EXPECT_EQ(tela.numeroPallet(), QString::number(numero));
    EXPECT_EQ(tela.Q_Pallet->fieldByName(QStringLiteral("id_pallet")).toDouble(), numero);
    // The reading's pallet query is also positioned on the new pallet.
    EXPECT_EQ(tela.leitura().Q_BuscaPallet().fieldByName(QStringLiteral("id_pallet")).toDouble(), numero);
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex.clausula_in where chave = 0 and numero = $1"),
                  {QString::number(numero)}),
              QStringLiteral("1"))
        << "the new pallet joins the working list";

    // The notice read from Panel1 has no trailing space, unlike the same text in FieldExits's
    // message box.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("O Layout (7302) encontra-se inativo! Por favor, verifique!")});
    const pallet::LayoutsMontagem &escolha = pallet::LayoutsMontagem::atual();
    EXPECT_FALSE(escolha.caixaEscolhido) << "an inactive layout is not chosen";
    EXPECT_EQ(escolha.layoutCaixa, 0) << "no label uses the earlier assembly's layout";
    EXPECT_TRUE(escolha.palletEscolhido);
    EXPECT_EQ(escolha.layoutPallet, 7301);

    // Cancelling the next dialog leaves the choice as it was.
    operador.aoExibirModal = [](QDialog *d) {
        d->show();
        return int(QDialog::Rejected);
    };
    // With assembly on, the first click suspends it; the second opens the dialog again.
    tela.B_Montar->click(); // assembly off
    tela.B_Montar->click(); // the dialog again, cancelled
    EXPECT_EQ(pallet::LayoutsMontagem::atual().layoutPallet, 7301);
    EXPECT_EQ(tela.modo(), TF_Pallet::Modo::Ocioso);
}

// The server refuses what the dialog could not have sent, and stores nothing.
TEST_F(MontagemPalletTest, ServerRefusesUnknownReferences)
{
    // Calls the server function directly with values the dialog would refuse. The arguments after
    // the id are type, product code as text, client, order, chamber and destination.
    struct Caso {
        const char *nome;
        QString argumentos; // after the id
        QString mensagem;
    };
    const Caso casos[] = {
        {"unknown product", QStringLiteral("'N', '99999', null, null, null, null"),
         QStringLiteral("Produto 99999 não cadastrado!")},
        {"no product", QStringLiteral("'N', '0', null, null, null, null"), QStringLiteral("É necessário informar o Produto!")},
        {"unknown client", QStringLiteral("'M', null, 12, null, null, null"), QStringLiteral("Cliente 12 não cadastrado!")},
        {"order of another client", QStringLiteral("'M', null, 11, 500, null, null"),
         QStringLiteral("O Cliente do contrato (10) é diferente do cliente informado na Tela(11).\nInforme apenas 1 cliente!")},
        {"unknown order", QStringLiteral("'M', null, null, 501, null, null"), QStringLiteral("Contrato 501 não cadastrado!")},
        {"unknown chamber", QStringLiteral("'M', null, null, null, 9, null"),
         QStringLiteral("Câmara 9 não cadastrada ou inativa!")},
        {"inactive destination", QStringLiteral("'M', null, null, null, null, 72"),
         QStringLiteral("Destino Abate não cadastrado ou inativo!")},
        {"a number already used", QStringLiteral("'M', null, null, null, null, null"), QStringLiteral("Pallet 1 já existe!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Pallet 1 already exists, as its error message states; every other case uses an unused
        // id, 7399.
        const QString id = QString::fromLatin1(c.nome) == QLatin1String("a number already used") ? QStringLiteral("1")
                                                                                                : QStringLiteral("7399");
        PGresult *r = PQexec(host, QStringLiteral("select pkg_pallet.montar_pallet(%1, %2, 0, 0, 0, 0, 0, 'T')")
                                       .arg(id, c.argumentos)
                                       .toUtf8()
                                       .constData());
        EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
        // SQLSTATE P0001 is PL/pgSQL's raise_exception, so each refusal is an error raised by the
        // function itself.
        EXPECT_EQ(QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE)), QStringLiteral("P0001"));
        // The server separates lines with "\n", while the dialog shows the same text with "\r".
        EXPECT_EQ(QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)), c.mensagem);
        PQclear(r);
    }
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_pallet = 7399")), QStringLiteral("0"));
    // Number 0 draws one.
    const QString novo = sql(QStringLiteral("select pkg_pallet.montar_pallet(0, 'N', '7300', 10, 500, 7391, 71, 1, "
                                            "1, 2, 3, 4, 'T')"));
    EXPECT_EQ(sql(QStringLiteral("select concat_ws('|', sequencial_produto, codigo_cliente, id_ordem_venda, situacao) "
                                 "from orvex_pcp.pallet where id_pallet = $1"),
                  {novo}),
              QStringLiteral("7300|10|500|I"));
}

} // namespace
