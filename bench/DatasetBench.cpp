// Cost of the dataset layer (db::Query over db::Database) against the same statements
// issued through raw libpq, on one shared connection.
//   ORVEX_BENCH_PG="host=... port=... user=... dbname=..." bench_dataset [benchmark flags]

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QString>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Must equal the row count seeded by createTables (generate_series 1 to 10000); both select
// benchmarks cycle their key through 1..kRows, so every lookup finds exactly one row.
constexpr int kRows = 10000;

// Opened in main, used directly by the raw benchmarks and adopted by db::Database for the dataset
// ones, so both sides run on one session; PQfinish at the end of main closes it.
PGconn *g_conn = nullptr;
// Both insert benchmarks draw from one sequence so repetitions never collide.
long long g_nextId = 1;

// Prints the failing step and, when a connection is passed, libpq's last error text for it, then
// exits with status 1; callers rely on it not returning and so have no cleanup path.
[[noreturn]] void fail(const char *what, PGconn *c = nullptr)
{
    std::fprintf(stderr, "bench_dataset: %s%s%s\n", what, c ? ": " : "", c ? PQerrorMessage(c) : "");
    std::exit(1);
}

// Runs a parameterless statement on the shared connection; command and row results both count as
// success because the setup mixes DDL, inserts and ANALYZE.
void exec(const char *sql)
{
    PGresult *r = PQexec(g_conn, sql);
    // The status is read before PQclear frees the result, so the check below still works after the
    // clear.
    const ExecStatusType st = PQresultStatus(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        fail(sql, g_conn);
}

// Rebuilds schema bench on every run, so each run starts from the same 10000 seeded rows and an
// empty insert table.
void createTables()
{
    // Keeps the server's notices (for example from the drop of a schema that does not exist) off
    // the benchmark output.
    exec("set client_min_messages = warning");
    exec("drop schema if exists bench cascade");
    exec("create schema bench");
    exec("create table bench.item (id numeric primary key, nome varchar(60), peso numeric(12,3), "
         "data timestamp)");
    // Row g gets id g, name 'Item g', peso g * 1.25 and a timestamp g minutes after the base; row
    // 4, for example, has peso 5.000.
    exec("insert into bench.item select g, 'Item ' || g, g * 1.25, "
         "timestamp '2024-01-01' + g * interval '1 minute' from generate_series(1, 10000) g");
    // Inserts go to their own table so the select table stays at its seeded size.
    exec("create table bench.item_ins (like bench.item including all)");
    // Gives the planner statistics for the freshly filled table before any timed lookup runs.
    exec("analyze bench.item");
}

// Same parameter text the dataset sends for a whole double: "1234".
int idText(long long id, char *buf, size_t size)
{
    // Writes the decimal digits plus a NUL and returns the digit count: 1234 gives "1234" and 4.
    // Callers pass 32-byte buffers, which hold any long long and its terminator.
    const auto r = std::to_chars(buf, buf + size, id);
    *r.ptr = '\0';
    return int(r.ptr - buf);
}

// Parses libpq's text form of a numeric column; "5.000" gives 5.0. On text that does not parse,
// from_chars leaves d untouched, so the result is 0.
double toDouble(const char *s, int len)
{
    double d = 0;
    std::from_chars(s, s + len, d);
    return d;
}

// ---- select one row by key ---------------------------------------------------------------

const QString kSelectSql = QStringLiteral("select id, nome, peso from bench.item where id = :id");

// One Query is reused for every iteration: each pass rebinds :id, reopens and reads the three
// columns by name. Ids run 1, 2, ..., 10000 and then start again at 1.
void BM_SelectDataset(benchmark::State &state)
{
    db::Query q;
    q.setSql(kSelectSql);
    const QString pId = QStringLiteral("id"), fId = QStringLiteral("id"),
                  fNome = QStringLiteral("nome"), fPeso = QStringLiteral("peso");
    long long i = 0;
    for (auto _ : state) {
        // The key is bound as a double, the type the raw side's idText mirrors in text form.
        q.paramByName(pId).setValue(double(i++ % kRows + 1));
        q.open();
        double id = q.fieldByName(fId).toDouble();
        QString nome = q.fieldByName(fNome).toString();
        double peso = q.fieldByName(fPeso).toDouble();
        benchmark::DoNotOptimize(id);
        benchmark::DoNotOptimize(nome);
        benchmark::DoNotOptimize(peso);
    }
    // The last iteration leaves the query open, so it is closed once after the timed loop and
    // outside the measurement.
    q.close();
}

void BM_SelectRaw(benchmark::State &state)
{
    // Static because the library may call this function several times (iteration estimation,
    // repetitions), while the prepared statement lives on for the whole session.
    static bool prepared = false;
    if (!prepared) {
        PGresult *r = PQprepare(g_conn, "bench_sel", "select id, nome, peso from bench.item where id = $1", 1,
                                nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail("prepare select", g_conn);
        PQclear(r);
        prepared = true;
    }
    char buf[32];
    // values points at buf, so refilling buf in the loop changes the parameter without rebuilding
    // the array.
    const char *values[1] = {buf};
    long long i = 0;
    for (auto _ : state) {
        idText(i++ % kRows + 1, buf, sizeof buf);
        // Parameters and results in text format (null length and format arrays, result format 0),
        // the same form the dataset side reads.
        PGresult *r = PQexecPrepared(g_conn, "bench_sel", 1, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            fail("select", g_conn);
        // Look the columns up by name, as the dataset's callers do.
        const int cId = PQfnumber(r, "id"), cNome = PQfnumber(r, "nome"), cPeso = PQfnumber(r, "peso");
        double id = toDouble(PQgetvalue(r, 0, cId), PQgetlength(r, 0, cId));
        QString nome = QString::fromUtf8(PQgetvalue(r, 0, cNome), PQgetlength(r, 0, cNome));
        double peso = toDouble(PQgetvalue(r, 0, cPeso), PQgetlength(r, 0, cPeso));
        benchmark::DoNotOptimize(id);
        benchmark::DoNotOptimize(nome);
        benchmark::DoNotOptimize(peso);
        // Each result is freed inside the loop, so memory stays flat over millions of iterations.
        PQclear(r);
    }
}

// ---- insert one row (autocommit) ---------------------------------------------------------

void BM_InsertDataset(benchmark::State &state)
{
    // Writes to bench.item_ins, not the select table, so the select benchmarks keep seeing the
    // seeded size.
    db::Query q;
    q.setSql(QStringLiteral("insert into bench.item_ins (id, nome, peso, data) "
                            "values (:id, :nome, :peso, localtimestamp)"));
    const QString pId = QStringLiteral("id"), pNome = QStringLiteral("nome"), pPeso = QStringLiteral("peso");
    const QString nome = QStringLiteral("Novo item");
    for (auto _ : state) {
        const long long id = g_nextId++;
        q.paramByName(pId).setValue(double(id));
        q.paramByName(pNome).setValue(nome);
        // peso is id modulo 1000 plus 0.5: id 1234 gives 234.5.
        q.paramByName(pPeso).setValue(double(id % 1000) + 0.5);
        q.execSql();
        // The affected-row count is kept live so the call is not optimised away.
        benchmark::DoNotOptimize(q.rowsAffected());
    }
}

void BM_InsertRaw(benchmark::State &state)
{
    // Prepared once per process for the same reason as the select: the function may be entered
    // several times.
    static bool prepared = false;
    if (!prepared) {
        PGresult *r = PQprepare(g_conn, "bench_ins",
                                "insert into bench.item_ins (id, nome, peso, data) "
                                "values ($1, $2, $3, localtimestamp)",
                                3, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail("prepare insert", g_conn);
        PQclear(r);
        prepared = true;
    }
    const QString nome = QStringLiteral("Novo item");
    char idBuf[32], pesoBuf[32];
    for (auto _ : state) {
        const long long id = g_nextId++;
        idText(id, idBuf, sizeof idBuf);
        // One byte is held back from to_chars so the terminator written next always fits; 234.5
        // becomes "234.5".
        const auto p = std::to_chars(pesoBuf, pesoBuf + sizeof pesoBuf - 1, double(id % 1000) + 0.5);
        *p.ptr = '\0';
        // The UTF-8 conversion of the name happens on every iteration, so its cost falls inside
        // the timed loop.
        const QByteArray nomeUtf8 = nome.toUtf8();
        const char *values[3] = {idBuf, nomeUtf8.constData(), pesoBuf};
        PGresult *r = PQexecPrepared(g_conn, "bench_ins", 3, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail("insert", g_conn);
        // PQcmdTuples gives the affected row count as text, "1" for one inserted row.
        int n = std::atoi(PQcmdTuples(r));
        benchmark::DoNotOptimize(n);
        PQclear(r);
    }
}

// ---- ratio summary -----------------------------------------------------------------------

// Prints as usual and keeps, per benchmark, the median (or the single run) for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so redirected output stays plain text.
    SummaryReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}

    // Per benchmark, the times the summary uses; fromMedian marks that a median aggregate has
    // already been stored.
    struct Times {
        double real = 0, cpu = 0;
        bool fromMedian = false;
    };
    // Keyed by the registered benchmark name, which printSummary looks up as "select/dataset",
    // "insert/raw" and so on.
    std::map<std::string, Times> times;

    // A median aggregate always wins, and a plain iteration run is taken only while no median is
    // stored. With three repetitions, the three iteration runs overwrite each other, the median
    // then replaces them, and the mean and stddev rows are ignored; a single run simply stays.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            Times &t = times[r.run_name.function_name];
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || (r.run_type == Run::RT_Iteration && !t.fromMedian)) {
                // Adjusted times are in the benchmark's unit, microseconds for all four
                // registrations.
                t.real = r.GetAdjustedRealTime();
                t.cpu = r.GetAdjustedCPUTime();
                t.fromMedian = median;
            }
        }
    }
};

