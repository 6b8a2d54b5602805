#include "PalletBanco.h"

#include <libpq-fe.h>

#include <QThread>

#include <latch>
#include <random>
#include <thread>
#include <vector>

namespace pallet_teste {
namespace {

const QString ADICIONA = QStringLiteral("CALL pkg_pallet.adiciona_caixa_pallet($1, $2, $3)");
const QString TRANSFERE = QStringLiteral("CALL pkg_pallet.adiciona_caixa_pallet($1, $2, $3, 1)");

// Workstations on their own connections. Waits are bounded so that a lock cycle the
// server failed to see ends the test instead of hanging it.
class ConcorrenciaTest : public PalletBanco {
protected:
    PGconn *estacao()
    {
        PGconn *c = conecta();
        teste::sql(c, QStringLiteral("set lock_timeout = '20s'"));
        teste::sql(c, QStringLiteral("set statement_timeout = '40s'"));
        return c;
    }

    // One call in its own transaction, kept open a moment after the call so that the
    // others pile up on its locks.
    static Chamada transacao(PGconn *c, const QString &comando, const QVariantList &params)
    {
        executa(c, QStringLiteral("begin"));
        Chamada r = executa(c, comando, params);
        if (r.ok)
            executa(c, QStringLiteral("select pg_sleep(0.005)"));
        const Chamada fim = executa(c, QStringLiteral("commit"));
        if (r.ok && !fim.ok)
            r = fim;
        return r;
    }

    // Polls the server until the connection waits for a row lock; false if it never does.
    bool esperaBloqueio(PGconn *c)
    {
        const QString pid = QString::number(PQbackendPID(c));
        for (int i = 0; i < 2000; ++i) {
            if (teste::sql(host, QStringLiteral("select wait_event_type from pg_stat_activity where pid = $1"), {pid}) ==
                QLatin1String("Lock"))
                return true;
            QThread::msleep(5);
        }
        return false;
    }
};

// Two stations put the same box on two pallets at the same moment: it ends on exactly one,
// and the other station is told which.
TEST_F(ConcorrenciaTest, SameBoxToTwoPalletsEndsOnExactlyOne)
{
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo) values (1, 'M'), (2, 'M')"));
    caixas(100, 119);
    PGconn *a = estacao();
    PGconn *b = estacao();
    for (int caixa = 100; caixa <= 119; ++caixa) {
        SCOPED_TRACE(caixa);
        std::latch largada(2);
        Chamada ra, rb;
        std::thread ta([&] {
            largada.arrive_and_wait();
            ra = transacao(a, ADICIONA, {1, QVariant(), caixa});
        });
        std::thread tb([&] {
            largada.arrive_and_wait();
            rb = transacao(b, ADICIONA, {2, QVariant(), caixa});
        });
        ta.join();
        tb.join();
        ASSERT_NE(ra.ok, rb.ok) << ra.mensagem.toStdString() << " / " << rb.mensagem.toStdString();
        const int vencedor = ra.ok ? 1 : 2;
        const Chamada &perdedor = ra.ok ? rb : ra;
        EXPECT_EQ(perdedor.estado, QStringLiteral("P0001"));
        EXPECT_EQ(perdedor.mensagem,
                  QStringLiteral("A etiqueta %1 pertence ao pallet %2. Retire-a daquele pallet antes de incluí-la em outro.")
                      .arg(caixa)
                      .arg(vencedor));
        EXPECT_EQ(sql(QStringLiteral("select id_pallet from orvex_pcp.lote_entrada where id_lote_entrada = %1").arg(caixa)),
                  QString::number(vencedor));
    }
}

// The second station waits for the first one's box lock and decides on what the first
// one did: refused after a commit, accepted after a rollback.
TEST_F(ConcorrenciaTest, SecondStationDecidesAfterTheFirstEnds)
{
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo) values (1, 'M'), (2, 'M')"));
    caixas(100, 100);
    PGconn *a = estacao();
    PGconn *b = estacao();
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "commit" : "rollback");
        sql(QStringLiteral("update orvex_pcp.lote_entrada set id_pallet = null"));
        ASSERT_TRUE(executa(a, QStringLiteral("begin")).ok);
        ASSERT_TRUE(executa(a, ADICIONA, {1, QVariant(), 100}).ok);
        Chamada rb;
        std::thread tb([&] { rb = executa(b, ADICIONA, {2, QVariant(), 100}); });
        const bool esperou = esperaBloqueio(b);
        executa(a, confirma ? QStringLiteral("commit") : QStringLiteral("rollback"));
        tb.join();
        EXPECT_TRUE(esperou) << "the second station did not wait for the box";
        if (confirma) {
            EXPECT_FALSE(rb.ok);
            EXPECT_EQ(rb.mensagem,
                      QStringLiteral("A etiqueta 100 pertence ao pallet 1. Retire-a daquele pallet antes de incluí-la em outro."));
        } else {
            EXPECT_TRUE(rb.ok) << rb.mensagem.toStdString();
        }
        EXPECT_EQ(sql(QStringLiteral("select id_pallet from orvex_pcp.lote_entrada where id_lote_entrada = 100")),
                  confirma ? QStringLiteral("1") : QStringLiteral("2"));
    }
}

