// Box scanning on a large plant: the real pallet screen through the keyboard wedge (one
// station), then twenty stations, each running the real reading class on its own connection.
//   ORVEX_BENCH_PG="host=... port=... user=... dbname=..." bench_pallet_scan
//       [--scans=500] [--warmup=20] [--stations=20] [--seconds=20]
// Expects the volume that bench/pallet-scan generates (product 900, pallets 1000001..1100000,
// boxes 1000001..2000000 with 1800001.. free).

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "host/Sessao.h"
#include "pallet/LeituraPallet.h"
#include "pallet/TF_Pallet.h"
#include "platform/Sons.h"
#include "support/InteracaoTeste.h"

#include "BenchComum.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::percentil;
using bench::mediana;

constexpr long long kPalletAtual = 1000001;
constexpr long long kPrimeiraLivre = 1800001;   // free boxes for the single station
constexpr long long kLivresEstacoes = 1900001;  // free boxes for the stations, a block each
constexpr long long kBlocoEstacao = 5000;
constexpr long long kPalletEstacoes = 1099981;  // station k fills pallet kPalletEstacoes + k

struct Opcoes {
    int scans = 500;
    int warmup = 20;
    int estacoes = 20;
    int segundos = 20;
};

using bench::conecta;
using bench::falha;

std::string valor(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        falha(sql, c);
    std::string v = PQntuples(r) ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

// The demo's 20-character internal label: product (5), date yymmdd (6), box number (9).
QString codigoCaixa(long long numero)
{
    return QStringLiteral("90101250303") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'));
}

// ---- keyboard ----

void tecla(QWidget *w, int key, const QString &texto = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &release);
}

// A wedge scanner types like a keyboard; codes hold digits and "P" only.
void digita(QWidget *w, const QString &texto)
{
    for (const QChar c : texto)
        tecla(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c));
}

void processaTudo()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool ativa(QWidget *janela)
{
    janela->show();
    for (int i = 0; i < 200 && QApplication::activeWindow() != janela; ++i) {
        janela->activateWindow();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return QApplication::activeWindow() == janela;
}

class Silencio : public platform::Sons {
public:
    void toca(const QString &) override {}
};

// ---- one station: the real screen ----

int umaEstacao(const char *conninfo, const Opcoes &op)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("orvex.ini"));
    QSettings(ini, QSettings::IniFormat)
        .setValue(QStringLiteral("perifericos/pasta_portas"), pasta.filePath(QStringLiteral("portas")));
    qputenv("ORVEX_CONFIG", ini.toLocal8Bit());

    PGconn *conn = conecta(conninfo);
    const int caixasAntes = std::stoi(valor(conn, "select count(*) from orvex_pcp.lote_entrada where id_pallet = "
                                                      + std::to_string(kPalletAtual)));
    int rc = 0;
    {
        db::Database banco(QStringLiteral("Data_Base"));
        banco.adopt(conn);
        teste::InteracaoTeste operador;
        Silencio silencio;
        platform::Sons::define(&silencio);
        {
            TF_Pallet tela;
            tela.resize(1100, 640);
            if (!ativa(&tela))
                falha("the screen did not become the active window");
            tecla(&tela, Qt::Key_F1);
            processaTudo();
            if (tela.modo() != TF_Pallet::Modo::Lendo || QApplication::focusWidget() != tela.EdtCodBar)
                falha("reading mode with the focus on EdtCodBar expected");

            digita(tela.EdtCodBar, QStringLiteral("P%1").arg(kPalletAtual));
            tecla(tela.EdtCodBar, Qt::Key_Return);
            processaTudo();
            if (tela.numeroPallet() != QString::number(kPalletAtual))
                falha("the pallet code did not make the pallet current");

            std::vector<double> total, tecladoMs, eventosMs, instrucoes;
            int falhas = 0;
            long long caixa = kPrimeiraLivre;
            int esperadas = caixasAntes;
            QElapsedTimer t;
            for (int i = 0; i < op.warmup + op.scans; ++i, ++caixa) {
                digita(tela.EdtCodBar, codigoCaixa(caixa));
                const quint64 antes = banco.statementCount();
                t.start();
                tecla(tela.EdtCodBar, Qt::Key_Return); // the handler runs inside this
                const qint64 aposTecla = t.nsecsElapsed();
                processaTudo();                         // queued focus, repaint of list and totals
                const qint64 fim = t.nsecsElapsed();
                const quint64 comandos = banco.statementCount() - antes;

                ++esperadas;
                const bool ok = operador.mensagens.isEmpty() && operador.modais.isEmpty()
                                && tela.DBEditQtdeCaixas->text().toInt() == esperadas
                                && QApplication::focusWidget() == tela.EdtCodBar && tela.EdtCodBar->text().isEmpty();
                if (!ok) {
                    ++falhas;
                    std::fprintf(stderr, "scan %d (box %lld) not as expected: totals %s, messages %s\n", i, caixa,
                                 qPrintable(tela.DBEditQtdeCaixas->text()),
                                 qPrintable(operador.textos().join(QLatin1Char('|')) + operador.modais.join(QLatin1Char('|'))));
                    operador.mensagens.clear();
                    operador.modais.clear();
                    esperadas = tela.DBEditQtdeCaixas->text().toInt();
                }
                if (i < op.warmup)
                    continue;
                total.push_back(double(fim) / 1e6);
                tecladoMs.push_back(double(aposTecla) / 1e6);
                eventosMs.push_back(double(fim - aposTecla) / 1e6);
                instrucoes.push_back(double(comandos));
            }

            const int depois = std::stoi(valor(conn, "select count(*) from orvex_pcp.lote_entrada where id_pallet = "
                                                         + std::to_string(kPalletAtual)));
            std::printf("\nOne station (real TF_Pallet, offscreen, keyboard wedge)\n");
            std::printf("  current pallet %lld: %d boxes before, %d after %d warm-up + %d timed scans\n", kPalletAtual,
                        caixasAntes, depois, op.warmup, op.scans);
            std::printf("  %-34s %8s %8s %8s %8s\n", "ms per scan", "median", "p99", "mean", "max");
            auto linha = [](const char *nome, const std::vector<double> &v) {
                double soma = 0;
                for (double x : v)
                    soma += x;
                std::printf("  %-34s %8.2f %8.2f %8.2f %8.2f\n", nome, mediana(v), percentil(v, 0.99),
                            soma / double(v.size()), *std::max_element(v.begin(), v.end()));
            };
            linha("Enter to refreshed list (total)", total);
            linha("  handler (inside the Enter key)", tecladoMs);
            linha("  pending events (focus, paint)", eventosMs);
            std::printf("  SQL statements per scan on \"Data_Base\": min %.0f, median %.0f, max %.0f\n",
                        *std::min_element(instrucoes.begin(), instrucoes.end()), mediana(instrucoes),
                        *std::max_element(instrucoes.begin(), instrucoes.end()));
            std::printf("  scans not as expected: %d\n", falhas);
            const double p99 = percentil(total, 0.99);
            std::printf("  goal p99 < 15 ms: %s (%.2f ms)\n", p99 < 15.0 ? "met" : "MISSED", p99);
            if (falhas || depois != caixasAntes + op.warmup + op.scans)
                rc = 1;
        }
        platform::Sons::define(nullptr);
        banco.releaseHandle();
    }
    PQfinish(conn);
    return rc;
}

