// Product entry at the station on the real database: every way a product comes in (code,
// GTIN-13, portioned barcode, internal label, the serial reader, the process grid, the
// search), each refusal with its exact message, the pieces and dates, the barcode lines'
// clearing of a code typed by hand, and the traceability check that never switches itself
// off on an error.
#include "db/DatabaseError.h"
#include "db/Database.h"
#include "db/Query.h"
#include "platform/Temporizador.h"
#include "station/ControleEstacao.h"
#include "station/DetalheProdutoBanco.h"
#include "station/EntradaProduto.h"
#include "station/EstacaoTeste.h"
#include "station/LoginEstacao.h"
#include "station/Recusa.h"
#include "station/TF_ImpressaoEtiquetas.h"
#include "support/InteracaoTeste.h"
#include "support/Teclas.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace {

using estacao::ControleEstacao;
using estacao::EntradaProduto;
using estacao::LoginEstacao;

// Tests EntradaProduto through ControleEstacao on a database that SetUp fills with lines,
// products, GTIN-13 codes and order items. Each test logs into a line with entra and builds the
// station with fake scales and with hooks that count order searches, confirmations and next-order
// requests. It then starts production with B_ProducaoClick and feeds the product field, the serial
// reader, the process grid or the search. operadorTela collects the operator's messages and
// answers questions from respostas; refusals arrive as RecusaEstacao and database failures as
// db::DatabaseError, and results are read back from the state, the screen values and, in two
// tests, the real TF_ImpressaoEtiquetas widgets.
constexpr double kLinha = 9001;        // deboning, products typed by code
constexpr double kLinhaBarras = 9002;  // deboning, products identified by their GTIN-13
// Order ids used by the order-search hook's results and by the item rows in SetUp: 59001 holds the
// line-9001 items, 59002 the barcode line's item, 59003 only product 9105.
constexpr double kOrdem = 59001;
constexpr double kOrdemBarras = 59002;
constexpr double kOrdemOutraLinha = 59003;
constexpr double kLinhaTendal = 9004;  // carcasses: its order produces as "T"

// GTIN-13 that SetUp registers for product 9101, code 91001.
const QString kGtin = QStringLiteral("7890000910012");
// Expected whenever the order search finds no active item of the typed code on the station's line.
const QString kSemOp = QStringLiteral(
    "Não existe OP ativa ou usuário não tem permissão no turno da linha de produção ! Por Favor verifique!");

class EntradaProdutoTest : public teste::EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        // All five rights granted, so no case is refused for lack of a right unless it changes
        // one.
        direitos(true, true, true, true, true);
        criaLinha({int(kLinha), QStringLiteral("Desossa Produto"), QStringLiteral("D")});
        criaLinha({int(kLinhaBarras), QStringLiteral("Desossa Código de Barras"), QStringLiteral("D")});
        // The third line's id comes from the order constant: 59003 - 50000 = 9003.
        criaLinha({int(kOrdemOutraLinha - 50000), QStringLiteral("Desossa Outra"), QStringLiteral("D")});
        criaLinha({int(kLinhaTendal), QStringLiteral("Tendal Produto"), QStringLiteral("T")});
        // Both deboning lines ask for the number of pieces; only 9002 identifies products by
        // barcode ('B').
        sql(QStringLiteral("update orvex_pcp.linha_producao set informar_qtde_pecas = 1 where id_linha_producao in (9001, 9002)"));
        sql(QStringLiteral("update orvex_pcp.linha_producao set identifica_produto_produzir = 'B' where id_linha_producao = 9002"));
        // Fixtures the cases rely on: material 902's latest history row is 'B' and 903's is 'D',
        // so 9102 is refused as blocked and 9106 accepted; 9103 has no EAN; 9104's sales line has
        // origin 'M'; 9105 is only on order 59003; item 590011 asks for 12 to 12 pieces with label
        // date 2024-05-10; 590016 allows 2 to 8; 9108 has no packaging and no standard weight;
        // order 59004 produces as 'T'.
        const QString dados = QStringLiteral(R"(
insert into orvex_ven.linha (id_linha, descricao, origem) values (901, 'Cortes teste', 'P'), (902, 'Miúdos teste', 'M');
insert into orvex_mat.material (codigo_material, descricao) values
    (901, 'Cortes'), (902, 'Cortes bloqueados'), (903, 'Cortes liberados');
insert into orvex_mat.historico_bloqueio_material (codigo_material, tipo, data) values
    (902, 'D', timestamp '2024-01-01 08:00'), (902, 'B', timestamp '2024-02-01 08:00'),
    (903, 'B', timestamp '2024-01-01 08:00'), (903, 'D', timestamp '2024-02-01 08:00');
insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, id_linha, codigo_material, id_embalagem,
    peso_bruto, peso_liquido, quantidade_embalagem, permite_peso_padrao, dias_validade) values
    (9101, '91001', 'Picanha Teste', 901, 901, 1, 20.850, 20.000, 2, 1, 60),
    (9102, '91002', 'Alcatra Bloqueada', 901, 902, 1, 20.850, 20.000, 2, 1, 60),
    (9103, '91003', 'Maminha Sem GTIN', 901, 901, 1, 20.850, 20.000, 2, 1, 60),
    (9104, '91004', 'Fígado de Outra Origem', 902, 901, 1, 20.850, 20.000, 2, 1, 60),
    (9105, '91005', 'Cupim de Outra Linha', 901, 901, 1, 20.850, 20.000, 2, 1, 60),
    (9106, '91006', 'Fraldinha Liberada', 901, 903, 1, 20.850, 20.000, 4, 1, 60);
insert into orvex_ven.produto_ean (sequencial_produto, codigo_empresa, padrao, codigo_ean) values
    (9101, 1, '13', '7890000910012'), (9102, 1, '13', '7890000910029'), (9104, 1, '13', '7890000910043'),
    (9105, 1, '13', '7890000910050'), (9106, 1, '13', '7890000910067');
insert into orvex_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, situacao, prioridade_producao,
    qtd_minima_pecas, qtd_maxima_pecas, data_etiqueta) values
    (590011, 59001, 9101, 'A', 1, 12, 12, timestamp '2024-05-10 00:00'),
    (590012, 59001, 9102, 'A', 2, null, null, null),
    (590013, 59001, 9103, 'A', 3, null, null, null),
    (590014, 59001, 9104, 'A', 4, null, null, null),
    (590016, 59001, 9106, 'A', 6, 2, 8, null),
    (590021, 59002, 9101, 'A', 1, 12, 12, null),
    (590035, 59003, 9105, 'A', 1, null, null, null);