// Two stations move boxes between the same two pallets in opposite directions at once.
// Each transfer locks both pallets, lower id first, so neither waits on the other in a
// cycle; every box lands where it was sent and both weights stay right.
TEST_F(ConcorrenciaTest, OppositeTransfersNeverDeadlock)
{
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo) values (1, 'M'), (2, 'M')"));
    caixas(100, 129, 1);
    caixas(200, 229, 2);
    PGconn *a = estacao();
    PGconn *b = estacao();
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        std::latch largada(2);
        Chamada ra, rb;
        std::thread ta([&] {
            largada.arrive_and_wait();
            ra = transacao(a, TRANSFERE, {2, QVariant(), 100 + i});
        });
        std::thread tb([&] {
            largada.arrive_and_wait();
            rb = transacao(b, TRANSFERE, {1, QVariant(), 200 + i});
        });
        ta.join();
        tb.join();
        ASSERT_TRUE(ra.ok) << ra.estado.toStdString() << ": " << ra.mensagem.toStdString();
        ASSERT_TRUE(rb.ok) << rb.estado.toStdString() << ": " << rb.mensagem.toStdString();
    }
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.lote_entrada where id_pallet = 2 and id_lote_entrada < 200")),
              QStringLiteral("30"));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.lote_entrada where id_pallet = 1 and id_lote_entrada >= 200")),
              QStringLiteral("30"));
    EXPECT_EQ(sql(QStringLiteral("select string_agg(id_pallet || ':' || peso, ' ' order by id_pallet) from orvex_pcp.pallet")),
              QStringLiteral("1:615.000 2:615.000"));
}

// Two stations move the same box to two other pallets at once: both calls succeed, one
// after the other, and the box ends on the pallet of the one that went last.
TEST_F(ConcorrenciaTest, SameBoxTransferredTwiceMovesFromWhereItIs)
{
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo) values (1, 'M'), (2, 'M'), (3, 'M')"));
    caixas(100, 100, 2);
    PGconn *a = estacao();
    PGconn *b = estacao();
    ASSERT_TRUE(executa(a, QStringLiteral("begin")).ok);
    ASSERT_TRUE(executa(a, TRANSFERE, {3, QVariant(), 100}).ok);
    // the second station starts from pallet 2 and waits for the first one's locks
    Chamada rb;
    std::thread tb([&] { rb = executa(b, TRANSFERE, {1, QVariant(), 100}); });
    const bool esperou = esperaBloqueio(b);
    executa(a, QStringLiteral("commit"));
    tb.join();
    EXPECT_TRUE(esperou) << "the second station did not wait";
    ASSERT_TRUE(rb.ok) << rb.estado.toStdString() << ": " << rb.mensagem.toStdString();
    EXPECT_EQ(sql(QStringLiteral("select id_pallet from orvex_pcp.lote_entrada where id_lote_entrada = 100")), QStringLiteral("1"));
    EXPECT_EQ(sql(QStringLiteral("select string_agg(id_pallet || ':' || peso, ' ' order by id_pallet) from orvex_pcp.pallet")),
              QStringLiteral("1:20.500 2:0.000 3:0.000"));
}

