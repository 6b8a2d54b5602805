// The station's order selection on the real database: the default order of the production day
// and the order by priority, the items and orders never offered, the production-control rule
// over the time records, the shift visibility, the combo's list by the line's choice setting,
// the order label, the working list of key 9 per session, and the process product grid.
#include "db/Database.h"
#include "station/ControleEstacao.h"
#include "station/EstacaoTeste.h"
#include "station/LoginEstacao.h"
#include "station/OrdemProducao.h"
#include "station/Recusa.h"
#include "station/TF_ImpressaoEtiquetas.h"
#include "support/InteracaoTeste.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>

#include <libpq-fe.h>

#include <memory>

namespace {

using estacao::ControleEstacao;
using estacao::LoginEstacao;
using estacao::OrdemProducao;

// Demo products: sequencial 1 to 3.
const QString kPicanha = QStringLiteral("10101");
const QString kContrafile = QStringLiteral("10102");
const QString kAlcatra = QStringLiteral("10103");

class OrdemProducaoTest : public teste::EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        direitos(true, true, true, true, true);
        criaLinha({9101, QStringLiteral("Desossa Ordens"), QStringLiteral("D")});
        criaLinha({9102, QStringLiteral("Desossa Outra"), QStringLiteral("D")});
        criaLinha({9103, QStringLiteral("Industrializados Ordens"), QStringLiteral("I")});
        // The company's production day starts at 05:00 (demo).
        relogio(QStringLiteral("2026-12-18 10:00"));
    }

    void relogio(const QString &agora, PGconn *conexao = nullptr)
    {
        teste::sql(conexao ? conexao : operador, QStringLiteral("select set_config('orvex.agora', $1, false)"), {agora});
    }

    // An order of the line programmed for `programacao` (a date, or "null" for a generic one),
    // with a running time record unless told.
    void ordem(int id, int linha, const QString &programacao, int prioridade, bool registro = true)
    {
        sql(QStringLiteral("insert into orvex_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, data_producao, descricao, "
                           "id_linha_producao, prioridade, data_programacao) values ($1::numeric, 1, date '2026-12-18', "
                           "'Ordem ' || $1::numeric, $2, $3, cast(nullif($4, 'null') as date))"),
            {QString::number(id), QString::number(linha), QString::number(prioridade), programacao});
        if (registro)
            sql(QStringLiteral("insert into orvex_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio) "
                               "values ($1, 'A', timestamp '2026-12-18 00:00')"),
                {QString::number(id)});
    }

    void item(int ordem, int produto, const QString &situacao = QStringLiteral("A"), int prioridade = 0,
              const QString &processo = QStringLiteral("null"))
    {
        sql(QStringLiteral("insert into orvex_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, "
                           "situacao, prioridade_producao, id_processo) values ($1::numeric * 100 + $2::numeric, $1::numeric, $2::numeric, $3, $4, "
                           "cast(nullif($5, 'null') as numeric))"),
            {QString::number(ordem), QString::number(produto), situacao, QString::number(prioridade), processo});
    }

    std::unique_ptr<LoginEstacao> entra(double linha, const host::Sessao &s)
    {
        auto login = std::make_unique<LoginEstacao>(s);
        login->abre();
        EXPECT_TRUE(login->selecionaLinhaPorId(linha));
        const auto recusa = login->confirma(kSenha, QStringLiteral("COM2"));
        EXPECT_FALSE(recusa.has_value()) << (recusa ? recusa->mensagem().toStdString() : std::string());
        return login;
    }

    // The station shown and producing (F1), its product entry played by the test: the product
    // field's exit takes the field's product as the new one and searches its order.
    ControleEstacao &estacao(double linha, const host::Sessao &s)
    {
        logins.push_back(entra(linha, s));
        auto c = std::make_unique<ControleEstacao>(*logins.back());
        c->defineBalancas(std::make_unique<teste::BalancasFalsas>());
        ControleEstacao *e = c.get();
        c->ganchos.Edit2Exit = [e] {
            e->estado().produto.codigo_produto_new = e->tela().valores.Edit2;
            e->ordemProducao().LocalizaOrdemProducao(e->tela().valores.Edit2);
            saidas << e->tela().valores.Edit2;
        };
        c->FormShow();
        c->B_ProducaoClick();
        estacoes.push_back(std::move(c));
        return *e;
    }
    ControleEstacao &estacao(double linha = 9101) { return estacao(linha, sessao()); }

    // A product entered as product entry does it: field, new code, the order searched.
    static void produto(ControleEstacao &e, const QString &codigo)
    {
        e.Edit2Change(codigo);
        e.estado().produto.codigo_produto_new = codigo;
        e.ordemProducao().LocalizaOrdemProducao(codigo);
    }

    static QList<double> lista(const ControleEstacao &e)
    {
        QList<double> r;
        for (const estacao::ItemOrdemProducao &i : e.ordemProducao().ordens())
            r << i.id_tabela_pcp;
        return r;
    }

    std::vector<std::unique_ptr<LoginEstacao>> logins;
    std::vector<std::unique_ptr<ControleEstacao>> estacoes;
    static inline QStringList saidas;
    teste::InteracaoTeste operadorTela;

    void TearDown() override
    {
        estacoes.clear();
        logins.clear();
        saidas.clear();
        EstacaoTeste::TearDown();
    }
};

