// The station's weighing cycle on the real database: the weight file read on the hand-moved
// clock, stability and the arming rule as reading sequences, the request-answer scale, the
// confirm step's refusals with their exact messages, and the print-date window on the server's
// clock.
#include "db/Database.h"
#include "platform/Temporizador.h"
#include "station/CicloPesagem.h"
#include "station/ControleEstacao.h"
#include "station/EntradaProduto.h"
#include "station/EstacaoTeste.h"
#include "station/LoginEstacao.h"
#include "shared_ui/Mensagens.h"
#include "station/TF_ImpressaoEtiquetas.h"
#include "station/TLampada.h"
#include "station/Textos.h"
#include "support/InteracaoTeste.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using estacao::AcaoTecla;
using estacao::CicloPesagem;
using estacao::ControleEstacao;
using estacao::LoginEstacao;
using estacao::PedidoEtiqueta;

constexpr double kOrdem = 59001; // the order criaLinha opens for line 9001

class CicloPesagemTest : public teste::EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        direitos(true, true, true, true, true);
        criaLinha({9001, QStringLiteral("Desossa Teste"), QStringLiteral("D")});
        sql(QStringLiteral("update orvex_pcp.parametros set dias_limite_producao = 2 where codigo_empresa = 1"));
        ASSERT_TRUE(pasta.isValid());
        arquivo = pasta.filePath(QStringLiteral("peso.txt"));
    }

    void TearDown() override
    {
        estacao.reset();
        login.reset();
        EstacaoTeste::TearDown();
    }

    // The station after its show, with its scales (`modelo` names the file's reading; `prix`:
    // the scale answers on request), before F1.
    void abre(const QString &arquivoBalanca = {}, const QString &modelo = QStringLiteral("TOLEDO"), bool prix = false)
    {
        sql(QStringLiteral("insert into orvex.config_orvex (id_config_orvex, arquivo_balanca) values (1, nullif($1, '')) "
                           "on conflict (id_config_orvex) do update set arquivo_balanca = excluded.arquivo_balanca"),
            {arquivoBalanca});
        estacao.reset();
        login.reset();
        login = std::make_unique<LoginEstacao>(sessao());
        login->abre();
        ASSERT_TRUE(login->selecionaLinhaPorId(9001));
        const auto recusa = login->confirma(kSenha, QStringLiteral("COM2"));
        ASSERT_FALSE(recusa.has_value()) << recusa->mensagem().toStdString();
        estacao = std::make_unique<ControleEstacao>(*login);
        auto b = std::make_unique<teste::BalancasFalsas>();
        balancas = b.get();
        perifericos::TParametrizacaoPeriferico cfg;
        cfg.Balanca = modelo;
        if (prix) {
            cfg.protocoloBalancaPrix = 1;
            cfg.ComandoLeituraPrix = 5;
        }
        balancas->configuracao = cfg;
        estacao->defineBalancas(std::move(b));
        auto p = std::make_unique<teste::ParadasFalsas>();
        paradas = p.get();
        estacao->defineParadas(std::move(p));
        QObject::connect(estacao.get(), &ControleEstacao::mensagemPadrao,
                         [this](const QString &texto, int fonte, bool som) {
                             mensagens << texto;
                             fontes << fonte;
                             EXPECT_TRUE(som);
                         });
        estacao->ganchos.ImprimeEtiqueta = [this](const PedidoEtiqueta &p) { caixas << p; };
        estacao->ganchos.BuscaLote = [this] { ++lotes; };
        // The product these tests weigh is the one produz() sets up, not a row of the
        // database: the confirm step's reopening keeps it, and its tare is the one the test
        // gives (the real ones are product entry's and the lot piece's, tested there and in
        // RealProductEntryWeighsFromTheWeightFile).
        ControleEstacao *c = estacao.get();
        if (!produtoReal) {
            estacao->ganchos.reabreOrdemProducao = [c](const QString &) {
                return c->estado().produto.id_item_tabela_pcp_new;
            };
            estacao->ganchos.reabreDetalhesProduto = [c](double, const QString &, const QString &, const QString &) {
                return c->estado().detalhesProduto.aberto;
            };
            estacao->ganchos.Atualiza_Tara = [c] { return c->estado().pesagem.tara; };
        }
        if (antesDaExibicao)
            antesDaExibicao(*estacao);
        estacao->FormShow();
    }

    // F1 and a product with its detail open on the station's order.
    void produz(double limitePeso = 1)
    {
        estacao->B_ProducaoClick();
        auto &e = estacao->estado();
        e.ordem.vIdTabelaPcP = kOrdem;
        e.detalhesProduto.aberto = true;
        e.detalhesProduto.detalhe.codigo_produto = QStringLiteral("1001");
        e.detalhesProduto.detalhe.limite_peso = limitePeso;
        e.produto.codigo_produto_new = QStringLiteral("1001");
        estacao->Edit2Change(QStringLiteral("1001"));
    }

    // The other program writes the weight; the next tick of Timer2 reads it.
    void escreve(const QByteArray &conteudo)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    void pesa(double kg)
    {
        escreve(QByteArray("P0 ") + QByteArray::number(qRound(kg * 100)).rightJustified(6, '0') + "\r\n");
        relogio.avanca(CicloPesagem::IntervaloArquivoPeso);
    }

    void F5() { estacao->executa(AcaoTecla::BitBtn3); }

    // A stable frame of the scale's readers, the net weight and the tare as the core keeps them.
    void pesoEstavel(double liquido, double tara = 0)
    {
        estacao->estado().pesagem.tara = tara;
        balancas->quadro(liquido);
    }

    platform::TemporizadorManual relogio;
    teste::InteracaoTeste operadorTela;
    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<LoginEstacao> login;
    std::unique_ptr<ControleEstacao> estacao;
    teste::BalancasFalsas *balancas = nullptr;
    teste::ParadasFalsas *paradas = nullptr;
    std::function<void(ControleEstacao &)> antesDaExibicao;
    bool produtoReal = false; // the product comes from the database through product entry
    QStringList mensagens;
    QList<int> fontes;
    QList<PedidoEtiqueta> caixas;
    int lotes = 0;
};