// Six stations race for the last three places of a normal pallet (10 boxes a pallet):
// three get in, the other three are told the pallet is full, and it never holds more.
TEST_F(ConcorrenciaTest, RacingStationsNeverOverfillANormalPallet)
{
    constexpr int estacoes = 6;
    std::vector<PGconn *> conexoes;
    for (int i = 0; i < estacoes; ++i)
        conexoes.push_back(estacao());
    for (int rodada = 1; rodada <= 5; ++rodada) {
        SCOPED_TRACE(rodada);
        pallet(rodada);
        caixas(rodada * 100, rodada * 100 + 6, rodada); // 7 of 10
        caixas(rodada * 100 + 50, rodada * 100 + 50 + estacoes - 1);
        std::latch largada(estacoes);
        std::vector<Chamada> resultados(estacoes);
        std::vector<std::thread> threads;
        for (int i = 0; i < estacoes; ++i) {
            threads.emplace_back([&, i] {
                largada.arrive_and_wait();
                resultados[i] = transacao(conexoes[i], ADICIONA, {rodada, 90, rodada * 100 + 50 + i});
            });
        }
        for (std::thread &t : threads)
            t.join();
        int aceitas = 0;
        for (const Chamada &r : resultados) {
            if (r.ok) {
                ++aceitas;
                continue;
            }
            EXPECT_EQ(r.mensagem,
                      QStringLiteral("Pallet %1 completo! Já possui 10 caixas, a quantidade mínima do produto.").arg(rodada));
        }
        EXPECT_EQ(aceitas, 3);
        EXPECT_EQ(caixasNoPallet(rodada), 10);
        EXPECT_EQ(sql(QStringLiteral("select peso from orvex_pcp.pallet where id_pallet = %1").arg(rodada)),
                  QStringLiteral("205.000"));
    }
}

// One station takes a box off its pallet while another moves it to a third pallet (of a
// lower id one round, a higher one the next, so both lock orders run). Whichever goes
// first, the box ends on one pallet or none, and every pallet's weight and state follow its
// boxes: the full pallet the box left is incomplete again.
TEST_F(ConcorrenciaTest, RemovalRacingATransferLeavesTheBoxOnOnePalletOrNone)
{
    pallet(2, QStringLiteral("situacao"), QStringLiteral("'C'")); // normal, 10 boxes a pallet
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo) values (1, 'M'), (3, 'M')"));
    caixas(200, 209, 2);
    PGconn *a = estacao();
    PGconn *b = estacao();
    for (int rodada = 0; rodada < 40; ++rodada) {
        SCOPED_TRACE(rodada);
        const int caixa = 200 + rodada % 10;
        const int destino = rodada % 2 ? 1 : 3;
        sql(QStringLiteral("update orvex_pcp.lote_entrada set id_pallet = 2 where id_lote_entrada between 200 and 209;"
                           "update orvex_pcp.lote_entrada set id_pallet = null where id_lote_entrada not between 200 and 209;"
                           "update orvex_pcp.pallet set situacao = case id_pallet when 2 then 'C' else 'I' end;"
                           "call pkg_pallet.atualiza_peso(1); call pkg_pallet.atualiza_peso(2); call pkg_pallet.atualiza_peso(3)"));
        std::latch largada(2);
        Chamada ra, rb;
        std::thread ta([&] {
            largada.arrive_and_wait();
            ra = transacao(a, QStringLiteral("CALL pkg_pallet.retira_caixa_pallet($1, null)"), {caixa});
        });
        std::thread tb([&] {
            largada.arrive_and_wait();
            rb = transacao(b, TRANSFERE, {destino, QVariant(), caixa});
        });
        ta.join();
        tb.join();
        for (const Chamada *r : {&ra, &rb})
            EXPECT_TRUE(r->ok || r->estado == QLatin1String("P0001")) << r->estado.toStdString() << ": "
                                                                       << r->mensagem.toStdString();
        const QString onde = sql(
            QStringLiteral("select coalesce(id_pallet::text, '') from orvex_pcp.lote_entrada where id_lote_entrada = %1")
                .arg(caixa));
        EXPECT_TRUE(onde.isEmpty() || onde == QString::number(destino)) << onde.toStdString();
        EXPECT_EQ(caixasNoPallet(2), 9);
        EXPECT_EQ(sql(QStringLiteral("select situacao from orvex_pcp.pallet where id_pallet = 2")), QStringLiteral("I"));
        EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet p where p.peso <> coalesce((select sum(l.peso) "
                                     "from orvex_pcp.lote_entrada l where l.id_pallet = p.id_pallet), 0)")),
                  QStringLiteral("0"));
    }
}

