// A scale that answers only on request, on a pseudo-terminal, behind the library's real scale
// readers: F5 writes the request character and issues nothing, the answer issues one box, and a
// frame nobody asked for issues nothing.
#include "AdaptadoresEstacao.h"
#include "db/Database.h"
#include "peripherals/BalancasEstacao.h"
#include "peripherals/SimuladorBalanca.h"
#include "platform/Temporizador.h"
#include "station/CicloPesagem.h"
#include "station/ControleEstacao.h"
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

class PrixBibliotecaTest : public teste::EstacaoTeste {
protected:
    void SetUp() override
    {
        // The base setup runs first because the rights, line and SQL below use the session it
        // prepares.
        EstacaoTeste::SetUp();
        // All five direitos flags are set to true, so no permission check in the flow below is
        // off.
        direitos(true, true, true, true, true);
        criaLinha({9001, QStringLiteral("Desossa Teste"), QStringLiteral("D")});
        sql(QStringLiteral("update orvex_pcp.parametros set dias_limite_producao = 1 where codigo_empresa = 1"));
    }

    // What the station wrote to the scale (the port writes from the event loop), waiting a
    // little for it.
    static QByteArray lido(const teste::Pty &pty, int limiteMs = 1000)
    {
        QByteArray r;
        // Polls until something was read or limiteMs elapses; on timeout the result is empty,
        // which the unasked-frame step relies on.
        teste::esperaAte(
            [&] {
                // poll with a zero timeout only tests readiness, so the drain never blocks the
                // wait loop.
                pollfd p{pty.mestre, POLLIN, 0};
                // Reads in chunks of up to 64 bytes while the master side still has data,
                // collecting a request split across writes into one array.
                while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
                    char b[64];
                    const ssize_t n = ::read(pty.mestre, b, sizeof b);
                    if (n <= 0)
                        break;
                    r.append(b, n);
                }
                // The wait ends at the first byte read. A request is one character, so a single
                // pass normally holds it all.
                return !r.isEmpty();
            },
            limiteMs);
        return r;
    }
};

