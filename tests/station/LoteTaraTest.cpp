// The station's lot, tare and standard weight on the real database: the lot found for the
// order item and for the operation (always the same one), lots granted by the exact login
// (a "_" in a login is no pattern), the lot chosen by hand with a right and with the release
// of another user's password, the tare of a product with its packaging, trolley, hook and
// recipient, and the standard-weight modes.
#include "db/Database.h"
#include "shared_ui/Mensagens.h"
#include "station/ControleEstacao.h"
#include "station/DialogosLoteTela.h"
#include "station/TF_ImpressaoEtiquetas.h"
#include "station/EstacaoTeste.h"
#include "station/LoginEstacao.h"
#include "station/LoteTara.h"
#include "station/Recusa.h"
#include "support/InteracaoTeste.h"
#include "support/Teclas.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

namespace {

using estacao::AlteracaoLote;
using estacao::ControleEstacao;
using estacao::EstiloMensagemLote;
using estacao::Liberacao;
using estacao::LoginEstacao;

// The dialogs as a test drives them: the lot change and the release login answer from the
// test, messages are recorded.
class DialogosFalsos : public estacao::DialogosLote {
public:
    struct Mensagem {
        QString texto;
        EstiloMensagemLote estilo;
    };
    QList<Mensagem> mensagens;
    std::function<bool(AlteracaoLote &)> aoAlterar; // empty: Cancel
    std::function<std::optional<Liberacao>(const host::Sessao &, const QString &)> aoLiberar;
    int alteracoes = 0;
    int taras = 0;

    QStringList textos() const
    {
        QStringList t;
        for (const Mensagem &m : mensagens)
            t << m.texto;
        return t;
    }
    void mensagem(const QString &texto, EstiloMensagemLote estilo) override { mensagens << Mensagem{texto, estilo}; }
    bool alteraLote(AlteracaoLote &a) override
    {
        ++alteracoes;
        return aoAlterar ? aoAlterar(a) : false;
    }
    std::optional<Liberacao> loginLiberacao(const host::Sessao &sessao, const QString &usuario) override
    {
        return aoLiberar ? aoLiberar(sessao, usuario) : std::nullopt;
    }
    void tara(estacao::LoteTara &) override { ++taras; }
};

const QString kSemLote = QStringLiteral("Lote não cadastrado nos lotes de produção para este tipo de operação ou usuário "
                                        "sem permissão para o mesmo!");

class LoteTaraTest : public teste::EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        // These tests make the lots they need.
        sql(QStringLiteral("delete from orvex_pcp.parametro_lote where id_parametro_lote between 99001 and 99005"));
        direitos(true, true, true, true, true);
        criaLinha({9001, QStringLiteral("Desossa Teste"), QStringLiteral("D")});
    }

    void TearDown() override
    {
        for (const QString &outro : outrosPapeis) {
            sql(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where usename = $1"), {outro});
            sql(QStringLiteral("drop role if exists %1").arg(outro));
        }
        EstacaoTeste::TearDown();
    }

    // The station shown after a login that passed, production started (the product field
    // open), with recording dialogs.
    void abre()
    {
        login = std::make_unique<LoginEstacao>(sessao());
        login->abre();
        ASSERT_TRUE(login->selecionaLinhaPorId(9001));
        const auto recusa = login->confirma(kSenha, QStringLiteral("COM2"));
        ASSERT_FALSE(recusa.has_value()) << recusa->mensagem().toStdString();
        e = std::make_unique<ControleEstacao>(*login);
        e->defineBalancas(std::make_unique<teste::BalancasFalsas>());
        auto d = std::make_unique<DialogosFalsos>();
        dialogos = d.get();
        e->loteTara().defineDialogos(std::move(d));
        e->ganchos.limpaBufferBalanca = [this] { ++buffersLimpos; };
        e->FormShow();
        e->B_ProducaoClick();
        // F1 looks for the lot and tells when there is none: the tests check what follows.
        dialogos->mensagens.clear();
    }

    // A lot of company 1, allowed to the logins given (stored in capitals).
    void criaLote(int id, int numero, const QString &operacao, const QStringList &usuarios, const QString &origem = QStringLiteral("P"),
                  int sobra = 0)
    {
        sql(QStringLiteral("insert into orvex_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, "
                           "origem, operacao, valida_peso, valida_qtde_peca, sobra_producao) "
                           "values ($1, 1, cast($2 as numeric), 'Lote ' || $2::text, $3, $4, 1, 1, $5)"),
            {QString::number(id), QString::number(numero), origem, operacao, QString::number(sobra)});
        for (const QString &u : usuarios) {
            sql(QStringLiteral("insert into orvex_pcp.parametro_lote_usuario (id_parametro_lote, usuario) values ($1, upper($2))"),
                {QString::number(id), u});
        }
    }

    // The product being produced, as product entry leaves it.
    void produto(const QString &codigo, double sequencial)
    {
        auto &p = e->estado().detalhesProduto;
        p.aberto = true;
        p.detalhe.codigo_produto = codigo;
        p.detalhe.sequencial_produto = sequencial;
        e->Edit2Change(codigo);
        // Typing stops weighing; the product's exit starts it again.
        e->estado().pesagem.pesagemAtiva = true;
    }

    // A second login with a password, for the release.
    QString criaSupervisor(int permiteAlterar)
    {
        const QString nome = papel + QStringLiteral("_sup");
        sql(QStringLiteral("create role %1 login password '%2' in role orvex_senha, orvex_user").arg(nome, kSenhaSupervisor));
        outrosPapeis << nome;
        sql(QStringLiteral("insert into orvex_rh.funcionario (id_funcionario, nome, username, permite_alterar_lote_imp_eqta) "
                           "select max(id_funcionario) + 1, 'Supervisor de teste', upper($1), $2 from orvex_rh.funcionario"),
            {nome, QString::number(permiteAlterar)});
        return nome;
    }

    void direitoLote(int permite, int solicitaSenha)
    {
        sql(QStringLiteral("update orvex_rh.funcionario set permite_alterar_lote_imp_eqta = $2, solicita_senha_altera_lote = $3 "
                           "where username = upper($1)"),
            {papel, QString::number(permite), QString::number(solicitaSenha)});
    }

    // The lot dialog as an operator fills it: the number typed, left, OK.
    static std::function<bool(AlteracaoLote &)> digita(const QString &numero, bool definitivo = false)
    {
        return [numero, definitivo](AlteracaoLote &a) {
            a.CheckBox1 = definitivo;
            return a.Edit1Exit(numero) && a.podeConfirmar();
        };
    }

    const QString &label22() const { return e->tela().textos.Label22; }

    static inline const QString kSenhaSupervisor = QStringLiteral("Libera.Misto7");
    std::unique_ptr<LoginEstacao> login;
    std::unique_ptr<ControleEstacao> e;
    DialogosFalsos *dialogos = nullptr;
    int buffersLimpos = 0;
    QStringList outrosPapeis;
    teste::InteracaoTeste operadorTela;
};

