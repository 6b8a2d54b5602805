// The station's controller on the real database: its show, line and process changes, the
// reversal buttons by their own rights, the scales and the stop control it drives, the lamp,
// and what it must never do (run SQL from a parameter, commit the host's transaction).
#include "db/Database.h"
#include "station/ControleEstacao.h"
#include "station/EstacaoTeste.h"
#include "station/LoginEstacao.h"
#include "station/Recusa.h"
#include "platform/Temporizador.h"
#include "support/InteracaoTeste.h"

#include <libpq-fe.h>

#include <functional>
#include <memory>

namespace {

using estacao::ControleEstacao;
using estacao::LoginEstacao;

class ControleEstacaoTest : public teste::EstacaoTeste {
protected:
    void SetUp() override
    {
        // The base setup runs before this fixture adds its rights and lines on top of it.
        EstacaoTeste::SetUp();
        // Every right starts granted. A test that needs one missing lowers it itself, as the
        // reversal test does with direitoEstorno.
        direitos(true, true, true, true, true);
        criaLinha({9001, QStringLiteral("Desossa Teste"), QStringLiteral("D")});
        criaLinha({9002, QStringLiteral("Embutidos Teste"), QStringLiteral("E")});
        criaLinha({9003, QStringLiteral("Miúdos Teste"), QStringLiteral("M")});
        criaLinha({9004, QStringLiteral("Industrializados Teste"), QStringLiteral("I")});
        criaLinha({9005, QStringLiteral("Tendal Teste"), QStringLiteral("T")});
    }

    // The station over the login, with recording scales and stops.
    std::unique_ptr<ControleEstacao> estacao(LoginEstacao &login)
    {
        auto c = std::make_unique<ControleEstacao>(login);
        auto b = std::make_unique<teste::BalancasFalsas>();
        // The pointer is taken before the move, since afterwards only the controller owns the
        // object. It points into whichever controller estacao() built last.
        balancas = b.get();
        c->defineBalancas(std::move(b));
        auto p = std::make_unique<teste::ParadasFalsas>();
        paradas = p.get();
        c->defineParadas(std::move(p));
        return c;
    }

    // Returns the position of a line id in the login's list, which is what
    // DBLookupComboBox2CloseUp takes. A missing id records a failure and returns -1 instead of
    // stopping the test.
    int indice(const LoginEstacao &login, double id)
    {
        for (int i = 0; i < login.linhas().size(); ++i)
            if (login.linhas()[i].idLinhaProducao == id)
                return i;
        ADD_FAILURE() << "line " << id << " not listed";
        return -1;
    }