insert into orvex_ven.linha (id_linha, descricao, origem) values (903, 'Carne com osso teste', 'T');
insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, id_linha, codigo_material, id_embalagem,
    peso_bruto, peso_liquido, quantidade_embalagem, permite_peso_padrao) values
    (9107, '91007', 'Traseiro Teste', 903, 901, null, 100, 100, 1, 1),
    (9108, '91008', 'Acém Sem Embalagem', 901, 901, null, 20.850, 20.000, 2, 0);
insert into orvex_ven.produto_ean (sequencial_produto, codigo_empresa, padrao, codigo_ean) values
    (9107, 1, '13', '7890000910074'), (9108, 1, '13', '7890000910081');
insert into orvex_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, situacao, prioridade_producao)
values (590018, 59001, 9108, 'A', 8), (590041, 59004, 9101, 'A', 1), (590047, 59004, 9107, 'A', 2);
update orvex_pcp.tabela_pcp set origem = 'T' where id_tabela_pcp = 59004;
)");
        // Split on a semicolon followed by a newline; the text after the last one is empty and
        // skipped, and the trimmed test drops pieces made only of whitespace.
        for (const QString &comando : dados.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!comando.trimmed().isEmpty())
                sql(comando);
    }

    // The station shown, with the order search standing in for the order selection: the
    // product's first active item on an active order of the line.
    std::unique_ptr<ControleEstacao> estacao(LoginEstacao &login)
    {
        // The fake scales are installed before FormShow, and the hooks are wired right after it,
        // before any event the test sends.
        auto c = std::make_unique<ControleEstacao>(login);
        auto b = std::make_unique<teste::BalancasFalsas>();
        c->defineBalancas(std::move(b));
        c->FormShow();
        ligaGanchos(*c);
        ControleEstacao *e = c.get();
        // The screen moves the focus; leaving the product field for the pieces runs its exit.
        QObject::connect(e, &ControleEstacao::focoPedido, e, [this, e](const QString &nome) {
            focos << nome;
            if (nome == QLatin1String("AdrockSpinEdit1") && noCampoProduto)
                e->entrada().Edit2Exit();
        });
        return c;
    }

    // Replaces three hooks with counting ones; the order search also writes the order and item it
    // finds into the state. The line id is read once, from the login's current line.
    void ligaGanchos(ControleEstacao &controle)
    {
        ControleEstacao *e = &controle;
        const double linha = controle.login().linhaAtual()->idLinhaProducao;
        controle.ganchos.LocalizaOrdemProducao = [this, e, linha](const QString &codigo) {
            ++buscasOrdem;
            const QString achado = sql(QStringLiteral("select i.id_tabela_pcp || ' ' || i.id_item_tabela_pcp "
                                                      "from orvex_pcp.item_tabela_pcp i "
                                                      "join orvex_pcp.tabela_pcp t on t.id_tabela_pcp = i.id_tabela_pcp "
                                                      "join orvex_ven.produto p on p.sequencial_produto = i.sequencial_produto "
                                                      "where p.codigo_produto = $1 and t.id_linha_producao = $2 "
                                                      "and t.situacao = 'A' and i.situacao = 'A' order by i.prioridade_producao limit 1"),
                                       {codigo, QString::number(linha)});
            // With no row the order becomes -1 and the item empty, because every section of an
            // empty string is empty.
            e->estado().ordem.vIdTabelaPcP = achado.isEmpty() ? -1 : achado.section(QLatin1Char(' '), 0, 0).toDouble();
            e->estado().produto.id_item_tabela_pcp_new = achado.section(QLatin1Char(' '), 1, 1);
        };
        controle.ganchos.BitBtn3Click = [this] { ++confirmacoes; };
        controle.ganchos.LocalizaProximaOrdem = [this] { ++proximasOrdens; };
    }

    // Typed into the product field as the screen forwards it: entered, each key (discarded or
    // kept), then Enter.
    void digita(ControleEstacao &e, const QString &texto, bool enter = true)
    {
        // Starts from the field's current value, so the keys are appended to whatever it already
        // holds.
        QString campo = e.tela().valores.Edit2;
        for (QChar c : texto) {
            // Edit2KeyPress says whether the key is kept; only kept keys reach the field, and each
            // one calls Edit2Change with the whole text so far.
            if (e.entrada().Edit2KeyPress(c)) {
                campo += c;
                e.Edit2Change(campo);
            }
        }
        if (enter) {
            // noCampoProduto is true only while Edit2KeyDownEnter runs; the guard's destructor
            // clears it even when the handler throws RecusaEstacao, so a later focus change to the
            // pieces does not call Edit2Exit.
            noCampoProduto = true;
            struct Sai {
                bool &b;
                ~Sai() { b = false; }
            } sai{noCampoProduto};
            e.entrada().Edit2KeyDownEnter();
        }
    }

    // Messages shown to the operator; respostas supplies the answers to questions.
    teste::InteracaoTeste operadorTela;
    QStringList focos;
    bool noCampoProduto = false; // Enter in the product field: a focus change leaves it
    // Counters incremented by the hooks set in ligaGanchos.
    int buscasOrdem = 0;
    int confirmacoes = 0;
    int proximasOrdens = 0;
};