// The order item's lot once the order is programmed and a product is in the field; else the
// lot of the operation. Several lots fit: the lowest number, whatever order they were made in.
TEST_F(LoteTaraTest, LotOfTheOrderItemOrOfTheOperation)
{
    criaLote(9101, 9101, QStringLiteral("PR"), {papel});
    criaLote(9102, 9102, QStringLiteral("PR"), {papel});
    // The lowest number stored last: a first row taken as it comes would be 9102.
    sql(QStringLiteral("update orvex_pcp.parametro_lote set descricao = descricao where id_parametro_lote = 9101"));
    criaLote(9100, 9100, QStringLiteral("RP"), {papel});                      // another operation
    criaLote(9099, 9099, QStringLiteral("PR"), {papel}, QStringLiteral("E")); // another origin
    criaLote(9105, 9105, QStringLiteral("RC"), {papel});                      // the item's: its operation is not compared
    sql(QStringLiteral("insert into orvex_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, "
                       "id_parametro_lote) values (5900101, 59001, 1, 9105)"));
    abre();
    struct Caso {
        const char *nome;
        bool programada;
        bool comProduto;
        QString lote;
        QString operacao;
    };
    const Caso casos[] = {
        {"programmed order, product in the field: the item's lot", true, true, QStringLiteral("9105"), QStringLiteral("RC")},
        {"order not programmed: the operation's first lot", false, true, QStringLiteral("9101"), QStringLiteral("PR")},
        {"no product in the field: the operation's first lot", true, false, QStringLiteral("9101"), QStringLiteral("PR")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("update orvex_pcp.tabela_pcp set data_programacao = %1 where id_tabela_pcp = 59001")
                .arg(c.programada ? QStringLiteral("cast(orvex.agora() as date)") : QStringLiteral("null")));
        e->estado().ordem.vIdTabelaPcP = 59001;
        e->estado().operacao.reclassifica = false;
        auto &d = e->estado().detalhesProduto.detalhe;
        d.id_tabela_pcp = 59001;
        d.id_item_tabela_pcp = 5900101;
        produto(QStringLiteral("10101"), 1);
        if (!c.comProduto)
            e->Edit2Change(QString());
        e->loteTara().BuscaLote();
        EXPECT_EQ(label22(), c.lote);
        EXPECT_EQ(e->tela().textos.Label16, QStringLiteral("Lote ") + c.lote);
        EXPECT_EQ(e->estado().lote.operacao_lote, c.operacao);
        EXPECT_EQ(e->estado().lote.parametro_lote, c.lote.toDouble());
        EXPECT_EQ(e->estado().lote.valida_qtde_peca, 1);
        EXPECT_TRUE(e->estado().lote.validaPesoMinimoMaximo);
        EXPECT_EQ(e->estado().operacao.reclassifica, c.operacao == QLatin1String("RC")) << "a lot of operation RC reclassifies";
        EXPECT_FALSE(e->loteTara().tela().loteDoOperador) << "found by the station: blue";
        EXPECT_TRUE(dialogos->mensagens.isEmpty());
    }
    // No lot for the operation and the user: the lot is emptied and the operator told.
    sql(QStringLiteral("delete from orvex_pcp.parametro_lote_usuario where id_parametro_lote in (9101, 9102)"));
    e->loteTara().BuscaLote();
    EXPECT_TRUE(label22().isEmpty());
    ASSERT_EQ(dialogos->textos(), QStringList{kSemLote});
    EXPECT_EQ(dialogos->mensagens.first().estilo, EstiloMensagemLote::Rotulo);
    EXPECT_EQ(e->estado().lote.parametro_lote, 0) << "the box goes with lot 0, not the previous lot's id";
    EXPECT_FALSE(e->estado().lote.validaPesoMinimoMaximo);
    EXPECT_TRUE(e->estado().lote.operacao_lote.isEmpty());
}

// A leftover lot loaded for a product of automatic standard weight sends it back to the scale.
TEST_F(LoteTaraTest, LeftoverLotSwitchesAutomaticStandardWeightBackToTheScale)
{
    sql(QStringLiteral("update orvex_rh.funcionario set utiliza_peso_padrao = 1 where username = upper($1)"), {papel});
    criaLote(9101, 9101, QStringLiteral("PR"), {papel});
    criaLote(9150, 9150, QStringLiteral("PR"), {papel}, QStringLiteral("P"), 1);
    abre();
    produto(QStringLiteral("10101"), 1);
    auto &d = e->estado().detalhesProduto.detalhe;
    d.permite_peso_padrao = 1;
    d.tipo_peso_padrao = QStringLiteral("A");
    d.peso_liquido = 20;
    e->loteTara().BuscaLote(); // lot 9101 loaded: automatic standard weight
    ASSERT_TRUE(e->tela().valores.CheckBox5);
    EXPECT_FALSE(e->estado().pesagem.pesagemAtiva);
    EXPECT_EQ(e->tela().textos.lblPesoBruto, QStringLiteral("20.500"));
    sql(QStringLiteral("update orvex_pcp.parametro_lote set numero_lote = 9100 where id_parametro_lote = 9150"));
    e->loteTara().BuscaLote(); // the leftover lot now comes first
    ASSERT_EQ(label22(), QStringLiteral("9100"));
    EXPECT_EQ(e->estado().lote.loteSobra, 1);
    EXPECT_FALSE(e->tela().valores.CheckBox5);
    EXPECT_FALSE(e->tela().controles.ndtPesoPadrao.visivel);
    EXPECT_TRUE(e->tela().valores.b_Liga);
    EXPECT_TRUE(e->estado().pesagem.pesagemAtiva) << "weighing by the scale again";
    EXPECT_EQ(e->tela().textos.lblPesoBruto, QStringLiteral("0.000"));
}