    // Both are overwritten by each estacao() call, so they always refer to the latest controller's
    // fakes.
    teste::BalancasFalsas *balancas = nullptr;
    teste::ParadasFalsas *paradas = nullptr;
    // Tests read its mensagens to check what the operator was shown.
    teste::InteracaoTeste operadorTela;
};

TEST_F(ControleEstacaoTest, ShowSetsTheOriginOfTheLine)
{
    // One row per line: the expected origin, the label text, and whether the origin turns the
    // confirm button off.
    struct Caso {
        double linha;
        QString origem;
        QString rotulo;
        bool confirmaDesligadoPelaOrigem;
    };
    const Caso casos[] = {
        {9001, QStringLiteral("P"), QStringLiteral("Desossa"), false},
        {9002, QStringLiteral("E"), QStringLiteral("Embutidos"), false},
        {9003, QStringLiteral("M"), QStringLiteral("Miúdos"), true},
        {9004, QStringLiteral("I"), QStringLiteral("Industrializados"), true},
        {9005, QStringLiteral("T"), QStringLiteral("Tendal"), true},
    };
    // Each case gets its own login and controller, so no state carries from one origin to the
    // next.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rotulo.toStdString());
        auto login = entra(c.linha);
        auto e = estacao(*login);
        e->Habilita_Desabilita_Botoes(true); // confirm on, so the origin rule shows
        e->FormShow();
        EXPECT_EQ(e->estado().origem.Origem, c.origem);
        EXPECT_EQ(e->tela().textos.Label15, c.rotulo);
        // At the first show every origin shows production, sausages included.
        EXPECT_EQ(e->tela().textos.B_Producao, QStringLiteral("<F1> Pr&odução"));
        EXPECT_TRUE(e->tela().controles.B_SegundaVia.habilitado);
        EXPECT_TRUE(e->tela().controles.B_UltimaEtiqueta.habilitado);
        EXPECT_EQ(e->tela().controles.BitBtn3.habilitado, !c.confirmaDesligadoPelaOrigem);
        EXPECT_EQ(e->estado().operacao.Operacao, QStringLiteral("PR"));
        EXPECT_EQ(e->tela().textos.Label14, papel);
        EXPECT_EQ(e->tela().textos.lblPesoBruto, QStringLiteral("0.000"));
        // Every origin starts with movement kind PRD and movement type 1.
        EXPECT_EQ(e->estado().origem.v_especieMovimento, QStringLiteral("PRD"));
        EXPECT_EQ(e->estado().origem.tipo_movimento, 1);
        EXPECT_EQ(e->tela().textos.lblConfirmaPesagem, QStringLiteral("Pesagem\r\nRealizada"));
    }
    // "F1-Embutidos" only after a line change to a sausage line.
    auto login = entra(9001);
    auto e = estacao(*login);
    e->FormShow();
    e->DBLookupComboBox2CloseUp(indice(*login, 9002));
    EXPECT_EQ(e->tela().textos.B_Producao, QStringLiteral("F1-Embutidos"));
    EXPECT_EQ(login->contexto().vOrigem, QStringLiteral("E"));
    // Moving on to 9003 restores the production text, so the F1 text follows the current line, not
    // an earlier one.
    e->DBLookupComboBox2CloseUp(indice(*login, 9003));
    EXPECT_EQ(e->tela().textos.B_Producao, QStringLiteral("<F1> Pr&odução"));
    EXPECT_EQ(e->tela().textos.Label15, QStringLiteral("Miúdos"));
}

// F11 (any label) needs the right "T"; Alt+F11 (the last label) "T" or "U": at the show and
// after a line change. Each handler reads the right again before it acts.
TEST_F(ControleEstacaoTest, ReversalButtonsByTheirOwnRights)
{
    struct Caso {
        QString direito;
        bool estorno;
        bool ultima;
    };
    // T enables both buttons, U only the last-label button, and an empty right enables neither.
    const Caso casos[] = {{QStringLiteral("T"), true, true}, {QStringLiteral("U"), false, true}, {QString(), false, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.direito.toStdString());
        // The right is set before the login and the show, so both checks below come from it.
        direitoEstorno(c.direito);
        auto login = entra(9001);
        auto e = estacao(*login);
        e->FormShow();
        EXPECT_EQ(e->tela().controles.B_Estorno.habilitado, c.estorno) << "at the show";
        EXPECT_EQ(e->tela().controles.b_EstornaUltimaEtiqueta.habilitado, c.ultima) << "at the show";
        e->DBLookupComboBox2CloseUp(indice(*login, 9003));
        EXPECT_EQ(e->tela().controles.B_Estorno.habilitado, c.estorno) << "after a line change";
        EXPECT_EQ(e->tela().controles.b_EstornaUltimaEtiqueta.habilitado, c.ultima) << "after a line change";
    }
    // The right taken away while the station is open: F11 does nothing, Alt+F11 still acts.
    direitoEstorno(QStringLiteral("T"));
    auto login = entra(9001);
    auto e = estacao(*login);
    QStringList chamados;
    // Each hook records its name, so the list shows which reversal actually ran.
    e->ganchos.estorno = [&] { chamados << QStringLiteral("estorno"); };
    e->ganchos.estornaUltimaEtiqueta = [&] { chamados << QStringLiteral("ultima"); };
    e->FormShow();
    // The right is lowered from T to U after the show. The buttons still reflect the state
    // computed at the show, so only each handler's own re-read can make F11 refuse.
    direitoEstorno(QStringLiteral("U"));
    // Returns false and never calls the estorno hook, because T is no longer held.
    EXPECT_FALSE(e->B_EstornoClick());
    EXPECT_TRUE(e->b_EstornaUltimaEtiquetaClick());
    EXPECT_EQ(chamados, QStringList{QStringLiteral("ultima")});
    // The keys go through the same handlers.
    e->executa(e->FormKeyDown(Qt::Key_F11, Qt::AltModifier, estacao::FocoTeclas::Outro).acao);
    EXPECT_EQ(e->estado().teclaPressionada, int(Qt::Key_F11));
    EXPECT_EQ(chamados, (QStringList{QStringLiteral("ultima"), QStringLiteral("ultima")}));
}

