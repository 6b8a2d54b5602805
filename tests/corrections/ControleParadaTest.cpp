/*
 * Exercises the stop controller and its stop register against a test database. The fixture builds
 * controllers whose windows are test doubles that run a replaceable script and count their
 * showings, while the operator double records every message and supplies queued answers. A manual
 * client clock drives the idle timer and the chronometer, and SQL on the fixture's connection sets
 * up boxes and parameters and checks the stop rows. Further cases cover resuming an open stop
 * after a restart or from another instance, racing inserts on separate connections, writes left to
 * the host's transaction, choice rules, write failures, logoff and the activity filter.
 */
#include "ParadaBanco.h"

#include "corrections/ControleParada.h"
#include "corrections/RegistroParada.h"
#include "db/Database.h"
#include "platform/Temporizador.h"
#include "support/InteracaoTeste.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>

using namespace paradas;
using namespace paradas_teste;

namespace {

// Adds controller construction, a readout of the open stop and synthetic input events to the
// database fixture; the fields below are what each test's window script and assertions share.
class ControleParadaTest : public ParadaBanco {
protected:
    // The factory runs whenever the controller shows its window, so every showing gets a fresh
    // JanelaTeste that reads roteiro and exibicoes through pointers: reassigning roteiro between
    // calls changes what the next showing does.
    std::unique_ptr<ControleParada> novoControle(const QString &conexao = QStringLiteral("Data_Base"))
    {
        auto c = std::make_unique<ControleParada>(sessao(conexao), [this](ControleParada &ctl) {
            return std::make_unique<JanelaTeste>(ctl, &roteiro, &exibicoes);
        });
        // Counts requests to end the program so logoff tests can check they come once and only
        // after the window closed.
        c->defineEncerramento([this] { ++encerramentos; });
        return c;
    }

    // The open stop's row as text: start, operator, origin, line, order.
    QString paradaAberta()
    {
        // Joins the fields with '|' so one string comparison checks them all; it is empty when the
        // workstation has no stop without an end time.
        return sql(QStringLiteral("select to_char(data_hora_inicio, 'YYYY-MM-DD HH24:MI:SS') || '|' || operador || '|' ||"
                                  " origem_parada || '|' || id_linha_producao || '|' || id_tabela_pcp"
                                  " from orvex_pcp.controle_parada_producao where estacao_trabalho = $1 and data_hora_final is null"),
                   {kEstacao});
    }