TEST_F(LoteTaraTest, LoadingALotNumberWithoutParameters)
{
    abre();
    const auto &t = e->tela().textos;
    // "" and "0" load nothing.
    e->loteTara().CarregaLote();
    EXPECT_TRUE(dialogos->mensagens.isEmpty());
    // A number the company has no lot for: refused, the lot fields as they were.
    criaLote(9101, 9101, QStringLiteral("PR"), {papel});
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set data_programacao = null"));
    e->loteTara().BuscaLote();
    ASSERT_EQ(t.Label22, QStringLiteral("9101"));
    sql(QStringLiteral("update orvex_pcp.parametro_lote set numero_lote = 9199 where id_parametro_lote = 9101"));
    e->loteTara().CarregaLote();
    ASSERT_EQ(dialogos->textos(), QStringList{QStringLiteral("Lote inválido!")});
    EXPECT_EQ(dialogos->mensagens.first().estilo, EstiloMensagemLote::PainelVermelho);
    EXPECT_EQ(e->estado().lote.parametro_lote, 9101);
}

// The lot queries compare the login exactly (in capitals): the operator's login has "_", which
// as a LIKE pattern matches another user's name; that user's lots are never granted.
TEST_F(LoteTaraTest, LotsOfAnotherUserAreNeverGrantedToALoginWithAnUnderscore)
{
    ASSERT_TRUE(papel.contains(QLatin1Char('_')));
    QString parecido = papel.toUpper();
    parecido.replace(QLatin1Char('_'), QLatin1Char('X')); // "EST_1_2" LIKE'd would match "ESTX1X2"
    criaLote(9201, 9201, QStringLiteral("PR"), {parecido});
    criaLote(9202, 9202, QStringLiteral("PR"), {parecido});
    sql(QStringLiteral("insert into orvex_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, "
                       "id_parametro_lote) values (5900101, 59001, 1, 9202)"));
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set data_programacao = cast(orvex.agora() as date) where id_tabela_pcp = 59001"));
    direitoLote(1, 0);
    abre();
    auto &d = e->estado().detalhesProduto.detalhe;
    e->estado().ordem.vIdTabelaPcP = 59001;
    d.id_tabela_pcp = 59001;
    d.id_item_tabela_pcp = 5900101;
    produto(QStringLiteral("10101"), 1);
    // The order item's lot and the operation's lot.
    e->loteTara().BuscaLote();
    e->Edit2Change(QString());
    e->loteTara().BuscaLote();
    EXPECT_TRUE(label22().isEmpty());
    EXPECT_EQ(dialogos->textos(), (QStringList{kSemLote, kSemLote}));
    // The lot typed in the dialog, and its search.
    dialogos->mensagens.clear();
    AlteracaoLote alteracao(e->loteTara());
    EXPECT_FALSE(alteracao.Edit1Exit(QStringLiteral("9201")));
    EXPECT_FALSE(alteracao.podeConfirmar());
    EXPECT_EQ(dialogos->textos(), QStringList{QStringLiteral("Lote inválido ou não permitido para o usuário!")});
    EXPECT_TRUE(alteracao.pesquisa().isEmpty());
    // Granted to the operator (stored in capitals, the login in small letters): found.
    sql(QStringLiteral("insert into orvex_pcp.parametro_lote_usuario (id_parametro_lote, usuario) values (9201, upper($1))"), {papel});
    e->loteTara().BuscaLote();
    EXPECT_EQ(label22(), QStringLiteral("9201"));
    EXPECT_TRUE(alteracao.Edit1Exit(QStringLiteral("9201")));
    ASSERT_EQ(alteracao.pesquisa().size(), 1);
    EXPECT_EQ(alteracao.pesquisa().first().numero, QStringLiteral("9201"));
}

// Alt+F9 with the right to change lots: the lot typed holds (red) until Alt+F9 again brings
// the station's lot back; "Alterar Definitivo" writes it into the order item.
TEST_F(LoteTaraTest, LotChosenByHandHoldsUntilPressedAgain)
{
    criaLote(9101, 9101, QStringLiteral("PR"), {papel});
    criaLote(9102, 9102, QStringLiteral("PR"), {papel});
    sql(QStringLiteral("insert into orvex_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, "
                       "id_parametro_lote) values (5900101, 59001, 1, 9101)"));
    direitoLote(1, 0);
    abre();
    produto(QStringLiteral("10101"), 1);
    e->loteTara().BuscaLote();
    ASSERT_EQ(label22(), QStringLiteral("9101"));
    // Cancelled: nothing changes.
    e->executa(e->FormKeyDown(Qt::Key_F9, Qt::AltModifier, estacao::FocoTeclas::Outro).acao);
    EXPECT_EQ(dialogos->alteracoes, 1);
    EXPECT_EQ(label22(), QStringLiteral("9101"));
    EXPECT_FALSE(e->estado().lote.gerandoCaixaEmLoteEspecificadoPeloUsuario);
    EXPECT_TRUE(e->estado().pesagem.pesagemAtiva) << "weighing as it was before the dialog";
    EXPECT_EQ(buffersLimpos, 1);
    // A lot typed: it holds, in red, for the next products.
    dialogos->aoAlterar = digita(QStringLiteral("9102"));
    e->executa(e->FormKeyDown(Qt::Key_F9, Qt::AltModifier, estacao::FocoTeclas::Outro).acao);
    EXPECT_EQ(label22(), QStringLiteral("9102"));
    EXPECT_EQ(e->estado().lote.parametro_lote, 9102);
    EXPECT_TRUE(e->estado().lote.gerandoCaixaEmLoteEspecificadoPeloUsuario);
    EXPECT_EQ(e->loteTara().tela().B_Lote, QStringLiteral("<F9>&Voltar Lote"));
    EXPECT_TRUE(e->loteTara().tela().loteDoOperador);
    produto(QStringLiteral("10102"), 2);
    e->loteTara().BuscaLote();
    EXPECT_EQ(label22(), QStringLiteral("9102"));
    EXPECT_TRUE(e->loteTara().tela().loteDoOperador);
    // Pressed again: the station's lot, in blue.
    e->loteTara().B_LoteClick();
    EXPECT_EQ(e->loteTara().tela().B_Lote, QStringLiteral("<F9>&Lote"));
    EXPECT_FALSE(e->estado().lote.gerandoCaixaEmLoteEspecificadoPeloUsuario);
    EXPECT_EQ(label22(), QStringLiteral("9101"));
    EXPECT_FALSE(e->loteTara().tela().loteDoOperador);
    EXPECT_TRUE(dialogos->mensagens.isEmpty());
    // Definitive without an order: told; the lot holds at this station only.
    e->estado().ordem.vIdTabelaPcP = -1;
    dialogos->aoAlterar = digita(QStringLiteral("9102"), true);
    e->loteTara().B_LoteClick();
    ASSERT_EQ(dialogos->textos(), QStringList{QStringLiteral("O Lote não pode ser definitivo porque ainda não foi "
                                                             "localizada a Ordem de Produção!")});
    EXPECT_EQ(dialogos->mensagens.first().estilo, EstiloMensagemLote::Painel15);
    EXPECT_EQ(sql(QStringLiteral("select id_parametro_lote from orvex_pcp.item_tabela_pcp where id_item_tabela_pcp = 5900101")),
              QStringLiteral("9101"));
    e->loteTara().B_LoteClick(); // back
    // Definitive with the order: the order item takes the lot; the station follows it.
    e->estado().ordem.vIdTabelaPcP = 59001;
    produto(QStringLiteral("10101"), 1);
    e->loteTara().B_LoteClick();
    EXPECT_EQ(sql(QStringLiteral("select id_parametro_lote from orvex_pcp.item_tabela_pcp where id_item_tabela_pcp = 5900101")),
              QStringLiteral("9102"));
    EXPECT_FALSE(e->estado().lote.gerandoCaixaEmLoteEspecificadoPeloUsuario);
    EXPECT_EQ(e->loteTara().tela().B_Lote, QStringLiteral("<F9>&Lote"));
}

