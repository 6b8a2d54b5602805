// The label worker against the test database, with the label printing replaced by a stub the
// test controls (succeed, fail, abort or block until released).
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/SaidaImpressora.h"

#include "AvisoTeste.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "host/Idiomas.h"
#include "support/BancoTeste.h"
#include "support/Espera.h"
#include "support/ImpressoraMuda.h"
#include "support/InteracaoTeste.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

using etiquetas::ContextoImpressao;
using etiquetas::TEtiqueta;
using etiquetas::TGeraEtiquetaTesteira;
using Trabalho = std::shared_ptr<TGeraEtiquetaTesteira>;

namespace {

// Compares the running thread with the application object's thread, so a QCoreApplication must
// exist. The screen stubs and the prompt override use it to flag any step that ran off the main
// thread.
bool naPrincipal()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// One call of the label printing as the worker made it.
struct Chamada {
    QString porta;
    QString numeroCaixa;
    // Set from the second argument of the print hook. principais and principaisDe count only calls
    // where this is false, so a box that prints a main and a secondary label adds two calls but
    // only one to those counts.
    bool secundaria = false;
};

// Stands in for the layout engine. `comportamento` decides each label (on the worker's thread);
// by default every label prints.
struct Impressora {
    // Guards chamadas and liberadas. comportamento runs outside this non-recursive lock, in
    // imprime, so a stub may call principais or bloqueia without deadlocking itself.
    std::mutex m;
    std::condition_variable cv;
    QList<Chamada> chamadas;
    // An empty function means every label prints. It is assigned on the test thread before a run
    // starts and is called on the worker's thread.
    std::function<bool(ContextoImpressao &, bool)> comportamento;
    // Never cleared during a test. Once a port is freed, every later bloqueia on it returns at
    // once. For example, the three queued runs on port B all pass after one libera of B.
    QStringList liberadas; // ports whose blocked label may finish

    // Polled from the test thread through teste::esperaAte while the worker appends. The lock
    // keeps the count consistent with those appends.
    int principais()
    {
        std::lock_guard l(m);
        int n = 0;
        for (const Chamada &c : std::as_const(chamadas))
            n += c.secundaria ? 0 : 1;
        return n;
    }
    int principaisDe(const QString &porta)
    {
        std::lock_guard l(m);
        int n = 0;
        for (const Chamada &c : std::as_const(chamadas))
            n += (!c.secundaria && c.porta == porta) ? 1 : 0;
        return n;
    }
    // Returns a copy taken under the lock, so the test can iterate over it while a worker may
    // still append.
    QList<Chamada> todas()
    {
        std::lock_guard l(m);
        return chamadas;
    }
    // Called by a stub: waits until the test frees the port (bounded, so a fault fails the test
    // instead of hanging it).
    void bloqueia(const QString &porta)
    {
        // The predicate also covers a libera that came before the wait, and any spurious wakeup.
        // The boolean result of wait_for is dropped, so after the timeout the label goes on as if
        // the port had been freed.
        std::unique_lock l(m);
        cv.wait_for(l, std::chrono::seconds(30), [&] { return liberadas.contains(porta); });
    }
    // The lock is released before notify_all, so woken waiters do not block on it at once.
    // notify_all is used because runs on different ports may be waiting at the same time.
    void libera(const QString &porta)
    {
        {
            std::lock_guard l(m);
            liberadas << porta;
        }
        cv.notify_all();
    }
    // The call is recorded before comportamento runs, so a stub that counts principais sees its
    // own call. For example, the third main label sees principais() == 3.
    bool imprime(ContextoImpressao &ctx, bool secundaria)
    {
        {
            std::lock_guard l(m);
            chamadas << Chamada{ctx.etiqueta().portaImpressora, ctx.etiqueta().numeroCaixa, secundaria};
        }
        return comportamento ? comportamento(ctx, secundaria) : true;
    }
};

// Box steps that only number boxes and record cancellations.
struct EtapasFalsas : etiquetas::EtapasCaixa {
    // Guards proximo and cancelamentos, which the worker's thread writes.
    std::mutex m;
    int proximo = 0;
    QStringList cancelamentos;
    // Pre-increment, so the first number is N1. The counter belongs to the instance, so a fresh
    // EtapasFalsas restarts at N1. A run with a given first number goes on with N1, N2.
    QString GeraNumeroCaixa(TGeraEtiquetaTesteira &) override
    {
        std::lock_guard l(m);
        return QStringLiteral("N%1").arg(++proximo);
    }
    // Set before instala and only read afterwards, so it has no lock.
    bool recusa = false; // every box fails the checks
    void ValidaCaixa(TGeraEtiquetaTesteira &trabalho) override
    {
        // Only ever clears validouEtq. When recusa is off, the value the worker set is left as it
        // is.
        if (recusa)
            trabalho.validouEtq = false;
    }
    void GravaLoteEntrada(TGeraEtiquetaTesteira &) override {}
    bool AlocaPrateleira(TGeraEtiquetaTesteira &) override { return true; }
    // Records each reason under the lock, so a test can check how many cancellations happened and
    // what text each one carried.
    void CancelaCaixa(TGeraEtiquetaTesteira &, const QString &motivo) override
    {
        std::lock_guard l(m);
        cancelamentos << motivo;
    }
};

// The calling screen: records each step and whether it ran on the main thread.
struct TelaGravada {
    // passos and avisos are appended without a lock. foraDaPrincipal latches true if any recorded
    // step ran off the main thread.
    QStringList passos;
    QList<Aviso> avisos;
    bool foraDaPrincipal = false;