// Stations add, transfer, remove, close, dismantle, store and take out pallets over the same boxes
// at once. The server never has to break a lock cycle, no wait runs out, and the rules
// still hold at the end.
TEST_F(ConcorrenciaTest, MixedOperationsNeverDeadlock)
{
    pallet(1); // normal, 10 boxes a pallet
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo) values (2, 'M'), (3, 'M')"));
    caixas(100, 124);
    constexpr int estacoes = 4;
    std::vector<PGconn *> conexoes;
    for (int i = 0; i < estacoes; ++i)
        conexoes.push_back(estacao());
    std::vector<QStringList> falhas(estacoes);
    std::latch largada(estacoes);
    std::vector<std::thread> threads;
    for (int i = 0; i < estacoes; ++i) {
        threads.emplace_back([&, i] {
            std::mt19937 sorteio(unsigned(i + 1));
            auto de = [&](int menor, int maior) { return std::uniform_int_distribution<int>(menor, maior)(sorteio); };
            largada.arrive_and_wait();
            for (int n = 0; n < 80; ++n) {
                const int p = de(1, 3);
                const int caixa = de(100, 124);
                Chamada r;
                switch (de(0, 11)) {
                case 0: r = executa(conexoes[i], QStringLiteral("CALL pkg_pallet.fechar_pallet($1)"), {p}); break;
                case 1: r = executa(conexoes[i], QStringLiteral("CALL pkg_pallet.desmontar_pallet($1, 1)"), {p}); break;
                case 10: r = executa(conexoes[i], QStringLiteral("CALL pkg_pallet.desmontar_pallet($1, 1, 1)"), {p}); break;
                case 11: r = transacao(conexoes[i], TRANSFERE, {p, 90, caixa}); break;
                case 2: r = executa(conexoes[i], QStringLiteral("CALL pkg_pallet.alocar_pallet($1, 92, null)"), {p}); break;
                case 3: r = executa(conexoes[i], QStringLiteral("CALL pkg_pallet.desalocar_pallet($1)"), {p}); break;
                case 4:
                case 5: r = transacao(conexoes[i], QStringLiteral("CALL pkg_pallet.retira_caixa_pallet($1, 92)"), {caixa}); break;
                default: r = transacao(conexoes[i], ADICIONA, {p, 90, caixa}); break;
                }
                if (!r.ok && r.estado != QLatin1String("P0001"))
                    falhas[i] << r.estado + QStringLiteral(": ") + r.mensagem;
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    for (int i = 0; i < estacoes; ++i)
        EXPECT_TRUE(falhas[i].isEmpty()) << "station " << i << ": " << falhas[i].join(QStringLiteral("; ")).toStdString();
    EXPECT_LE(caixasNoPallet(1), 10);
    // every pallet's weight is the sum of its boxes
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet p where p.peso <> coalesce((select sum(l.peso) "
                                 "from orvex_pcp.lote_entrada l where l.id_pallet = p.id_pallet), 0)")),
              QStringLiteral("0"));
}

} // namespace
} // namespace pallet_teste