TEST_F(LoteTaraTest, LotChangeNeedsTheRight)
{
    criaLote(9101, 9101, QStringLiteral("PR"), {papel}); // the one F1 finds
    criaLote(9102, 9102, QStringLiteral("PR"), {papel});
    struct Caso {
        const char *nome;
        int permite;
        bool temFuncionario;
        bool avisa;
    };
    const Caso casos[] = {
        {"without the right", 0, true, true},
        {"not an employee", 1, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        direitoLote(c.permite, 0);
        if (!c.temFuncionario)
            sql(QStringLiteral("update orvex_rh.funcionario set username = 'OUTRO_' || id_funcionario where username = upper($1)"),
                {papel});
        ASSERT_EQ(label22(), QStringLiteral("9101"));
        dialogos->aoAlterar = digita(QStringLiteral("9102"));
        e->loteTara().B_LoteClick();
        EXPECT_EQ(dialogos->alteracoes, 0) << "the dialog never opens";
        EXPECT_EQ(label22(), QStringLiteral("9101")) << "the station's lot stays";
        EXPECT_FALSE(e->estado().lote.gerandoCaixaEmLoteEspecificadoPeloUsuario);
        const QStringList esperadas =
            c.avisa ? QStringList{QStringLiteral("O usuário \"%1\" não possui permissão para alterar o lote!").arg(papel)}
                    : QStringList{};
        EXPECT_EQ(dialogos->textos(), esperadas);
        if (!dialogos->mensagens.isEmpty()) {
            EXPECT_EQ(dialogos->mensagens.first().estilo, EstiloMensagemLote::Painel13);
        }
    }
}

// With SOLICITA_SENHA_ALTERA_LOTE the release login proves another user's password on a
// connection of its own; that user must be allowed to change lots. The password keeps its
// case; the shared connection (its session, the host's open transaction) is left as it was,
// and no password reaches the log.
TEST_F(LoteTaraTest, LotChangeWithTheReleasePassword)
{
    criaLote(9101, 9101, QStringLiteral("PR"), {papel});
    criaLote(9102, 9102, QStringLiteral("PR"), {papel});
    direitoLote(1, 1); // the release decides
    const QString supervisor = criaSupervisor(1);
    const QString semDireito = papel + QStringLiteral("_sem");
    sql(QStringLiteral("create role %1 login password '%2' in role orvex_senha, orvex_user").arg(semDireito, kSenhaSupervisor));
    outrosPapeis << semDireito;
    sql(QStringLiteral("insert into orvex_rh.funcionario (id_funcionario, nome, username, permite_alterar_lote_imp_eqta) "
                       "select max(id_funcionario) + 1, 'Sem direito', upper($1), 0 from orvex_rh.funcionario"),
        {semDireito});
    abre();
    const int pid = PQbackendPID(operador);
    teste::sql(operador, QStringLiteral("select set_config('orvex.marca', 'antes', false)"));
    teste::sql(operador, QStringLiteral("begin"));
    teste::sql(operador, QStringLiteral("insert into orvex_pcp.processo (id_processo, descricao) values (9901, 'marca do host')"));
    const QString semPermissao = QStringLiteral("O usuário \"%1\" não possui permissão para alterar o lote!");
    struct Caso {
        const char *nome;
        QString usuario;
        QString senha; // empty: the release is cancelled
        bool abreDialogo;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"right password", supervisor, kSenhaSupervisor, true, {}},
        {"user typed in capitals", supervisor.toUpper(), kSenhaSupervisor, true, {}},
        {"wrong password", supervisor, QStringLiteral("Errada.1"), false, {QStringLiteral("Senha e usuário não combinam !")}},
        {"password in small letters", supervisor, kSenhaSupervisor.toLower(), false,
         {QStringLiteral("Senha e usuário não combinam !")}},
        {"password in capitals", supervisor, kSenhaSupervisor.toUpper(), false,
         {QStringLiteral("Senha e usuário não combinam !")}},
        {"user without the right", semDireito, kSenhaSupervisor, false, {semPermissao.arg(semDireito)}},
        {"cancelled", supervisor, QString(), false, {}},
    };
    teste::LogCapturado log;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        e->loteTara().BuscaLote();
        ASSERT_EQ(label22(), QStringLiteral("9101"));
        dialogos->mensagens.clear();
        dialogos->alteracoes = 0;
        QString usuarioOferecido;
        dialogos->aoLiberar = [&](const host::Sessao &s, const QString &u) -> std::optional<Liberacao> {
            usuarioOferecido = u;
            if (c.senha.isEmpty())
                return std::nullopt;
            return estacao::confirmaLiberacao(s, c.usuario, c.senha);
        };
        dialogos->aoAlterar = digita(QStringLiteral("9102"));
        e->loteTara().B_LoteClick();
        EXPECT_EQ(usuarioOferecido, papel) << "the release starts with the station's user";
        EXPECT_EQ(dialogos->alteracoes, c.abreDialogo ? 1 : 0);
        EXPECT_EQ(dialogos->textos(), c.mensagens);
        EXPECT_EQ(label22(), c.abreDialogo ? QStringLiteral("9102") : QStringLiteral("9101"));
        EXPECT_EQ(e->estado().lote.gerandoCaixaEmLoteEspecificadoPeloUsuario, c.abreDialogo);
        if (e->estado().lote.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
            e->loteTara().B_LoteClick(); // back to the station's lot: no release asked
            EXPECT_EQ(dialogos->alteracoes, 1);
        }
        // The shared connection as the host left it.
        EXPECT_EQ(PQbackendPID(operador), pid);
        EXPECT_EQ(PQtransactionStatus(operador), PQTRANS_INTRANS);
        EXPECT_EQ(teste::sql(operador, QStringLiteral("select current_setting('orvex.marca')")), QStringLiteral("antes"));
        EXPECT_EQ(teste::sql(operador, QStringLiteral("select current_user")), papel);
        EXPECT_EQ(db::Database::find(QStringLiteral("Database_Liberacao")), nullptr) << "the proving connection is gone";
    }
    // The proving connections are closed on the server too.
    QString sessoes;
    for (int i = 0; i < 100 && sessoes != QStringLiteral("0"); ++i) {
        if (i)
            QThread::msleep(50);
        sessoes = sql(QStringLiteral("select count(*) from pg_stat_activity where usename = $1"), {supervisor});
    }
    EXPECT_EQ(sessoes, QStringLiteral("0"));
    teste::sql(operador, QStringLiteral("rollback"));
    for (const QString &linha : log.linhas()) {
        EXPECT_FALSE(linha.contains(kSenhaSupervisor, Qt::CaseInsensitive)) << linha.toStdString();
        EXPECT_FALSE(linha.contains(QStringLiteral("Errada.1"))) << linha.toStdString();
    }
}