    // Every callback captures this, so the TelaGravada must outlive the run. Each test keeps it on
    // the stack until conclui has returned.
    std::shared_ptr<etiquetas::TelaEtiqueta> tela()
    {
        auto t = std::make_shared<etiquetas::TelaEtiqueta>();
        // Once foraDaPrincipal is true it stays true. The later steps cannot clear it.
        auto anota = [this](const QString &passo) {
            foraDaPrincipal = foraDaPrincipal || !naPrincipal();
            passos << passo;
        };
        t->BarraStatus = [anota](const QString &texto) { anota(QStringLiteral("status:") + texto); };
        // The position is written first. For example, maximo 2 and posicao 1 are recorded as
        // "progresso:1/2".
        t->BarraProgressao = [anota](int maximo, int posicao) {
            anota(QStringLiteral("progresso:%1/%2").arg(posicao).arg(maximo));
        };
        t->Q_Rastreabilidade = [anota] { anota(QStringLiteral("rastreabilidade")); };
        t->Q_Resumo = [anota] { anota(QStringLiteral("resumo")); };
        t->Q_BuscaPallet = [anota] { anota(QStringLiteral("pallet")); };
        t->Q_SaldoProducao = [anota] { anota(QStringLiteral("saldo")); };
        t->pnlConfirmaPesagem = [anota](bool visivel) { anota(visivel ? QStringLiteral("painel") : QStringLiteral("-painel")); };
        // Records a "mensagem" step and the full Aviso. Tests can then check both where the
        // message fell in the sequence and its text, font and sound.
        t->mensagem = [this, anota](const QString &texto, int fonte, bool som) {
            anota(QStringLiteral("mensagem"));
            avisos << Aviso{texto, fonte, som};
        };
        return t;
    }
};

// Each test gets a fresh fixture, so impressora starts each test with no calls, no behaviour and
// no freed ports.
class GeraEtiquetaTesteiraTest : public teste::BancoAdotado {
protected:
    // Selects company 1 on the host connection. It then routes every label the worker prints to
    // impressora.imprime. The hook captures this, which lives as long as the test.
    void SetUp() override
    {
        BancoAdotado::SetUp();
        teste::sql(host, QStringLiteral("call pkg_orvex.set_empresa(1)"));
        TGeraEtiquetaTesteira::defineImpressao(
            [this](ContextoImpressao &ctx, bool secundaria) { return impressora.imprime(ctx, secundaria); });
    }
    // Clears the static print hook and the box steps before the base teardown, so the next test
    // starts with neither installed.
    void TearDown() override
    {
        TGeraEtiquetaTesteira::defineImpressao({});
        etiquetas::EtapasCaixa::instala(nullptr);
        BancoAdotado::TearDown();
    }

    // The baseline request: one label of layout 1 to LPT1, with the fixed box number "ISENTO". The
    // first cases of BoxesAndBoxNumbers show such a request runs while no box steps are installed.
    static TEtiqueta pedido()
    {
        TEtiqueta e;
        e.imprimeTesteira = true;
        e.numeroCaixa = QStringLiteral("ISENTO");
        e.qtdEtiquetas = 1;
        e.idLayoutImpressao = 1;
        e.portaImpressora = QStringLiteral("LPT1");
        return e;
    }
    // Every run uses the same session: connection "Data_Base", company 1, station "EST01". interna
    // goes straight to CriarEtq, and the returned shared handle is the test's only way to wait on
    // the run.
    Trabalho inicia(const TEtiqueta &e, bool interna = false)
    {
        host::Sessao s;
        s.conexao = QStringLiteral("Data_Base");
        s.empresa = 1;
        s.estacao = QStringLiteral("EST01");
        return TGeraEtiquetaTesteira::CriarEtq(e, interna, s);
    }
    // An ASSERT inside this void helper only returns from the helper. The calling test goes on
    // after a timeout, with the failure already recorded.
    static void conclui(const Trabalho &w)
    {
        ASSERT_TRUE(w->aguardaFim(30000)) << "the run did not end";
        EXPECT_TRUE(w->processoTerminado());
    }
    // A box of the demo plant's first product.
    void insereCaixa(const QString &numero, const QString &id)
    {
        // Uses the lowest sequencial_produto of the product table, with today's date. $1 is cast
        // to numeric because the id is passed as text.
        teste::sql(host, QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto,"
                                        " codigo_empresa, data_producao) select $1::numeric, $2, min(sequencial_produto), 1,"
                                        " current_date from orvex_ven.produto"),
                   {id, numero});
    }

    Impressora impressora;
};