// Every way in, with what the station shows and keeps.
TEST_F(EntradaProdutoTest, EachWayInPreparesOrRefusesWithItsMessage)
{
    // How the code enters: typed into the field, a packet from the serial reader, the process
    // grid, the search's choice, or a GTIN-13 typed quickly, which takes the same path as typing.
    enum class Via { Digitado, Leitor, Grade, Pesquisa, Gtin };
    struct Caso {
        const char *nome;
        Via via;
        double linha;
        QString entrada;
        QStringList mensagens;
        QString campo;      // Edit2 afterwards
        QString descricao;  // Label5
        bool preparado;     // the product detail open
        QString item;
        int pecas;
    };
    const QString naoLocalizado = QStringLiteral("Produto não localizado. Verifique o código GTIN-13 informado.");
    const QString bloqueado = QStringLiteral("O Produto informado está bloqueado. Verifique!");
    const QString semEan = QStringLiteral("É necessário configurar o código EAN no Cadastro de Produto!");
    const QString inexistente = QStringLiteral("Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?");
    // An internal label of 22 characters that the cases below expect to resolve to product 91001.
    const QString interna = QStringLiteral("9990001234") + QStringLiteral("00091001") + QStringLiteral("7777");
    const Caso casos[] = {
        {"product code", Via::Digitado, kLinha, QStringLiteral("91001"), {}, QStringLiteral("91001"),
         QStringLiteral("Picanha Teste"), true, QStringLiteral("590011"), 12},
        {"product code from the serial reader", Via::Leitor, kLinha, QStringLiteral(" 91006 "), {},
         QStringLiteral("91006"), QStringLiteral("Fraldinha Liberada"), true, QStringLiteral("590016"), 4},
        {"process grid", Via::Grade, kLinha, QStringLiteral("91001"), {}, QStringLiteral("91001"),
         QStringLiteral("Picanha Teste"), true, QStringLiteral("590011"), 12},
        {"search", Via::Pesquisa, kLinha, QStringLiteral("91006"), {}, QStringLiteral("91006"),
         QStringLiteral("Fraldinha Liberada"), true, QStringLiteral("590016"), 4},
        {"GTIN-13 typed by a scanner", Via::Gtin, kLinhaBarras, kGtin, {}, QStringLiteral("91001"),
         QStringLiteral("Picanha Teste"), true, QStringLiteral("590021"), 12},
        {"GTIN-13 from the serial reader", Via::Leitor, kLinhaBarras, kGtin, {}, QStringLiteral("91001"),
         QStringLiteral("Picanha Teste"), true, QStringLiteral("590021"), 12},
        {"unknown GTIN-13", Via::Gtin, kLinhaBarras, QStringLiteral("7890000999999"), {naoLocalizado}, QString(),
         QString(), false, QString(), 0},
        {"portioned barcode", Via::Digitado, kLinha,
         QStringLiteral("F00091001001500001234006") + QStringLiteral("13052024"), {},
         QStringLiteral("F0009100100150000123400613052024"), QStringLiteral("Picanha Teste"), true,
         QStringLiteral("590011"), 6},
        {"internal label", Via::Digitado, kLinha, interna, {}, QStringLiteral("91001"), QStringLiteral("Picanha Teste"),
         true, QStringLiteral("590011"), 12},
        {"blocked material", Via::Digitado, kLinha, QStringLiteral("91002"), {bloqueado}, QStringLiteral("91002"),
         QString(), false, QStringLiteral("590012"), 0},
        {"no GTIN-13 registered", Via::Digitado, kLinha, QStringLiteral("91003"), {semEan}, QStringLiteral("91003"),
         QString(), false, QStringLiteral("590013"), 0},
        {"product line of another origin", Via::Digitado, kLinha, QStringLiteral("91004"), {inexistente},
         QStringLiteral("91004"), QString(), false, QStringLiteral("590014"), 0},
        {"only on another line's order", Via::Digitado, kLinha, QStringLiteral("91005"), {kSemOp},
         QStringLiteral("91005"), QString(), false, QString(), 0},
        {"unknown product", Via::Digitado, kLinha, QStringLiteral("99999"), {kSemOp}, QStringLiteral("99999"), QString(),
         false, QString(), 0},
    };
    // Each case gets a fresh login and station, clears the messages and queues one No, which
    // answers the replacement question of the other-origin case, so LocalizaProximaOrdem is never
    // called.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        operadorTela.mensagens.clear();
        operadorTela.respostas = {host::mrNao};
        auto login = entra(c.linha);
        auto e = estacao(*login);
        // The product field only takes input after production starts.
        e->B_ProducaoClick();
        EntradaProduto &p = e->entrada();
        switch (c.via) {
        case Via::Digitado:
        case Via::Gtin:
            p.Edit2Enter();
            digita(*e, c.entrada);
            break;
        // In one case the packet arrives with spaces around the code; the field is expected to
        // hold it trimmed.
        case Via::Leitor: e->DataPacketLeitorPacket(c.entrada); break;
        case Via::Grade: p.produtoDaGrade(c.entrada); break;
        case Via::Pesquisa: p.preparaPesquisa(); p.produtoEscolhido(c.entrada); break;
        }
        EXPECT_EQ(operadorTela.textos(), c.mensagens);
        EXPECT_EQ(e->tela().valores.Edit2, c.campo);
        EXPECT_EQ(e->tela().textos.Label5, c.descricao);
        EXPECT_EQ(e->estado().detalhesProduto.aberto, c.preparado);
        EXPECT_EQ(e->estado().produto.id_item_tabela_pcp_new, c.item);
        EXPECT_EQ(e->tela().valores.AdrockSpinEdit1, c.pecas);
        // A prepared product keeps its code as codigo_produto_old, and the detail's item equals
        // the item the order search chose.
        if (c.preparado) {
            EXPECT_EQ(e->estado().detalhesProduto.detalhe.id_item_tabela_pcp.toDouble(), c.item.toDouble());
            EXPECT_EQ(e->estado().produto.codigo_produto_old, c.campo);
        } else {
            // The next exit prepares again.
            const QString antigo = e->estado().produto.codigo_produto_old;
            EXPECT_TRUE(antigo.isEmpty() || antigo == QLatin1String("0")) << antigo.toStdString();
        }
        EXPECT_EQ(proximasOrdens, 0) << "the replacement question was answered No";
    }
}

