// The weighing with the library's real scale readers on a pseudo-terminal: a scale that sends
// all the time with automatic weighing (one box per weighing, as sequences of frames), and a
// scale that answers only on request (F5 writes the request character and issues nothing, the
// answer issues one box, a frame nobody asked for issues nothing).
#include "AdaptadoresEstacao.h"
#include "db/Database.h"
#include "peripherals/BalancasEstacao.h"
#include "peripherals/SimuladorBalanca.h"
#include "platform/Temporizador.h"
#include "station/CicloPesagem.h"
#include "station/ControleEstacao.h"
#include "station/EntradaProduto.h"
#include "station/EstacaoTeste.h"
#include "station/LoginEstacao.h"
#include "station/TF_ImpressaoEtiquetas.h"
#include "support/Espera.h"
#include "support/Pty.h"

#include <QLabel>

#include <poll.h>

namespace {

using perifericos::ProtocoloSimulado;
using perifericos::SimuladorBalanca;

class PesagemBibliotecaTest : public teste::EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        direitos(true, true, true, true, true);
        criaLinha({9001, QStringLiteral("Desossa Teste"), QStringLiteral("D")});
        criaProduto(9001);
        sql(QStringLiteral("update orvex_pcp.parametros set dias_limite_producao = 1 where codigo_empresa = 1"));
    }

    void TearDown() override
    {
        tela.reset();
        login.reset();
        EstacaoTeste::TearDown();
    }

    // The demo workstation's default scale on the pseudo-terminal, as the simulator's protocol
    // needs it (the configurable routine), then the station shown and production started on a
    // product with its order.
    void abre(ProtocoloSimulado protocolo)
    {
        const perifericos::TParametrizacaoPeriferico c = SimuladorBalanca::parametrizacao(protocolo);
        sql(QStringLiteral("update orvex_pcp.parametro_balanca_item set porta = $1, comunicacao = 'S', id_balanca = 5, "
                           "caracter_estab = $2, tamanho_string = $3, numero_decimais = $4, inicio_string = 2, "
                           "fim_string = 3, posicoes_peso = $5, posicoes_estab = $6, tamanho_buffer = 0, "
                           "utiliza_estabilizacao_balanca = 1, quantidade_verificacao_peso = 0, "
                           "protocolo_captura_peso = $7, comando_leitura_balanca = $8 "
                           "where id_parametro_balanca_item = 1"),
            {pty.caminho, c.CaracterEstab, QString::number(c.TamanhoString), QString::number(c.NumeroDecimais),
             QString::number(c.PosicoesInicioPeso), QString::number(c.PosicoesInicioEstab),
             QString::number(c.protocoloBalancaPrix), QString::number(c.ComandoLeituraPrix)});
        login = std::make_unique<estacao::LoginEstacao>(sessao());
        login->abre();
        ASSERT_TRUE(login->selecionaLinhaPorId(9001));
        const auto recusa = login->confirma(kSenha, QStringLiteral("COM2"));
        ASSERT_FALSE(recusa.has_value()) << recusa->mensagem().toStdString();
        tela = std::make_unique<TF_ImpressaoEtiquetas>(*login, fabricasEstacaoCompletas());
        estacao::ControleEstacao &c2 = tela->controle();
        c2.ganchos.ImprimeEtiqueta = [this](const estacao::PedidoEtiqueta &p) { caixas << p; };
        QObject::connect(&c2, &estacao::ControleEstacao::mensagemPadrao,
                         [this](const QString &texto, int, bool) { mensagens << texto; });
        tela->preparaExibicao();
        balancas = tela->findChild<perifericos::BalancasEstacao *>();
        ASSERT_NE(balancas, nullptr);
        ASSERT_TRUE(teste::esperaAte([&] { return balancas->balancaConectada(); }));
        QObject::connect(balancas, &perifericos::BalancasEstacao::quadroLido, [this] { ++quadros; });
        produz();
    }

    // As the operator does it: F1, the product typed and its field left.
    void produz()
    {
        estacao::ControleEstacao &c = tela->controle();
        c.B_ProducaoClick();
        c.Edit2Change(QStringLiteral("91001"));
        c.entrada().Edit2Exit();
        const auto &e = c.estado();
        ASSERT_TRUE(e.detalhesProduto.aberto);
        ASSERT_DOUBLE_EQ(e.detalhesProduto.detalhe.limite_peso, 1);
        ASSERT_DOUBLE_EQ(e.ordem.vIdTabelaPcP, 59001);
        ASSERT_TRUE(e.pesagem.pesagemAtiva) << "without a weight file the product's exit arms the weighing";
        taraProduto = e.emissao.p_tara;
        ASSERT_GT(taraProduto, 0) << "the product's packaging";
    }
    double taraProduto = 0;

    // One frame written as the scale sends it, and handled by its reader.
    void envia(SimuladorBalanca &simulador)
    {
        const int antes = quadros;
        for (const QByteArray &parte : simulador.envio())
            pty.escreve(parte);
        ASSERT_TRUE(teste::esperaAte([&] { return quadros > antes; }));
    }

    teste::Pty pty;
    std::unique_ptr<estacao::LoginEstacao> login;
    std::unique_ptr<TF_ImpressaoEtiquetas> tela;
    perifericos::BalancasEstacao *balancas = nullptr;
    QList<estacao::PedidoEtiqueta> caixas;
    QStringList mensagens;
    int quadros = 0;

    // What the station wrote to the scale (the port writes from the event loop), waiting a
    // little for it.
    static QByteArray lido(const teste::Pty &pty, int limiteMs = 1000)
    {
        QByteArray r;
        teste::esperaAte(
            [&] {
                pollfd p{pty.mestre, POLLIN, 0};
                while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
                    char b[64];
                    const ssize_t n = ::read(pty.mestre, b, sizeof b);
                    if (n <= 0)
                        break;
                    r.append(b, n);
                }
                return !r.isEmpty();
            },
            limiteMs);
        return r;
    }
};
// Frames of a scale that sends all the time ("S" stable, "U" moving, then the weight in kg),
// with automatic weighing, and the boxes they make: after a box the scale must show empty (or
// below limite_peso, 1 kg) before the next.
TEST_F(PesagemBibliotecaTest, AutomaticWeighingOnTheSerialReadersMakesOneBoxPerWeighing)
{
    platform::TemporizadorManual relogio;
    struct Caso {
        const char *quadros;
        int caixas;
    };
    const Caso casos[] = {
        {"S10", 1},
        {"S10 S10 S10", 1},
        {"U10 U10 U10", 0},
        {"S10 U5 S10", 1},
        {"S10 U0 S10", 2},
        {"S10 U0.5 S12", 2},
        {"S10 S0 S10", 2}, // settled empty between two frames: a new weighing too
        {"S10 S10 U0 U0 S10 S10", 2},
    };
    abre(ProtocoloSimulado::Generica);
    estacao::ControleEstacao &c = tela->controle();
    c.CheckBox2Click(true);
    SimuladorBalanca simulador(ProtocoloSimulado::Generica);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.quadros);
        c.Habilita_Desabilita_Botoes(false);
        produz();
        caixas.clear();
        for (const QString &q : QString::fromLatin1(caso.quadros).split(QLatin1Char(' '))) {
            simulador.defineEstado(q.startsWith(QLatin1Char('S')) ? perifericos::EstadoSimulado::Estavel
                                                                   : perifericos::EstadoSimulado::Instavel);
            simulador.definePeso(q.mid(1).toDouble());
            envia(simulador);
        }
        EXPECT_EQ(caixas.size(), caso.caixas);
        // The scale sends the gross weight; the box is issued with the product's tare.
        for (const estacao::PedidoEtiqueta &p : std::as_const(caixas)) {
            EXPECT_GT(p.pesoLiquido, 0);
            EXPECT_DOUBLE_EQ(p.tara, taraProduto);
            EXPECT_NEAR(p.pesoBruto - p.tara, p.pesoLiquido, 1e-9);
        }
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(PesagemBibliotecaTest, RequestAnswerScaleOnAPseudoTerminalIssuesOneBoxPerRequest)
{
    platform::TemporizadorManual relogio;
    abre(ProtocoloSimulado::Prix);
    estacao::ControleEstacao &c = tela->controle();
    ASSERT_EQ(balancas->parametroPeriferico().protocoloBalancaPrix, 1);
    c.ciclo().regraEsperaPrix();
    ASSERT_TRUE(c.tela().controles.BitBtn3.habilitado);

    SimuladorBalanca simulador(ProtocoloSimulado::Prix);
    simulador.definePeso(10.25);

    // F5: the request character, and nothing issued.
    c.executa(estacao::AcaoTecla::BitBtn3);
    const QByteArray pedido = lido(pty);
    ASSERT_EQ(pedido, QByteArray(1, SimuladorBalanca::CaracterPedido));
    EXPECT_TRUE(caixas.isEmpty());

    // The answer: one box with its weight, less the product's tare.
    for (const QByteArray &parte : simulador.recebe(pedido))
        pty.escreve(parte);
    ASSERT_TRUE(teste::esperaAte([&] { return quadros == 1; }));
    ASSERT_EQ(caixas.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(caixas.first().pesoLiquido, 10.25 - taraProduto, 1e-9);
    EXPECT_DOUBLE_EQ(caixas.first().tara, taraProduto);
    EXPECT_EQ(tela->lblPesoLiq->text(), QString::number(10.25 - taraProduto, 'f', 3));

    // The same answer again, unasked: shown, never confirmed.
    simulador.definePeso(11.5);
    pty.escreve(simulador.quadro());
    ASSERT_TRUE(teste::esperaAte([&] { return quadros == 2; }));
    EXPECT_EQ(caixas.size(), 1);
    EXPECT_TRUE(lido(pty, 200).isEmpty()) << "nothing asked";

    // Another request after the box's interval: another box.
    relogio.avanca(estacao::CicloPesagem::IntervaloEtiquetaLida);
    c.executa(estacao::AcaoTecla::BitBtn3);
    const QByteArray segundo = lido(pty);
    ASSERT_EQ(segundo, QByteArray(1, SimuladorBalanca::CaracterPedido));
    for (const QByteArray &parte : simulador.recebe(segundo))
        pty.escreve(parte);
    ASSERT_TRUE(teste::esperaAte([&] { return quadros == 3; }));
    ASSERT_EQ(caixas.size(), 2) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(caixas.last().pesoLiquido, 11.5 - taraProduto, 1e-9);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

} // namespace