TEST_F(GeraEtiquetaTesteiraTest, BoxesAndBoxNumbers)
{
    // A quantity of 0 or -2 still prints one label. Without box steps a given number repeats on
    // every box. With steps, an empty number gets N1..N3, "000123" keeps its number only on the
    // first box, and "Isento" in any case repeats.
    const struct {
        int quantidade;
        QString numero;
        bool etapas;
        QStringList numeros; // of the main labels, in order
    } casos[] = {
        {0, QStringLiteral("ISENTO"), false, {QStringLiteral("ISENTO")}},
        {-2, QStringLiteral("ISENTO"), false, {QStringLiteral("ISENTO")}},
        {3, QStringLiteral("isento"), false, {QStringLiteral("isento"), QStringLiteral("isento"), QStringLiteral("isento")}},
        {1, QStringLiteral("000123"), false, {QStringLiteral("000123")}},
        {3, QStringLiteral("Isento"), true, {QStringLiteral("Isento"), QStringLiteral("Isento"), QStringLiteral("Isento")}},
        {3, QString(), true, {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")}},
        {3, QStringLiteral("000123"), true, {QStringLiteral("000123"), QStringLiteral("N1"), QStringLiteral("N2")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 x '%2'").arg(c.quantidade).arg(c.numero).toStdString());
        // Cleared without the lock, which is fine because the previous case's run already ended in
        // conclui.
        impressora.chamadas.clear();
        // A new EtapasFalsas per case, so numbering restarts at N1. nullptr leaves the run without
        // box steps.
        etiquetas::EtapasCaixa::instala(c.etapas ? std::make_shared<EtapasFalsas>() : nullptr);
        TEtiqueta e = pedido();
        e.qtdEtiquetas = c.quantidade;
        e.numeroCaixa = c.numero;
        Trabalho w = inicia(e);
        conclui(w);
        QStringList numeros;
        // Only main labels are collected, in call order, so the list lines up with the boxes.
        for (const Chamada &ch : impressora.todas()) {
            if (!ch.secundaria)
                numeros << ch.numeroCaixa;
        }
        EXPECT_EQ(numeros, c.numeros);
    }
}

TEST_F(GeraEtiquetaTesteiraTest, RequestsNeedingBoxStepsAreRefusedWhileNoneIsInstalled)
{
    const struct {
        const char *nome;
        std::function<void(TEtiqueta &)> ajusta;
    } casos[] = {
        {"validaTesteira", [](TEtiqueta &e) { e.validaTesteira = true; }},
        {"geraLoteEntrada", [](TEtiqueta &e) { e.geraLoteEntrada = true; }},
        {"geraProducaoAutomatica", [](TEtiqueta &e) { e.geraProducaoAutomatica = true; }},
        {"atualizaPrateleira", [](TEtiqueta &e) { e.atualizaPrateleira = true; }},
        {"no box number", [](TEtiqueta &e) { e.numeroCaixa.clear(); }},
        {"blank box number", [](TEtiqueta &e) { e.numeroCaixa = QStringLiteral("   "); }},
        {"a given number for two boxes", [](TEtiqueta &e) {
             e.numeroCaixa = QStringLiteral("000123");
             e.qtdEtiquetas = 2;
         }},
    };
    // The one message every refused request must show: font 12 with the error sound.
    const Aviso recusa{QStringLiteral("Pedido de etiqueta recusado: a numeração, a validação e o registro de caixas "
                                      "não estão disponíveis nesta estação."),
                       12, true};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TelaGravada tela;
        TEtiqueta e = pedido();
        e.tela = tela.tela();
        c.ajusta(e);
        Trabalho w = inicia(e);
        conclui(w);
        // A refused request prints no main label, and per the next check it touches no other
        // screen step.
        EXPECT_EQ(impressora.principais(), 0);
        EXPECT_EQ(tela.avisos, QList<Aviso>{recusa});
        EXPECT_EQ(tela.passos, QStringList{QStringLiteral("mensagem")}) << "nothing else happens";
        // The refusal message must also reach the screen on the main thread.
        EXPECT_FALSE(tela.foraDaPrincipal);
    }
}

TEST_F(GeraEtiquetaTesteiraTest, TerminateDuringBoxThreeOfTenFinishesThatBoxOnly)
{
    // Blocks the third main label on LPT1, so the worker is inside box 3 when Terminate arrives.
    impressora.comportamento = [this](ContextoImpressao &, bool secundaria) {
        if (!secundaria && impressora.principais() == 3)
            impressora.bloqueia(QStringLiteral("LPT1"));
        return true;
    };
    TEtiqueta e = pedido();
    e.qtdEtiquetas = 10;
    Trabalho w = inicia(e);
    // Waits until the third main call is recorded, which happens before the stub blocks.
    ASSERT_TRUE(teste::esperaAte([&] { return impressora.principais() == 3; }));
    // The stop is requested before the port is freed. Box 3 is therefore still running when the
    // request arrives.
    w->Terminate();
    impressora.libera(QStringLiteral("LPT1"));
    conclui(w);
    EXPECT_EQ(impressora.principais(), 3);
    // 3 boxes × (main + secondary) = 6 calls. A fourth box would add at least one more.
    EXPECT_EQ(impressora.todas().size(), 6) << "box 3 finished with its secondary label";
}

TEST_F(GeraEtiquetaTesteiraTest, PortRunsOneAfterAnotherWhileASpoolerRunGoesAlongside)
{
    // Declared before the stub so the lambda reads it by reference. It is assigned before B
    // starts, so it is set whenever a B label runs.
    Trabalho a;
    std::atomic<bool> aTerminouAntesDeB{false};
    // Runs on each worker's thread. A's main label blocks, and B's main label records whether A
    // had already ended.
    impressora.comportamento = [&](ContextoImpressao &ctx, bool secundaria) {
        const QString porta = ctx.etiqueta().portaImpressora;
        if (!secundaria && porta == QLatin1String("A"))
            impressora.bloqueia(porta);
        if (!secundaria && porta == QLatin1String("B"))
            aTerminouAntesDeB = a->processoTerminado();
        return true;
    };
    TEtiqueta ea = pedido();
    ea.portaImpressora = QStringLiteral("A");
    TEtiqueta eb = pedido();
    eb.portaImpressora = QStringLiteral("B");
    TEtiqueta ec = pedido();
    ec.portaImpressora = QStringLiteral("C");
    // The spooler run. Per the checks below, it finishes while A still holds its port.
    ec.usaSpoolImpressora = true;

    a = inicia(ea);
    // Waits until A is inside its first label, so A holds the printing turn before B and C start.
    ASSERT_TRUE(teste::esperaAte([&] { return impressora.principaisDe(QStringLiteral("A")) == 1; }));
    Trabalho b = inicia(eb);
    Trabalho c = inicia(ec);
    ASSERT_TRUE(teste::esperaAte([&] { return c->processoTerminado(); }))
        << "the spooler run goes on while a port run holds the printers";
    // B has printed no main label while A is blocked, and it has not ended.
    EXPECT_EQ(impressora.principaisDe(QStringLiteral("B")), 0) << "the second port run waits for the first";
    EXPECT_FALSE(b->processoTerminado());
    impressora.libera(QStringLiteral("A"));
    conclui(a);
    conclui(b);
    EXPECT_EQ(impressora.principaisDe(QStringLiteral("B")), 1);
    // Written on B's thread when it printed, after A was freed and concluded.
    EXPECT_TRUE(aTerminouAntesDeB);
}

TEST_F(GeraEtiquetaTesteiraTest, SecondCopyMarkIsCommittedBeforePrintingAndUndoneWhenNoLabelPrinted)
{
    // Imprime returns true, Falha returns false, Aborta throws AbortaExecucao, and Excecao throws
    // std::runtime_error. Only the runtime_error reaches the screen, as its what() text with font
    // 12 and sound.
    enum Resultado { Imprime, Falha, Aborta, Excecao };
    const struct {
        const char *nome;
        Resultado principal;
        Resultado secundaria;
        QString marca;
        int secundarias;
        QList<Aviso> avisos;
    } casos[] = {
        {"both print", Imprime, Imprime, QStringLiteral("1"), 1, {}},
        // A failed GENERIC job comes back as false from the engine: not printed.
        {"main label fails", Falha, Imprime, QStringLiteral("0"), 0, {}},
        {"secondary label fails", Imprime, Falha, QStringLiteral("0"), 1, {}},
        {"layout missing", Aborta, Imprime, QStringLiteral("0"), 0, {}},
        {"printer error escapes", Excecao, Imprime, QStringLiteral("0"), 0,
         {Aviso{QStringLiteral("porta fora do ar"), 12, true}}},
    };
    // A second connection, so the stub's read sees only committed rows. Reading "1" during the
    // main label shows the mark was committed before printing.
    PGconn *observador = conecta(); // used only from the worker's thread, inside the stub
    int caixa = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // One box per case: SV1 with id 9001, SV2 with 9002, and so on. This keeps the rows of
        // different cases apart.
        const QString numero = QStringLiteral("SV%1").arg(++caixa);
        const QString id = QString::number(9000 + caixa);
        insereCaixa(numero, id);
        impressora.chamadas.clear();
        QString marcaDuranteImpressao;
        impressora.comportamento = [&](ContextoImpressao &, bool secundaria) {
            const Resultado r = secundaria ? c.secundaria : c.principal;
            // The mark is read before acting out the result, so it is recorded even in the cases
            // that throw.
            if (!secundaria)
                marcaDuranteImpressao = teste::sql(observador, QStringLiteral("select segunda_via from orvex_pcp.lote_entrada"
                                                                              " where numero_caixa = $1"),
                                                   {numero});
            // AbortaExecucao stands for a missing layout. Per the table it leaves no message,
            // unlike the runtime_error.
            if (r == Aborta)
                throw etiquetas::AbortaExecucao{};
            if (r == Excecao)
                throw std::runtime_error("porta fora do ar");
            return r == Imprime;
        };
        TelaGravada tela;
        TEtiqueta e = pedido();
        e.tela = tela.tela();
        e.numeroCaixa = numero;
        e.seta2ViaImpressa = true;
        e.idLoteEntrada = id.toDouble();
        e.idMotivoSegundaVia = 4;
        e.nomeTerminal = QStringLiteral("EST01");
        e.idLayoutImpressaoSecundaria = 2;
        Trabalho w = inicia(e);
        conclui(w);
        EXPECT_EQ(marcaDuranteImpressao, QStringLiteral("1")) << "committed before the label";
        // The mark stays "1" only when both labels printed. A failed secondary label also returns
        // it to "0", though that label was attempted.
        EXPECT_EQ(teste::sql(host, QStringLiteral("select segunda_via from orvex_pcp.lote_entrada where numero_caixa = $1"),
                             {numero}),
                  c.marca);
        // The second-copy record, reason 4 at station EST01, stays in every case, even when the
        // mark is undone.
        EXPECT_EQ(teste::sql(host, QStringLiteral("select id_motivo_segunda_via || '/' || estacao from orvex_pcp.segunda_via"
                                                  " where id_lote_entrada = $1::numeric"),
                             {id}),
                  QStringLiteral("4/EST01"));
        int secundarias = 0;
        for (const Chamada &ch : impressora.todas())
            secundarias += ch.secundaria ? 1 : 0;
        // A main label that fails or throws prevents the secondary one. A secondary failure still
        // counts its call.
        EXPECT_EQ(secundarias, c.secundarias);
        EXPECT_EQ(tela.avisos, c.avisos);
    }
}

TEST_F(GeraEtiquetaTesteiraTest, SlaughterLotsAreCreditedOncePerRun)
{
    // An existing row for entry 900 and lot 11 holding 5 pieces.
    teste::sql(host, QStringLiteral("insert into orvex_pcp.lote_entrada_lote_abate values (500, 900, 11, 5)"));
    TEtiqueta e = pedido();
    e.qtdEtiquetas = 2;
    e.atualizaLoteAbate = 1;
    e.idLoteEntradaGerado = 900;
    e.listaLoteAbate = std::make_shared<QList<etiquetas::TLoteAbate>>(
        QList<etiquetas::TLoteAbate>{{11, 3}, {12, 2}});
    Trabalho w = inicia(e);
    conclui(w);
    EXPECT_EQ(impressora.principais(), 2);
    // Crediting {11,3} and {12,2} once gives 11:8 plus a new 12:2 row. Crediting per box, twice,
    // would give 11:11 and 12:4.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select string_agg(id_lote_abate || ':' || quantidade_peca, ',' order by id_lote_abate)"
                                              " from orvex_pcp.lote_entrada_lote_abate where id_lote_entrada = 900")),
              QStringLiteral("11:8,12:2"));
    EXPECT_EQ(teste::sql(host, QStringLiteral("select id_lote_entrada_lote_abate from orvex_pcp.lote_entrada_lote_abate"
                                              " where id_lote_abate = 12")),
              teste::sql(host, QStringLiteral("select last_value from orvex_pcp.sq_lote_entrada_lote_abate")))
        << "the new row takes its id from the sequence";
    // The worker's changes do not reach the list the caller handed in.
    EXPECT_EQ(e.listaLoteAbate->size(), 2) << "the caller's list is its own";
}