// The product detail: the product's columns, the item's, the limits derived from them.
TEST_F(EntradaProdutoTest, DetailReadsTheProductWithItsItemOrAlone)
{
    // quantidade_produzir 100 with tolerancia 10 gives the detail's 110 (100 + 10% of 100); the
    // item's 30 days of validity replace the product's 60.
    sql(QStringLiteral("update orvex_pcp.item_tabela_pcp set limite_minimo_peso = 19.5, limite_maximo_peso = 22, "
                       "quantidade_produzir = 100, tolerancia = 10, dias_validade = 30 where id_item_tabela_pcp = 590011"));
    // Two return rows for the same product, 0 and 1; the detail reports 1.
    sql(QStringLiteral("insert into orvex_pcp.parametros_produto_retorno (codigo_empresa, sequencial_produto, "
                       "retorno_mp_etiqueta_por_peca) values (1, 9101, 0), (1, 9101, 1)"));
    const auto comItem = estacao::abreDetalheProduto(sessao(), kOrdem, 590011.0, QStringLiteral("91001"), QStringLiteral("P"));
    ASSERT_TRUE(comItem.aberto);
    const estacao::DetalheProduto &d = comItem.detalhe;
    EXPECT_EQ(d.descricao, QStringLiteral("Picanha Teste"));
    EXPECT_EQ(d.origem, QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(d.peso_bruto, 20.85);
    EXPECT_DOUBLE_EQ(d.quantidade_produzir, 110);
    EXPECT_DOUBLE_EQ(d.qtd_minima_pecas, 12);
    EXPECT_DOUBLE_EQ(d.limite_peso, 19.5) << "the item's minimum weight";
    EXPECT_DOUBLE_EQ(d.dias_validade, 30);
    EXPECT_EQ(d.data_validade.toDate(), QDate(2024, 6, 9)) << "label date + the item's validity";
    EXPECT_EQ(d.tipo_unidade_medida, QStringLiteral("U"));
    EXPECT_DOUBLE_EQ(d.imprime_validade, 1);
    EXPECT_DOUBLE_EQ(d.retorno_mp_etiqueta_por_peca, 1);
    EXPECT_DOUBLE_EQ(d.EXIGE_ETIQUETA_INTERNA, 0);

    // Without the item (another order): the product alone, its own limits.
    const auto semItem = estacao::abreDetalheProduto(sessao(), kOrdemBarras, 590011.0, QStringLiteral("91001"), QStringLiteral("P"));
    ASSERT_TRUE(semItem.aberto);
    EXPECT_TRUE(semItem.detalhe.id_item_tabela_pcp.isNull());
    EXPECT_DOUBLE_EQ(semItem.detalhe.qtd_minima_pecas, 0);
    // Without the item the weight limit falls back to 30% of the gross weight, 20.85 * 0.3 =
    // 6.255, and the validity to the product's 60 days.
    EXPECT_DOUBLE_EQ(semItem.detalhe.limite_peso, 20.85 * 0.3);
    EXPECT_DOUBLE_EQ(semItem.detalhe.dias_validade, 60);
    // Another station origin: no row; the order's own origin overrides the product line's.
    EXPECT_FALSE(estacao::abreDetalheProduto(sessao(), kOrdem, 590011.0, QStringLiteral("91001"), QStringLiteral("M")).aberto);
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set origem = 'M' where id_tabela_pcp = 59001"));
    EXPECT_TRUE(estacao::abreDetalheProduto(sessao(), kOrdem, 590011.0, QStringLiteral("91001"), QStringLiteral("M")).aberto);

    // Internal labels: an order of operation P and a product or destination that asks for them.
    sql(QStringLiteral("insert into orvex_ven.ordem_venda (id_ordem_venda, descricao, codigo_cliente, id_destino_abate) "
                       "select 9901, 'Ordem teste', min(codigo_cliente), 1 from orvex_fin.cliente"));
    sql(QStringLiteral("update orvex_pec.destino_abate set exige_etiqueta_interna = 1 where id_destino_abate = 1"));
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set operacao = 'P', id_ordem_venda = 9901 where id_tabela_pcp = 59001"));
    EXPECT_DOUBLE_EQ(estacao::abreDetalheProduto(sessao(), kOrdem, 590011.0, QStringLiteral("91001"), QStringLiteral("M"))
                         .detalhe.EXIGE_ETIQUETA_INTERNA,
                     1);
}

// A bad portioned code is refused at the station like any refused product, and the automatic
// weighing never confirms it.
TEST_F(EntradaProdutoTest, BadPortionedCodeIsRefusedAndNeverConfirmed)
{
    auto login = entra(kLinha);
    auto e = estacao(*login);
    e->B_ProducaoClick();
    // Turns on the automatic weighing, under which a valid portioned code is confirmed at once;
    // confirmacoes counts BitBtn3Click.
    e->CheckBox2Click(true);
    e->entrada().Edit2Enter();
    // Same shape as the valid code used below with other digits in its middle; the station refuses
    // it with the weight message.
    digita(*e, QStringLiteral("F00091001001500001501006") + QStringLiteral("13052024"));
    EXPECT_EQ(operadorTela.textos(), QStringList{QStringLiteral("Código de Barras de Porcionados inválido!\rO peso líquido "
                                                                "não pode ser maior que o peso bruto.")});
    EXPECT_FALSE(e->estado().detalhesProduto.aberto);
    EXPECT_FALSE(e->estado().recursos.leituraEtiquetaPorcionado);
    EXPECT_EQ(confirmacoes, 0);
    // After the refusal the focus goes back to the product field.
    EXPECT_TRUE(focos.contains(QStringLiteral("Edit2")));

    // A good one with automatic weighing: its date fixed, confirmed at once.
    operadorTela.mensagens.clear();
    // Empties the field first, because digita appends to its current value.
    e->Edit2Change(QString());
    e->entrada().Edit2Enter();
    digita(*e, QStringLiteral("F00091001001500001234006") + QStringLiteral("13052024"));
    EXPECT_TRUE(operadorTela.textos().isEmpty()) << operadorTela.textos().join(QLatin1Char('|')).toStdString();
    // The date comes from the code's last eight characters, 13052024 giving 2024-05-13, and is
    // then fixed and locked.
    EXPECT_EQ(e->tela().valores.AdrockDateTimeEdit1, QDate(2024, 5, 13));
    EXPECT_TRUE(e->tela().valores.cbDataFixa);
    EXPECT_FALSE(e->tela().controles.AdrockDateTimeEdit1.habilitado);
    EXPECT_EQ(confirmacoes, 1);
}

// Lines that identify products by barcode: only digits reach the field, and a code typed by
// hand (slower than 200 ms from its first digit) is cleared; a scanner's code arrives in time.
TEST_F(EntradaProdutoTest, BarcodeLinesClearACodeTypedByHand)
{
    // The 200 ms clearing moves only when avanca is called, so the typing speed is exact.
    platform::TemporizadorManual relogio;
    auto login = entra(kLinhaBarras);
    auto e = estacao(*login);
    // While the station waits the product field is off: a code from the reader does nothing.
    e->DataPacketLeitorPacket(kGtin);
    EXPECT_FALSE(e->estado().detalhesProduto.aberto);
    EXPECT_TRUE(operadorTela.textos().isEmpty());
    e->B_ProducaoClick();
    EntradaProduto &p = e->entrada();
    ASSERT_TRUE(p.ModoLeituraCodigoBarras());
    p.Edit2Enter();
    // On a barcode line the key handler refuses letters and dashes.
    EXPECT_FALSE(p.Edit2KeyPress(QLatin1Char('A')));
    EXPECT_FALSE(p.Edit2KeyPress(QLatin1Char('-')));
    // Keys only, no Enter: the field holds the partial code while the clock runs.
    digita(*e, kGtin.left(7), false);
    EXPECT_EQ(e->tela().valores.Edit2, kGtin.left(7));
    relogio.avanca(150);
    digita(*e, kGtin.mid(7), false);
    // 150 + 50 = 200 ms after the first digit the field and the read EAN are cleared, although the
    // last digits came only 50 ms earlier.
    relogio.avanca(50);
    EXPECT_EQ(e->tela().valores.Edit2, QString()) << "200 ms after the first digit";
    EXPECT_TRUE(e->estado().lidos.codigoEAN13Lido.isEmpty());
    // Enter on the emptied field has nothing to look up.
    p.Edit2KeyDownEnter();
    EXPECT_TRUE(operadorTela.textos().isEmpty()) << "nothing left to look up";
    EXPECT_FALSE(e->estado().detalhesProduto.aberto);

    // The scanner's whole code within the interval.
    digita(*e, QStringLiteral("78A90000-910012"));
    EXPECT_EQ(e->tela().valores.Edit2, QStringLiteral("91001"));
    EXPECT_TRUE(e->estado().detalhesProduto.aberto);
    // A whole second passes after Enter and the field is not cleared.
    relogio.avanca(1000);
    EXPECT_EQ(e->tela().valores.Edit2, QStringLiteral("91001")) << "Enter stopped the clearing";
}

// Leaving the field again with the same product does not prepare it again, but the tare and
// the standard weight are computed again.
TEST_F(EntradaProdutoTest, SameProductAgainIsNotPreparedAgain)
{
    auto login = entra(kLinha);
    auto e = estacao(*login);
    int taras = 0, recipientes = 0;
    // The tare hook returns 0.0 to the station and counts its calls; preparaRecipiente counts the
    // preparations.
    e->ganchos.Atualiza_Tara = [&taras]() -> std::optional<double> {
        ++taras;
        return 0.0;
    };
    e->ganchos.preparaRecipiente = [&recipientes] { ++recipientes; };
    e->B_ProducaoClick();
    e->entrada().Edit2Enter();
    digita(*e, QStringLiteral("91001"));
    EXPECT_EQ(recipientes, 1);
    EXPECT_EQ(taras, 1);
    // Entering and leaving the field with 91001 unchanged computes the tare again but skips the
    // preparation.
    e->entrada().Edit2Enter();
    e->entrada().Edit2Exit();
    EXPECT_EQ(recipientes, 1) << "not prepared again";
    EXPECT_EQ(taras, 2);
    EXPECT_TRUE(e->estado().detalhesProduto.aberto);
}

// Pieces: equal minimum and maximum propose that number; outside the range is refused only
// when the lot validates pieces; an empty product field does not let the pieces be entered.
TEST_F(EntradaProdutoTest, PiecesOutsideTheItemsRange)
{
    auto login = entra(kLinha);
    auto e = estacao(*login);
    e->B_ProducaoClick();
    EntradaProduto &p = e->entrada();
    // With no product the pieces cannot be entered; the message is checked and the exception
    // rethrown so EXPECT_THROW sees its type.
    EXPECT_THROW(
        {
            try {
                p.AdrockSpinEdit1Enter();
            } catch (const estacao::RecusaEstacao &r) {
                EXPECT_EQ(r.mensagem(), QStringLiteral("Operação não permitida!\rInforme o produto que será produzido."));
                throw;
            }
        },
        estacao::RecusaEstacao);
    p.Edit2Enter();
    digita(*e, QStringLiteral("91006"));
    EXPECT_EQ(e->tela().valores.AdrockSpinEdit1, 4) << "the packaging's quantity (2 to 8)";
    EXPECT_TRUE(e->tela().controles.AdrockSpinEdit1.habilitado);
    struct Caso {
        int pecas;
        double validaLote;
        bool recusa;
    };
    // Pieces against item 590016's range of 2 to 8: both bounds and 0 are accepted; 9 and 1 are
    // refused when the lot validates pieces, and 9 is accepted when it does not.
    const Caso casos[] = {{2, 1, false}, {8, 1, false}, {0, 1, false}, {9, 1, true}, {1, 1, true}, {9, 0, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pecas);
        operadorTela.mensagens.clear();
        e->estado().lote.valida_qtde_peca = c.validaLote;
        // A change stops the weighing; leaving the field starts it again unless the count is
        // refused.
        e->AdrockSpinEdit1Change(c.pecas);
        EXPECT_FALSE(e->estado().pesagem.pesagemAtiva) << "a change stops the weighing";
        p.AdrockSpinEdit1Exit();
        EXPECT_EQ(e->estado().pesagem.pesagemAtiva, !c.recusa);
        EXPECT_EQ(operadorTela.textos(),
                  c.recusa ? QStringList{QStringLiteral(
                                 "A quantidade de peças informada está fora do intervalo configurado em Programação de "
                                 "Produção - Detalhes Programação de Produção - Aba - Produtos a Produzir (2 a 8) !")}
                           : QStringList());
    }
}

// Dates: a line that does not allow changing them hides the date box and "Fixar" and prints
// the item's label date; a print date after the server's day is refused and replaced by it.
TEST_F(EntradaProdutoTest, PrintDateFollowsTheItemAndNeverPassesToday)
{
    auto login = entra(kLinha);
    auto e = estacao(*login);
    e->B_ProducaoClick();
    EntradaProduto &p = e->entrada();
    p.Edit2Enter();
    digita(*e, QStringLiteral("91001"));
    EXPECT_FALSE(e->tela().controles.Checkbox_Data.visivel);
    EXPECT_FALSE(e->tela().controles.cbDataFixa.visivel);
    EXPECT_EQ(e->tela().valores.AdrockDateTimeEdit1, QDate(2024, 5, 10));
    EXPECT_EQ(e->estado().emissao.p_data, QDate(2024, 5, 10));

    // Today is taken from the server's orvex.agora(), not from the test machine's clock.
    const QDate hoje = QDate::fromString(sql(QStringLiteral("select cast(orvex.agora() as date)")), Qt::ISODate);
    p.AdrockDateTimeEdit1Change(hoje.addDays(1));
    try {
        p.AdrockDateTimeEdit1Exit();
        ADD_FAILURE() << "a date after today was accepted";
    } catch (const estacao::RecusaEstacao &r) {
        EXPECT_EQ(r.mensagem(), QStringLiteral(" Data Não Pode Ser Maior Que A Atual !"));
    }
    // After the refusal the screen and the emission date are both reset to today.
    EXPECT_EQ(e->tela().valores.AdrockDateTimeEdit1, hoje);
    EXPECT_EQ(e->estado().emissao.p_data, hoje);
}

// The slaughter destination's piece control: read for orders of operation P; a failure to
// read it refuses the product and passes the error on, it never leaves traceability off.
TEST_F(EntradaProdutoTest, TraceabilityCheckErrorRefusesTheProduct)
{
    // With operation P on order 59001, the domestic destination with piece control turns
    // traceability on, as the first block shows.
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set operacao = 'P' where id_tabela_pcp = 59001"));
    sql(QStringLiteral("update orvex_pec.destino_abate set mercado_interno = 1, utiliza_controle_peca = 1 "
                       "where id_destino_abate = 3"));
    {
        auto login = entra(kLinha);
        auto e = estacao(*login);
        e->B_ProducaoClick();
        e->entrada().Edit2Enter();
        digita(*e, QStringLiteral("91001"));
        EXPECT_TRUE(e->estado().recursos.utilizaControlePC) << "the domestic destination counts pieces";
        EXPECT_TRUE(e->tela().controles.gbRastreabilidadePc.visivel);
        EXPECT_TRUE(e->estado().detalhesProduto.aberto);
    }
    // The station's users may read every column of the destinations but the piece control.
    sql(QStringLiteral("revoke select on orvex_pec.destino_abate from orvex_user"));
    // The column grants leave out utiliza_controle_peca, so reading it fails with a permission
    // error inside Edit2Exit.
    sql(QStringLiteral("grant select (id_destino_abate, descricao, tipo_destino, ativo, sigla, mercado_interno, "
                       "exige_etiqueta_interna, data_producao_data_abate) on orvex_pec.destino_abate to orvex_user"));
    auto login = entra(kLinha);
    auto e = estacao(*login);
    e->B_ProducaoClick();
    e->entrada().Edit2Enter();
    // No Enter, so Edit2Exit is called directly and its exception reaches EXPECT_THROW rather than
    // going through the focus hook.
    digita(*e, QStringLiteral("91001"), false);
    EXPECT_THROW(e->entrada().Edit2Exit(), db::DatabaseError);
    EXPECT_FALSE(e->estado().detalhesProduto.aberto);
    EXPECT_FALSE(e->estado().pesagem.pesagemAtiva);
    EXPECT_TRUE(e->estado().produto.codigo_produto_old.isEmpty()) << "the next exit checks again";
}

// The piece-traceability panel: the product's pieces on the order and those of its group's
// other products there, each in heads by its own item's factor and rounded up; cancelled
// boxes, other orders and other groups never count. On the screen as the core formats them.
TEST_F(EntradaProdutoTest, TraceabilityPanelCountsTheProductAndItsGroup)
{
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set operacao = 'P' where id_tabela_pcp = 59001"));
    sql(QStringLiteral("update orvex_pec.destino_abate set mercado_interno = 1, utiliza_controle_peca = 1 "
                       "where id_destino_abate = 3"));
    // Group 5: 91001 (factor 4), 91006 (factor 2) and 91008 (no factor); 91003 in another.
    sql(QStringLiteral("update orvex_ven.produto set id_grupo_produto = case when sequencial_produto = 9103 then 6 else 5 end "
                       "where sequencial_produto in (9101, 9103, 9106, 9108)"));
    sql(QStringLiteral("update orvex_pcp.item_tabela_pcp set fator_rastreabilidade_desossa = "
                       "case id_item_tabela_pcp when 590011 then 4 when 590016 then 2 end where id_tabela_pcp = 59001"));
    // Boxes on order 59001: 9101 has 5 + 6 live and 8 cancelled, 9106 has 7, 9108 has 3, 9103
    // (group 6) has 10; 9106's 6 are on order 59002.
    sql(QStringLiteral(R"(insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa,
        id_tabela_pcp, quantidade, cancelado, data_producao) values
        (95001, 'RT1', 9101, 1, 59001, 5, 0, date '2024-05-10'), (95002, 'RT2', 9101, 1, 59001, 6, 0, date '2024-05-10'),
        (95003, 'RT3', 9101, 1, 59001, 8, 1, date '2024-05-10'), (95004, 'RT4', 9106, 1, 59001, 7, 0, date '2024-05-10'),
        (95005, 'RT5', 9108, 1, 59001, 3, 0, date '2024-05-10'), (95006, 'RT6', 9103, 1, 59001, 10, 0, date '2024-05-10'),
        (95007, 'RT7', 9106, 1, 59002, 6, 0, date '2024-05-10'))"));
    struct Caso {
        QString produto;
        QString preparo; // SQL before the product is entered
        QStringList valores; // Produzidas, Produzidas Grupo, Peças Totais, Restante
    };
    // For 91006: 7 / 2 = 3.5 → 4 of its own, and 11 / 4 → 3 plus 3 / 1 = 3 from the group, 6 in
    // all. Restante is the total pieces minus both counts: 0 - (3 + 7) = -10, 0 - (4 + 6) = -10,
    // and with 9101 taken out of every group 0 - 3 = -3.
    const Caso casos[] = {
        // 11 / 4 → 3; the group: 7 / 2 → 4 and 3 / 1
        {QStringLiteral("91001"), QString(), {QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("-10.00")}},
        {QStringLiteral("91006"), QString(), {QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("-10.00")}},
        {QStringLiteral("91001"), QStringLiteral("update orvex_ven.produto set id_grupo_produto = null where sequencial_produto = 9101"),
         {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-3.00")}},
    };
    // The real screen is built from factories here, so the labels' text can be compared with the
    // core's numbers.
    auto login = entra(kLinha);
    estacao::FabricasEstacao fabricas;
    fabricas.balancas = [](QWidget *, const host::Sessao &) { return std::make_unique<teste::BalancasFalsas>(); };
    fabricas.ganchos = [this](ControleEstacao &c) { ligaGanchos(c); };
    TF_ImpressaoEtiquetas tela(*login, fabricas);
    tela.preparaExibicao();
    ControleEstacao &e = tela.controle();
    e.B_ProducaoClick();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.produto.toStdString() + " " + c.preparo.toStdString());
        // Only the third case has preparation SQL; it takes 9101 out of its group before the
        // product is entered.
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        e.entrada().Edit2Enter();
        e.Edit2Change(c.produto);
        e.entrada().Edit2Exit();
        ASSERT_TRUE(e.estado().recursos.utilizaControlePC);
        const EntradaProduto::Rastreabilidade &r = e.entrada().rastreabilidade();
        // The core's values are compared as doubles; the label texts are compared with the same
        // strings, so Restante must show two decimals.
        EXPECT_EQ((QList<double>{r.produzidas, r.produzidasGrupo, r.pecasTotais, r.restante}),
                  (QList<double>{c.valores[0].toDouble(), c.valores[1].toDouble(), c.valores[2].toDouble(),
                                 c.valores[3].toDouble()}));
        QStringList naTela;
        for (const QLabel *l : {tela.lblProduzidas, tela.lblProduzidasGrupo, tela.lblPecasTotais, tela.lblRestante})
            naTela << l->text();
        EXPECT_EQ(naTela, c.valores);
        EXPECT_TRUE(tela.gbRastreabilidadePc->isVisibleTo(&tela));
    }
    EXPECT_TRUE(operadorTela.textos().isEmpty()) << operadorTela.textos().join(QLatin1Char('|')).toStdString();

    // The panel's count cannot be read: the product is refused as for the piece control, the
    // panel's values emptied.
    sql(QStringLiteral(R"(do $$ begin
        execute 'revoke select on orvex_ven.produto from orvex_user';
        execute (select 'grant select (' || string_agg(quote_ident(column_name), ', ') || ') on orvex_ven.produto to orvex_user'
                   from information_schema.columns
                  where table_schema = 'orvex_ven' and table_name = 'produto' and column_name <> 'id_grupo_produto');
    end $$)"));
    e.entrada().Edit2Enter();
    e.Edit2Change(QStringLiteral("91006"));
    // Edit2Exit lets the database error through; the product is not prepared, the weighing stays
    // off and the panel's labels are emptied.
    EXPECT_THROW(e.entrada().Edit2Exit(), db::DatabaseError);
    EXPECT_FALSE(e.estado().detalhesProduto.aberto);
    EXPECT_FALSE(e.estado().pesagem.pesagemAtiva);
    EXPECT_TRUE(e.estado().produto.codigo_produto_old.isEmpty()) << "the next exit reads again";
    EXPECT_TRUE(tela.lblProduzidas->text().isEmpty());
    EXPECT_TRUE(tela.lblRestante->text().isEmpty());
}

// The search lists the line's active products with a GTIN and an unblocked material; the
// line and process go in as session values, never into the statement's text.
TEST_F(EntradaProdutoTest, SearchListsTheLinesProductsThatMayBeProduced)
{
    auto login = entra(kLinha);
    auto e = estacao(*login);
    // preparaPesquisa returns the statement's text; the line id must not appear in it.
    const QString sqlPesquisa = e->entrada().preparaPesquisa();
    EXPECT_FALSE(sqlPesquisa.contains(QStringLiteral("9001")));
    // The statement is run on the 'Data_Base' connection; it gets the line and process from the
    // session values.
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(sqlPesquisa);
    q.open();
    QStringList codigos;
    for (q.first(); !q.eof(); q.next())
        codigos << q.field(0).toString();
    // Left out: 91002 (blocked material), 91003 (no GTIN-13), 91005 and 91007 (their items are on
    // other lines' orders).
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("91001"), QStringLiteral("91004"), QStringLiteral("91006"),
                                    QStringLiteral("91008")}));

    // A pre-label gave the product: no search.
    e->estado().preEtiqueta.vPreEtiquetasID = 7;
    try {
        e->entrada().preparaPesquisa();
        ADD_FAILURE() << "searched";
    } catch (const estacao::RecusaEstacao &r) {
        EXPECT_EQ(r.mensagem(), QStringLiteral("Produto informado pelo processo de Pré-Etiqueta"));
    }
}