// Readings of the weight file ("0", "10", ...) and F5 presses, and the boxes they make: one
// weighing never makes two boxes, the scale must fall below limite_peso (1 kg here) first.
TEST_F(CicloPesagemTest, WeightFileSequencesMakeOneBoxPerWeighing)
{
    struct Caso {
        const char *sequencia;
        bool automatica;
        bool validaPesoMinimoMaximo;
        int caixas;
    };
    const Caso casos[] = {
        {"10 10 10", true, false, 1},
        {"10 12 10", true, false, 0},
        // After the empty reading the rolling readings hold 10, 12, 10: the first and third
        // equal, the middle not: not stable.
        {"12 10 10", true, false, 0},
        {"10 10 10.1 10 10", true, false, 0},
        {"10 10 10.1 10 10 10", true, false, 1},
        {"10 10 10 10 10 10 10 10", true, false, 1},
        {"10 10 10 0 10 10 10", true, false, 2},
        {"10 10 10 0.5 12 12 12", true, false, 2}, // below the limit is an empty scale
        {"10 10 10 1 12 12 12", true, false, 1},   // at the limit it is not
        {"0 0 0 0", true, false, 0},
        {"10 10 0.5 10 10 10", true, true, 1}, // below the limit the readings start again
        {"10 10 10 F5", false, false, 1},
        {"10 10 F5", false, false, 0},
        {"10 12 10 F5", false, false, 0},
        {"10 10 10 F5 F5", false, false, 1},
        {"10 10 10 F5 10 10 10 F5", false, false, 1},
        {"10 10 10 F5 0 10 10 10 F5", false, false, 2},
    };
    abre(arquivo);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.sequencia) + (c.automatica ? " automatic" : " by hand"));
        estacao->CheckBox2Click(c.automatica);
        estacao->estado().lote.validaPesoMinimoMaximo = c.validaPesoMinimoMaximo;
        // Each sequence starts with production started on an empty scale.
        estacao->Habilita_Desabilita_Botoes(false);
        produz();
        pesa(0);
        caixas.clear();
        for (const QString &passo : QString::fromLatin1(c.sequencia).split(QLatin1Char(' '))) {
            if (passo == QLatin1String("F5"))
                F5();
            else
                pesa(passo.toDouble());
        }
        EXPECT_EQ(caixas.size(), c.caixas);
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
        for (const PedidoEtiqueta &p : std::as_const(caixas))
            EXPECT_GT(p.pesoLiquido, 0);
    }
}