// The ratio is dataset over raw, so 1.200 means the dataset path takes 20% longer (60 us against
// 50 us). A pair missing one side, for example one left out by a filter flag, is skipped.
void printSummary(const SummaryReporter &rep)
{
    std::printf("\nSummary (us per operation; median when repeated; ratio = dataset / raw)\n");
    std::printf("%-8s %12s %12s %8s   %12s %12s %8s\n", "pair", "dataset real", "raw real", "ratio",
                "dataset cpu", "raw cpu", "ratio");
    for (const char *pair : {"select", "insert"}) {
        const auto d = rep.times.find(std::string(pair) + "/dataset");
        const auto r = rep.times.find(std::string(pair) + "/raw");
        if (d == rep.times.end() || r == rep.times.end())
            continue;
        std::printf("%-8s %12.2f %12.2f %8.3f   %12.2f %12.2f %8.3f\n", pair, d->second.real, r->second.real,
                    d->second.real / r->second.real, d->second.cpu, r->second.cpu,
                    d->second.cpu / r->second.cpu);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Initialize removes the benchmark library's own flags from argv; anything left over is
    // rejected with exit status 2.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    const char *conninfo = std::getenv("ORVEX_BENCH_PG");
    if (!conninfo || !*conninfo) {
        std::fprintf(stderr,
                     "bench_dataset: set ORVEX_BENCH_PG to a libpq conninfo including dbname "
                     "(the benchmark drops and recreates schema \"bench\" there), or use bench/run\n");
        return 1;
    }
    // PQconnectdb returns a connection object even on failure, so the status check lets fail print
    // its error text.
    g_conn = PQconnectdb(conninfo);
    if (PQstatus(g_conn) != CONNECTION_OK)
        fail("cannot connect", g_conn);
    createTables();

    int rc = 0;
    try {
        db::Database database(QStringLiteral("Data_Base"));
        // From here the dataset layer sends its statements on g_conn, the same session the raw
        // benchmarks use.
        database.adopt(g_conn);

        // Time units matter for the summary: all in microseconds, wall clock since the
        // server's share of the work is not in this process's CPU time.
        benchmark::RegisterBenchmark("select/dataset", BM_SelectDataset)->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark("select/raw", BM_SelectRaw)->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark("insert/dataset", BM_InsertDataset)->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark("insert/raw", BM_InsertRaw)->Unit(benchmark::kMicrosecond)->UseRealTime();

        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // Shutdown comes after every run has been reported, so the reporter's times are complete
        // when the summary prints.
        benchmark::Shutdown();
        printSummary(reporter);
        // The handle goes back to the caller before PQfinish below closes the connection.
        database.releaseHandle();
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "bench_dataset: %s\n", qPrintable(e.message()));
        rc = 1;
    }
    PQfinish(g_conn);
    return rc;
}