// Internal labels already read for the box: another product's label is refused, and changing
// the product by hand asks before the labels read are discarded.
TEST_F(EntradaProdutoTest, InternalLabelsOfAnotherProduct)
{
    auto login = entra(kLinha);
    auto e = estacao(*login);
    e->B_ProducaoClick();
    // One internal label of product 91006 has already been read for the box.
    e->estado().lidos.etiquetasInternasLidas << estacao::TEtiquetaInterna{1, 91006, QStringLiteral("x")};
    EntradaProduto &p = e->entrada();
    p.Edit2Enter();
    // The label that resolves to 91001, a different product from the one of the label already
    // read.
    digita(*e, QStringLiteral("9990001234000910017777"), false);
    try {
        p.Edit2KeyDownEnter();
        ADD_FAILURE() << "accepted";
    } catch (const estacao::RecusaEstacao &r) {
        EXPECT_EQ(r.mensagem(), QStringLiteral("Etiqueta pertence ao produto (91001), diferente do produto da produção!"));
    }
    // After the refusal the field shows the product of the labels already read, and no label
    // product is kept.
    EXPECT_EQ(e->tela().valores.Edit2, QStringLiteral("91006"));
    EXPECT_TRUE(e->estado().lidos.codigoProtudoEtiquetaInterna.isEmpty());

    // Answering No to the discard question puts the previous product back in the field and keeps
    // the one label read.
    operadorTela.respostas = {host::mrNao};
    e->Edit2Change(QStringLiteral("91001"));
    p.Edit2Exit();
    EXPECT_EQ(operadorTela.textos().value(0), QStringLiteral("Essa operação cancela todas as etiqueta lidas, deseja continuar?"));
    EXPECT_EQ(e->tela().valores.Edit2, e->estado().produto.codigo_produto_old);
    EXPECT_EQ(e->estado().lidos.etiquetasInternasLidas.size(), 1);
}