    // Sends a key or mouse event straight to a throwaway object; an application-wide event filter
    // sees it whatever the target, so it stands for activity anywhere in the program.
    static void envia(QEvent::Type tipo, Qt::MouseButton botao = Qt::NoButton)
    {
        QObject alvo;
        if (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease) {
            QKeyEvent e(tipo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(&alvo, &e);
        } else {
            // Button and buttons are both set to the same value, so a press or release reports
            // only that button.
            QMouseEvent e(tipo, QPointF(1, 1), QPointF(1, 1), botao, botao, Qt::NoModifier);
            QCoreApplication::sendEvent(&alvo, &e);
        }
    }

    // Records the texts and icons of the messages shown to the operator and gives queued answers,
    // such as the logoff confirmations, in order.
    teste::InteracaoTeste operador;
    // By default the window answers and closes the stop; tests replace it to leave the stop open,
    // check values or act while the window shows.
    std::function<void(ControleParada &)> roteiro = respondeParada;
    int exibicoes = 0;
    int encerramentos = 0;
};

// Values that are null, missing, zero or negative all fall back to 30 s; otherwise minutes times
// 60000, so 2.5 gives 150000 and 0.5 gives 30000.
TEST(IntervaloOcioso, MinutesTimesSixtyThousandAndThirtySecondsOtherwise)
{
    const struct {
        QVariant minutos;
        int ms;
    } casos[] = {
        {5, 300000}, {1, 60000}, {0.5, 30000}, {2.5, 150000}, {0, 30000}, {-3, 30000},
        {QVariant(QMetaType::fromType<double>()), 30000}, // null
        {QVariant(), 30000},                                // no parameter row
    };
    for (const auto &c : casos)
        EXPECT_EQ(RegistroParada::intervaloOciosoMs(c.minutos), c.ms) << c.minutos.toString().toStdString();
}

// Each case changes the parameter row of company 1, or points the session at company 77, which has
// no row, before a new controller reads it.
TEST_F(ControleParadaTest, IdleIntervalComesFromTheCompanyParameter)
{
    const struct {
        const char *valor; // tempo_ocioso_ctrl_paradas; nullptr: the company has no parameter row
        int ms;
    } casos[] = {{"5", 300000}, {"0", 30000}, {"-1", 30000}, {"null", 30000}, {nullptr, 30000}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "no row");
        host::Sessao s = sessao();
        if (c.valor)
            sql(QStringLiteral("update orvex_pcp.parametros set tempo_ocioso_ctrl_paradas = %1 where codigo_empresa = 1").arg(c.valor));
        else
            s.empresa = 77;
        // No window factory is given: only the interval read at gerenciarParada matters here.
        ControleParada controle(s, {});
        controle.gerenciarParada(TPrograma::SaidaProducao, kLinha);
        EXPECT_EQ(controle.intervaloOciosoMs(), c.ms);
    }
    // The same parameter table also carries the flag that turns the whole feature on or off.
    EXPECT_TRUE(RegistroParada(sessao()).utilizaControleParadas());
    sql(QStringLiteral("update orvex_pcp.parametros set utiliza_controle_paradas = 0"));
    EXPECT_FALSE(RegistroParada(sessao()).utilizaControleParadas());
}

// Five idle minutes open a stop dated five minutes before the server's now; each counted
// event starts the count again, the others do not.
TEST_F(ControleParadaTest, IdlenessOpensAStopDatedFromTheLastActivity)
{
    // Created before the controller so the controller's timers follow it; advancing it fires them
    // without real waiting.
    platform::TemporizadorManual relogioCliente;
    auto controle = novoControle();
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    EXPECT_EQ(exibicoes, 0);

    const struct {
        const char *nome;
        std::function<void()> evento;
        bool conta;
    } eventos[] = {
        {"key press", [] { envia(QEvent::KeyPress); }, true},
        {"left button", [] { envia(QEvent::MouseButtonPress, Qt::LeftButton); }, true},
        {"right button", [] { envia(QEvent::MouseButtonPress, Qt::RightButton); }, true},
        {"print confirmed", [&] { controle->registraImpressaoConfirmada(); }, true},
        {"print confirmed by the label worker's thread", [&] {
             // From another thread the call reaches the controller as a posted meta-call, which is
             // delivered here on the test thread before the clock moves on.
             std::thread([&] { controle->registraImpressaoConfirmada(); }).join();
             QCoreApplication::sendPostedEvents(controle.get(), QEvent::MetaCall);
         }, true},
        {"line change", [&] { controle->atualizaLinhaProducao(kLinha); }, true},
        {"moving over a menu", [] {
             // Moving over a menu counts even without a button, unlike moving over any other
             // object below.
             QMenu menu;
             QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&menu, &e);
         }, true},
        {"moving elsewhere", [] { envia(QEvent::MouseMove); }, false},
        {"key release", [] { envia(QEvent::KeyRelease); }, false},
        {"middle button", [] { envia(QEvent::MouseButtonPress, Qt::MiddleButton); }, false},
        {"button release", [] { envia(QEvent::MouseButtonRelease, Qt::LeftButton); }, false},
    };
    // Each uncounted event opens a stop; leaving it open lets the SQL below close it by hand
    // instead of through the window.
    roteiro = [](ControleParada &) {}; // left open: the next case needs no stop
    for (const auto &e : eventos) {
        SCOPED_TRACE(e.nome);
        // Restarts the count so every case begins at zero: with the five-minute interval, 200000
        // ms pass, the event, then 100000 more; a counted event restarts the count, so only 100000
        // have run and nothing shows, while an uncounted one lets 300000 pass and opens one stop.
        controle->registraImpressaoConfirmada();
        relogioCliente.avanca(200000);
        e.evento();
        relogioCliente.avanca(100000);
        EXPECT_EQ(exibicoes, e.conta ? 0 : 1);
        if (!e.conta) {
            // a stop opened: answer it, and start the count from here
            sql(QStringLiteral("update orvex_pcp.controle_parada_producao set data_hora_final = orvex.agora(),"
                               " id_categoria_parada_motivo = 101"));
            exibicoes = 0;
        }
    }