// Before the company's hora_inicio_dia the orders of the previous day are preferred, at or
// after it those of the day; without an order of the day the best by priority, generic ones
// included; an order programmed for a later day is never offered.
TEST_F(OrdemProducaoTest, DefaultOrderIsTheProductionDaysFirst)
{
    ordem(601, 9101, QStringLiteral("2026-12-17"), 5);
    ordem(602, 9101, QStringLiteral("2026-12-18"), 5);
    ordem(603, 9101, QStringLiteral("null"), 1);
    ordem(604, 9101, QStringLiteral("2026-12-19"), 3);
    for (int o : {601, 602, 603, 604})
        item(o, 1);
    struct Caso {
        QString agora;
        QDate dia;
        double ordem;
        double generica;
    };
    const Caso casos[] = {
        {QStringLiteral("2026-12-18 04:59"), QDate(2026, 12, 17), 601, 0},
        {QStringLiteral("2026-12-18 05:00"), QDate(2026, 12, 18), 602, 0},
        {QStringLiteral("2026-12-18 23:59"), QDate(2026, 12, 18), 602, 0},
        {QStringLiteral("2026-12-19 12:00"), QDate(2026, 12, 19), 604, 0},
        // No order of the 20th: by priority, the generic one first.
        {QStringLiteral("2026-12-20 12:00"), QDate(2026, 12, 20), 603, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.agora.toStdString());
        relogio(c.agora);
        ControleEstacao &e = estacao();
        EXPECT_EQ(e.ordemProducao().diaProducao(), c.dia);
        produto(e, kPicanha);
        EXPECT_EQ(e.estado().ordem.vIdTabelaPcP, c.ordem);
        EXPECT_EQ(e.estado().ordem.generica, c.generica);
        // The line does not let the operator choose: the list holds the order found, alone.
        EXPECT_EQ(lista(e), QList<double>{c.ordem});
        EXPECT_FALSE(e.tela().controles.cmbPrioridadeOP.habilitado);
        EXPECT_EQ(e.estado().produto.id_item_tabela_pcp_new, QString::number(c.ordem * 100 + 1));
    }
    EXPECT_TRUE(operadorTela.textos().isEmpty()) << operadorTela.textos().join(QLatin1Char('|')).toStdString();
}

// A line of processed products ("I") never takes the day's order: always by priority.
TEST_F(OrdemProducaoTest, ProcessedProductsLineGoesByPriority)
{
    ordem(611, 9103, QStringLiteral("2026-12-18"), 5);
    ordem(612, 9103, QStringLiteral("null"), 1);
    item(611, 1);
    item(612, 1);
    ControleEstacao &e = estacao(9103);
    produto(e, kPicanha);
    EXPECT_EQ(e.estado().ordem.vIdTabelaPcP, 612);
    EXPECT_EQ(e.estado().ordem.generica, 1);
    EXPECT_TRUE(e.ordemProducao().ordensPadrao().size() == 2);
    EXPECT_EQ(e.ordemProducao().ordensPrioridade().size(), 2);
}

// Closed and paused items, inactive and closed orders are never the order found; with nothing
// left the operator is told and the station waits.
TEST_F(OrdemProducaoTest, ClosedPausedAndInactiveAreNotOffered)
{
    ordem(621, 9101, QStringLiteral("2026-12-18"), 1);
    item(621, 1, QStringLiteral("C"));
    ordem(622, 9101, QStringLiteral("2026-12-18"), 2);
    item(622, 1, QStringLiteral("P"));
    ordem(623, 9101, QStringLiteral("2026-12-18"), 0);
    item(623, 1);
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set situacao = 'I' where id_tabela_pcp = 623"));
    ordem(624, 9101, QStringLiteral("2026-12-18"), 0);
    item(624, 1);
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set data_encerramento = timestamp '2026-12-18 08:00' "
                       "where id_tabela_pcp = 624"));
    ordem(625, 9101, QStringLiteral("2026-12-18"), 3);
    item(625, 1);
    ControleEstacao &e = estacao();
    produto(e, kPicanha);
    EXPECT_EQ(e.estado().ordem.vIdTabelaPcP, 625);
    EXPECT_EQ(lista(e), QList<double>{625});
    EXPECT_TRUE(operadorTela.textos().isEmpty());

    sql(QStringLiteral("update orvex_pcp.item_tabela_pcp set situacao = 'C' where id_tabela_pcp = 625"));
    produto(e, kContrafile); // no order has it
    EXPECT_EQ(e.estado().ordem.vIdTabelaPcP, -1);
    EXPECT_EQ(operadorTela.textos(), QStringList{QStringLiteral("Não existe Ordem de Produção ativa para o Produto 10102!")});
    EXPECT_FALSE(e.tela().controles.Edit2.habilitado);
    EXPECT_TRUE(e.estado().pesagem.AbortaProcesso);
}

// An order already listed and then made inactive: the operator is told, the station waits,
// and the second copy and both reversals are disabled.
TEST_F(OrdemProducaoTest, DefaultOrderMadeInactiveIsToldAndStops)
{
    direitoEstorno(QStringLiteral("T"));
    ordem(626, 9101, QStringLiteral("2026-12-18"), 1);
    item(626, 1);
    ControleEstacao &e = estacao();
    produto(e, kPicanha);
    produto(e, kPicanha); // the item found is now the remembered one: the list stays
    ASSERT_EQ(lista(e), QList<double>{626});
    EXPECT_TRUE(e.tela().controles.B_Estorno.habilitado);
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set situacao = 'I' where id_tabela_pcp = 626"));
    // The same product again: the list is kept, and its order is now inactive.
    e.ordemProducao().LocalizaOrdemProducao(kPicanha);
    EXPECT_EQ(operadorTela.textos(),
              QStringList{QStringLiteral("A Ordem de Produção escolhida como padrão (626 - Ordem 626) está Inativa! ")});
    EXPECT_FALSE(e.tela().controles.Edit2.habilitado);
    EXPECT_FALSE(e.tela().controles.B_SegundaVia.habilitado);
    EXPECT_FALSE(e.tela().controles.B_Estorno.habilitado);
    EXPECT_FALSE(e.tela().controles.b_EstornaUltimaEtiqueta.habilitado);
}