// Atualiza_Tara: the product's packaging (from the gross-weight function), the order item's
// tares from the product detail, plastic packaging, trolley and hook of "CCO" products.
TEST_F(LoteTaraTest, TareOfTheProductAsATable)
{
    sql(QStringLiteral("update orvex_pcp.parametros set tara_carretilha = 2.5, tara_gancheira = 0.8 where codigo_empresa = 1"));
    // The line asks for the pieces: the tare follows them (0: the product's own count).
    sql(QStringLiteral("update orvex_pcp.linha_producao set informar_qtde_pecas = 1 where id_linha_producao = 9001"));
    sql(QStringLiteral("insert into orvex_ven.embalagem (id_embalagem, descricao, peso, utiliza_embalagem_plastica, "
                       "peso_embalagem_plastica) values (91, 'Caixa', 0.300, 0, null), (92, 'Caixa e vácuo', 0.300, 1, 0.050)"));
    sql(QStringLiteral("insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, id_embalagem, "
                       "quantidade_embalagem, embalagem_individual, embalagem_coletiva) values "
                       "(901, '90001', 'Com embalagem individual', 91, 10, 0.010, 0.200), "
                       "(902, '90002', 'Embalado a vácuo', 92, null, null, 0.200), "
                       "(903, '90003', 'Sem embalagem', null, null, null, null)"));
    struct Caso {
        const char *nome;
        QString codigo;
        bool aberto = true;
        int pecas = 0;
        double taraOrdem = 0;
        double taraEmbalagemOrdem = 0;
        QString classificacao;
        double carretilhaProduto = 0;
        double gancheira = 0; // utiliza_gancheira
        double tara;
        double embalagemExterna;
        double taraEmbalagem;
        double agregada = 0;
        double embalagemAgregada = 0;
        double carretilha = 0;
        double gancheiraAplicada = 0;
    };
    const Caso casos[] = {
        // box 0.3 + collective 0.2 + 10 pieces × 0.01
        {"packaging of the product", QStringLiteral("90001"), true, 0, 0, 0, {}, 0, 0, 0.600, 0.300, 0.300},
        {"pieces given", QStringLiteral("90001"), true, 4, 0, 0, {}, 0, 0, 0.540, 0.300, 0.240},
        // the order's box tare replaces the packaging's; tare = item tares when above 0
        {"order item tares", QStringLiteral("90001"), true, 0, 0.450, 0.100, {}, 0, 0, 0.550, 0.450, 0.100},
        // 0.500 − (0.300 − 0.050): weighed in plastic, the box added to the label
        {"plastic packaging", QStringLiteral("90002"), true, 0, 0, 0, {}, 0, 0, 0.250, 0.300, 0.200, 0.300, 0.050},
        {"CCO with the parameters' trolley", QStringLiteral("90001"), true, 0, 0, 0, QStringLiteral("CCO"), 0, 0, 3.100,
         0.300, 0.300, 0, 0, 2.5},
        {"CCO with its own trolley and the hook", QStringLiteral("90001"), true, 0, 0, 0, QStringLiteral("CCO"), 3.0, 1,
         4.400, 0.300, 0.300, 0, 0, 3.0, 0.8},
        {"trolley only for CCO", QStringLiteral("90001"), true, 0, 0, 0, QStringLiteral("CSO"), 3.0, 1, 0.600, 0.300, 0.300},
        {"no packaging", QStringLiteral("90003"), true, 0, 0, 0, {}, 0, 0, 0, 0, 0},
        {"no product detail", QStringLiteral("90001"), false, 0, 0, 0, QStringLiteral("CCO"), 3.0, 1, 0, 0, 0},
    };
    abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        produto(c.codigo, 0);
        auto &p = e->estado().detalhesProduto;
        p.aberto = c.aberto;
        p.detalhe.tara_ordem_producao = c.taraOrdem;
        p.detalhe.tara_embalagem_Ordem = c.taraEmbalagemOrdem;
        p.detalhe.tipo_classificacao = c.classificacao;
        p.detalhe.tara_carretilha = c.carretilhaProduto;
        p.detalhe.utiliza_gancheira = c.gancheira;
        ASSERT_TRUE(e->tela().controles.AdrockSpinEdit1.habilitado);
        e->AdrockSpinEdit1Change(c.pecas);
        ASSERT_NO_THROW(e->loteTara().Atualiza_Tara());
        const auto &t = e->estado().tara;
        EXPECT_NEAR(e->estado().emissao.p_tara, c.tara, 1e-9);
        EXPECT_EQ(e->tela().textos.lblTara, QString::number(c.tara, 'f', 3));
        EXPECT_NEAR(t.peso_embalagem_externa, c.embalagemExterna, 1e-9);
        EXPECT_NEAR(t.tara_embalagem, c.taraEmbalagem, 1e-9);
        EXPECT_NEAR(t.taraAgregada, c.agregada, 1e-9);
        EXPECT_NEAR(t.peso_embalagem_agregado, c.embalagemAgregada, 1e-9);
        EXPECT_NEAR(e->estado().emissao.p_pesoCarretilha, c.carretilha, 1e-9);
        EXPECT_NEAR(e->estado().emissao.p_pesoGancheira, c.gancheiraAplicada, 1e-9);
        EXPECT_EQ(e->loteTara().tela().lblCarretilha, QString::number(c.carretilha, 'f', 3));
        EXPECT_EQ(e->loteTara().tela().lblGancheira, QString::number(c.gancheiraAplicada, 'f', 3));
    }
    // A negative packaging tare of the item makes the tare negative: refused, the action stops.
    produto(QStringLiteral("90002"), 0);
    auto &d = e->estado().detalhesProduto.detalhe;
    d.tipo_classificacao.clear();
    d.tara_ordem_producao = 0.800;
    d.tara_embalagem_Ordem = -0.100;
    try {
        e->loteTara().Atualiza_Tara();
        ADD_FAILURE() << "a negative tare was accepted";
    } catch (const estacao::RecusaEstacao &r) {
        EXPECT_EQ(r.mensagem(), QStringLiteral("O valor da tara não pode ser menor que zero! Verifique no cadastro do produto "
                                               "os pesos das embalagens e taras cadastradas!"));
        EXPECT_EQ(r.forma(), estacao::FormaRecusa::Aviso);
    }
    EXPECT_EQ(e->estado().emissao.p_tara, 0);
    // The server function itself: net weight and boxes, and an unknown product.
    EXPECT_EQ(sql(QStringLiteral("select orvex_ven.peso_bruto_produto(901, 20, 4, 2, 0)")), QStringLiteral("21.080"));
    EXPECT_EQ(sql(QStringLiteral("select orvex_ven.peso_bruto_produto(901, 20, null, 1, 0.5)")), QStringLiteral("20.800"));
    EXPECT_EQ(sql(QStringLiteral("select coalesce(orvex_ven.peso_bruto_produto(999999, 20, 1, 1, 0)::text, 'null')")),
              QStringLiteral("null"));
}