    roteiro = respondeParada;
    // From a clean table the interval is checked to the millisecond: 299999 ms after the last
    // activity nothing shows, one more opens the stop.
    sql(QStringLiteral("delete from orvex_pcp.controle_parada_producao"));
    controle->registraImpressaoConfirmada();
    relogioCliente.avanca(299999);
    EXPECT_EQ(exibicoes, 0);
    roteiro = [this](ControleParada &c) {
        // Origin 1, line and order 9001, and the session user as operator; the descriptions come
        // from the line and workstation records.
        EXPECT_EQ(paradaAberta(), QStringLiteral("2026-12-18 05:25:00|orvex|1|9001|9001"));
        EXPECT_EQ(c.parada().descricaoLinhaProducao, QStringLiteral("Linha de Cortes 1"));
        EXPECT_EQ(c.parada().descricaoEstacaoTrabalho, QStringLiteral("Saída 1"));
        // Moves the server's time while the window shows, so the closing time checked below is the
        // one set here.
        relogio(QStringLiteral("2026-12-18 05:41:07"));
        respondeParada(c);
    };
    relogioCliente.avanca(1);
    EXPECT_EQ(exibicoes, 1);
    // Opening by idleness reports nothing to the operator.
    EXPECT_TRUE(operador.mensagens.isEmpty());
    EXPECT_EQ(sql(QStringLiteral("select to_char(data_hora_inicio, 'HH24:MI:SS') || '-' || to_char(data_hora_final, 'HH24:MI:SS')"
                                 " || ' ' || id_categoria_parada_motivo from orvex_pcp.controle_parada_producao")),
              QStringLiteral("05:25:00-05:41:07 101"));
}

// F12 opens a stop only if an active order exists for this workstation and line, either the one
// given with setIdTabelaPCP or that of a box dated on the server's day; otherwise it shows
// kSemOrdemAtiva and writes nothing.
TEST_F(ControleParadaTest, F12NeedsAnActiveOrderOfTheWorkstationAndLine)
{
    const struct {
        const char *caso;
        double ordem;          // setIdTabelaPCP
        double linha;
        const char *data;      // of the workstation's box (other than the fixture's)
        double ordemCaixa;
        bool abre;
    } casos[] = {
        {"today's box, no order given", 0, kLinha, nullptr, 0, true},
        {"another line", 0, kOutraLinha, nullptr, 0, false},
        {"the given order", kOrdem, kLinha, nullptr, 0, true},
        {"the closed order given", kOrdemEncerrada, kLinha, "2026-12-17", kOrdemEncerrada, false},
        {"today's box of the closed order", 0, kLinha, "2026-12-18", kOrdemEncerrada, true}, // the open one still counts
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        sql(QStringLiteral("delete from orvex_pcp.controle_parada_producao"));
        // Adds a box with its own id, order and date, removed again at the end of the case so the
        // next one sees only the fixture's boxes.
        if (c.data)
            caixa(990100, c.ordemCaixa, kLinha, QString::fromLatin1(c.data));
        operador.mensagens.clear();
        exibicoes = 0;
        // A new controller per case so the order given in the previous case does not carry over.
        auto controle = novoControle();
        controle->gerenciarParada(TPrograma::SaidaProducao, c.linha);
        controle->setIdTabelaPCP(c.ordem);
        controle->ativaParadaProducao();
        EXPECT_EQ(exibicoes, c.abre ? 1 : 0);
        EXPECT_EQ(paradas(), c.abre ? 1 : 0);
        EXPECT_EQ(operador.textos(), c.abre ? QStringList() : QStringList{kSemOrdemAtiva.texto()});
        if (c.data)
            sql(QStringLiteral("delete from orvex_pcp.lote_entrada where id_lote_entrada = 990100"));
    }
}

// Without the fixture's box for today only an older box of kOrdem remains, so F12 without an order
// finds nothing, while giving kOrdem opens the stop anyway.
TEST_F(ControleParadaTest, F12StartsAtTheServerTimeAndTheGivenOrderIgnoresTheDate)
{
    sql(QStringLiteral("delete from orvex_pcp.lote_entrada where id_lote_entrada = 990001"));
    caixa(990002, kOrdem, kLinha, QStringLiteral("2026-12-15"));
    auto controle = novoControle();
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    controle->ativaParadaProducao(); // no box today
    EXPECT_EQ(operador.textos(), QStringList{kSemOrdemAtiva.texto()});
    roteiro = [this](ControleParada &c) {
        // The start is the server's now, not the client's, and line and order are the given ones.
        EXPECT_EQ(paradaAberta(), QStringLiteral("2026-12-18 05:30:00|orvex|1|9001|9001"));
        respondeParada(c);
    };
    controle->setIdTabelaPCP(kOrdem);
    controle->ativaParadaProducao();
    EXPECT_EQ(exibicoes, 1);
    EXPECT_EQ(paradasAbertas(), 0);
}