// With the company's production control on, only an order whose ruling time record is
// running; the server's two answers by the records.
TEST_F(OrdemProducaoTest, ProductionControlFollowsTheTimeRecords)
{
    sql(QStringLiteral("update orvex_pcp.parametros set utiliza_controle_producao = 1 where codigo_empresa = 1"));
    ordem(632, 9101, QStringLiteral("2026-12-18"), 9); // always running: the fallback
    item(632, 1);
    struct Registro {
        const char *situacao;
        const char *inicio;
        const char *fim; // nullptr: open
    };
    struct Caso {
        const char *nome;
        QList<Registro> registros;
        QString situacao;
        QString historico; // empty: null
        double escolhida;
    };
    const Caso casos[] = {
        {"no record", {}, QStringLiteral("Não Iniciada"), QString(), 632},
        {"started", {{"A", "2026-12-18 06:00", nullptr}}, QStringLiteral("Iniciada"), QStringLiteral("A"), 631},
        {"resumed",
         {{"A", "2026-12-18 06:00", "2026-12-18 08:00"}, {"P", "2026-12-18 08:00", "2026-12-18 08:30"},
          {"S", "2026-12-18 08:30", nullptr}},
         QStringLiteral("Iniciada"), QStringLiteral("S"), 631},
        {"paused",
         {{"A", "2026-12-18 06:00", "2026-12-18 08:00"}, {"P", "2026-12-18 08:00", nullptr}},
         QStringLiteral("Pausada"), QStringLiteral("P"), 632},
        {"ended",
         {{"A", "2026-12-18 06:00", "2026-12-18 08:00"}, {"E", "2026-12-18 08:00", nullptr}},
         QStringLiteral("Encerrada"), QStringLiteral("E"), 632},
        {"period over, nothing after", {{"A", "2026-12-18 06:00", "2026-12-18 09:00"}}, QStringLiteral("Pausada"),
         QStringLiteral("A"), 632},
        {"starts later", {{"A", "2026-12-18 11:00", nullptr}}, QStringLiteral("Não Iniciada"), QString(), 632},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("delete from orvex_pcp.tabela_pcp where id_tabela_pcp = 631"));
        ordem(631, 9101, QStringLiteral("2026-12-18"), 1, false);
        item(631, 1);
        for (const Registro &r : c.registros)
            sql(QStringLiteral("insert into orvex_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, "
                               "data_fim) values (631, $1, cast($2 as timestamp), cast(nullif($3, '') as timestamp))"),
                {QString::fromLatin1(r.situacao), QString::fromLatin1(r.inicio),
                 r.fim ? QString::fromLatin1(r.fim) : QString()});
        EXPECT_EQ(teste::sql(operador, QStringLiteral("select pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(631)")),
                  c.situacao);
        EXPECT_EQ(teste::sql(operador, QStringLiteral("select pkg_historico_horas_tabela_pcp.situacao_historico(631)")),
                  c.historico);
        ControleEstacao &e = estacao();
        produto(e, kPicanha);
        EXPECT_EQ(e.estado().ordem.vIdTabelaPcP, c.escolhida);
    }
    EXPECT_EQ(teste::sql(operador, QStringLiteral("select coalesce(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(0), "
                                                  "'null')")),
              QStringLiteral("null"));
    // Without the control the order is offered whatever its records say.
    sql(QStringLiteral("update orvex_pcp.parametros set utiliza_controle_producao = 0 where codigo_empresa = 1"));
    ControleEstacao &e = estacao();
    produto(e, kPicanha);
    EXPECT_EQ(e.estado().ordem.vIdTabelaPcP, 631);
}

// Shifts of the line: an order bound to a shift is offered only while it runs (also across
// midnight); an order bound to none always; a line without shifts shows every order.
TEST_F(OrdemProducaoTest, OrderVisibleInItsShiftOnly)
{
    sql(QStringLiteral("insert into orvex_pcp.linha_producao_turno (id_linha_producao_turno, id_linha_producao, "
                       "descricao, hora_inicio, hora_fim) values (1, 9101, 'Manhã', time '06:00', time '14:00'), "
                       "(2, 9101, 'Tarde', time '14:00', time '22:00'), (3, 9101, 'Noite', time '22:00', time '06:00')"));
    ordem(641, 9101, QStringLiteral("null"), 1);
    item(641, 1);
    ordem(642, 9101, QStringLiteral("null"), 2);
    item(642, 1);
    struct Caso {
        QString turno; // of order 641; "null": none
        QString agora;
        int visivel;
        double escolhida;
    };
    const Caso casos[] = {
        {QStringLiteral("2"), QStringLiteral("2026-12-18 10:00"), 0, 642},
        {QStringLiteral("2"), QStringLiteral("2026-12-18 14:00"), 1, 641},
        {QStringLiteral("2"), QStringLiteral("2026-12-18 21:59"), 1, 641},
        {QStringLiteral("2"), QStringLiteral("2026-12-18 22:00"), 0, 642},
        {QStringLiteral("3"), QStringLiteral("2026-12-18 23:30"), 1, 641},
        {QStringLiteral("3"), QStringLiteral("2026-12-19 05:59"), 1, 641},
        {QStringLiteral("3"), QStringLiteral("2026-12-19 06:00"), 0, 642},
        {QStringLiteral("null"), QStringLiteral("2026-12-18 10:00"), 1, 641},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.turno + QLatin1Char(' ') + c.agora).toStdString());
        sql(QStringLiteral("update orvex_pcp.tabela_pcp set id_linha_producao_turno = cast(nullif($1, 'null') as numeric) "
                           "where id_tabela_pcp = 641"),
            {c.turno});
        relogio(c.agora);
        EXPECT_EQ(teste::sql(operador, QStringLiteral("select pkg_linha_producao.visualizaopturno(641, 9101, 'I')")),
                  QString::number(c.visivel));
        ControleEstacao &e = estacao();
        produto(e, kPicanha);
        EXPECT_EQ(e.estado().ordem.vIdTabelaPcP, c.escolhida);
        EXPECT_EQ(lista(e), QList<double>{c.escolhida});
    }
    // No shifts on the line: visible.
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set id_linha_producao_turno = null where id_tabela_pcp = 641"));
    sql(QStringLiteral("delete from orvex_pcp.linha_producao_turno"));
    EXPECT_EQ(teste::sql(operador, QStringLiteral("select pkg_linha_producao.visualizaopturno(641, 9101, 'I')")),
              QStringLiteral("1"));
    EXPECT_EQ(teste::sql(operador, QStringLiteral("select coalesce(pkg_linha_producao.visualizaopturno(0, 9101, 'I'), -1)")),
              QStringLiteral("-1"));
}