TEST_F(PrixBibliotecaTest, RequestAnswerScaleOnAPseudoTerminalIssuesOneBoxPerRequest)
{
    platform::TemporizadorManual relogio;
    teste::Pty pty;
    // Scale item 1 is pointed at the pseudo-terminal. protocolo_captura_peso = 1 is checked later
    // as protocoloBalancaPrix, and comando_leitura_balanca gets the simulator's request character
    // written as its decimal number.
    sql(QStringLiteral("update orvex_pcp.parametro_balanca_item set porta = $1, comunicacao = 'S', id_balanca = 5, "
                       "caracter_estab = 'S', tamanho_string = 6, numero_decimais = 3, inicio_string = 2, fim_string = 3, "
                       "posicoes_peso = 7, posicoes_estab = 2, tamanho_buffer = 0, utiliza_estabilizacao_balanca = 1, "
                       "quantidade_verificacao_peso = 0, protocolo_captura_peso = 1, comando_leitura_balanca = $2 "
                       "where id_parametro_balanca_item = 1"),
        {pty.caminho, QString::number(int(SimuladorBalanca::CaracterPedido))});

    estacao::LoginEstacao login(sessao());
    login.abre();
    ASSERT_TRUE(login.selecionaLinhaPorId(9001));
    // confirma returns a refusal only when the login fails, so an empty optional means the station
    // may open. If not, the refusal's message is printed.
    const auto recusa = login.confirma(kSenha, QStringLiteral("COM2"));
    ASSERT_FALSE(recusa.has_value()) << recusa->mensagem().toStdString();

    TF_ImpressaoEtiquetas tela(login, fabricasEstacaoCompletas());
    estacao::ControleEstacao &c = tela.controle();
    QList<estacao::PedidoEtiqueta> caixas;
    QStringList mensagens;
    // The print hook records each box instead of printing it, so caixas.size() is the number of
    // boxes issued.
    c.ganchos.ImprimeEtiqueta = [&](const estacao::PedidoEtiqueta &p) { caixas << p; };
    // Standard messages are collected to explain a failed box count and, at the end, to prove none
    // were shown.
    QObject::connect(&c, &estacao::ControleEstacao::mensagemPadrao,
                     [&](const QString &texto, int, bool) { mensagens << texto; });
    tela.preparaExibicao();
    auto *balancas = tela.findChild<perifericos::BalancasEstacao *>();
    ASSERT_NE(balancas, nullptr);
    // Nothing is written to the pty until the scale reader has connected to it.
    ASSERT_TRUE(teste::esperaAte([&] { return balancas->balancaConectada(); }));
    ASSERT_EQ(balancas->parametroPeriferico().protocoloBalancaPrix, 1);
    int quadros = 0;
    // quadros counts every frame the reader decodes, asked for or not, so the test can wait for a
    // frame even when no box results.
    QObject::connect(balancas, &perifericos::BalancasEstacao::quadroLido, [&] { ++quadros; });

    // Production is started and the state filled by hand (order, open product details, a weight
    // limit, product code 1001). The Prix waiting rule then runs, and F5's button must be enabled
    // after it.
    c.B_ProducaoClick();
    auto &e = c.estado();
    e.ordem.vIdTabelaPcP = 59001;
    e.detalhesProduto.aberto = true;
    e.detalhesProduto.detalhe.limite_peso = 1;
    c.Edit2Change(QStringLiteral("1001"));
    c.ciclo().regraEsperaPrix();
    ASSERT_TRUE(c.tela().controles.BitBtn3.habilitado);

    // The simulator answers in the Prix protocol; 10.25 is shown on the net-weight label as
    // "10.250".
    SimuladorBalanca simulador(ProtocoloSimulado::Prix);
    simulador.definePeso(10.25);

    // F5: the request character, and nothing issued.
    c.executa(estacao::AcaoTecla::BitBtn3);
    // F5 must write exactly the one request character and issue no box until the answer arrives.
    const QByteArray pedido = lido(pty);
    ASSERT_EQ(pedido, QByteArray(1, SimuladorBalanca::CaracterPedido));
    EXPECT_TRUE(caixas.isEmpty());

    // The answer: one box with its weight.
    for (const QByteArray &parte : simulador.recebe(pedido))
        pty.escreve(parte);
    // Each piece of the answer is written separately. The box is checked only after the reader
    // reports the frame, since it is issued from the event loop.
    ASSERT_TRUE(teste::esperaAte([&] { return quadros == 1; }));
    ASSERT_EQ(caixas.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(caixas.first().pesoLiquido, 10.25);
    EXPECT_EQ(tela.lblPesoLiq->text(), QStringLiteral("10.250"));

    // The same answer again, unasked: shown, never confirmed.
    simulador.definePeso(11.5);
    // An unasked frame with 11.5 is decoded (quadros reaches 2) but must not issue a box. A short
    // 200 ms read then shows the station sent no request of its own.
    pty.escreve(simulador.quadro());
    ASSERT_TRUE(teste::esperaAte([&] { return quadros == 2; }));
    EXPECT_EQ(caixas.size(), 1);
    EXPECT_TRUE(lido(pty, 200).isEmpty()) << "nothing asked";

    // Another request after the box's interval: another box.
    relogio.avanca(estacao::CicloPesagem::IntervaloEtiquetaLida);
    // The manual timer was advanced by IntervaloEtiquetaLida first, so this second confirm is past
    // the waiting interval after the previous box.
    c.executa(estacao::AcaoTecla::BitBtn3);
    const QByteArray segundo = lido(pty);
    ASSERT_EQ(segundo, QByteArray(1, SimuladorBalanca::CaracterPedido));
    // The second request is answered with the simulator's current weight, 11.5, which the second
    // box must carry.
    for (const QByteArray &parte : simulador.recebe(segundo))
        pty.escreve(parte);
    ASSERT_TRUE(teste::esperaAte([&] { return quadros == 3; }));
    ASSERT_EQ(caixas.size(), 2) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(caixas.last().pesoLiquido, 11.5);
    // The whole flow, including the unasked frame, must not raise any standard message.
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

} // namespace