// The industrial recipient: shown for products weighed in one, the day's last recipient and
// rods suggested, their tare part of the product's tare; Alt+F6 only then.
TEST_F(LoteTaraTest, IndustrialRecipient)
{
    sql(QStringLiteral("update orvex_ven.produto set utiliza_recipiente_industrial = 1, tara_vara = 0.150, id_embalagem = null, "
                       "embalagem_coletiva = null where codigo_produto = '10101'"));
    abre();
    produto(QStringLiteral("10101"), 1);
    e->loteTara().preparaRecipiente();
    const estacao::TelaLote &t = e->loteTara().tela();
    ASSERT_TRUE(t.pnlTaraRecipienteIndustrial);
    EXPECT_TRUE(e->tela().controles.B_Tara.habilitado);
    EXPECT_EQ(t.alturaTaras, 174);
    ASSERT_EQ(t.recipientes.size(), 2);
    EXPECT_EQ(t.recipientes[0].descricao, QStringLiteral("Carrinho inox")) << "by code";
    // No box of the product today: the first recipient, no rods.
    EXPECT_EQ(t.indiceRecipiente, 0);
    EXPECT_NEAR(e->estado().emissao.p_tara, 12.5, 1e-9);
    // The newest box of the product today on the line: its recipient and rods.
    sql(QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, "
                       "id_tabela_pcp, data_producao, id_recipiente_industrial, qtde_vara) values "
                       "(990001, '990001', 1, 1, 59001, cast(orvex.agora() as date), 1, 2), "
                       "(990002, '990002', 1, 1, 59001, cast(orvex.agora() as date), 2, 6), "
                       "(990000, '990000', 1, 1, 59001, cast(orvex.agora() as date) - 1, 1, 9)"));
    e->loteTara().preparaRecipiente();
    EXPECT_EQ(t.indiceRecipiente, 1);
    EXPECT_EQ(t.edtVaras, 6);
    EXPECT_NEAR(e->estado().tara.vTaraTotalVara, 0.9, 1e-9);
    EXPECT_NEAR(e->estado().tara.vTaraTotalRecipiente, 2.7, 1e-9);
    EXPECT_NEAR(e->estado().emissao.p_tara, 2.7, 1e-9);
    EXPECT_EQ(t.lblTaraRecipiente, QStringLiteral("1.800"));
    EXPECT_EQ(t.lblTaraVara, QStringLiteral("0.900"));
    // The operator's choice in the dialog.
    e->executa(e->FormKeyDown(Qt::Key_F6, Qt::AltModifier, estacao::FocoTeclas::Outro).acao);
    EXPECT_EQ(dialogos->taras, 1);
    e->loteTara().edtVarasChange(4);
    e->loteTara().cmbRecipienteIndustrialChange(0);
    EXPECT_NEAR(e->estado().emissao.p_tara, 12.5 + 0.6, 1e-9);
    EXPECT_EQ(e->tela().textos.lblTara, QStringLiteral("13.100"));
    // A product without a recipient: panel hidden, Alt+F6 does nothing, no recipient tare.
    produto(QStringLiteral("10102"), 2);
    e->loteTara().preparaRecipiente();
    EXPECT_FALSE(t.pnlTaraRecipienteIndustrial);
    EXPECT_FALSE(e->tela().controles.B_Tara.habilitado);
    EXPECT_EQ(t.alturaTaras, 144);
    EXPECT_EQ(e->estado().tara.vTaraTotalRecipiente, 0);
    EXPECT_EQ(t.edtVaras, 0);
    e->loteTara().B_TaraClick();
    EXPECT_EQ(dialogos->taras, 1);
}