// ---- twenty stations ----

struct Estacao {
    long long pallet = 0;
    std::vector<long long> aceitas;
    std::vector<double> ms;
    long long erros = 0;
    std::string primeiroErro;
    double comandosPorLeitura = 0;
};

// One station: its own connection, the real reading class on it, as the screen wires it
// (every operator message counts as a failed scan).
void roda(const char *conninfo, int indice, Estacao &e, long long primeiraCaixa, std::atomic<int> &prontas,
          const std::atomic<bool> &comeca, const std::atomic<bool> &para)
{
    PGconn *c = conecta(conninfo);
    const QString nome = QStringLiteral("Estacao%1").arg(indice);
    {
        db::Database banco(nome);
        banco.adopt(c);
        host::Sessao sessao;
        sessao.conexao = nome;
        sessao.empresa = 1;
        sessao.estacao = QStringLiteral("BENCH-%1").arg(indice);
        QString mensagem;
        pallet::AcoesLeitura acoes;
        acoes.mensagem = [&mensagem](const QString &t, pallet::Texto, pallet::TipoMensagem) {
            mensagem = t;
            return 1;
        };
        acoes.somOk = [] {};
        pallet::LeituraPallet leitura(sessao, std::move(acoes));
        leitura.numero_pallet = QString::number(e.pallet);
        auto erro = [&](const QString &o_que) {
            if (++e.erros == 1)
                e.primeiroErro = o_que.toStdString() + "\n";
        };
        ++prontas;
        while (!comeca)
            std::this_thread::yield();
        const quint64 comandosAntes = banco.statementCount();
        long long lidas = 0;
        for (long long caixa = primeiraCaixa; !para && caixa < primeiraCaixa + kBlocoEstacao; ++caixa) {
            const auto t0 = std::chrono::steady_clock::now();
            mensagem.clear();
            try {
                leitura.ComDataPacketLeitorPacket(codigoCaixa(caixa));
            } catch (const std::exception &x) {
                erro(QString::fromUtf8(x.what()));
                continue;
            }
            ++lidas;
            if (!mensagem.isEmpty()) {
                erro(mensagem);
                continue;
            }
            e.aceitas.push_back(caixa);
            e.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        e.comandosPorLeitura = lidas ? double(banco.statementCount() - comandosAntes) / double(lidas) : 0;
        banco.releaseHandle();
    }
    PQfinish(c);
}

int vinteEstacoes(const char *conninfo, const Opcoes &op)
{
    std::vector<Estacao> estacoes(size_t(op.estacoes));
    std::vector<std::thread> threads;
    std::atomic<int> prontas{0};
    std::atomic<bool> comeca{false}, para{false};
    for (int k = 0; k < op.estacoes; ++k) {
        estacoes[size_t(k)].pallet = kPalletEstacoes + k;
        threads.emplace_back(roda, conninfo, k, std::ref(estacoes[size_t(k)]), kLivresEstacoes + k * kBlocoEstacao,
                             std::ref(prontas), std::cref(comeca), std::cref(para));
    }
    while (prontas < op.estacoes)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto t0 = std::chrono::steady_clock::now();
    comeca = true;
    std::this_thread::sleep_for(std::chrono::seconds(op.segundos));
    para = true;
    for (std::thread &t : threads)
        t.join();
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // Every accepted box is on its station's pallet, and nothing else is.
    PGconn *c = conecta(conninfo);
    long long aceitas = 0, erros = 0, perdidas = 0, sobras = 0;
    std::vector<double> ms;
    for (const Estacao &e : estacoes) {
        aceitas += (long long)e.aceitas.size();
        erros += e.erros;
        ms.insert(ms.end(), e.ms.begin(), e.ms.end());
        if (!e.primeiroErro.empty())
            std::fprintf(stderr, "station on pallet %lld: %s", e.pallet, e.primeiroErro.c_str());
        std::string lista;
        for (long long b : e.aceitas)
            lista += (lista.empty() ? "" : ",") + std::to_string(b);
        const std::string p = std::to_string(e.pallet);
        const long long nelas = std::stoll(valor(c, "select count(*) from orvex_pcp.lote_entrada where id_pallet = " + p
                                                        + " and id_lote_entrada = any('{" + lista + "}'::numeric[])"));
        const long long noPallet =
            std::stoll(valor(c, "select count(*) from orvex_pcp.lote_entrada where id_pallet = " + p));
        perdidas += (long long)e.aceitas.size() - nelas;
        sobras += noPallet - nelas;
    }
    PQfinish(c);

    double comandos = 0;
    for (const Estacao &e : estacoes)
        comandos += e.comandosPorLeitura / double(estacoes.size());
    std::printf("\n%d stations at once (the real reading class, one connection each, %.1f s)\n", op.estacoes,
                segundos);
    std::printf("  statements per scan (mean over stations): %.1f\n", comandos);
    std::printf("  accepted scans: %lld, errors: %lld, accepted but not on the pallet: %lld, on a pallet "
                "but not accepted: %lld\n", aceitas, erros, perdidas, sobras);
    std::printf("  throughput: %.1f scans/s; per scan: median %.2f ms, p99 %.2f ms\n", double(aceitas) / segundos,
                ms.empty() ? 0.0 : mediana(ms), ms.empty() ? 0.0 : percentil(ms, 0.99));
    const bool ok = double(aceitas) / segundos > 200 && erros == 0 && perdidas == 0 && sobras == 0;
    std::printf("  goal > 200 scans/s, no error, nothing lost: %s\n", ok ? "met" : "MISSED");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    bench::nomePrograma() = "bench_pallet_scan";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Opcoes op;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto numero = [&](const char *prefixo, int &destino) {
            if (a.rfind(prefixo, 0) != 0)
                return false;
            destino = std::atoi(a.c_str() + std::strlen(prefixo));
            return destino > 0 || (destino == 0 && std::strcmp(prefixo, "--warmup=") == 0);
        };
        if (!numero("--scans=", op.scans) && !numero("--warmup=", op.warmup) && !numero("--stations=", op.estacoes)
            && !numero("--seconds=", op.segundos)) {
            std::fprintf(stderr, "usage: bench_pallet_scan [--scans=N] [--warmup=N] [--stations=N] [--seconds=N]\n");
            return 2;
        }
    }
    const char *conninfo = std::getenv("ORVEX_BENCH_PG");
    if (!conninfo || !*conninfo) {
        std::fprintf(stderr, "bench_pallet_scan: set ORVEX_BENCH_PG to a libpq conninfo including dbname of a "
                             "database prepared by bench/pallet-scan, or use bench/pallet-scan\n");
        return 1;
    }
    int rc = 0;
    try {
        rc |= umaEstacao(conninfo, op);
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "bench_pallet_scan: %s\n", qPrintable(e.message()));
        return 1;
    }
    rc |= vinteEstacoes(conninfo, op);
    return rc;
}