// permite_selecionar_op 0: one order, chosen by the station at each product; 1: every order,
// and the operator's choice is kept while the new product's list still holds it.
TEST_F(OrdemProducaoTest, ComboListByTheLinesChoiceSetting)
{
    ordem(651, 9101, QStringLiteral("2026-12-18"), 2);
    ordem(652, 9101, QStringLiteral("2026-12-18"), 1);
    for (int o : {651, 652}) {
        item(o, 1);
        item(o, 2);
    }
    struct Caso {
        int permite;
        QList<double> lista;
        bool habilitado;
        double aposTroca; // the list's order after the operator chose 651 and the product changed
    };
    const Caso casos[] = {{0, {652}, false, 652}, {1, {652, 651}, true, 651}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.permite);
        sql(QStringLiteral("update orvex_pcp.linha_producao set permite_selecionar_op = $1 where id_linha_producao = 9101"),
            {QString::number(c.permite)});
        ControleEstacao &e = estacao();
        OrdemProducao &o = e.ordemProducao();
        produto(e, kPicanha);
        EXPECT_EQ(lista(e), c.lista);
        EXPECT_EQ(o.idTabelaPcpAtual(), 652);
        EXPECT_EQ(e.tela().controles.cmbPrioridadeOP.habilitado, c.habilitado);
        if (c.habilitado) {
            o.cmbPrioridadeOPEnter();
            o.cmbPrioridadeOPClick(1);
            EXPECT_EQ(o.idTabelaPcpAtual(), 651);
            EXPECT_EQ(e.estado().produto.id_tabela_pcp_old, QStringLiteral("652"));
            // The confirm step's reopening keeps the operator's order and answers its item.
            EXPECT_EQ(e.ganchos.reabreOrdemProducao(kPicanha), QStringLiteral("65101"));
            EXPECT_EQ(o.idTabelaPcpAtual(), 651);
        }
        produto(e, kContrafile);
        EXPECT_EQ(o.idTabelaPcpAtual(), c.aposTroca);
        EXPECT_EQ(o.ordemAtual()->codigo_produto, kContrafile);
        EXPECT_EQ(e.estado().produto.codigo_produto_old, kContrafile);
    }
}

// The order label: digits alone are the order; "OP" + nine digits + the product code names
// the product too; an unknown order or another line's is refused and the station waits; an
// order part that is not a number changes nothing.
TEST_F(OrdemProducaoTest, OrderLabelRead)
{
    ordem(661, 9101, QStringLiteral("2026-12-18"), 1);
    item(661, 1, QStringLiteral("A"), 1);
    item(661, 2, QStringLiteral("A"), 2);
    item(661, 3, QStringLiteral("C"), 0); // closed: never the label's product
    ordem(662, 9101, QStringLiteral("2026-12-18"), 2);
    item(662, 2);
    ordem(670, 9102, QStringLiteral("2026-12-18"), 1);
    item(670, 1);
    sql(QStringLiteral("update orvex_pcp.linha_producao set permite_selecionar_op = 1 where id_linha_producao = 9101"));
    struct Caso {
        QString etiqueta;
        QString recusa; // empty: accepted
        double ordem;   // the list's order after it
        QString produto;
    };
    const Caso casos[] = {
        {QStringLiteral("661"), {}, 661, kPicanha},
        {QStringLiteral(" 662 "), {}, 662, kContrafile},
        {QStringLiteral("OP000000661") + kContrafile, {}, 661, kContrafile},
        {QStringLiteral("OP000000662") + kContrafile, {}, 662, kContrafile},
        {QStringLiteral("OP000000661") + kAlcatra, QStringLiteral("Ordem de Produção não Localizada para a Etiqueta Lida!"),
         0, {}},
        {QStringLiteral("999999"), QStringLiteral("Ordem de Produção não Localizada para a Etiqueta Lida!"), 0, {}},
        {QStringLiteral("670"), QStringLiteral("Ordem de Produção não Localizada para a Etiqueta Lida!"), 0, {}},
        {QStringLiteral("66A"), QStringLiteral("\"66A\" não é um número de Ordem de Produção válido."), 0, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.etiqueta.toStdString());
        ControleEstacao &e = estacao();
        e.ordemProducao().edtEtiquetaChange(c.etiqueta);
        if (c.recusa.isEmpty()) {
            e.ordemProducao().edtEtiquetaExit();
            EXPECT_EQ(e.ordemProducao().idTabelaPcpAtual(), c.ordem);
            EXPECT_EQ(e.tela().valores.Edit2, c.produto);
            EXPECT_EQ(saidas.last(), c.produto);
            EXPECT_TRUE(e.tela().valores.edtEtiqueta.isEmpty());
            EXPECT_TRUE(e.tela().controles.Edit2.habilitado);
            continue;
        }
        const QStringList saidasAntes = saidas;
        try {
            e.ordemProducao().edtEtiquetaExit();
            ADD_FAILURE() << "accepted";
        } catch (const estacao::RecusaEstacao &r) {
            EXPECT_EQ(r.mensagem(), c.recusa);
        }
        EXPECT_EQ(saidas, saidasAntes) << "the product field was changed";
        const bool conversao = c.etiqueta == QLatin1String("66A");
        // A refused order waits and empties the label; a label that is no number changes nothing.
        EXPECT_EQ(e.tela().controles.Edit2.habilitado, conversao);
        EXPECT_EQ(e.tela().valores.edtEtiqueta.isEmpty(), !conversao);
    }
}