// ConfiguraPesoPadrao: the product's mode as the station sets its boxes.
TEST_F(LoteTaraTest, StandardWeightModesAsATable)
{
    struct Caso {
        const char *nome;
        bool direito = true;
        bool aberto = true;
        double permite = 1;
        QString tipo;
        double sobra = 0;
        bool porcionado = false;
        bool prix = false;
        bool checkBox2Antes = false;
        // CheckBox5 ticked, shown, enabled; CheckBox2 ticked, enabled; CheckBox1 enabled;
        // cbPesoPadraoVariavel ticked, shown; ndtPesoPadrao shown.
        bool cb5, cb5Visivel, cb5Habilitado, cb2, cb2Habilitado, cb1Habilitado, variavel, variavelVisivel, ndtVisivel;
    };
    const QString A = QStringLiteral("A");
    const QString V = QStringLiteral("V");
    const Caso casos[] = {
        {"automatic", true, true, 1, A, 0, false, false, true, true, true, true, false, false, true, false, false, true},
        // Ticking "Peso Padrão" unticks automatic weighing; a portioned barcode offers it again.
        {"automatic, portioned barcode", true, true, 1, A, 0, true, false, true, true, true, false, false, true, true, false,
         false, false},
        {"automatic, portioned barcode, Prix", true, true, 1, A, 0, true, true, true, true, true, false, false, false, true,
         false, false, false},
        {"automatic, leftover lot: back to the scale", true, true, 1, A, 1, false, false, false, false, true, false, true,
         true, false, false, false, false},
        {"automatic without the user's right", false, true, 1, A, 0, false, false, false, false, false, false, true, true,
         false, false, false, false},
        {"variable", true, true, 1, V, 0, false, false, false, false, false, false, true, true, false, true, true, false},
        {"variable, Prix", true, true, 1, V, 0, false, true, true, false, false, false, false, false, false, true, true, false},
        {"not a standard-weight product", true, true, 0, A, 0, false, false, false, false, true, false, true, true, false,
         false, false, false},
        {"no product detail", true, false, 1, A, 0, false, false, false, false, true, false, true, true, false, false, false,
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("update orvex_rh.funcionario set utiliza_peso_padrao = $2 where username = upper($1)"),
            {papel, c.direito ? QStringLiteral("1") : QStringLiteral("0")});
        sql(QStringLiteral("update orvex_pcp.parametro_balanca_item set protocolo_captura_peso = $1"),
            {c.prix ? QStringLiteral("1") : QStringLiteral("0")});
        abre();
        buffersLimpos = 0;
        produto(QStringLiteral("10101"), 1);
        auto &p = e->estado().detalhesProduto;
        p.aberto = c.aberto;
        p.detalhe.permite_peso_padrao = c.permite;
        p.detalhe.tipo_peso_padrao = c.tipo;
        p.detalhe.peso_liquido = 20;
        e->estado().lote.loteSobra = c.sobra;
        e->estado().recursos.leituraEtiquetaPorcionado = c.porcionado;
        e->estado().recursos.etiquetaPorcionado.pesoLiquido = 18.2;
        e->estado().produto.codigo_produto_new = QStringLiteral("10101");
        e->CheckBox2Click(c.checkBox2Antes);
        e->loteTara().ConfiguraPesoPadrao(1);
        const auto &k = e->tela().controles;
        const auto &v = e->tela().valores;
        const estacao::TelaLote &t = e->loteTara().tela();
        EXPECT_EQ(v.CheckBox5, c.cb5);
        EXPECT_EQ(k.CheckBox5.visivel, c.cb5Visivel);
        EXPECT_EQ(k.CheckBox5.habilitado, c.cb5Habilitado);
        EXPECT_EQ(v.CheckBox2, c.cb2);
        EXPECT_EQ(k.CheckBox2.habilitado, c.cb2Habilitado);
        EXPECT_EQ(k.CheckBox1.habilitado, c.cb1Habilitado);
        EXPECT_EQ(v.cbPesoPadraoVariavel, c.variavel);
        EXPECT_EQ(k.cbPesoPadraoVariavel.visivel, c.variavelVisivel);
        if (k.cbPesoPadraoVariavel.visivel) {
            EXPECT_FALSE(k.cbPesoPadraoVariavel.habilitado) << "shown, never changed by hand";
        }
        EXPECT_EQ(k.ndtPesoPadrao.visivel, c.ndtVisivel);
        if (c.cb5) {
            // Standard weight on: the scale off, confirmation only after the weight is given.
            EXPECT_FALSE(k.BitBtn3.habilitado);
            EXPECT_FALSE(v.LedConfirma);
            EXPECT_FALSE(k.b_Liga.habilitado);
            EXPECT_FALSE(e->estado().pesagem.pesagemAtiva);
            // Product 10101 in the demo's box: 0.300 + collective 0.200.
            const double bruto = (c.porcionado ? 18.2 : 20.0) + 0.5;
            EXPECT_EQ(e->tela().textos.lblPesoBruto, QString::number(bruto, 'f', 3));
            EXPECT_EQ(e->tela().textos.lblPesoLiq, c.porcionado ? QStringLiteral("18.200") : QStringLiteral("20.000"));
            EXPECT_NEAR(t.ndtPesoPadrao, bruto, 1e-9);
            if (c.porcionado) {
                EXPECT_NEAR(e->estado().recursos.etiquetaPorcionado.pesoBruto, 18.7, 1e-9);
            }
        }
    }
}

