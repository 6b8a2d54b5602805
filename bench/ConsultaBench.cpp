// Label inquiry on a large plant: the box and its full history through the inquiry core, for
// boxes drawn at random, then the plans of both statements.
//   ORVEX_BENCH_PG="host=... port=... user=... dbname=..." bench_consulta [--consultas=2000] [--warmup=50]
// Expects the volume of bench/consulta-volume.sql (boxes 1000001..2000000 with their history).
#include "db/Database.h"
#include "db/Query.h"
#include "host/Sessao.h"
#include "storage/ConsultaEtiqueta.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "BenchComum.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::percentil;

// The range the boxes are drawn from. It must match the boxes that the volume script creates.
constexpr long long kPrimeira = 1000001;
constexpr long long kUltima = 2000000;

[[noreturn]] void falha(const std::string &o_que, PGconn *c = nullptr)
{
    std::fprintf(stderr, "bench_consulta: %s%s%s\n", o_que.c_str(), c ? ": " : "", c ? PQerrorMessage(c) : "");
    std::exit(1);
}

// Nine digits with leading zeros: 1000001 becomes "001000001".
QString numero(long long caixa)
{
    return QStringLiteral("%1").arg(caixa, 9, 10, QLatin1Char('0'));
}

void plano(const QString &titulo, const QString &sql, const QString &parametro, const QVariant &valor)
{
    // Goes through the library's query class by the same name as the db::Database set up in main.
    // With ANALYZE the statement really runs, and timing off keeps the plan readable.
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("explain (analyze, buffers, costs off, timing off) ") + sql);
    q.paramByName(parametro).setValue(valor);
    q.open();
    std::printf("\n%s\n", titulo.toUtf8().constData());
    for (q.first(); !q.eof(); q.next())
        std::printf("  %s\n", q.field(0).toString().toUtf8().constData());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int consultas = 2000;
    int aquecimento = 50;
    for (int i = 1; i < argc; ++i) {
        // Only the "--name=value" form is read. atoi gives 0 for text that is not a number.
        if (!std::strncmp(argv[i], "--consultas=", 12))
            consultas = std::atoi(argv[i] + 12);
        else if (!std::strncmp(argv[i], "--warmup=", 9))
            aquecimento = std::atoi(argv[i] + 9);
    }
    const char *conninfo = std::getenv("ORVEX_BENCH_PG");
    if (!conninfo)
        falha("ORVEX_BENCH_PG is not set");
    PGconn *conn = PQconnectdb(conninfo);
    if (PQstatus(conn) != CONNECTION_OK)
        falha("cannot connect", conn);
    // The same session set-up as the library's own connections, done before the connection is
    // adopted.
    for (const char *s : {"call orvex.set_nls_parameters()", "call pkg_orvex.set_empresa(1)"}) {
        PGresult *r = PQexec(conn, s);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            falha(s, conn);
        PQclear(r);
    }

    db::Database banco(QStringLiteral("Data_Base"));
    banco.adopt(conn);
    host::Sessao sessao;
    storage::ConsultaEtiqueta consulta(sessao);

    // A fixed seed draws the same boxes in every run, so results can be compared between runs.
    std::mt19937_64 sorteio(11);
    std::uniform_int_distribution<long long> caixas(kPrimeira, kUltima);
    std::vector<double> caixa, historico, total;
    size_t linhas = 0;
    int maisLinhas = 0;
    long long maisRica = kPrimeira;
    for (int i = 0; i < aquecimento + consultas; ++i) {
        const long long c = caixas(sorteio);
        const QString n = numero(c);
        QElapsedTimer t;
        t.start();
        const auto dados = consulta.caixa(n);
        // t1 covers the box query alone, t2 both queries. The history time is therefore t2 − t1.
        const qint64 t1 = t.nsecsElapsed();
        const auto ops = consulta.historico(n);
        const qint64 t2 = t.nsecsElapsed();
        // A missing box aborts the whole run, during warm-up too.
        if (!dados)
            falha("box " + n.toStdString() + " not found: run bench/consulta, which generates the volume");
        // Warm-up inquiries are run and checked but not measured.
        if (i < aquecimento)
            continue;
        caixa.push_back(double(t1) / 1e6);
        historico.push_back(double(t2 - t1) / 1e6);
        total.push_back(double(t2) / 1e6);
        linhas += size_t(ops.size());
        // The strict > keeps the first box with the most history rows; its plans are printed at
        // the end as the heaviest case seen.
        if (ops.size() > maisLinhas) {
            maisLinhas = int(ops.size());
            maisRica = c;
        }
    }

    std::printf("Label inquiry: %d boxes at random out of 1,000,000 (%.1f history rows per box, up to %d)\n",
                consultas, double(linhas) / consultas, maisLinhas);
    std::printf("  %-24s %8s %8s %8s\n", "ms per inquiry", "median", "p99", "max");
    const std::pair<const char *, std::vector<double> *> series[] = {
        {"box query", &caixa}, {"history query", &historico}, {"box + history", &total}};
    for (const auto &[nome, v] : series)
        std::printf("  %-24s %8.2f %8.2f %8.2f\n", nome, percentil(*v, 0.5), percentil(*v, 0.99),
                    *std::max_element(v->begin(), v->end()));
    // The goal is tested on the p99 of box plus history. Missing it gives exit code 2, so a script
    // can tell it apart from a failure, which exits with 1.
    const double p99 = percentil(total, 0.99);
    std::printf("  goal p99 < 50 ms: %s (%.2f ms)\n", p99 < 50.0 ? "met" : "MISSED", p99);

    plano(QStringLiteral("Plan of the box query (box %1)").arg(maisRica), storage::ConsultaEtiqueta::sqlCaixa(),
          QStringLiteral("numero_caixa"), numero(maisRica));
    plano(QStringLiteral("Plan of the history query (box %1)").arg(maisRica), storage::ConsultaEtiqueta::sqlHistorico(),
          QStringLiteral("numero_caixa"), numero(maisRica));
    // The connection is taken back from the library before PQfinish closes it here.
    banco.releaseHandle();
    PQfinish(conn);
    return p99 < 50.0 ? 0 : 2;
}