// Key 9 holds each session's own list: another workstation's search and reset leave it alone.
TEST_F(OrdemProducaoTest, WorkingListIsTheSessionsOwn)
{
    ordem(681, 9101, QStringLiteral("2026-12-18"), 1);
    item(681, 1);
    ordem(682, 9102, QStringLiteral("2026-12-18"), 1);
    item(682, 1);
    PGconn *segunda = PQconnectdb(QStringLiteral("%1 user=%2 password=%3 application_name=orvex-test")
                                      .arg(conninfo(), papel, kSenha)
                                      .toUtf8()
                                      .constData());
    ASSERT_EQ(PQstatus(segunda), CONNECTION_OK) << PQerrorMessage(segunda);
    teste::sql(segunda, QStringLiteral("call orvex.set_nls_parameters()"));
    teste::sql(segunda, QStringLiteral("call pkg_orvex.set_empresa(1)"));
    relogio(QStringLiteral("2026-12-18 10:00"), segunda);
    {
        db::Database outra(QStringLiteral("Outra"));
        outra.adopt(segunda);
        host::Sessao s2 = sessao();
        s2.conexao = QStringLiteral("Outra");

        ControleEstacao &a = estacao(9101);
        produto(a, kPicanha);
        ControleEstacao &b = estacao(9102, s2);
        produto(b, kPicanha);
        EXPECT_EQ(lista(a), QList<double>{681});
        EXPECT_EQ(lista(b), QList<double>{682});
        const QString chave9 = QStringLiteral("select coalesce(string_agg(numero::text, ',' order by numero), '') "
                                              "from orvex.clausula_in where chave = 9");
        EXPECT_EQ(teste::sql(operador, chave9), QStringLiteral("681"));
        EXPECT_EQ(teste::sql(segunda, chave9), QStringLiteral("682"));
        // The other workstation changes process: its list goes, ours stays.
        b.cmbProcessoDetalheCloseUp(0);
        EXPECT_EQ(teste::sql(segunda, chave9), QString());
        EXPECT_EQ(teste::sql(operador, chave9), QStringLiteral("681"));
        EXPECT_EQ(a.ordemProducao().reabreOrdemProducao(kPicanha), QStringLiteral("68101"));
        EXPECT_EQ(lista(a), QList<double>{681});
        estacoes.clear();
        logins.clear();
    }
    PQfinish(segunda);
}

// A new server session (a restart, a failover) gets the working list again before its first
// statement: the confirm step's reopening still finds the order.
TEST_F(OrdemProducaoTest, WorkingListComesBackWithANewSession)
{
    ordem(686, 9101, QStringLiteral("2026-12-18"), 1);
    item(686, 1);
    ControleEstacao &e = estacao();
    produto(e, kPicanha);
    ASSERT_EQ(lista(e), QList<double>{686});
    sql(QStringLiteral("select pg_terminate_backend($1, 5000)"), {QString::number(PQbackendPID(operador))});
    // The statement that meets the ended session fails; the next one runs on a new session.
    EXPECT_ANY_THROW(e.ganchos.reabreOrdemProducao(kPicanha));
    EXPECT_EQ(e.ganchos.reabreOrdemProducao(kPicanha), QStringLiteral("68601"));
    EXPECT_EQ(teste::sql(operador, QStringLiteral("select string_agg(numero::text, ',') from orvex.clausula_in "
                                                  "where chave = 9")),
              QStringLiteral("686"));
}

// The pallet features follow the list's current item: told at each opening and choice, and the
// station's pallet forgotten for an item without pallets.
TEST_F(OrdemProducaoTest, PalletFeaturesFollowTheCurrentItem)
{
    ordem(687, 9101, QStringLiteral("2026-12-18"), 1);
    item(687, 1);
    ordem(688, 9101, QStringLiteral("2026-12-18"), 2);
    item(688, 1);
    sql(QStringLiteral("update orvex_pcp.item_tabela_pcp set imprime_etiqueta_pallet = 1, id_layout_etiqueta_pallet = 1 "
                       "where id_item_tabela_pcp = 68801"));
    sql(QStringLiteral("update orvex_pcp.linha_producao set permite_selecionar_op = 1 where id_linha_producao = 9101"));
    ControleEstacao &e = estacao();
    QStringList chamadas;
    e.ganchos.palletDaOrdem = [&](bool imprime, const QVariant &layout) {
        chamadas << QStringLiteral("%1 %2").arg(imprime).arg(layout.isNull() ? QStringLiteral("null") : layout.toString());
    };
    e.estado().pallet.nId_Pallet = 77;
    produto(e, kPicanha);
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("0 null")});
    EXPECT_EQ(e.estado().pallet.nId_Pallet, 0);
    e.estado().pallet.nId_Pallet = 78;
    e.ordemProducao().cmbPrioridadeOPClick(1);
    e.ordemProducao().cmbPrioridadeOPCloseUp();
    EXPECT_EQ(chamadas.last(), QStringLiteral("1 1"));
    EXPECT_EQ(e.estado().pallet.nId_Pallet, 78);
}