// Idleness without an order records nothing and says nothing; the next interval tries again.
TEST_F(ControleParadaTest, IdlenessWithoutAnOrderIsSilentAndTriesAgain)
{
    sql(QStringLiteral("delete from orvex_pcp.lote_entrada where id_lote_entrada = 990001"));
    platform::TemporizadorManual relogioCliente;
    auto controle = novoControle();
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    // Three full intervals with no order: each tries and gives up without a row, a window or a
    // message.
    relogioCliente.avanca(300000 * 3);
    EXPECT_EQ(exibicoes, 0);
    EXPECT_TRUE(operador.mensagens.isEmpty());
    // Once a box for today exists, the next interval finds the order and opens the stop.
    caixa(990003, kOrdem, kLinha, kHoje);
    relogioCliente.avanca(300000);
    EXPECT_EQ(exibicoes, 1);
    // while the window shows, the idle timer fires and does nothing
    roteiro = [&](ControleParada &c) {
        envia(QEvent::KeyPress);
        relogioCliente.avanca(300000);
        respondeParada(c);
    };
    controle->ativaParadaProducao();
    EXPECT_EQ(exibicoes, 2);
    EXPECT_EQ(paradas(), 2);
    EXPECT_TRUE(operador.mensagens.isEmpty());
}

// The program ends during a stop; the next start on the workstation shows it again with the
// new user as operator and the chronometer counting from the stored start.
TEST_F(ControleParadaTest, AStopLeftOpenComesBackAtTheNextStart)
{
    platform::TemporizadorManual relogioCliente;
    // The single queued answer confirms the logoff requested by the window script.
    operador.respostas = {host::mrSim};
    roteiro = [](ControleParada &c) { EXPECT_TRUE(c.solicitaLogoff()); };
    {
        auto primeiro = novoControle();
        primeiro->gerenciarParada(TPrograma::SaidaProducao, kLinha);
        primeiro->ativaParadaProducao();
    }
    EXPECT_EQ(encerramentos, 1);
    EXPECT_EQ(paradasAbertas(), 1);
    // Changes the stored operator so the check below shows the resumed stop takes the current
    // session's user instead.
    sql(QStringLiteral("update orvex_pcp.controle_parada_producao set operador = 'turno_a'"));

    // With the server's now one day and 3:03:09 after the stored start, the chronometer reads
    // 27:03:09 after the first one-second tick.
    relogio(QStringLiteral("2026-12-19 08:33:09"));
    QStringList cronometro;
    roteiro = [&](ControleParada &c) {
        EXPECT_EQ(c.parada().dataHoraInicio, QDateTime(QDate(2026, 12, 18), QTime(5, 30)));
        EXPECT_EQ(c.parada().operador, QStringLiteral("orvex"));
        // Before the first client tick the text still shows zero; it is computed on each tick from
        // the stored start.
        EXPECT_EQ(c.textoCronometro(), QStringLiteral("00:00:00"));
        relogioCliente.avanca(1000);
        cronometro << c.textoCronometro();
        // The server and client clocks each move one second before the second reading.
        relogio(QStringLiteral("2026-12-19 08:33:10"));
        relogioCliente.avanca(1000);
        cronometro << c.textoCronometro();
        respondeParada(c);
    };
    auto segundo = novoControle();
    segundo->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    EXPECT_EQ(exibicoes, 2); // once for each start
    // total hours: a day and three hours
    EXPECT_EQ(cronometro, (QStringList{"27:03:09", "27:03:10"}));
    EXPECT_EQ(sql(QStringLiteral("select operador || ' ' || to_char(data_hora_final, 'DD HH24:MI:SS') from orvex_pcp.controle_parada_producao")),
              QStringLiteral("orvex 19 08:33:10"));
}

// Hours are not wrapped at 24 and may exceed two digits: 97389 s is 27 h, 3 min and 9 s, so
// 27:03:09; negative seconds show as zero.
TEST(Cronometro, ShowsTotalHours)
{
    const struct {
        qint64 s;
        const char *texto;
    } casos[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3600, "01:00:00"}, {86399, "23:59:59"},
                 {86400, "24:00:00"}, {97389, "27:03:09"}, {360000, "100:00:00"}, {-5, "00:00:00"}};
    for (const auto &c : casos)
        EXPECT_EQ(ControleParada::formataCronometro(c.s), QString::fromLatin1(c.texto)) << c.s;
}