// The standard weight given and the box unticked: confirmation needs a weight above 0; the net
// weight is the weight less the tare, the gross shown as the label has it.
TEST_F(LoteTaraTest, StandardWeightGivenAndTakenOff)
{
    sql(QStringLiteral("update orvex_rh.funcionario set utiliza_peso_padrao = 1 where username = upper($1)"), {papel});
    abre();
    struct Caso {
        const char *nome;
        QString codigo;
        double valor;
        bool confirma;
        QString bruto;
        QString liquido;
    };
    const Caso casos[] = {
        {"zero", QStringLiteral("10101"), 0, false, QStringLiteral("20.500"), QStringLiteral("20.000")},
        {"negative", QStringLiteral("10101"), -1, false, QStringLiteral("20.500"), QStringLiteral("20.000")},
        {"a weight", QStringLiteral("10101"), 21.5, true, QStringLiteral("21.500"), QStringLiteral("21.000")},
        // 0.500 − 0.250 tare in plastic: the label's gross adds the box back
        {"plastic packaging", QStringLiteral("10102"), 20.25, true, QStringLiteral("20.500"), QStringLiteral("20.000")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        produto(c.codigo, c.codigo == QLatin1String("10101") ? 1 : 2);
        auto &d = e->estado().detalhesProduto.detalhe;
        d.permite_peso_padrao = 1;
        d.tipo_peso_padrao = QStringLiteral("A");
        d.peso_liquido = 20;
        e->estado().pesagem.Peso_Gravar = 0;
        e->CheckBox5Click(false);
        e->CheckBox5Click(true);
        e->loteTara().ndtPesoPadraoEnter();
        EXPECT_FALSE(e->tela().controles.BitBtn3.habilitado);
        e->loteTara().ndtPesoPadraoExit(c.valor);
        EXPECT_EQ(e->tela().controles.BitBtn3.habilitado, c.confirma);
        EXPECT_EQ(e->tela().valores.LedConfirma, c.confirma);
        EXPECT_EQ(e->tela().textos.lblPesoBruto, c.bruto);
        EXPECT_EQ(e->tela().textos.lblPesoLiq, c.liquido);
        // The numbers the confirm step issues are the weights shown: a value refused leaves the
        // product's standard weight, which ticking the box loaded.
        EXPECT_NEAR(e->estado().pesagem.Peso_Gravar, c.liquido.toDouble(), 1e-9);
        EXPECT_NEAR(e->estado().pesagem.pesoBruto, c.bruto.toDouble(), 1e-9);
    }
    // Unticked: the scale again, weighing on, the buffer cleared, automatic weighing from the
    // origin's parameter (1 for deboning in the demo).
    buffersLimpos = 0;
    e->CheckBox5Click(false);
    const auto &k = e->tela().controles;
    EXPECT_FALSE(k.ndtPesoPadrao.visivel);
    EXPECT_EQ(e->tela().textos.lblPesoBruto, QStringLiteral("0.000"));
    EXPECT_EQ(e->tela().textos.lblPesoLiq, QStringLiteral("0.000"));
    EXPECT_TRUE(e->tela().valores.b_Liga);
    EXPECT_TRUE(k.b_Liga.habilitado);
    EXPECT_FALSE(k.BitBtn3.habilitado);
    EXPECT_TRUE(k.CheckBox2.habilitado);
    EXPECT_TRUE(e->tela().valores.CheckBox2);
    EXPECT_TRUE(e->estado().pesagem.pesagemAtiva);
    EXPECT_EQ(buffersLimpos, 1);
}

// The station's dialogs as the operator meets them: each takes the keyboard when it opens;
// Enter validates the lot and confirms; the release login starts at the password.
TEST_F(LoteTaraTest, DialogsTakeTheKeyboardAtTheStation)
{
    criaLote(9101, 9101, QStringLiteral("PR"), {papel});
    criaLote(9102, 9102, QStringLiteral("PR"), {papel});
    direitoLote(1, 1);
    sql(QStringLiteral("update orvex_ven.produto set utiliza_recipiente_industrial = 1, tara_vara = 0.150 "
                       "where codigo_produto = '10101'"));
    LoginEstacao l(sessao());
    l.abre();
    ASSERT_TRUE(l.selecionaLinhaPorId(9001));
    ASSERT_FALSE(l.confirma(kSenha, QStringLiteral("COM2")).has_value());
    estacao::FabricasEstacao f;
    f.balancas = [](QWidget *, const host::Sessao &) { return std::make_unique<teste::BalancasFalsas>(); };
    TF_ImpressaoEtiquetas tela(l, f);
    tela.preparaExibicao();
    estacao::ControleEstacao &c = tela.controle();
    // The operator's keys go to the control with the focus: the window shown, F1 puts it in
    // the product field.
    teste::ativa(&tela);
    c.B_ProducaoClick();
    ASSERT_EQ(QApplication::focusWidget(), tela.Edit2);
    c.estado().detalhesProduto.aberto = true;
    c.estado().detalhesProduto.detalhe.codigo_produto = QStringLiteral("10101");
    c.Edit2Change(QStringLiteral("10101"));
    c.loteTara().BuscaLote();
    ASSERT_EQ(tela.Label22->text(), QStringLiteral("9101"));
    EXPECT_EQ(tela.Label16->text(), QStringLiteral("Lote 9101"));
    QStringList vistos;
    QStringList mensagens;
    operadorTela.aoExibirModal = [&](QDialog *d) {
        if (auto *m = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d)) {
            mensagens << m->Panel1->text() + m->Label1->text();
            return int(QDialog::Accepted);
        }
        vistos << d->windowTitle();
        teste::ativa(d);
        if (auto *liberacao = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(d)) {
            EXPECT_EQ(QApplication::focusWidget(), liberacao->edtSenha) << "the password takes the keyboard";
            EXPECT_EQ(liberacao->edtUsuario->text(), papel);
            teste::digita(liberacao->edtSenha, kSenha);
            teste::tecla(liberacao->edtSenha, Qt::Key_Return);
        } else if (auto *lote = qobject_cast<TF_ImpressaoEtiquetasAlteraLote *>(d)) {
            EXPECT_EQ(QApplication::focusWidget(), lote->Edit1) << "the lot takes the keyboard";
            EXPECT_EQ(lote->Label16->text(), QStringLiteral("-"));
            teste::digita(lote->Edit1, QStringLiteral("9777"));
            teste::tecla(lote->Edit1, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), lote->Edit1) << "an unknown lot: the edit again";
            lote->Edit1->clear();
            teste::digita(lote->Edit1, QStringLiteral("9102"));
            teste::tecla(lote->Edit1, Qt::Key_Return);
            EXPECT_EQ(lote->Label16->text(), QStringLiteral("Lote 9102"));
            EXPECT_EQ(QApplication::focusWidget(), lote->CheckBox1);
            teste::tecla(lote->CheckBox1, Qt::Key_Return);
        } else if (auto *tara = qobject_cast<TF_ImpressaoEtiquetasTara *>(d)) {
            EXPECT_EQ(QApplication::focusWidget(), tara->cmbRecipienteIndustrial) << "the recipient takes the keyboard";
            EXPECT_EQ(tara->cmbRecipienteIndustrial->currentText(), QStringLiteral("1 - Carrinho inox"));
            tara->edtVaras->setValue(2);
            EXPECT_EQ(tara->lblTaraVara->text(), QStringLiteral("0.300"));
            d->reject();
        }
        const int r = d->result();
        d->hide();
        return r;
    };
    teste::tecla(QApplication::focusWidget(), Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Login para Liberação"), QStringLiteral("Informe o Lote")}));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Lote inválido ou não permitido para o usuário!")});
    EXPECT_EQ(tela.Label22->text(), QStringLiteral("9102"));
    EXPECT_EQ(tela.B_Lote->text(), QStringLiteral("<F9>&Voltar Lote"));
    EXPECT_EQ(tela.Label22->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Alt+F6 with a product weighed in a recipient.
    vistos.clear();
    c.loteTara().preparaRecipiente();
    teste::ativa(&tela);
    ASSERT_EQ(QApplication::focusWidget(), tela.Edit2) << "the lot chosen, the product field again";
    teste::tecla(QApplication::focusWidget(), Qt::Key_F6, Qt::AltModifier);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Informe a Tara...")});
    EXPECT_EQ(tela.lblTara->text(), QStringLiteral("13.300")) << "0.300 box and collective, 12.500 trolley, 2 rods";
}

} // namespace