TEST_F(ControleEstacaoTest, ScalesAtTheShowAndAtALineOfAnotherCompany)
{
    auto login = entra(9001);
    auto e = estacao(*login);
    e->FormShow();
    // The show loads the scale list for company 1 and this station's name, then connects to it.
    EXPECT_EQ(balancas->chamadas, (QStringList{QStringLiteral("carregaLista 1 ESTACAO-DEMO"), QStringLiteral("conecta")}));
    EXPECT_TRUE(e->tela().controles.B_Producao.habilitado);
    EXPECT_TRUE(e->estado().pesagem.parametrizado);
    EXPECT_FALSE(e->tela().controles.b_Liga.visivel) << "no weight file";
    EXPECT_TRUE(operadorTela.mensagens.isEmpty());
    // Same company: the connections stay.
    balancas->chamadas.clear();
    e->DBLookupComboBox2CloseUp(indice(*login, 9003));
    EXPECT_TRUE(balancas->chamadas.isEmpty());
    EXPECT_TRUE(e->tela().controles.B_Producao.habilitado);
    // The list was of another company: closed and loaded again for the line's.
    balancas->empresa = 7;
    e->DBLookupComboBox2CloseUp(indice(*login, 9001));
    EXPECT_EQ(balancas->chamadas, (QStringList{QStringLiteral("recarregaEmpresa 1 ESTACAO-DEMO"), QStringLiteral("conecta")}));
    // F1 connects the chosen scale and starts production.
    balancas->chamadas.clear();
    // F1 runs through FormKeyDown and executa like any other key, then connects and turns weighing
    // on.
    e->executa(e->FormKeyDown(Qt::Key_F1, Qt::NoModifier, estacao::FocoTeclas::Outro).acao);
    EXPECT_EQ(balancas->chamadas, QStringList{QStringLiteral("conecta")});
    EXPECT_TRUE(e->estado().pesagem.pesagemAtiva);
    EXPECT_TRUE(e->tela().controles.Edit2.habilitado);
    // Closing closes the serial reader only when the workstation has one; the station's end
    // closes every port.
    e->FormClose();
    e->FormDestroy();
    // After FormDestroy the controller holds no scales, and the test does not use the balancas
    // pointer again.
    EXPECT_FALSE(e->balancas());
}