// A second instance under the same workstation name that opens a stop while one is open
// resumes it: the server holds one open stop per workstation.
TEST_F(ControleParadaTest, ASecondInstanceResumesTheOpenStop)
{
    // A second connection with its own server now, later than the first stop's start, adopted
    // under the name the second controller's session uses.
    PGconn *outra = conecta();
    db::Database segunda(QStringLiteral("Segunda"));
    segunda.adopt(outra);
    teste::sql(outra, QStringLiteral("select set_config('orvex.agora', '2026-12-18 05:40', false)"));
    roteiro = [](ControleParada &) {}; // still open
    auto primeira = novoControle();
    primeira->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    primeira->ativaParadaProducao();
    ASSERT_EQ(paradasAbertas(), 1);

    roteiro = [](ControleParada &c) {
        // The resumed stop keeps the first instance's start, not the second connection's later
        // now.
        EXPECT_EQ(c.parada().dataHoraInicio, QDateTime(QDate(2026, 12, 18), QTime(5, 30)));
        respondeParada(c);
    };
    auto segundaInstancia = novoControle(QStringLiteral("Segunda"));
    segundaInstancia->gerenciarParada(TPrograma::SaidaProducao, kLinha); // finds the first one's stop
    EXPECT_EQ(exibicoes, 2);
    EXPECT_EQ(paradas(), 1);
    EXPECT_EQ(paradasAbertas(), 0);
    EXPECT_TRUE(operador.mensagens.isEmpty());

    // F12 on the second while the first has one open: resumed, not a second row
    roteiro = [](ControleParada &) {};
    primeira->ativaParadaProducao();
    roteiro = respondeParada;
    segundaInstancia->ativaParadaProducao();
    EXPECT_EQ(exibicoes, 4);
    EXPECT_EQ(paradas(), 2);
    EXPECT_EQ(paradasAbertas(), 0);
    EXPECT_TRUE(operador.mensagens.isEmpty());
}