TEST_F(GeraEtiquetaTesteiraTest, AFailedSlaughterLotCreditCancelsTheBoxAndStopsTheRun)
{
    // The operator reads the message in the session's language, its "\r" as a line break; the
    // reason stored with the box is the system's own text.
    const QString fonte = QStringLiteral("Problemas ao gerar Etiqueta Testeira! \n");
    // Languages 1 and 3. Per the check below, the translated opening equals the source text only
    // for language 1.
    for (const int idioma : {1, 3}) {
        SCOPED_TRACE(idioma);
        // Makes idioma the active language, so QCoreApplication::translate below returns the text
        // the operator sees.
        host::DespachanteIdiomas idiomas;
        idiomas.setIdiomaAtivo(idioma);
        auto etapas = std::make_shared<EtapasFalsas>();
        etiquetas::EtapasCaixa::instala(etapas);
        impressora.chamadas.clear();
        TelaGravada tela;
        TEtiqueta e = pedido();
        e.tela = tela.tela();
        e.qtdEtiquetas = 2;
        e.atualizaLoteAbate = 1; // no box was written: the credit cannot name one
        e.listaLoteAbate = std::make_shared<QList<etiquetas::TLoteAbate>>(QList<etiquetas::TLoteAbate>{{11, 3}});
        Trabalho w = inicia(e);
        conclui(w);
        // The credit fails inside the first box, before any main label prints.
        EXPECT_EQ(impressora.principais(), 0);
        ASSERT_EQ(tela.avisos.size(), 1);
        const QString visto = tela.avisos[0].texto;
        const QString inicio = QCoreApplication::translate("labels", "Problemas ao gerar Etiqueta Testeira! \n");
        EXPECT_TRUE(visto.startsWith(inicio)) << visto.toStdString();
        EXPECT_EQ(idioma == 1, inicio == fonte);
        EXPECT_FALSE(visto.contains(QLatin1Char('\r'))) << "a lone carriage return breaks no line";
        EXPECT_TRUE(visto.contains(QLatin1Char('\n')));
        EXPECT_EQ(tela.avisos[0].fonte, 12);
        EXPECT_TRUE(tela.avisos[0].somErro);
        ASSERT_EQ(etapas->cancelamentos.size(), 1);
        // The stored reason is "06-", then the untranslated opening, then whatever the shown
        // message has after its translated opening, trimmed. So it keeps the source text whatever
        // language was active.
        EXPECT_EQ(etapas->cancelamentos[0], QStringLiteral("06-") + fonte + visto.mid(inicio.trimmed().size()).trimmed());
        // No summary step, so the run stopped inside the box rather than after it.
        EXPECT_FALSE(tela.passos.contains(QStringLiteral("resumo"))) << "the run stopped inside the box";
    }
}