// On the screen: a barcode line's product field takes only digits, and the scanner's Enter
// shows the product; the pieces follow.
TEST_F(EntradaProdutoTest, ScreenTakesOnlyDigitsOnBarcodeLines)
{
    auto login = entra(kLinhaBarras);
    estacao::FabricasEstacao fabricas;
    fabricas.balancas = [](QWidget *, const host::Sessao &) { return std::make_unique<teste::BalancasFalsas>(); };
    fabricas.ganchos = [this](ControleEstacao &c) { ligaGanchos(c); };
    TF_ImpressaoEtiquetas tela(*login, fabricas);
    tela.preparaExibicao();
    // Activates the window so that key events reach the focused widget; F1 must put the focus on
    // the product field.
    teste::ativa(&tela);
    teste::tecla(QApplication::focusWidget() ? QApplication::focusWidget() : &tela, Qt::Key_F1);
    ASSERT_EQ(QApplication::focusWidget(), tela.Edit2);
    // The line edit itself drops the letter and the dash, leaving the 13 digits.
    teste::digita(tela.Edit2, QStringLiteral("7890A000-910012"));
    EXPECT_EQ(tela.Edit2->text(), kGtin);
    // Return runs the lookup: the field shows the product code, the description and item 590021's
    // 12 pieces.
    teste::tecla(tela.Edit2, Qt::Key_Return);
    EXPECT_EQ(tela.Edit2->text(), QStringLiteral("91001"));
    EXPECT_EQ(tela.Label5->text(), QStringLiteral("Picanha Teste"));
    EXPECT_EQ(tela.controle().tela().valores.AdrockSpinEdit1, 12);
    EXPECT_TRUE(operadorTela.textos().isEmpty()) << operadorTela.textos().join(QLatin1Char('|')).toStdString();
    tela.close();
}