// Two instances open a stop at the same moment on their own connections: one inserts, the
// other waits for it on the index and then resumes that stop.
TEST_F(ControleParadaTest, TwoInstancesOpeningAtOnceEndWithOneOpenStop)
{
    // The same active order is passed straight to abreParada, bypassing the order lookup.
    const OrdemAtiva ordem{1, kLinha, kOrdem, QStringLiteral("Linha de Cortes 1")};
    // Each instance gets its own connection; the lock timeout is longer than the polling below,
    // and the server now is fixed so every insert is dated the same.
    auto conexao = [&](const QString &nome) {
        auto d = std::make_unique<db::Database>(nome);
        d->setConnectionString(conninfo());
        d->afterConnect = [](db::Database &b) {
            b.execDirect(QStringLiteral("set lock_timeout = '20s'"));
            b.execDirect(QStringLiteral("select set_config('orvex.agora', '2026-12-18 05:30', false)"));
        };
        return d;
    };

    // Deterministic: the first holds its insert uncommitted (inside a transaction of its
    // host) until the second waits on it.
    {
        auto a = conexao(QStringLiteral("InstanciaA"));
        auto b = conexao(QStringLiteral("InstanciaB"));
        a->open();
        RegistroParada ra(sessao(QStringLiteral("InstanciaA")));
        a->startTransaction();
        bool retomadaA = true;
        // The first insert is not a resumption and stays uncommitted until the commit below.
        const Parada pa = ra.abreParada(ordem, kEstacao, TPrograma::SaidaProducao, 0, &retomadaA);
        EXPECT_FALSE(retomadaA);
        Parada pb;
        bool retomadaB = false;
        QString erroB;
        std::atomic<int> pidB{0};
        std::atomic<bool> conectou{false};
        // In its own thread the second instance connects, publishes its backend pid and then
        // blocks in abreParada on the first one's uncommitted row.
        std::thread tb([&] {
            try {
                b->open();
                pidB = PQbackendPID(b->handle());
                conectou = true;
                pb = RegistroParada(sessao(QStringLiteral("InstanciaB"))).abreParada(ordem, kEstacao, TPrograma::SaidaProducao, 0, &retomadaB);
            } catch (const std::exception &e) {
                erroB = QString::fromUtf8(e.what());
            }
            // Also set when connecting or opening throws, so the flag is never left false.
            conectou = true;
        });
        bool esperou = false;
        // Polls up to 2000 times at 5 ms, about 10 s and within the 20 s lock timeout, until the
        // server shows the second backend waiting on a lock; only then does the first commit.
        for (int i = 0; i < 2000 && !esperou; ++i) {
            if (conectou && pidB)
                esperou = sql(QStringLiteral("select wait_event_type from pg_stat_activity where pid = $1"),
                              {QString::number(pidB.load())}) == QLatin1String("Lock");
            if (!esperou)
                QThread::msleep(5);
        }
        a->commit();
        tb.join();
        EXPECT_TRUE(esperou) << "the second instance did not wait for the first one's stop";
        EXPECT_TRUE(erroB.isEmpty()) << erroB.toStdString();
        // After the commit the second instance finds the committed row and resumes it, returning
        // the same id.
        EXPECT_TRUE(retomadaB);
        EXPECT_EQ(pb.id, pa.id);
        EXPECT_EQ(paradas(), 1);
        EXPECT_EQ(paradasAbertas(), 1);
    }

    // Free for all: four instances at once, a few rounds.
    for (int rodada = 0; rodada < 5; ++rodada) {
        SCOPED_TRACE(rodada);
        // Closes whatever the previous part or round left open so each round starts with no open
        // stop.
        sql(QStringLiteral("update orvex_pcp.controle_parada_producao set data_hora_final = orvex.agora(), id_categoria_parada_motivo = 101"
                           " where data_hora_final is null"));
        constexpr int n = 4;
        std::vector<std::unique_ptr<db::Database>> bancos;
        for (int i = 0; i < n; ++i)
            bancos.push_back(conexao(QStringLiteral("Instancia%1").arg(i)));
        std::latch largada(n);
        double ids[n] = {};
        bool retomadas[n] = {};
        QString erros[n];
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i) {
            threads.emplace_back([&, i] {
                try {
                    bancos[i]->open();
                    RegistroParada r(sessao(QStringLiteral("Instancia%1").arg(i)));
                    // The latch holds each thread, already connected, until all four are ready, so
                    // the four calls to abreParada start together.
                    largada.arrive_and_wait();
                    ids[i] = r.abreParada(ordem, kEstacao, TPrograma::SaidaProducao, 0, &retomadas[i]).id;
                } catch (const std::exception &e) {
                    erros[i] = QString::fromUtf8(e.what());
                }
            });
        }
        for (std::thread &t : threads)
            t.join();
        int inseriram = 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(erros[i].isEmpty()) << erros[i].toStdString();
            EXPECT_EQ(ids[i], ids[0]);
            inseriram += retomadas[i] ? 0 : 1;
        }
        // Exactly one thread inserted and the other three resumed its row; rows grow by one per
        // round on top of the one from the first part, hence rodada + 2.
        EXPECT_EQ(inseriram, 1);
        EXPECT_EQ(paradasAbertas(), 1);
        EXPECT_EQ(paradas(), rodada + 2);
    }
}

// The library's writes are a savepoint inside the host's transaction: the host decides.
TEST_F(ControleParadaTest, WritesInsideTheHostsTransactionAreLeftToTheHost)
{
    // Opens a transaction on the host's connection, so the library's writes happen inside it.
    sql(QStringLiteral("begin"));
    PGconn *outra = conecta();
    roteiro = [&](ControleParada &c) {
        // Neither during the showing nor after it does another connection see the row, since
        // nothing has been committed.
        EXPECT_EQ(teste::sql(outra, QStringLiteral("select count(*) from orvex_pcp.controle_parada_producao")), QStringLiteral("0"));
        respondeParada(c);
    };
    auto controle = novoControle();
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    controle->ativaParadaProducao();
    EXPECT_EQ(exibicoes, 1);
    EXPECT_EQ(PQtransactionStatus(host), PQTRANS_INTRANS);
    EXPECT_EQ(teste::sql(outra, QStringLiteral("select count(*) from orvex_pcp.controle_parada_producao")), QStringLiteral("0"));
    EXPECT_EQ(paradas(), 1);
    // Rolling back the host's transaction removes the stop that was written and closed inside it.
    sql(QStringLiteral("rollback"));
    EXPECT_EQ(paradas(), 0);
}