TEST_F(ControleEstacaoTest, NoScaleWarnsAndDisablesProduction)
{
    // Setting a weight file in the configuration is what the b_Liga check below relies on.
    sql(QStringLiteral("update orvex.config_orvex set arquivo_balanca = '/tmp/peso.txt'"));
    auto login = entra(9001);
    auto e = estacao(*login);
    // This is set between estacao() and FormShow, because the show is where the scale count is
    // read.
    balancas->quantidade = 0;
    e->FormShow();
    ASSERT_EQ(operadorTela.mensagens.size(), 1);
    EXPECT_EQ(operadorTela.mensagens.first().texto, QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
    EXPECT_EQ(int(operadorTela.mensagens.first().icone), int(host::Icone::Aviso));
    EXPECT_FALSE(e->tela().controles.B_Producao.habilitado);
    EXPECT_TRUE(e->tela().controles.b_Liga.visivel) << "a weight file shows the reading switch";
    // With zero scales the list is loaded, but conecta never runs.
    EXPECT_EQ(balancas->chamadas, QStringList{QStringLiteral("carregaLista 1 ESTACAO-DEMO")}) << "nothing to connect";
    // F1 does nothing while production is disabled.
    e->executa(e->FormKeyDown(Qt::Key_F1, Qt::NoModifier, estacao::FocoTeclas::Outro).acao);
    EXPECT_FALSE(e->estado().pesagem.pesagemAtiva);
}

TEST_F(ControleEstacaoTest, StopControlFollowsTheParameter)
{
    // Each value gets its own login and controller, so the parameter is read fresh every time.
    for (const int usa : {0, 1}) {
        SCOPED_TRACE(usa);
        // The value is passed as parameter $1, not spliced into the statement text.
        sql(QStringLiteral("update orvex_pcp.parametros set utiliza_controle_paradas = $1 where codigo_empresa = 1"),
            {QString::number(usa)});
        auto login = entra(9001);
        auto e = estacao(*login);
        e->FormShow();
        EXPECT_EQ(e->tela().controles.pnlParar.visivel, usa == 1);
        e->DBLookupComboBox2CloseUp(indice(*login, 9003));
        e->executa(e->FormKeyDown(Qt::Key_F12, Qt::NoModifier, estacao::FocoTeclas::Outro).acao);
        const QStringList esperado = usa ? QStringList{QStringLiteral("gerenciarParada 1 9001"),
                                                       QStringLiteral("atualizaLinhaProducao 9003"),
                                                       QStringLiteral("setIdTabelaPCP 0"),
                                                       QStringLiteral("ativaParadaProducao")}
                                         : QStringList{};
        EXPECT_EQ(paradas->chamadas, esperado);
    }
}

// A statement stored in sql_carne_com_osso is never run; the station says once that the
// column is ignored.
TEST_F(ControleEstacaoTest, SqlCarneComOssoIsNeverRun)
{
    // The stored statement would insert process 9999. The count below stays zero only if it was
    // never executed.
    sql(QStringLiteral("update orvex_pcp.parametros set sql_carne_com_osso = "
                       "'insert into orvex_pcp.processo (id_processo, descricao) values (9999, ''carne com osso'')' "
                       "where codigo_empresa = 1"));
    // Capturing starts before the login, so the warning is counted whichever later step logs it.
    teste::LogCapturado log;
    auto login = entra(9001);
    auto e = estacao(*login);
    e->FormShow();
    // Two line changes and a process pick each give the column another chance to be read, yet only
    // one warning may appear.
    e->DBLookupComboBox2CloseUp(indice(*login, 9003));
    e->DBLookupComboBox2CloseUp(indice(*login, 9001));
    e->cmbProcessoDetalheCloseUp(0);
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.processo where id_processo = 9999")), QStringLiteral("0"));
    int avisos = 0;
    for (const QString &l : log.linhas())
        avisos += l.contains(QStringLiteral("sql_carne_com_osso")) ? 1 : 0;
    EXPECT_EQ(avisos, 1) << log.linhas().join(QLatin1Char('\n')).toStdString();
}

// Inside the host's open transaction the station commits nothing: the login's port is a
// savepoint of it, the host's own row stays unseen by others, and the host's rollback takes both.
TEST_F(ControleEstacaoTest, NothingIsCommittedOnTheSharedConnection)
{
    // The host opens a transaction on its own connection and inserts a row before the station
    // exists.
    teste::sql(operador, QStringLiteral("begin"));
    teste::sql(operador, QStringLiteral("insert into orvex_pcp.processo (id_processo, descricao) values (9901, 'do host')"));
    {
        // The station lives only inside this block, so its close and destroy finish before the
        // checks below.
        auto login = entra(9001);
        auto e = estacao(*login);
        e->FormShow();
        e->DBLookupComboBox2CloseUp(indice(*login, 9003));
        e->cmbProcessoDetalheCloseUp(0);
        e->FormClose();
        e->FormDestroy();
    }
    // The host connection is still inside its transaction, so the station neither committed nor
    // ended it.
    EXPECT_EQ(PQtransactionStatus(operador), PQTRANS_INTRANS);
    // The fixture's sql() reads from outside the host transaction, where the uncommitted row is
    // invisible.
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.processo where id_processo = 9901")), QStringLiteral("0"));
    // Seen from outside, the stored port is still GENERIC, so nothing the login wrote has become
    // visible.
    EXPECT_EQ(portaGravada(), QStringLiteral("GENERIC"));
    teste::sql(operador, QStringLiteral("rollback"));
    // The host's rollback removes its own row as well.
    EXPECT_EQ(teste::sql(operador, QStringLiteral("select count(*) from orvex_pcp.processo where id_processo = 9901")),
              QStringLiteral("0"));
    EXPECT_EQ(portaGravada(), QStringLiteral("GENERIC"));
}

// A refusal of the new company's parameters ends the line change where it happened.
TEST_F(ControleEstacaoTest, RefusedParametersEndTheLineChange)
{
    auto login = entra(9001);
    auto e = estacao(*login);
    e->FormShow();
    // The production kind is cleared after the show, so the next line change has to reload and
    // refuse the parameters.
    sql(QStringLiteral("update orvex_pcp.parametros set producao = null where codigo_empresa = 1"));
    balancas->chamadas.clear();
    // Company 7 forces the change onto the company-reload path, where the parameters are read
    // again.
    balancas->empresa = 7;
    try {
        e->DBLookupComboBox2CloseUp(indice(*login, 9003));
        // Reached only if the line change returns without throwing.
        ADD_FAILURE() << "the change was not refused";
    } catch (const estacao::RecusaEstacao &r) {
        EXPECT_EQ(r.mensagem(),
                  QStringLiteral("É necessário configurar a especie de movimentação da produção nos Parâmetros de Produção!"));
    }
    // The scales are touched only after the parameters, so the refusal leaves them without a
    // reload or a connect.
    EXPECT_TRUE(balancas->chamadas.isEmpty()) << "nothing after the parameters";
}

TEST_F(ControleEstacaoTest, ProcessesOfALineWeighedByHand)
{
    criaLinha({9006, QStringLiteral("Desossa por Etapas"), QStringLiteral("D"), 1, 1, QStringLiteral("01"), 1});
    sql(QStringLiteral("insert into orvex_pcp.processo (id_processo, descricao) values (91, 'Corte'), (92, 'Vácuo'), (93, 'Automático')"));
    // Rows as inserted: Vácuo with sequence 2 weighed by hand both ways, Corte with sequence 1 and
    // automatic entry, and Automático with sequence 0 and automatic exit.
    sql(QStringLiteral("insert into orvex_pcp.linha_producao_processo (id_linha_producao_processo, id_linha_producao, id_processo, "
                       "sequencia, pesagem_entrada, pesagem_saida) values (961, 9006, 92, 2, 'M', 'M'), (962, 9006, 91, 1, 'A', 'M'), "
                       "(963, 9006, 93, 0, 'M', 'A')"));
    auto login = entra(9006);
    // Only two are listed: 963, with sequence 0 and exit weighing A, is not. The rest come in
    // sequence order, Corte before Vácuo.
    ASSERT_EQ(login->processos().size(), 2);
    EXPECT_EQ(login->processos()[0].descricaoProcesso, QStringLiteral("Corte"));
    // An entry weighing stored as A is shown as Automática.
    EXPECT_EQ(login->processos()[0].pesagemEntrada, QStringLiteral("Automática"));
    EXPECT_EQ(login->processos()[1].descricaoProcesso, QStringLiteral("Vácuo"));
    // The first listed process, Corte (91), is the starting configuration.
    EXPECT_EQ(login->configuracaoProcessos().idProcesso, 91);
    auto e = estacao(*login);
    QStringList ganchos;
    e->ganchos.reabreOrdemProducao = [&](const QString &) {
        ganchos << QStringLiteral("ordem");
        return QString();
    };
    e->ganchos.atualizarGridProdutosProcessos = [&](double, double processo, bool, const QString &) {
        ganchos << QStringLiteral("grade %1").arg(processo);
    };
    e->FormShow();
    EXPECT_TRUE(e->tela().valores.modoProcesso);
    EXPECT_TRUE(e->tela().controles.pnlProcesso.visivel);
    EXPECT_TRUE(e->tela().controles.pnlProdutosProcessos.visivel);
    EXPECT_FALSE(e->tela().controles.B_SaldoProducao.visivel);
    e->cmbProcessoDetalheCloseUp(1);
    EXPECT_EQ(login->contexto().processo.idProcesso, 92);
    // The show draws the grid for 91. Picking index 1 then reopens the order and draws the grid
    // for 92.
    EXPECT_EQ(ganchos, (QStringList{QStringLiteral("grade 91"), QStringLiteral("ordem"), QStringLiteral("grade 92")}));
    // A line without processes hides them.
    e->DBLookupComboBox2CloseUp(indice(*login, 9001));
    EXPECT_FALSE(e->tela().valores.modoProcesso);
    EXPECT_FALSE(e->tela().controles.pnlProcesso.visivel);
    EXPECT_TRUE(e->tela().controles.B_SaldoProducao.visivel);
    EXPECT_TRUE(login->processos().isEmpty());
}

// Timer1: the lamp follows the scale every 500 ms, on the hand-advanced clock.
TEST_F(ControleEstacaoTest, LampFollowsTheScale)
{
    // The timer advances only when the test calls avanca, so the ticks are exact.
    platform::TemporizadorManual relogio;
    auto login = entra(9001);
    auto e = estacao(*login);
    e->FormShow();
    EXPECT_FALSE(e->tela().valores.StatusBalanca);
    balancas->acesa = true;
    // 499 ms is one short of the period, so the lamp has not read the scale yet.
    relogio.avanca(499);
    EXPECT_FALSE(e->tela().valores.StatusBalanca);
    // At 500 ms the first tick copies the scale's state into StatusBalanca.
    relogio.avanca(1);
    EXPECT_TRUE(e->tela().valores.StatusBalanca);
    balancas->acesa = false;
    relogio.avanca(500);
    EXPECT_FALSE(e->tela().valores.StatusBalanca);
}

// The hooks of the next issues are called where the station's sequence calls them.
TEST_F(ControleEstacaoTest, HooksAtTheShow)
{
    auto login = entra(9001);
    auto e = estacao(*login);
    QStringList chamados;
    e->ganchos.abreOrdemProducao = [&] { chamados << QStringLiteral("abreOrdemProducao"); };
    e->ganchos.ConfiguraLoteAbate = [&] {
        chamados << QStringLiteral("ConfiguraLoteAbate");
        return true;
    };
    e->ganchos.CarregaLotesAbateOP = [&](double op) { chamados << QStringLiteral("CarregaLotesAbateOP %1").arg(op); };
    e->ganchos.preparaRecipiente = [&] { chamados << QStringLiteral("preparaRecipiente"); };
    e->ganchos.BuscaResumoProducao = [&](const QString &u, double op) {
        chamados << QStringLiteral("BuscaResumoProducao %1 %2").arg(u).arg(op);
    };
    e->FormShow();
    // Order at the show: the order is opened, the slaughter lot is configured, lots load for OP 0,
    // the container is prepared, and the summary is fetched for papel with -1.
    EXPECT_EQ(chamados, (QStringList{QStringLiteral("abreOrdemProducao"), QStringLiteral("ConfiguraLoteAbate"),
                                     QStringLiteral("CarregaLotesAbateOP 0"), QStringLiteral("preparaRecipiente"),
                                     QStringLiteral("BuscaResumoProducao %1 -1").arg(papel)}));
    EXPECT_TRUE(e->tela().controles.pnlLoteAbate.visivel);
    // A packet of the serial barcode reader goes to product entry, trimmed; a blank one does not.
    e->ganchos.entradaProduto = [&](const QString &codigo) { chamados << QStringLiteral("entradaProduto ") + codigo; };
    chamados.clear();
    // Edit2 holds text before the packet, so the emptiness check below shows the packet clears it.
    e->Edit2Change(QStringLiteral("10"));
    // The leading space and the CR LF are trimmed before the code reaches entradaProduto.
    e->DataPacketLeitorPacket(QStringLiteral(" 7891234567895\r\n"));
    // A packet that is only CR LF calls nothing.
    e->DataPacketLeitorPacket(QStringLiteral("\r\n"));
    EXPECT_EQ(chamados, QStringList{QStringLiteral("entradaProduto 7891234567895")});
    EXPECT_TRUE(e->tela().valores.Edit2.isEmpty());
    // The context later code receives is a copy, taken when asked.
    const estacao::ContextoEstacao c = e->contexto();
    EXPECT_EQ(c.login.linha.idLinhaProducao, 9001);
    EXPECT_EQ(c.estado.origem.Origem, QStringLiteral("P"));
    EXPECT_EQ(c.parametroPeriferico.portaImpressora1, QStringLiteral("COM2"));
}

} // namespace