TEST_F(CicloPesagemTest, WeightFileIsReadEveryHalfSecondAndDeleted)
{
    abre(arquivo);
    produz();
    estacao->estado().pesagem.tara = 0.5;
    pesa(0);
    EXPECT_TRUE(estacao->ciclo().leituraLigada());
    pesa(12.34);
    EXPECT_FALSE(QFile::exists(arquivo)) << "deleted after its reading";
    EXPECT_EQ(estacao->tela().textos.lblPesoBruto, QStringLiteral("12.340"));
    EXPECT_EQ(estacao->tela().textos.lblPesoLiq, QStringLiteral("11.840"));
    EXPECT_DOUBLE_EQ(estacao->estado().pesagem.Peso_Gravar, 11.84);

    // Nothing is read before the tick.
    escreve("P0 002000\r\n");
    relogio.avanca(CicloPesagem::IntervaloArquivoPeso - 1);
    EXPECT_TRUE(QFile::exists(arquivo));
    relogio.avanca(1);
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(estacao->tela().textos.lblPesoBruto, QStringLiteral("20.000"));

    // Short, half-written or unreadable lines are no reading: the weight shown stays, and the
    // file goes so the next write starts clean.
    for (const QByteArray &linha : {QByteArray("P0 00"), QByteArray(""), QByteArray("P0 0x2000"), QByteArray("\r\n")}) {
        SCOPED_TRACE(linha.toStdString());
        escreve(linha);
        relogio.avanca(CicloPesagem::IntervaloArquivoPeso);
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_EQ(estacao->tela().textos.lblPesoBruto, QStringLiteral("20.000"));
    }

    // With a weight file product entry leaves pesagemAtiva off: the file is read all the same
    // while Timer2 runs (the quantity window stops Timer2 itself).
    estacao->estado().pesagem.pesagemAtiva = false;
    escreve("P0 003000\r\n");
    relogio.avanca(CicloPesagem::IntervaloArquivoPeso);
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(estacao->tela().textos.lblPesoBruto, QStringLiteral("30.000"));
    estacao->estado().pesagem.pesagemAtiva = true;

    // Reading off: the file stays unread.
    estacao->b_LigaClick(false);
    escreve("P0 003000\r\n");
    relogio.avanca(5 * CicloPesagem::IntervaloArquivoPeso);
    EXPECT_TRUE(QFile::exists(arquivo));
    // On again: the old file is deleted, and the next one read.
    estacao->b_LigaClick(true);
    EXPECT_FALSE(QFile::exists(arquivo));
}