TEST_F(ControleParadaTest, ChoiceRulesAndTheMandatoryReason)
{
    roteiro = [this](ControleParada &c) {
        // The list opens on its first category with nothing selected, and closing without a reason
        // is refused with kMotivoObrigatorio, one message per refusal, four in all.
        ASSERT_GE(c.categorias().size(), 2);
        // the list opens on its first category, nothing chosen
        EXPECT_EQ(c.categoriaAtual(), c.categorias().first().id);
        EXPECT_EQ(c.categoriaSelecionada(), 0);
        const double cat1 = c.categorias().at(0).id, cat2 = c.categorias().at(1).id;
        EXPECT_FALSE(c.solicitaFechamento());

        c.selecionaCategoria(cat2);
        EXPECT_EQ(c.categoriaAtual(), cat2);
        const double motivo = c.motivos().first().id;
        c.selecionaMotivo(motivo);
        // Selecting the current category again keeps the chosen reason; switching category clears
        // it.
        c.selecionaCategoria(cat2); // the same category again keeps the reason
        EXPECT_EQ(c.motivoSelecionado(), motivo);
        c.selecionaCategoria(cat1); // another category drops it
        EXPECT_EQ(c.motivoSelecionado(), 0);
        EXPECT_FALSE(c.solicitaFechamento());

        c.selecionaMotivo(c.motivos().first().id);
        // Scrolling the category list clears only the selected category and keeps the reason;
        // scrolling the reason list clears only the reason; either way closing is refused.
        c.listaRolada(ListaParada::Categorias);
        EXPECT_EQ(c.categoriaSelecionada(), 0);
        EXPECT_NE(c.motivoSelecionado(), 0);
        EXPECT_FALSE(c.solicitaFechamento());
        c.selecionaCategoria(cat1);
        c.selecionaMotivo(c.motivos().first().id);
        c.listaRolada(ListaParada::Motivos);
        EXPECT_EQ(c.motivoSelecionado(), 0);
        EXPECT_EQ(c.categoriaSelecionada(), cat1);
        EXPECT_FALSE(c.solicitaFechamento());
        // Refused closings write nothing: the row is still open.
        EXPECT_EQ(paradasAbertas(), 1); // nothing written
        const double escolhido = c.motivos().last().id;
        c.selecionaMotivo(escolhido);
        // With a category and a reason chosen, closing succeeds and stores the reason's id in the
        // row.
        EXPECT_TRUE(c.solicitaFechamento());
        EXPECT_EQ(sql(QStringLiteral("select id_categoria_parada_motivo from orvex_pcp.controle_parada_producao")),
                  QString::number(escolhido));
    };
    auto controle = novoControle();
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    controle->ativaParadaProducao();
    EXPECT_EQ(exibicoes, 1);
    // Categories come sorted by description, so the first is the alphabetically lowest.
    EXPECT_EQ(operador.textos(), QStringList(4, kMotivoObrigatorio.texto()));
    // the categories in description order, the reasons of each too
    EXPECT_EQ(controle->categorias().first().descricao, QStringLiteral("Equipamento"));

    // a new stop starts with nothing chosen
    roteiro = [](ControleParada &c) {
        EXPECT_EQ(c.categoriaSelecionada(), 0);
        EXPECT_EQ(c.motivoSelecionado(), 0);
        respondeParada(c);
    };
    controle->ativaParadaProducao();
    EXPECT_EQ(exibicoes, 2);
}

TEST_F(ControleParadaTest, WriteFailuresAreReportedAndTheStopStaysOpen)
{
    // A trigger that raises on every insert makes opening fail: no window, no row, and the message
    // is the fixed text plus a newline and the server's error.
    sql(QStringLiteral("create function public.recusa_teste() returns trigger language plpgsql as $$"
                       " begin raise exception 'recusada pelo teste'; end $$"));
    sql(QStringLiteral("create trigger recusa_insercao before insert on orvex_pcp.controle_parada_producao"
                       " for each row execute function public.recusa_teste()"));
    auto controle = novoControle();
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    controle->ativaParadaProducao();
    EXPECT_EQ(exibicoes, 0);
    EXPECT_EQ(operador.textos(), QStringList{kErroInsercaoParada + QStringLiteral("\nrecusada pelo teste")});
    EXPECT_EQ(paradas(), 0);

    sql(QStringLiteral("drop trigger recusa_insercao on orvex_pcp.controle_parada_producao"));
    // Now inserting works but setting the end time fails: the window still closes, the error is
    // shown with the error icon and the row stays open.
    sql(QStringLiteral("create trigger recusa_fim before update of data_hora_final on orvex_pcp.controle_parada_producao"
                       " for each row execute function public.recusa_teste()"));
    operador.mensagens.clear();
    controle->ativaParadaProducao(); // respondeParada: the window closes anyway
    EXPECT_EQ(exibicoes, 1);
    EXPECT_EQ(operador.textos(), QStringList{kErroGravarMotivo + QStringLiteral("\nrecusada pelo teste")});
    EXPECT_EQ(operador.mensagens.first().icone, host::Icone::Erro);
    EXPECT_EQ(paradasAbertas(), 1);

    // it comes back at the next start
    sql(QStringLiteral("drop trigger recusa_fim on orvex_pcp.controle_parada_producao"));
    operador.mensagens.clear();
    // A new controller resumes the open row and closes it once the trigger is gone, with no
    // message.
    auto depois = novoControle();
    depois->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    EXPECT_EQ(exibicoes, 2);
    EXPECT_EQ(paradasAbertas(), 0);
    EXPECT_TRUE(operador.mensagens.isEmpty());
}