// Each listed item carries its material's warehouse and whether the destination of its sales
// order asks for internal labels; the order's own sales order comes before the item's.
TEST_F(OrdemProducaoTest, ListedItemsCarryTheWarehouseAndTheDestinationsInternalLabels)
{
    for (int o : {691, 692, 693}) {
        ordem(o, 9101, QStringLiteral("2026-12-18"), o - 690);
        item(o, 1);
        item(o, 2);
    }
    sql(QStringLiteral("update orvex_pcp.linha_producao set permite_selecionar_op = 1 where id_linha_producao = 9101"));
    // Sales order 77 is for the European destination (1), 78 for China (2).
    sql(QStringLiteral("update orvex_pec.destino_abate set exige_etiqueta_interna = case id_destino_abate when 1 then 1 else 0 end"));
    sql(QStringLiteral("update orvex_pcp.item_tabela_pcp set id_ordem_venda = 77 where id_tabela_pcp in (691, 692)"));
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set id_ordem_venda = 78 where id_tabela_pcp = 692"));
    sql(QStringLiteral("insert into orvex_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) values (7, 'Expedição', 1)"));
    sql(QStringLiteral("insert into orvex_mat.material (codigo_material, descricao, codigo_almoxarifado) values (691, 'Com almoxarifado', 7)"));
    sql(QStringLiteral("update orvex_ven.produto set codigo_material = 691 where sequencial_produto = 1"));
    sql(QStringLiteral("update orvex_ven.produto set codigo_material = null where sequencial_produto = 2"));
    struct Caso {
        QString produto;
        QVariant almoxarifado;
        QList<double> exige; // per listed order 691, 692, 693
    };
    const Caso casos[] = {{kPicanha, 7.0, {1, 0, 0}}, {kContrafile, QVariant(), {1, 0, 0}}};
    ControleEstacao &e = estacao();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.produto.toStdString());
        produto(e, c.produto);
        ASSERT_EQ(lista(e), (QList<double>{691, 692, 693}));
        QList<double> exige;
        for (const estacao::ItemOrdemProducao &i : e.ordemProducao().ordens()) {
            exige << i.exige_etiqueta_interna;
            EXPECT_EQ(i.codigo_almoxarifado.isNull(), c.almoxarifado.isNull());
            if (!c.almoxarifado.isNull()) {
                EXPECT_EQ(i.codigo_almoxarifado.toDouble(), c.almoxarifado.toDouble());
            }
        }
        EXPECT_EQ(exige, c.exige);
    }
}

// The weighing's confirm step reopens the list for the product and takes its first item.
TEST_F(OrdemProducaoTest, ReopenAnswersTheFirstItem)
{
    ordem(685, 9101, QStringLiteral("2026-12-18"), 1);
    item(685, 2);
    ControleEstacao &e = estacao();
    produto(e, kContrafile);
    EXPECT_EQ(e.ganchos.reabreOrdemProducao(kContrafile), QStringLiteral("68502"));
    EXPECT_EQ(e.ganchos.reabreOrdemProducao(kPicanha), QString()); // not in the order
    EXPECT_EQ(e.ordemProducao().idTabelaPcpAtual(), 0);
}

// The next order for the product field's product (a GTIN read becomes its product): put into
// the field and its exit run; with multiple labels running the product detail is reopened, and
// a product no order has any more stops the label quantity window and clears the screen.
TEST_F(OrdemProducaoTest, NextOrderForTheProductField)
{
    ordem(701, 9101, QStringLiteral("null"), 1);
    item(701, 1);
    struct Caso {
        const char *nome;
        QString campo;
        int replicar;
        bool multiplas;
        bool detalheTemLinha;
        double ordem;            // vIdTabelaPcP after it
        QString campoDepois;
        QStringList saidas;      // product field exits run
        QStringList chamadas;    // other hooks
        QStringList mensagens;
    };
    const QString encerrado = QStringLiteral("Produto encerrado e não existente em outra Ordem de Produção!");
    const Caso casos[] = {
        {"GTIN of a product with an order", QStringLiteral("7890000000017"), 0, false, false, 701, kPicanha, {kPicanha}, {},
         {}},
        {"code of a product with an order", kPicanha, 0, false, false, 701, kPicanha, {kPicanha}, {}, {}},
        {"multiple labels, detail found", kPicanha, 1, true, true, 701, kPicanha, {},
         {QStringLiteral("detalhe 0 70101 10101 P")}, {}},
        {"multiple labels, no detail", kPicanha, 1, true, false, 701, kPicanha, {},
         {QStringLiteral("detalhe 0 70101 10101 P")}, {encerrado}},
        {"multiple labels, no order", kContrafile, 1, true, false, -1, QString(), {}, {QStringLiteral("para")},
         {encerrado}},
        {"no order, no multiple labels", kContrafile, 0, false, false, -1, kContrafile, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        operadorTela.mensagens.clear();
        saidas.clear();
        ControleEstacao &e = estacao();
        QStringList chamadas;
        QStringList focos;
        QObject::connect(&e, &ControleEstacao::focoPedido, [&](const QString &n) { focos << n; });
        e.ganchos.produtoDoCodigoBarras = [](const QString &codigo) {
            return codigo == QLatin1String("7890000000017") ? kPicanha : QString();
        };
        e.ganchos.reabreDetalhesProduto = [&](double ordem, const QString &itemOrdem, const QString &codigo,
                                              const QString &origem) {
            chamadas << QStringLiteral("detalhe %1 %2 %3 %4").arg(ordem).arg(itemOrdem, codigo, origem);
            e.estado().detalhesProduto.detalhe.descricao = QStringLiteral("Picanha do detalhe");
            return c.detalheTemLinha;
        };
        e.ganchos.paraQuantidadeEtiquetas = [&] { chamadas << QStringLiteral("para"); };
        e.estado().multiplas.replicar = c.replicar;
        e.estado().multiplas.multiplas_etiquetas = c.multiplas;
        e.Edit2Change(c.campo);
        e.ordemProducao().LocalizaProximaOrdem();
        EXPECT_EQ(e.estado().ordem.vIdTabelaPcP, c.ordem);
        EXPECT_EQ(e.tela().valores.Edit2, c.campoDepois);
        EXPECT_EQ(saidas, c.saidas);
        EXPECT_EQ(chamadas, c.chamadas);
        EXPECT_EQ(operadorTela.textos(), c.mensagens);
        if (c.detalheTemLinha) {
            EXPECT_EQ(e.tela().textos.Label5, QStringLiteral("Picanha do detalhe"));
        }
        if (!c.mensagens.isEmpty()) {
            EXPECT_FALSE(e.tela().valores.LedConfirma);
        }
        if (c.chamadas == QStringList{QStringLiteral("para")}) {
            EXPECT_EQ(e.tela().textos.lblPesoLiq, QStringLiteral("0.000"));
            EXPECT_EQ(focos, QStringList{QStringLiteral("Edit2")});
        }
    }
}

class GradeProcessosTest : public OrdemProducaoTest {
protected:
    void SetUp() override
    {
        OrdemProducaoTest::SetUp();
        sql(QStringLiteral("update orvex_ven.produto set peso_bruto = case sequencial_produto when 1 then 20 "
                           "when 2 then 25 else 0 end where sequencial_produto in (1, 2, 3)"));
        ordem(691, 9101, QStringLiteral("2026-12-18"), 1);
        item(691, 1);
        item(691, 2);
        item(691, 3);
        // Picanha: 10 units of 20 kg; Contrafilé: 100 kg by weight; Alcatra: closed.
        sql(QStringLiteral("update orvex_pcp.item_tabela_pcp set quantidade = 10, tipo_unidade_medida = 'U' "
                           "where id_item_tabela_pcp = 69101"));
        sql(QStringLiteral("update orvex_pcp.item_tabela_pcp set quantidade = 100, tipo_unidade_medida = 'P' "
                           "where id_item_tabela_pcp = 69102"));
        sql(QStringLiteral("update orvex_pcp.item_tabela_pcp set quantidade = 5, situacao = 'C' "
                           "where id_item_tabela_pcp = 69103"));
        // Two boxes of Picanha and a cancelled one.
        sql(QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                           "codigo_empresa, id_tabela_pcp, peso, data_producao, cancelado) values "
                           "(969101, '969101', 1, 1, 691, 20.5, date '2026-12-18', 0), "
                           "(969102, '969102', 1, 1, 691, 19.5, date '2026-12-18', 0), "
                           "(969103, '969103', 1, 1, 691, 21.0, date '2026-12-18', 1)"));
    }

    static const estacao::ProdutoProcesso *produtoDaGrade(const ControleEstacao &e, const QString &codigo)
    {
        for (const estacao::ProdutoProcesso &p : e.ordemProducao().produtosProcesso())
            if (p.codigo_produto == codigo)
                return &p;
        return nullptr;
    }

    static QStringList codigos(const ControleEstacao &e)
    {
        QStringList r;
        for (const estacao::ProdutoProcesso &p : e.ordemProducao().produtosProcesso())
            r << p.codigo_produto;
        return r;
    }
};