TEST_F(GeraEtiquetaTesteiraTest, CarcassClassificationMarkedAfterTheLabel)
{
    const struct {
        const char *nome;
        bool segundaVia;
        QString impressasAntes; // badges already printed
        // Per the expected strings, rows with the same badge prefix and the same slaughter date as
        // the request's A123-9 are marked. A123-3, from another day, and B999-1 are never touched.
        QString esperado;       // badge:imprimiu:segunda_via:user-set, for every row
    } casos[] = {
        {"first print", false, QStringLiteral("A123-2"),
         QStringLiteral("A123-1:1:0:0,A123-2:1:0:0,A123-3:0:0:0,B999-1:0:0:0")},
        {"second copy of a printed carcass", true, QStringLiteral("A123-2"),
         QStringLiteral("A123-1:0:0:0,A123-2:1:1:1,A123-3:0:0:0,B999-1:0:0:0")},
        {"second copy of a carcass never printed", true, QString(),
         QStringLiteral("A123-1:1:0:0,A123-2:1:0:0,A123-3:0:0:0,B999-1:0:0:0")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied per case, so each case starts from the same four rows.
        teste::sql(host, QStringLiteral("delete from orvex_pec.registro_abate"));
        // A123-3 was slaughtered on another day; B999 is another carcass.
        teste::sql(host, QStringLiteral("insert into orvex_pec.registro_abate (cracha, data_abate, codigo_empresa, imprimiu)"
                                        " values ('A123-1', '2024-03-05', 1, 0), ('A123-2', '2024-03-05', 1, 0),"
                                        " ('A123-3', '2024-03-06', 1, 0), ('B999-1', '2024-03-05', 1, 0)"));
        // Marks one badge as already printed, so the second-copy cases can tell printed rows from
        // unprinted ones.
        if (!c.impressasAntes.isEmpty())
            teste::sql(host, QStringLiteral("update orvex_pec.registro_abate set imprimiu = 1 where cracha = $1"),
                       {c.impressasAntes});
        // Only the main label marks the classification, once per box.
        impressora.comportamento = [](ContextoImpressao &ctx, bool secundaria) {
            if (!secundaria)
                ctx.MarcaClassificacaoFinal(); // as the field-table label does once it printed
            return true;
        };
        TEtiqueta e = pedido();
        e.setaImpressaoClassificacaoFinalRastreabilidade = true;
        e.cracha = QStringLiteral("A123-9");
        e.dataAbate = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
        e.codigoEmpresa = 1;
        e.seta2ViaImpressa = c.segundaVia;
        Trabalho w = inicia(e);
        conclui(w);
        // coalesce keeps a null user from turning the whole concatenation into null. A row without
        // a second-copy user reads as 0.
        EXPECT_EQ(teste::sql(host, QStringLiteral("select string_agg(cracha || ':' || imprimiu || ':' || segunda_via || ':'"
                                                  " || (usuario_segunda_via = session_user)::int::text, ',' order by cracha)"
                                                  " from (select cracha, imprimiu, segunda_via,"
                                                  " coalesce(usuario_segunda_via, '') usuario_segunda_via"
                                                  " from orvex_pec.registro_abate) r")),
                  c.esperado);
    }
}

TEST_F(GeraEtiquetaTesteiraTest, ScreenStepsRunOnTheMainThreadInOrder)
{
    // Padded text, font 14, no sound. The recorded Aviso is trimmed to "aviso da etiqueta".
    impressora.comportamento = [](ContextoImpressao &ctx, bool secundaria) {
        if (!secundaria)
            ctx.mensagem(QStringLiteral("  aviso da etiqueta  "), 14, false);
        return true;
    };
    TelaGravada gravada;
    auto tela = gravada.tela();
    // The summary step throws, and per the expected avisos this leaves no message. These
    // replacements record their step directly, without going through anota.
    tela->Q_Resumo = [&] {
        gravada.passos << QStringLiteral("resumo");
        throw std::runtime_error("ignored");
    };
    // The pallet step's exception is reported as a fixed text with font 20 and sound, not as its
    // what().
    tela->Q_BuscaPallet = [&] {
        gravada.passos << QStringLiteral("pallet");
        throw std::runtime_error("reported");
    };
    TEtiqueta e = pedido();
    e.tela = tela;
    e.qtdEtiquetas = 2;
    Trabalho w = inicia(e);
    conclui(w);
    // One box's steps in order: the label's own message, progress, status, the four queries, the
    // pallet error message, the balance, then the panel shown and hidden.
    const QStringList caixa1{QStringLiteral("mensagem"), QStringLiteral("progresso:1/2"),
                             QStringLiteral("status:Etiquetas Impressas: 1 de 2"), QStringLiteral("rastreabilidade"),
                             QStringLiteral("resumo"), QStringLiteral("pallet"), QStringLiteral("mensagem"),
                             QStringLiteral("saldo"), QStringLiteral("painel"), QStringLiteral("-painel")};
    // Before any box, the run shows status "Etiquetas : 1 de 2" and progress 0 of 2. These stay
    // out of caixa1 and are not rewritten.
    QStringList esperado{QStringLiteral("status:Etiquetas : 1 de 2"), QStringLiteral("progresso:0/2")};
    esperado << caixa1;
    // Box 2's steps come from box 1's. For example, "progresso:1/2" becomes "progresso:2/2" and
    // "status:Etiquetas Impressas: 1 de 2" becomes "...: 2 de 2".
    for (QString passo : caixa1)
        esperado << passo.replace(QStringLiteral("1/2"), QStringLiteral("2/2")).replace(QStringLiteral(": 1 de"), QStringLiteral(": 2 de"));
    EXPECT_EQ(gravada.passos, esperado);
    EXPECT_FALSE(gravada.foraDaPrincipal);
    const Aviso daEtiqueta{QStringLiteral("aviso da etiqueta"), 14, false};
    const Aviso doPallet{QStringLiteral("Problemas com a impressão da Etiqueta Pallet!"), 20, true};
    EXPECT_EQ(gravada.avisos, (QList<Aviso>{daEtiqueta, doPallet, daEtiqueta, doPallet}));
}

TEST_F(GeraEtiquetaTesteiraTest, MessagesWithoutAScreenGoThroughThePromptSeamOnTheMainThread)
{
    // Wraps the test prompt to flag any message shown off the main thread, then passes the call on
    // to the recording base class.
    struct Interacao : teste::InteracaoTeste {
        bool foraDaPrincipal = false;
        int mensagem(host::Icone icone, const QString &titulo, const QString &texto, host::Botoes b) override
        {
            foraDaPrincipal = foraDaPrincipal || !naPrincipal();
            return InteracaoTeste::mensagem(icone, titulo, texto, b);
        }
    } operador;
    impressora.comportamento = [](ContextoImpressao &ctx, bool secundaria) {
        if (!secundaria) {
            // The sound flag picks the icon: false shows Informacao and true shows Erro, as the
            // checks below expect.
            ctx.mensagem(QStringLiteral("informação"), 12, false);
            ctx.mensagem(QStringLiteral("erro"), 12, true);
        }
        return true;
    };
    Trabalho w = inicia(pedido());
    conclui(w);
    EXPECT_EQ(operador.textos(), (QStringList{QStringLiteral("informação"), QStringLiteral("erro")}));
    ASSERT_EQ(operador.mensagens.size(), 2);
    EXPECT_EQ(operador.mensagens[0].icone, host::Icone::Informacao);
    EXPECT_EQ(operador.mensagens[1].icone, host::Icone::Erro);
    EXPECT_FALSE(operador.foraDaPrincipal);
}

TEST_F(GeraEtiquetaTesteiraTest, TheWorkerUsesAConnectionOfItsOwnAndReleasesIt)
{
    // A second registered connection named by the request lends its parameters.
    db::Database outra(QStringLiteral("outra"));
    outra.setConnectionString(conninfo() + QStringLiteral(" application_name=orvex-outra"));
    outra.open();

    struct Visto {
        QString conexao;
        int pid = 0;
        QString aplicacao;
        QString empresa;
    };
    std::mutex m;
    QList<Visto> vistos;
    // Queries through the connection name the context's session carries, on the worker's thread.
    // It records that name, the server backend pid, the application name and the company.
    impressora.comportamento = [&](ContextoImpressao &ctx, bool secundaria) {
        if (secundaria)
            return true;
        db::Query q(nullptr, ctx.sessao().conexao);
        q.setSql(QStringLiteral("select pg_backend_pid() as pid, current_setting('application_name') as app,"
                                " pkg_orvex.get_empresa() as empresa"));
        q.open();
        std::lock_guard l(m);
        vistos << Visto{ctx.sessao().conexao, q.fieldByName(QStringLiteral("PID")).toInt(),
                        q.fieldByName(QStringLiteral("APP")).toString(), q.fieldByName(QStringLiteral("EMPRESA")).toString()};
        return true;
    };
    // Statement count on the caller's connection. It must not change across both runs.
    const quint64 antes = banco->statementCount();
    TEtiqueta e = pedido();
    e.qtdEtiquetas = 2;
    Trabalho w = inicia(e);
    conclui(w);
    TEtiqueta e2 = pedido();
    // Padded with blanks. Per the check below, the run still takes the parameters of "outra".
    e2.dataBaseName = QStringLiteral("  outra ");
    Trabalho w2 = inicia(e2);
    conclui(w2);
    EXPECT_EQ(banco->statementCount(), antes) << "nothing ran on the caller's connection";

    // Two main labels from the first run plus one from the second. Secondary labels return early
    // without recording.
    ASSERT_EQ(vistos.size(), 3);
    EXPECT_NE(vistos[0].conexao.toLower(), QStringLiteral("data_base"));
    // A different backend from the test's own connection, so the worker really did connect on its
    // own.
    EXPECT_NE(vistos[0].pid, PQbackendPID(host));
    EXPECT_EQ(vistos[0].pid, vistos[1].pid) << "one connection for the whole run";
    EXPECT_EQ(vistos[0].empresa, QStringLiteral("1")) << "the session's company";
    EXPECT_EQ(vistos[2].aplicacao, QStringLiteral("orvex-outra"));
    EXPECT_NE(vistos[2].conexao, vistos[0].conexao);

    // Ended and released: the connection is gone; the handle still answers.
    EXPECT_EQ(db::Database::find(vistos[0].conexao), nullptr);
    EXPECT_EQ(db::Database::find(vistos[2].conexao), nullptr);
    EXPECT_TRUE(w->processoTerminado());
    // The weak pointer expires once the test drops its handle, which shows nothing else held the
    // run.
    std::weak_ptr<TGeraEtiquetaTesteira> fraco = w;
    w.reset();
    EXPECT_TRUE(fraco.expired()) << "the run keeps no reference of its own once ended";
}

TEST_F(GeraEtiquetaTesteiraTest, AConnectionThatCannotBeMadeEndsTheRunWithAMessage)
{
    // An unknown connection name fails on the caller's thread; a connection the server side
    // refuses (here its connect step) fails on the worker's, where connecting happens.
    db::Database recusa(QStringLiteral("recusa"));
    recusa.setConnectionString(conninfo());
    recusa.open();
    // The connection is registered and opened here. The failure happens in afterConnect, which per
    // the comment above runs on the worker's thread.
    recusa.afterConnect = [](db::Database &) { throw db::DatabaseError(QStringLiteral("conexão recusada pelo servidor")); };

    const struct {
        const char *base;
        const char *trecho;
    } casos[] = {{"sem_conexao", "sem_conexao"}, {"recusa", "conexão recusada pelo servidor"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.base);
        TelaGravada tela;
        TEtiqueta e = pedido();
        e.tela = tela.tela();
        e.dataBaseName = QString::fromUtf8(c.base);
        Trabalho w = inicia(e);
        conclui(w);
        EXPECT_EQ(impressora.principais(), 0);
        ASSERT_EQ(tela.avisos.size(), 1);
        EXPECT_TRUE(tela.avisos[0].texto.contains(QString::fromUtf8(c.trecho))) << tela.avisos[0].texto.toStdString();
        EXPECT_TRUE(tela.avisos[0].somErro);
        EXPECT_FALSE(tela.foraDaPrincipal);
    }
}

TEST_F(GeraEtiquetaTesteiraTest, TheCopyOfTheRequestFollowsTheInternalLabelRules)
{
    struct Visto {
        bool interna = false;
        int quantidade = 0;
        int internas = 0;
        int parametros = 0;
        bool atualizar = false;
    };
    const struct {
        // interna true: the label sees one label, four internal labels, the extra parameter and
        // the update flag kept. interna false: four labels, no internal count, parameters emptied
        // and the flag off.
        bool interna;
        Visto esperado;
        int labels;
    } casos[] = {
        {true, {true, 1, 4, 1, true}, 1},
        {false, {false, 4, 0, 0, false}, 4},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.interna);
        impressora.chamadas.clear();
        std::mutex m;
        Visto visto;
        // Runs once per label. With four labels the last call wins, and all four report the same
        // copy.
        impressora.comportamento = [&](ContextoImpressao &ctx, bool) {
            std::lock_guard l(m);
            const TEtiqueta &e = ctx.etiqueta();
            visto = Visto{e.etiquetaInterna, e.qtdEtiquetas, ctx.quantidadeEtiquetasInternas(),
                          int(e.Q_ParametrosAdicionais.size()), e.atualizarQuantidadeEtiquetasInternasImpressas};
            return true;
        };
        TEtiqueta e = pedido();
        e.qtdEtiquetas = 4;
        // The opposite of the argument, so etiquetaInterna in the copy must come from the argument
        // and not from the request.
        e.etiquetaInterna = !c.interna;
        e.atualizarQuantidadeEtiquetasInternasImpressas = true;
        e.Q_ParametrosAdicionais = {{QStringLiteral("LOTE"), QStringLiteral("7")}};
        Trabalho w = inicia(e, c.interna);
        conclui(w);
        EXPECT_EQ(impressora.principais(), c.labels);
        EXPECT_EQ(visto.interna, c.esperado.interna);
        EXPECT_EQ(visto.quantidade, c.esperado.quantidade);
        EXPECT_EQ(visto.internas, c.esperado.internas);
        EXPECT_EQ(visto.parametros, c.esperado.parametros);
        EXPECT_EQ(visto.atualizar, c.esperado.atualizar);
        // The copy's quantity of 1 never reaches the caller's request.
        EXPECT_EQ(e.qtdEtiquetas, 4) << "the caller's request is not changed";
    }
}