// The operator's way with a weight file: F1, the product typed and its field left (product
// entry leaves pesagemAtiva off with a weight file), the weights written, and the boxes issued
// with the product's own limit, detail and tare.
TEST_F(CicloPesagemTest, RealProductEntryWeighsFromTheWeightFile)
{
    criaProduto(9001);
    produtoReal = true;
    abre(arquivo);
    estacao->CheckBox2Click(true);
    estacao->B_ProducaoClick();
    estacao->Edit2Change(QStringLiteral("91001"));
    estacao->entrada().Edit2Exit();
    const auto &e = estacao->estado();
    ASSERT_TRUE(e.detalhesProduto.aberto);
    ASSERT_DOUBLE_EQ(e.detalhesProduto.detalhe.limite_peso, 1);
    ASSERT_TRUE(estacao->ciclo().leituraLigada());
    const double tara = e.emissao.p_tara;
    ASSERT_GT(tara, 0) << "the product's packaging";
    for (const double kg : {0.0, 10.0, 10.0, 10.0, 10.0, 0.0, 12.0, 12.0, 12.0})
        pesa(kg);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(caixas.size(), 2) << "one box per weighing";
    EXPECT_DOUBLE_EQ(caixas[0].pesoBruto, 10);
    EXPECT_DOUBLE_EQ(caixas[0].tara, tara);
    EXPECT_DOUBLE_EQ(caixas[0].pesoLiquido, 10 - tara);
    EXPECT_DOUBLE_EQ(caixas[1].pesoLiquido, 12 - tara);
    EXPECT_TRUE(e.detalhesProduto.aberto) << "the confirm step reopened the product";

    // By hand: the stable weight lights the confirm button and F5 issues the box.
    estacao->CheckBox2Click(false);
    for (const double kg : {0.0, 11.0, 11.0, 11.0})
        pesa(kg);
    EXPECT_EQ(caixas.size(), 2);
    F5();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(caixas.size(), 3);
    EXPECT_DOUBLE_EQ(caixas.last().pesoLiquido, 11 - tara);
}

TEST_F(CicloPesagemTest, TendalLineReadsTenthsFromTheWeightFile)
{
    criaLinha({9005, QStringLiteral("Tendal Teste"), QStringLiteral("T")});
    abre(arquivo);
    ASSERT_TRUE(login->selecionaLinhaPorId(9005));
    estacao->DBLookupComboBox2CloseUp(login->indiceLinha());
    ASSERT_EQ(estacao->estado().origem.Origem, QStringLiteral("T"));
    produz();
    pesa(0); // switched on: the scale must be seen empty first
    escreve("P0 012345\r\n");
    relogio.avanca(CicloPesagem::IntervaloArquivoPeso);
    EXPECT_EQ(estacao->tela().textos.lblPesoBruto, QStringLiteral("1234.500"));
}

// F1 with the production button disabled changes nothing but the confirm button, which ends
// disabled: a weight must come after a start.
TEST_F(CicloPesagemTest, ProductionStartEndsWithTheConfirmButtonDisabled)
{
    abre();
    produz();
    pesoEstavel(10);
    ASSERT_TRUE(estacao->tela().controles.BitBtn3.habilitado);
    ASSERT_FALSE(estacao->tela().controles.B_Producao.habilitado);
    estacao->estado().operacao.Operacao = QStringLiteral("ES");
    estacao->B_ProducaoClick();
    EXPECT_FALSE(estacao->tela().controles.BitBtn3.habilitado);
    EXPECT_EQ(estacao->estado().operacao.Operacao, QStringLiteral("ES"));
    EXPECT_TRUE(caixas.isEmpty());
}