// An item without boxes counts none (not the one joined row) and shows 0 %; a cancelled box
// does not count; a closed item shows 100 %.
TEST_F(GradeProcessosTest, ItemWithoutBoxesCountsNone)
{
    ControleEstacao &e = estacao();
    e.ordemProducao().atualizarGridProdutosProcessos(691, 0, false, teste::kEstacao);
    struct Caso {
        QString codigo;
        double caixas;
        double produzido;
        double produzir;
        double pecas;
        double percentual;
        QString texto;
    };
    const Caso casos[] = {
        {kPicanha, 2, 40, 200, 10, 20, QStringLiteral("40.0 / 200.0 KG")},
        {kContrafile, 0, 0, 100, 4, 0, QStringLiteral("0.0 / 100.0 KG")},
        {kAlcatra, 0, 0, 0, 0, 100, QStringLiteral("0.0 / 0.0 KG")},
    };
    ASSERT_EQ(e.ordemProducao().produtosProcesso().size(), 3);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        const estacao::ProdutoProcesso *p = produtoDaGrade(e, c.codigo);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->caixas, c.caixas);
        EXPECT_EQ(p->peso_produzido, c.produzido);
        EXPECT_EQ(p->peso_produzir, c.produzir);
        EXPECT_EQ(p->pecas_produzir, c.pecas);
        EXPECT_EQ(p->percentual_produzido, c.percentual);
        EXPECT_EQ(p->descricao_percentual, c.texto);
    }
}