// What the run reports for its last box: validated and printed, or not; the confirmation
// panel shows only for a box that was validated and, when printing was asked, printed.
TEST_F(GeraEtiquetaTesteiraTest, OutcomeFlagsAndTheConfirmationPanel)
{
    const struct {
        const char *nome;
        bool valida;      // the box passes the checks
        bool imprime;     // imprimeTesteira
        bool impressa;    // the label printed
        bool retorno;     // retornoValidacaoTesteira
        bool painel;
    } casos[] = {
        {"valid and printed", true, true, true, true, true},
        {"valid, the label failed", true, true, false, false, false},
        {"valid, no printing asked", true, false, false, true, true},
        {"refused by the checks", false, true, true, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        auto etapas = std::make_shared<EtapasFalsas>();
        // recusa makes ValidaCaixa clear validouEtq. The box then fails the checks.
        etapas->recusa = !c.valida;
        etiquetas::EtapasCaixa::instala(etapas);
        impressora.chamadas.clear();
        // Captures the case by reference. The run ends within the loop body, before c changes.
        impressora.comportamento = [&c](ContextoImpressao &, bool) { return c.impressa; };
        TelaGravada tela;
        TEtiqueta e = pedido();
        e.tela = tela.tela();
        e.validaTesteira = true;
        e.imprimeTesteira = c.imprime;
        // Starts as the opposite of the expected value, so the check shows the run wrote it.
        e.retornoValidacaoTesteira = !c.retorno;
        Trabalho w = inicia(e);
        conclui(w);
        EXPECT_EQ(w->etiqueta().retornoValidacaoTesteira, c.retorno);
        EXPECT_EQ(tela.passos.contains(QStringLiteral("painel")), c.painel) << tela.passos.join(' ').toStdString();
        // A refused box prints nothing. A box without printing asked also prints nothing.
        EXPECT_EQ(impressora.principais(), c.valida && c.imprime ? 1 : 0) << "a refused box prints nothing";
    }
}

// A run waiting for the printing lock holds no server connection: a printer that does not
// answer must not pile up connections of the runs queued behind it.
TEST_F(GeraEtiquetaTesteiraTest, ARunWaitingItsTurnHoldsNoConnection)
{
    // A connection name with its own application name, so the server count below sees only these
    // runs.
    db::Database fila(QStringLiteral("fila"));
    fila.setConnectionString(conninfo() + QStringLiteral(" application_name=orvex-fila-impressao"));
    fila.open();
    // Subtracts one so that the registered fila connection itself is left out of the count.
    const auto conexoes = [this] {
        return teste::sql(host, QStringLiteral("select count(*) - 1 from pg_stat_activity "
                                               "where application_name = 'orvex-fila-impressao'"))
            .toInt();
    };
    // Every main label blocks until its port is freed.
    impressora.comportamento = [this](ContextoImpressao &ctx, bool secundaria) {
        if (!secundaria)
            impressora.bloqueia(ctx.etiqueta().portaImpressora);
        return true;
    };
    TEtiqueta primeira = pedido();
    primeira.dataBaseName = QStringLiteral("fila");
    primeira.portaImpressora = QStringLiteral("A");
    Trabalho a = inicia(primeira);
    ASSERT_TRUE(teste::esperaAte([&] { return impressora.principaisDe(QStringLiteral("A")) == 1; }));
    // Exactly one connection, the one the printing run holds.
    ASSERT_EQ(conexoes(), 1) << "the printing run";

    TEtiqueta outra = pedido();
    outra.dataBaseName = QStringLiteral("fila");
    outra.portaImpressora = QStringLiteral("B");
    QList<Trabalho> esperando;
    // Three runs for port B, queued behind A's printing turn.
    for (int i = 0; i < 3; ++i)
        esperando << inicia(outra);
    // Given every chance to connect while they wait.
    EXPECT_FALSE(teste::esperaAte([&] { return conexoes() > 1; }, 2000))
        << conexoes() << " connections while three runs wait their turn";

    // A is freed first. liberadas keeps B, so each of the three B runs passes its label without
    // waiting.
    impressora.libera(QStringLiteral("A"));
    impressora.libera(QStringLiteral("B"));
    conclui(a);
    for (const Trabalho &w : esperando)
        conclui(w);
    EXPECT_EQ(impressora.principaisDe(QStringLiteral("B")), 3);
    // Polled, because the server removes closed sessions from pg_stat_activity only after they go.
    EXPECT_TRUE(teste::esperaAte([&] { return conexoes() == 0; })) << "the server lets the closed ones go";
}

// LibExit's part: running workers are asked to stop, a sending to a network printer that does
// not answer is cut short, nothing more reaches the screens, and every thread is gone.
TEST_F(GeraEtiquetaTesteiraTest, EndingAllRunsCutsTheirSendingsShort)
{
    // A printer port that does not answer.
    teste::ImpressoraMuda muda;
    etiquetas::saida::defineEsperasRede(120000, 120000); // left alone, the sending would wait minutes
    std::atomic<bool> enviando{false};
    std::atomic<bool> falhou{false};
    // The first main label sends to the silent port. A port error is reported through the context
    // and counts as not printed.
    impressora.comportamento = [&](ContextoImpressao &ctx, bool secundaria) {
        if (secundaria)
            return true;
        enviando = true;
        try {
            etiquetas::EnviaTextoPorta(QStringLiteral("^XA^XZ"), ctx.etiqueta().portaImpressora);
        } catch (const etiquetas::ErroPortaImpressora &erro) {
            falhou = true;
            ctx.mensagem(erro.mensagem(), 20, true);
            return false;
        }
        return true;
    };
    TelaGravada tela;
    TEtiqueta e = pedido();
    e.tela = tela.tela();
    e.qtdEtiquetas = 5;
    e.portaImpressora = muda.porta();
    Trabalho w = inicia(e);
    // Waits until the sending has begun, so the stop arrives mid-send.
    ASSERT_TRUE(teste::esperaAte([&] { return enviando.load(); }));
    // Stops every run within 60 s. The result tells whether all of them ended.
    const bool todas = TGeraEtiquetaTesteira::encerraTodos(60000);
    // Allows runs again and restores short network waits before the checks, so a failed check
    // leaves later tests unaffected.
    TGeraEtiquetaTesteira::permiteExecucoes();
    etiquetas::saida::defineEsperasRede(5000, 10000);
    EXPECT_TRUE(todas);
    EXPECT_TRUE(w->processoTerminado());
    EXPECT_TRUE(falhou) << "the sending gave up";
    // Only the first box's label was attempted. No box started after the stop.
    EXPECT_EQ(impressora.principais(), 1) << "no box after the stop";
    EXPECT_TRUE(tela.avisos.isEmpty()) << "nobody is left to read: " << tela.avisos.value(0).texto.toStdString();

    // Runs start again once the library is loaded anew.
    impressora.comportamento = {};
    // The counts carry over from above, so this run's one label makes 2.
    Trabalho depois = inicia(pedido());
    conclui(depois);
    EXPECT_EQ(impressora.principais(), 2);
}

} // namespace