// Messages that leave the product prepared: the operator has to correct the registration.
TEST_F(EntradaProdutoTest, RegistrationWarningsLeaveTheProductPrepared)
{
    struct Caso {
        const char *nome;
        double linha;
        QString produto;
        QString preparo; // SQL before the login
        QStringList mensagens;
        QString descricao;
        int pecas;
    };
    // The serial-port setting made by the second case is never undone, so it stays set for the two
    // carcass-line cases after it.
    const Caso casos[] = {
        {"no packaging", kLinha, QStringLiteral("91008"), QString(),
         {QStringLiteral("Este produto não possui embalagem! Favor rever o cadastro!")}, QStringLiteral("Acém Sem Embalagem"), 2},
        {"no serial port and no standard weight", kLinha, QStringLiteral("91008"),
         QStringLiteral("update orvex_pcp.parametro_balanca set terminal_sem_porta_serial = 1 where estacao = 'ESTACAO-DEMO'"),
         {QStringLiteral("Este terminal está configurado para não usar porta serial. É necessário informar um produto que "
                         "permita peso padrão!!!"),
          QStringLiteral("Este produto não possui embalagem! Favor rever o cadastro!")},
         QStringLiteral("Acém Sem Embalagem"), 2},
        {"boneless product on the carcass line", kLinhaTendal, QStringLiteral("91001"), QString(),
         {QStringLiteral("Este Produto não pertence à Linha de Produto Carne com Osso!")}, QString(), 0},
        {"carcass on the carcass line", kLinhaTendal, QStringLiteral("91007"), QString(), {}, QStringLiteral("Traseiro Teste"), 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        operadorTela.mensagens.clear();
        auto login = entra(c.linha);
        auto e = estacao(*login);
        e->B_ProducaoClick();
        e->entrada().Edit2Enter();
        e->Edit2Change(c.produto);
        e->entrada().Edit2Exit();
        EXPECT_EQ(operadorTela.textos(), c.mensagens);
        // Every case leaves the detail open, even the boneless product on the carcass line; only
        // the description and the pieces differ.
        EXPECT_TRUE(e->estado().detalhesProduto.aberto);
        EXPECT_EQ(e->tela().textos.Label5, c.descricao);
        EXPECT_EQ(e->tela().valores.AdrockSpinEdit1, c.pecas);
    }
}

// The item's lot parameters: the lot and its description shown; a lot without a description
// stops the preparation.
TEST_F(EntradaProdutoTest, LotParameterOfTheItem)
{
    // Two lot parameters of origin P and operation PR: 71 with a description and 72 without; both
    // are granted to the test's role in upper case.
    sql(QStringLiteral("insert into orvex_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, operacao) "
                       "values (71, 1, 71, 'Lote da desossa', 'P', 'PR'), (72, 1, 72, null, 'P', 'PR')"));
    sql(QStringLiteral("insert into orvex_pcp.parametro_lote_usuario (id_parametro_lote, usuario) "
                       "values (71, upper($1)), (72, upper($1))"),
        {papel});
    // The item's lot counts once the order is programmed.
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set data_programacao = cast(orvex.agora() as date) where id_tabela_pcp = 59001"));
    // Item 590011 carries lot 71 and item 590016 lot 72.
    sql(QStringLiteral("update orvex_pcp.item_tabela_pcp set id_parametro_lote = 71 where id_item_tabela_pcp = 590011"));
    sql(QStringLiteral("update orvex_pcp.item_tabela_pcp set id_parametro_lote = 72 where id_item_tabela_pcp = 590016"));
    auto login = entra(kLinha);
    auto e = estacao(*login);
    e->B_ProducaoClick();
    e->entrada().Edit2Enter();
    e->Edit2Change(QStringLiteral("91001"));
    e->entrada().Edit2Exit();
    // Label22 shows the lot number and Label16 its description.
    EXPECT_EQ(e->tela().textos.Label22, QStringLiteral("71"));
    EXPECT_EQ(e->tela().textos.Label16, QStringLiteral("Lote da desossa"));
    EXPECT_DOUBLE_EQ(e->estado().lote.parametro_lote, 71);
    EXPECT_EQ(e->estado().lote.operacao_lote, QStringLiteral("PR"));

    e->entrada().Edit2Enter();
    e->Edit2Change(QStringLiteral("91006"));
    // Item 590016's lot 72 has a null description, so 91006 is refused, left unprepared and
    // checked again on the next exit.
    try {
        e->entrada().Edit2Exit();
        ADD_FAILURE() << "a lot without a description was accepted";
    } catch (const estacao::RecusaEstacao &r) {
        EXPECT_EQ(r.mensagem(), QStringLiteral("Parametro Lote Inválido!\rVerifique se a Descrição esta informada no Lote: 72"));
    }
    EXPECT_FALSE(e->estado().detalhesProduto.aberto);
    EXPECT_TRUE(e->estado().produto.codigo_produto_old.isEmpty());
}

// Where the line allows changing the print date, the user's right, the item's fixed label date
// and a portioned barcode decide whether the operator may change it.
TEST_F(EntradaProdutoTest, PrintDateMayBeChangedWhereLineAndUserAllow)
{
    sql(QStringLiteral("update orvex_pcp.linha_producao set permite_alt_dt_impres_sd_prd = 1 where id_linha_producao = 9001"));
    struct Caso {
        const char *nome;
        bool direito;
        bool dataFixadaNaOrdem;
        QString produto;
        bool alteravel;
    };
    // Only the first case may change the date; a missing right, a label date fixed by the item or
    // a portioned code each lock it.
    const Caso casos[] = {
        {"right", true, false, QStringLiteral("91006"), true},
        {"no right", false, false, QStringLiteral("91006"), false},
        {"the item fixes the label date", true, true, QStringLiteral("91006"), false},
        {"portioned barcode", true, false, QStringLiteral("F0009100600150000123400613052024"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The right is stored for each case on the employee row of the test's role, before the
        // login that reads it.
        sql(QStringLiteral("update orvex_rh.funcionario set permite_alterar_data_impressa = $2 where username = upper($1)"),
            {papel, c.direito ? QStringLiteral("1") : QStringLiteral("0")});
        auto login = entra(kLinha);
        auto e = estacao(*login);
        e->B_ProducaoClick();
        // The order's flag is set on the state after production starts and before the product is
        // entered.
        e->estado().ordem.data_etiqueta_informada_op = c.dataFixadaNaOrdem;
        e->entrada().Edit2Enter();
        e->Edit2Change(c.produto);
        e->entrada().Edit2Exit();
        ASSERT_TRUE(e->estado().detalhesProduto.aberto);
        const auto &k = e->tela().controles;
        EXPECT_TRUE(k.Checkbox_Data.visivel);
        EXPECT_TRUE(k.cbDataFixa.visivel);
        EXPECT_EQ(k.Checkbox_Data.habilitado, c.alteravel);
        EXPECT_EQ(e->tela().valores.Checkbox_Data, c.alteravel);
        EXPECT_EQ(k.AdrockDateTimeEdit1.habilitado, c.alteravel);
    }
}

} // namespace