// Each refusal of the confirm step: its exact message, no box, and weighing armed again.
TEST_F(CicloPesagemTest, ConfirmStepRefusalsInOrderWithTheirMessages)
{
    const QString produto = sql(QStringLiteral("select min(sequencial_produto) from orvex_ven.produto"));
    sql(QStringLiteral("insert into orvex_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, situacao) "
                       "values (77001, $1, $2, 'C')"),
        {QString::number(kOrdem), produto});
    struct Caso {
        const char *nome;
        std::function<void(ControleEstacao &, teste::BalancasFalsas &)> prepara;
        QString mensagem;
        int fonte = 18;
    };
    using estacao::ControleEstacao;
    const QList<Caso> casos = {
        {"internal labels",
         [](ControleEstacao &e, auto &) { e.estado().detalhesProduto.detalhe.EXIGE_ETIQUETA_INTERNA = 1; },
         QStringLiteral("É necessário informar as etiquetas Internas <F3> ")},
        {"slaughter lots not confirmed",
         [](ControleEstacao &e, auto &) {
             e.estado().detalhesProduto.detalhe.LOTE_ABATE_ETIQUETA = 1;
             e.ganchos.confirmaLotesAbate = [] { return false; };
         },
         QStringLiteral("É necessário confirmar os Lotes <F3> ")},
        {"slaughter lots not there yet",
         [](ControleEstacao &e, auto &) { e.estado().detalhesProduto.detalhe.LOTE_ABATE_ETIQUETA = 1; },
         QStringLiteral("A confirmação dos lotes de abate ainda não está disponível nesta estação.\rNenhuma caixa foi emitida.")},
        // The current item, as the order selection gives it, is closed.
        {"item closed",
         [](ControleEstacao &e, auto &) { e.ganchos.reabreOrdemProducao = [](const QString &) { return QStringLiteral("77001"); }; },
         QStringLiteral("Item já concluído!")},
        {"no order", [](ControleEstacao &e, auto &) { e.estado().ordem.vIdTabelaPcP = -1; },
         QStringLiteral("Ordem de Produção inválida!\rVerifique se a OP existe e foi iniciada pelo controle de Produção")},
        {"shelf control not there yet", [](ControleEstacao &e, auto &) { e.estado().recursos.controla_prateleira = true; },
         QStringLiteral("O controle de prateleira ainda não está disponível nesta estação.\rNenhuma caixa foi emitida.")},
        {"negative net", [](ControleEstacao &e, auto &b) { e.estado().pesagem.tara = 12.0; b.quadro(-2); },
         QStringLiteral("Peso Líquido inválido!\rVerifique o peso para não ser negativo")},
        // A reply nobody could read is never a 0 kg box.
        {"zero net", [](ControleEstacao &, auto &b) { b.quadro(0); },
         QStringLiteral("Peso Líquido inválido!\rO peso líquido deve ser maior que zero")},
        {"pre-label", [](ControleEstacao &e, auto &) { e.estado().recursos.vUtilizaPrePesagem = true; },
         QStringLiteral("É Necessário ler a Pré-Etiqueta!")},
        {"tare unreadable", [](ControleEstacao &e, auto &) { e.estado().pesagem.tara = std::nullopt; },
         QStringLiteral("Tara inválida!\rNão foi possível ler a tara do produto")},
        {"variable standard weight outside",
         [](ControleEstacao &e, auto &) {
             e.cbPesoPadraoVariavelClick(true);
             auto &d = e.estado().detalhesProduto.detalhe;
             d.peso_liquido = 1500;
             d.variacao_peso_padrao_minimo = 0.5;
             d.variacao_peso_padrao_maximo = 0.25;
         },
         QStringLiteral("Peso Líquido Inválido\rDeve estar entre 1,499.500 Kg e 1,500.250 Kg !"), 20},
        {"planned quantity not there yet", [](ControleEstacao &e, auto &) { e.estado().ordem.generica = 0; },
         QStringLiteral("A verificação da quantidade produzida da ordem ainda não está disponível nesta estação.\rNenhuma caixa foi emitida.")},
        {"box issue not there yet", [](ControleEstacao &e, auto &) { e.ganchos.ImprimeEtiqueta = nullptr; },
         QStringLiteral("A emissão de caixas ainda não está disponível nesta estação.\rNenhuma caixa foi emitida.")},
        {"multiple labels not there yet", [](ControleEstacao &e, auto &) { e.CheckBox1Click(true); },
         QStringLiteral("As múltiplas etiquetas ainda não estão disponíveis nesta estação.\rNenhuma caixa foi emitida.")},
    };
    const QString caixasAntes = sql(QStringLiteral("select count(*) from orvex_pcp.lote_entrada"));
    antesDaExibicao = [](ControleEstacao &e) { e.ganchos.ConfiguraLoteAbate = [] { return true; }; };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        produz();
        pesoEstavel(10);
        c.prepara(*estacao, *balancas);
        mensagens.clear();
        fontes.clear();
        balancas->pesagem.clear();
        F5();
        EXPECT_TRUE(caixas.isEmpty());
        ASSERT_EQ(mensagens.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(mensagens.first(), c.mensagem);
        EXPECT_EQ(fontes.first(), c.fonte);
        EXPECT_TRUE(estacao->estado().pesagem.pesagemAtiva);
        EXPECT_TRUE(balancas->pesagem.contains(QStringLiteral("limpaEntrada"))) << "the scale's buffer cleared";
        EXPECT_EQ(estacao->estado().multiplas.replicar, 0);
    }
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.lote_entrada")), caixasAntes) << "nothing written";

    // The same station with nothing refused (the current item open) issues its box with the
    // numbers it kept.
    sql(QStringLiteral("insert into orvex_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, situacao) "
                       "select 77002, $1, min(sequencial_produto) + 0, 'A' from orvex_ven.produto "
                       "where sequencial_produto <> $2"),
        {QString::number(kOrdem), produto});
    abre();
    estacao->ganchos.reabreOrdemProducao = [](const QString &) { return QStringLiteral("77002"); };
    produz();
    pesoEstavel(9.5, 0.5);
    F5();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_DOUBLE_EQ(caixas.first().pesoLiquido, 9.5);
    EXPECT_DOUBLE_EQ(caixas.first().tara, 0.5);
    EXPECT_DOUBLE_EQ(caixas.first().pesoBruto, 10);
    EXPECT_EQ(caixas.first().quantidade, 1);
    EXPECT_TRUE(caixas.first().numeroCaixa.isEmpty());
}