// The three orderings, the remembered product across refreshes, "Minha Estação", and an
// order that is not running or has no item in the process: an empty grid.
TEST_F(GradeProcessosTest, OrderingFilterAndRememberedProduct)
{
    ControleEstacao &e = estacao();
    OrdemProducao &o = e.ordemProducao();
    struct Caso {
        estacao::TOrdemProdutosProcesso ordenacao;
        QStringList codigos;
    };
    // Descriptions: Alcatra, Contrafilé, Picanha.
    const Caso casos[] = {
        {estacao::TOrdemProdutosProcesso::DESCRICAO, {kAlcatra, kContrafile, kPicanha}},
        {estacao::TOrdemProdutosProcesso::CODIGO_PRODUTO, {kPicanha, kContrafile, kAlcatra}},
        {estacao::TOrdemProdutosProcesso::MAIS_PRODUZIDO, {kPicanha, kContrafile, kAlcatra}},
    };
    for (const Caso &c : casos) {
        o.ordenacao = c.ordenacao;
        o.atualizarGridProdutosProcessos(691, 0, false, teste::kEstacao);
        EXPECT_EQ(codigos(e), c.codigos) << int(c.ordenacao);
    }
    // The highlighted product stays highlighted after a refresh that reorders.
    o.ordenacao = estacao::TOrdemProdutosProcesso::DESCRICAO;
    o.atualizarGridProdutosProcessos(691, 0, false, teste::kEstacao);
    o.ctrlProdutosClick(1); // Contrafilé: into the product field, whose exit runs
    EXPECT_EQ(saidas.last(), kContrafile);
    o.ordenacao = estacao::TOrdemProdutosProcesso::CODIGO_PRODUTO;
    o.atualizarGridProdutosProcessos(691, 0, false, teste::kEstacao);
    EXPECT_EQ(o.produtosProcesso()[o.indiceProduto()].codigo_produto, kContrafile);

    // "Minha Estação": the products this workstation is set to produce (exit terminals only).
    sql(QStringLiteral("delete from orvex_pcp.linha_producao_proc_terminal")); // the demo's
    EXPECT_FALSE(o.minhaEstacaoTemProdutos());
    sql(QStringLiteral("insert into orvex_pcp.processo (id_processo, descricao) values (95, 'Corte')"));
    sql(QStringLiteral("insert into orvex_pcp.linha_producao_processo (id_linha_producao_processo, id_linha_producao, "
                       "id_processo, sequencia) values (9501, 9101, 95, 1)"));
    sql(QStringLiteral("insert into orvex_pcp.linha_producao_proc_terminal (id_linha_producao_proc_terminal, "
                       "id_linha_producao_processo, id_parametro_balanca, tipo) "
                       "select 95001, 9501, id_parametro_balanca, 'S' from orvex_pcp.parametro_balanca where estacao = $1 "
                       "union all select 95002, 9501, id_parametro_balanca, 'E' from orvex_pcp.parametro_balanca "
                       "where estacao = $1"),
        {teste::kEstacao});
    sql(QStringLiteral("insert into orvex_pcp.linha_proc_terminal_produto (id_linha_producao_proc_terminal, "
                       "sequencial_produto) values (95001, 2), (95002, 1)"));
    EXPECT_TRUE(o.minhaEstacaoTemProdutos());
    o.atualizarGridProdutosProcessos(691, 0, true, teste::kEstacao);
    EXPECT_EQ(codigos(e), QStringList{kContrafile});
    o.atualizarGridProdutosProcessos(691, 0, true, QStringLiteral("OUTRA-ESTACAO"));
    EXPECT_TRUE(codigos(e).isEmpty());
    // The station's refreshes pass the workstation's default; the first one sets cmbItens,
    // and the operator's "Todos" stands at the next ones.
    o.ordenacao = estacao::TOrdemProdutosProcesso::CODIGO_PRODUTO;
    EXPECT_EQ(o.itensAProduzir(), -1);
    e.ganchos.atualizarGridProdutosProcessos(691, 0, true, teste::kEstacao);
    EXPECT_EQ(o.itensAProduzir(), 1);
    EXPECT_EQ(codigos(e), QStringList{kContrafile});
    o.cmbItensCloseUp(0);
    e.ganchos.atualizarGridProdutosProcessos(691, 0, true, teste::kEstacao);
    EXPECT_EQ(codigos(e), (QStringList{kPicanha, kContrafile, kAlcatra}));

    // No item in the process; an order whose time record is not running.
    o.atualizarGridProdutosProcessos(691, 95, false, teste::kEstacao);
    EXPECT_TRUE(codigos(e).isEmpty());
    EXPECT_EQ(o.indiceProduto(), -1);
    sql(QStringLiteral("update orvex_pcp.historico_horas_tabela_pcp set data_fim = timestamp '2026-12-18 09:00' "
                       "where id_tabela_pcp = 691"));
    o.atualizarGridProdutosProcessos(691, 0, false, teste::kEstacao);
    EXPECT_TRUE(codigos(e).isEmpty());
}

// The screen shows the core's lists: the combo's orders and current one, the operator's
// choice back to the core, the grid's products with their boxes and progress.
TEST_F(GradeProcessosTest, ScreenShowsTheOrdersAndTheGrid)
{
    ordem(692, 9101, QStringLiteral("2026-12-18"), 2);
    item(692, 1);
    sql(QStringLiteral("update orvex_pcp.linha_producao set permite_selecionar_op = 1 where id_linha_producao = 9101"));
    logins.push_back(entra(9101, sessao()));
    estacao::FabricasEstacao f;
    f.balancas = [](QWidget *, const host::Sessao &) { return std::make_unique<teste::BalancasFalsas>(); };
    TF_ImpressaoEtiquetas tela(*logins.back(), f);
    tela.preparaExibicao();
    ControleEstacao &e = tela.controle();
    e.B_ProducaoClick();
    produto(e, kPicanha);
    ASSERT_EQ(tela.cmbPrioridadeOP->count(), 2);
    EXPECT_EQ(tela.cmbPrioridadeOP->itemText(0), QStringLiteral("691 - Ordem 691"));
    EXPECT_EQ(tela.cmbPrioridadeOP->itemText(1), QStringLiteral("692 - Ordem 692"));
    EXPECT_EQ(tela.cmbPrioridadeOP->currentIndex(), 0);
    EXPECT_TRUE(tela.cmbPrioridadeOP->isEnabled());
    emit tela.cmbPrioridadeOP->activated(1);
    EXPECT_EQ(e.ordemProducao().idTabelaPcpAtual(), 692);
    EXPECT_EQ(tela.cmbPrioridadeOP->currentIndex(), 1);

    e.ordemProducao().atualizarGridProdutosProcessos(691, 0, false, teste::kEstacao);
    const QAbstractItemModel *m = tela.gridProdutosProcessos->model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->index(2, 1).data().toString(), kPicanha);
    EXPECT_EQ(m->index(2, 2).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(m->index(1, 2).data().toString(), QStringLiteral("0"));
    EXPECT_EQ(m->index(2, 3).data().toString(), QStringLiteral("40.0 / 200.0 KG"));
    emit tela.gridProdutosProcessos->clicked(m->index(2, 0));
    EXPECT_EQ(tela.pbPercentual->value(), 20);
    EXPECT_EQ(tela.Edit2->text(), kPicanha);
}

} // namespace