// Logoff asks the host to end this program through its own exit, once, after the window
// closed; the stop stays open and nothing more is opened.
TEST_F(ControleParadaTest, LogoffAsksOnlyForItsOwnExit)
{
    platform::TemporizadorManual relogioCliente;
    // The first confirmation is answered no, so the window stays; the second yes.
    operador.respostas = {host::mrNao, host::mrSim};
    roteiro = [this](ControleParada &c) {
        EXPECT_FALSE(c.solicitaLogoff()); // No: the window stays
        EXPECT_TRUE(c.solicitaLogoff());
        // Inside the window the end request has not been made yet; it comes once the window has
        // closed.
        EXPECT_EQ(encerramentos, 0); // not before the window closed
    };
    auto controle = novoControle();
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    controle->ativaParadaProducao();
    EXPECT_EQ(encerramentos, 1);
    EXPECT_EQ(operador.textos(), QStringList(2, kConfirmaLogoff.texto()));
    EXPECT_EQ(operador.mensagens.first().icone, host::Icone::Aviso);
    EXPECT_EQ(paradasAbertas(), 1);
    // After logoff an hour of client time opens nothing, and F12 shows nothing and asks for no
    // further end.
    relogioCliente.avanca(3600000);
    controle->ativaParadaProducao();
    EXPECT_EQ(exibicoes, 1);
    EXPECT_EQ(encerramentos, 1);
}

// The controller's filter only looks at the application's events and, when it goes, takes
// only itself away: filters of other screens keep working.
TEST_F(ControleParadaTest, ItsActivityFilterLeavesOtherFiltersInPlace)
{
    // A filter that counts key presses and lets them through; one is installed before the
    // controller and one after it.
    struct Contador : QObject {
        int teclas = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            teclas += e->type() == QEvent::KeyPress ? 1 : 0;
            return false;
        }
    } antes, depois;
    // Counts the key presses that reach it, showing the filters before it did not consume them.
    struct Receptor : QObject {
        int teclas = 0;
        bool event(QEvent *e) override
        {
            teclas += e->type() == QEvent::KeyPress ? 1 : 0;
            return QObject::event(e);
        }
    } receptor;
    auto tecla = [&] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&receptor, &e);
    };
    qApp->installEventFilter(&antes);
    {
        platform::TemporizadorManual relogioCliente;
        auto controle = novoControle();
        controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
        qApp->installEventFilter(&depois);
        tecla();
        EXPECT_EQ(antes.teclas, 1);
        EXPECT_EQ(depois.teclas, 1);
        EXPECT_EQ(receptor.teclas, 1);
        roteiro = [](ControleParada &) {};
        relogioCliente.avanca(299999);
        // A key press late in the first interval keeps the stop from opening at its end, so the
        // controller's filter sees the event alongside the other two.
        tecla(); // seen by the controller too: no stop after the first interval
        relogioCliente.avanca(299999);
        EXPECT_EQ(exibicoes, 0);
        relogioCliente.avanca(1);
        EXPECT_EQ(exibicoes, 1);
    }
    // With the controller gone both other filters and the receiver still get the third press.
    tecla();
    EXPECT_EQ(antes.teclas, 3);
    EXPECT_EQ(depois.teclas, 3);
    EXPECT_EQ(receptor.teclas, 3);
    qApp->removeEventFilter(&depois);
    qApp->removeEventFilter(&antes);
}

} // namespace