// Inside its window the variable standard weight issues the product's standard net weight.
TEST_F(CicloPesagemTest, VariableStandardWeightInsideIssuesTheStandardWeight)
{
    abre();
    produz();
    auto &d = estacao->estado().detalhesProduto.detalhe;
    d.peso_liquido = 10;
    d.variacao_peso_padrao_minimo = 0.5;
    d.variacao_peso_padrao_maximo = 0.5;
    estacao->cbPesoPadraoVariavelClick(true);
    pesoEstavel(10.5);
    F5();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_DOUBLE_EQ(caixas.first().pesoLiquido, 10);
    EXPECT_DOUBLE_EQ(caixas.first().pesoPadraoReal, 10.5);
}

// The print date must lie within the company's days of the server date (both ends allowed).
TEST_F(CicloPesagemTest, PrintDateWindowOnTheServerClock)
{
    teste::sql(operador, QStringLiteral("select set_config('orvex.agora', '2026-03-10 23:30', false)"));
    sql(QStringLiteral("update orvex_pcp.parametros set confirmar_produto_saida_prod = 1 where codigo_empresa = 1"));
    struct Caso {
        int dias;
        int deslocamento;
        bool caixa;
        QString aviso;
    };
    const QString fora = QStringLiteral(
        "Data de Impressão não permitida! \nSão válidas apenas datas entre 08/03/2026 e 12/03/2026 conforme limite de 2 "
        "dias configurado nos parametros de produção, aba Pesagem Desossa!");
    const Caso casos[] = {
        {2, 0, true, {}},
        {2, -2, true, {}},
        {2, 2, true, {}},
        {2, 3, false, fora},
        {2, -3, false, fora},
        {0, 0, false,
         QStringLiteral("É necessário parametrizar \"Dias Limite de Produção\" no cadastro de parâmetro de produção, aba "
                        "Pesagem Desossa")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.dias << " days, " << c.deslocamento);
        sql(QStringLiteral("update orvex_pcp.parametros set dias_limite_producao = $1 where codigo_empresa = 1"),
            {QString::number(c.dias)});
        abre();
        produz();
        ASSERT_EQ(estacao->tela().valores.AdrockDateTimeEdit1, QDate(2026, 3, 10)) << "the server's date";
        estacao->AdrockDateTimeEdit1Change(QDate(2026, 3, 10).addDays(c.deslocamento));
        pesoEstavel(10);
        caixas.clear();
        lotes = 0;
        operadorTela.mensagens.clear();
        F5();
        EXPECT_EQ(caixas.size(), c.caixa ? 1 : 0);
        EXPECT_EQ(operadorTela.textos(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        if (c.caixa) {
            EXPECT_EQ(caixas.first().data, QDate(2026, 3, 10).addDays(c.deslocamento));
        }
        // Outside the window the lot is found again and the closing empties the product; an
        // unset limit stops the step at once.
        const bool segue = c.dias != 0;
        EXPECT_EQ(lotes, segue ? 1 : 0);
        EXPECT_EQ(estacao->tela().valores.Edit2.isEmpty(), segue);
    }
}

// The request-answer scale: F5 asks and issues nothing, the answer issues one box, a frame
// nobody asked for or a second answer issues nothing, and after a box the waiting rule comes
// back only after the box's interval, on the timer.
TEST_F(CicloPesagemTest, PrixScaleIssuesOneBoxPerRequest)
{
    abre({}, QStringLiteral("GENERICA"), true);
    produz();
    estacao->ciclo().regraEsperaPrix();
    EXPECT_EQ(estacao->tela().textos.lblPesoBruto, QStringLiteral("Aguardando pesagem..."));
    EXPECT_EQ(estacao->tela().textos.lblPesoLiq, QStringLiteral("0.000"));
    ASSERT_TRUE(estacao->tela().controles.BitBtn3.habilitado);
    EXPECT_TRUE(estacao->tela().valores.LedConfirma);

    // A frame before any request: shown, never confirmed.
    balancas->respostaPrix(10);
    EXPECT_TRUE(caixas.isEmpty());
    EXPECT_EQ(estacao->tela().textos.lblPesoLiq, QStringLiteral("10.000"));

    balancas->pesagem.clear();
    F5();
    EXPECT_EQ(balancas->pesagem, QStringList{QStringLiteral("pedidoPrix")});
    EXPECT_TRUE(caixas.isEmpty()) << "the request issues nothing";
    EXPECT_TRUE(balancas->novaPesagem);

    balancas->respostaPrix(10);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_DOUBLE_EQ(caixas.first().pesoLiquido, 10);

    // The waiting rule returns on the timer; meanwhile the station goes on answering.
    EXPECT_FALSE(estacao->tela().controles.BitBtn3.habilitado);
    estacao->Edit2Change(QStringLiteral("1001"));
    relogio.avanca(CicloPesagem::IntervaloEtiquetaLida - 1);
    EXPECT_FALSE(estacao->tela().controles.BitBtn3.habilitado);
    relogio.avanca(1);
    EXPECT_TRUE(estacao->tela().controles.BitBtn3.habilitado);
    EXPECT_EQ(estacao->tela().textos.lblPesoBruto, QStringLiteral("Aguardando pesagem..."));

    // The answer repeated, or another frame: no request is outstanding.
    balancas->respostaPrix(10);
    balancas->respostaPrix(11);
    EXPECT_EQ(caixas.size(), 1) << "one answer per request";

    // A request for a product the operator has since changed waits for no answer.
    relogio.avanca(CicloPesagem::IntervaloEtiquetaLida);
    F5();
    estacao->Edit2Change(QStringLiteral("1002"));
    balancas->respostaPrix(10);
    EXPECT_EQ(caixas.size(), 1);
    estacao->Edit2Change(QStringLiteral("1001"));

    // A request that could not be written waits for no answer.
    balancas->portaAberta = false;
    F5();
    balancas->respostaPrix(10);
    EXPECT_EQ(caixas.size(), 1);

    // With the standard weight the scale is not asked: the weight set is confirmed at once.
    balancas->portaAberta = true;
    estacao->CheckBox5Click(true);
    balancas->pesagem.clear();
    estacao->ciclo().definePesos(8, 0, true);
    F5();
    EXPECT_FALSE(balancas->pesagem.contains(QStringLiteral("pedidoPrix")));
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_DOUBLE_EQ(caixas.last().pesoLiquido, 8);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

// Each confirmation is activity for the stop control, and the product's exit hands it the order.
TEST_F(CicloPesagemTest, StopControlHearsConfirmationsAndTheOrder)
{
    sql(QStringLiteral("update orvex_pcp.parametros set utiliza_controle_paradas = 1 where codigo_empresa = 1"));
    abre();
    produz();
    paradas->chamadas.clear();
    estacao->Edit2Exit();
    EXPECT_EQ(paradas->chamadas, QStringList{QStringLiteral("setIdTabelaPCP %1").arg(kOrdem)});
    paradas->chamadas.clear();
    pesoEstavel(10);
    F5();
    F5();
    EXPECT_EQ(paradas->chamadas.count(QStringLiteral("registraImpressaoConfirmada")), 2);
    EXPECT_EQ(caixas.size(), 1);
}

// The weighing panel shows the core: the readers' weights, the confirm button and its lamp, the
// two mode boxes, and a refusal in the standard message window at its font size.
TEST_F(CicloPesagemTest, WeighingPanelOnScreen)
{
    sql(QStringLiteral("insert into orvex.config_orvex (id_config_orvex, arquivo_balanca) values (1, null) "
                       "on conflict (id_config_orvex) do update set arquivo_balanca = null"));
    LoginEstacao entrada(sessao());
    entrada.abre();
    ASSERT_TRUE(entrada.selecionaLinhaPorId(9001));
    ASSERT_FALSE(entrada.confirma(kSenha, QStringLiteral("COM2")).has_value());
    estacao::FabricasEstacao f;
    f.balancas = [this](QWidget *, const host::Sessao &) {
        auto b = std::make_unique<teste::BalancasFalsas>();
        balancas = b.get();
        return b;
    };
    TF_ImpressaoEtiquetas tela(entrada, f);
    tela.preparaExibicao();
    ControleEstacao &c = tela.controle();
    EXPECT_FALSE(tela.pnlEtiquetaExpedida->isVisibleTo(&tela));
    EXPECT_EQ(tela.CheckBox1->text(), QStringLiteral("&Múltiplas Etiquetas"));
    EXPECT_EQ(tela.cbPesoPadraoVariavel->text(), QStringLiteral("&Peso Padrão Variável"));
    tela.CheckBox1->click();
    EXPECT_EQ(c.estado().multiplas.replicar, 1);
    tela.CheckBox1->click();
    EXPECT_EQ(c.estado().multiplas.replicar, 0);

    c.B_ProducaoClick();
    c.estado().ordem.vIdTabelaPcP = kOrdem;
    c.estado().detalhesProduto.aberto = true;
    c.Edit2Change(QStringLiteral("1001"));
    balancas->quadro(10);
    EXPECT_EQ(tela.lblPesoLiq->text(), QStringLiteral("10.000"));
    EXPECT_TRUE(tela.BitBtn3->isEnabled());
    EXPECT_TRUE(tela.LedConfirma->acesa());

    // No box issue yet: the refusal, in the standard message window (font 18), and no box.
    QStringList textos;
    int fonte = 0;
    operadorTela.aoExibirModal = [&](QDialog *d) {
        if (auto *m = qobject_cast<TF_MensagemPadrao *>(d)) {
            textos << m->lblMsg->text();
            fonte = m->lblMsg->font().pointSize();
        }
        return int(QDialog::Accepted);
    };
    tela.BitBtn3->click();
    EXPECT_EQ(textos, QStringList{QStringLiteral("A emissão de caixas ainda não está disponível nesta estação.\n"
                                                 "Nenhuma caixa foi emitida.")});
    EXPECT_EQ(fonte, 18);
    operadorTela.aoExibirModal = nullptr;
}

} // namespace
