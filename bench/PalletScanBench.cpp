// Box scanning on a large plant: the real pallet screen through the keyboard wedge (one
// station), then twenty stations, each running the real reading class on its own connection.
//   ORVEX_BENCH_PG="host=... port=... user=... dbname=..." bench_pallet_scan
//       [--scans=500] [--warmup=20] [--stations=20] [--seconds=20] [--list=1] [--pallet-boxes=0]
// Expects the volume that bench/pallet-scan generates (product 900; pallet 1000001 current,
// 1000002..1000021 the stations', 1000022.. history; boxes 1000001..1000200 on the current
// pallet, 1000201..1060200 free, the rest on history pallets).
// Each timed scan of the screen is followed by the same statements sent raw through libpq
// (PQprepare once, PQexecPrepared) on the same connection for the next free box, so both
// sides meet the same pallet size and the same load.

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "host/Sessao.h"
#include "pallet/LeituraPallet.h"
#include "pallet/TF_Pallet.h"
#include "platform/Sons.h"
#include "support/InteracaoTeste.h"

#include "BenchComum.h"
#include "ComandosGravados.h"

#include <libpq-fe.h>

#include <map>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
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

#include <sys/resource.h>
#include <vector>

namespace {

using bench::percentil;
using bench::mediana;

// The pallet the single-station screen reads onto; its box count before the run is the baseline
// that every later totals check is measured against.
constexpr long long kPalletAtual = 1000001;
// Each scan of the single station uses two of these boxes, one typed into the screen and the next
// replayed raw, and the counter is not reset between list sizes: with the defaults each list size
// uses (20 + 500) × 2 = 1,040 boxes.
constexpr long long kPrimeiraLivre = 1000201;   // free boxes for the single station (10,000)
// Station k starts at kLivresEstacoes + k × kBlocoEstacao: station 3 gets 1,017,701 to 1,020,200,
// and twenty stations end at 1,060,200.
constexpr long long kLivresEstacoes = 1010201;  // free boxes for the stations, a block each
// A station's loop stops after this many boxes even if time remains; with a pallet size it also
// decides how many extra pallets each station gets.
constexpr long long kBlocoEstacao = 2500;
constexpr long long kPalletEstacoes = 1000002;  // station k fills pallet kPalletEstacoes + k
// A list size n adds the pallets kPalletsLista through kPalletsLista + n − 2, so --list=3 adds
// 1,000,022 and 1,000,023.
constexpr long long kPalletsLista = 1000022;    // history pallets the working list may add

// Run settings with their defaults; main overwrites them from the command line.
struct Opcoes {
    int scans = 500;
    int warmup = 20;
    int estacoes = 20;
    int segundos = 20;
    std::vector<int> listas{1}; // pallets in the screen's working list, the current one included
    int caixasPorPallet = 0;    // stations: a new pallet every N boxes; 0 = one pallet for the run
};

using bench::conecta;
using bench::falha;

// Runs one statement that must return rows and gives back the first column of the first row as
// text. Any other result status goes to falha. Inserts and updates are wrapped with RETURNING so
// they also pass here.
std::string valor(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        falha(sql, c);
    // With zero rows the result is empty; callers that pass the result to stoi only send count or
    // max queries, which always return one row.
    std::string v = PQntuples(r) ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

// The demo's 20-character internal label: product (5), date yymmdd (6), box number (9).
QString codigoCaixa(long long numero)
{
    // Eleven fixed characters followed by the box number padded to nine digits: box 1,000,201 ends
    // in 001000201, twenty characters in all.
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

// Posted events go first, then everything pending, so the focus changes and repaints the handler
// queued finish inside the timed window.
void processaTudo()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Shows the window and asks for activation up to 200 times, processing events for at most 10 ms
// each round. It returns whether the window became active, and the focus checks that follow depend
// on that.
bool ativa(QWidget *janela)
{
    janela->show();
    for (int i = 0; i < 200 && QApplication::activeWindow() != janela; ++i) {
        janela->activateWindow();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return QApplication::activeWindow() == janela;
}

// Sounds that do nothing. This object is installed through Sons::define for the single-station run
// and removed again before it goes out of scope.
class Silencio : public platform::Sons {
public:
    void toca(const QString &) override {}
};

// ---- one statement, as the library sent it, and the same sent raw ----

using bench::Bruto;
using bench::Comando;

// A short name for the tables; the statements of a scan are told apart by their text.
std::string rotulo(const std::string &sql)
{
    static const std::pair<const char *, const char *> nomes[] = { // first match wins
        {"l.numero_caixa = $1", "box lookup (Q_LoteEntrada)"},
        {"qtde_caixas", "totals (Q_Totais)"},
        {"orvex.clausula_in", "list (Q_Pallet)"},
        {"quantidade_caixas", "pallet read (Q_BuscaPallet)"},
        {"outra_origem_no_pallet", "line-origin check"},
        {"adiciona_caixa_pallet", "CALL adiciona_caixa_pallet"},
        {"produto_similar_pallet", "similar product (Q_Similar)"},
        {"INSERT INTO ORVEX.CLAUSULA_IN", "working list insert"},
    };
    if (sql == "BEGIN" || sql == "COMMIT" || sql == "ROLLBACK")
        return sql;
    for (const auto &[trecho, nome] : nomes)
        if (sql.find(trecho) != std::string::npos)
            return nome;
    std::string curto = sql.substr(0, 40);
    std::replace(curto.begin(), curto.end(), '\n', ' ');
    return curto;
}

// Zero-pads to nine digits, so 1,000,201 becomes "001000201"; a longer number comes back
// unchanged.
std::string nove(long long n)
{
    std::string t = std::to_string(n);
    return std::string(t.size() < 9 ? 9 - t.size() : 0, '0') + t;
}

// A value naming box `de` names box `para` instead (its id or its nine-digit number).
std::string trocaCaixa(const std::string &v, long long de, long long para)
{
    if (v == nove(de))
        return nove(para);
    const std::string id = std::to_string(de);
    // rfind at position 0 is a prefix test.
    if (v.rfind(id, 0) == 0 && (v.size() == id.size() || v[id.size()] == '.'))
        return std::to_string(para) + v.substr(id.size());
    return v;
}

// A statement run once through auto_explain with nested statements, in a transaction rolled
// back (the box swapped for a free one, so a call can run again).
void mostraPlanoAninhado(PGconn *c, const Comando &chamada, long long caixa, long long caixaLivre)
{
    std::printf("\n  %s for box %lld (auto_explain, nested statements; rolled back)\n", rotulo(chamada.sql).c_str(),
                caixaLivre);
    // Static because the notice processor is a captureless lambda converted to a plain function
    // pointer, which can only reach state outside itself. It is cleared on each call.
    static std::string avisos;
    avisos.clear();
    // The previous processor is kept so it can be put back after the rollback.
    PQnoticeProcessor antes = PQsetNoticeProcessor(c, [](void *, const char *m) { avisos += m; }, nullptr);
    for (const char *s : {"begin", "load 'auto_explain'", "set local auto_explain.log_min_duration = 0",
                          "set local auto_explain.log_analyze = on", "set local auto_explain.log_buffers = on",
                          "set local auto_explain.log_nested_statements = on",
                          "set local client_min_messages = log"}) {
        PGresult *r = PQexec(c, s);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            std::printf("    (%s: %s)\n", s, PQerrorMessage(c));
        PQclear(r);
    }
    // valores keeps the swapped strings alive while v points into them. It is sized once, before
    // any c_str is taken, so nothing is reallocated afterwards.
    std::vector<std::string> valores(chamada.valores.size());
    std::vector<const char *> v(valores.size());
    for (size_t i = 0; i < v.size(); ++i) {
        valores[i] = trocaCaixa(chamada.valores[i], caixa, caixaLivre);
        v[i] = chamada.nulos[i] ? nullptr : valores[i].c_str();
    }
    // Values are sent as text, with no lengths and a text result.
    PGresult *r = PQexecParams(c, chamada.sql.c_str(), int(v.size()), chamada.tipos.data(), v.data(), nullptr,
                               nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        std::printf("    (failed: %s)\n", PQerrorMessage(c));
    PQclear(r);
    // The rollback undoes the box the call added as well as the SET LOCAL settings.
    PQclear(PQexec(c, "rollback"));
    PQsetNoticeProcessor(c, antes, nullptr);
    // Splits the collected notices at newlines; a last piece with no trailing newline is still
    // printed before the loop ends.
    size_t i = 0;
    while (i < avisos.size()) {
        const size_t fim = avisos.find('\n', i);
        std::printf("    %s\n", avisos.substr(i, fim == std::string::npos ? std::string::npos : fim - i).c_str());
        if (fim == std::string::npos)
            break;
        i = fim + 1;
    }
}

// Plans: EXPLAIN (ANALYZE, BUFFERS) of each select of a scan with its values; the procedure
// and the line-origin routine through auto_explain as well.
void mostraPlanos(PGconn *c, const std::vector<Comando> &scan, long long caixa, long long caixaLivre)
{
    auto imprime = [](PGresult *r) {
        for (int i = 0; i < PQntuples(r); ++i)
            std::printf("    %s\n", PQgetvalue(r, i, 0));
    };
    std::printf("\nPlans of the statements of the last timed scan (box %lld)\n", caixa);
    for (const Comando &k : scan) {
        // Takes six characters after any leading spaces and newlines and lowercases them. WITH is
        // then checked as a prefix, because "with" plus the next two characters is what gets
        // compared.
        std::string inicio = k.sql.substr(k.sql.find_first_not_of(" \n"), 6);
        std::transform(inicio.begin(), inicio.end(), inicio.begin(), ::tolower);
        if (k.direto || (inicio != "select" && inicio.rfind("with", 0) != 0))
            continue;
        std::vector<const char *> v(k.valores.size());
        std::vector<int> n(k.valores.size());
        for (size_t i = 0; i < v.size(); ++i) {
            v[i] = k.nulos[i] ? nullptr : k.valores[i].c_str();
            // Lengths are passed so that values sent in binary format (k.formatos) arrive whole;
            // libpq ignores them for text values.
            n[i] = int(k.valores[i].size());
        }
        const std::string sql = "explain (analyze, buffers) " + k.sql;
        PGresult *r = PQexecParams(c, sql.c_str(), int(v.size()), k.tipos.data(), v.data(), n.data(),
                                   k.formatos.data(), 0);
        std::printf("\n  %s\n", rotulo(k.sql).c_str());
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            imprime(r);
        else
            std::printf("    (no plan: %s)\n", PQerrorMessage(c));
        PQclear(r);
    }
    // Statements whose work is inside a server routine: their inner plans through auto_explain.
    for (const char *nome : {"line-origin check", "CALL adiciona_caixa_pallet"}) {
        // Uses the first statement in the scan with this label.
        const auto k = std::find_if(scan.begin(), scan.end(), [&](const Comando &x) { return rotulo(x.sql) == nome; });
        if (k != scan.end())
            mostraPlanoAninhado(c, *k, caixa, caixaLivre);
    }
}

// ---- one station: the real screen ----

int umaEstacao(const char *conninfo, const Opcoes &op)
{
    // The temporary directory, and the ini in it, is removed when the function returns.
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("orvex.ini"));
    QSettings(ini, QSettings::IniFormat)
        .setValue(QStringLiteral("perifericos/pasta_portas"), pasta.filePath(QStringLiteral("portas")));
    // ORVEX_CONFIG now names the ini just written, whose only setting is a ports folder inside the
    // temporary directory.
    qputenv("ORVEX_CONFIG", ini.toLocal8Bit());

    PGconn *conn = conecta(conninfo);
    // The box count before any scan; each iteration adds one box through the screen and one
    // through the raw replay.
    const int caixasAntes = std::stoi(valor(conn, "select count(*) from orvex_pcp.lote_entrada where id_pallet = "
                                                      + std::to_string(kPalletAtual)));
    int rc = 0;
    {
        // This scope ensures the database object, the screen and the recorded statements are gone
        // before the connection is finished below.
        db::Database banco(QStringLiteral("Data_Base"));
        banco.adopt(conn);
        teste::InteracaoTeste operador;
        Silencio silencio;
        // Removed again below, before silencio is destroyed.
        platform::Sons::define(&silencio);
        {
            TF_Pallet tela;
            tela.resize(1100, 640);
            if (!ativa(&tela))
                falha("the screen did not become the active window");
            // F1 must leave the screen in reading mode with the focus on the code field; the next
            // lines check both.
            tecla(&tela, Qt::Key_F1);
            processaTudo();
            if (tela.modo() != TF_Pallet::Modo::Lendo || QApplication::focusWidget() != tela.EdtCodBar)
                falha("reading mode with the focus on EdtCodBar expected");

            // Not reset between list sizes, so every list size scans boxes no earlier one has
            // used.
            long long caixa = kPrimeiraLivre;
            // The box count expected on the current pallet. It is raised once for the screen's
            // scan and once for the raw replay.
            int esperadas = caixasAntes;
            // Pallets already in the working list; the current pallet counts as one.
            int naLista = 1;
            // Every statement the screen sends during a scan, with its values and round trip.
            std::vector<Comando> scan;
            // Read by the recording callback. It is true only around the timed Enter, so only the
            // screen's own statements for a single scan are kept.
            bool gravando = false;
            banco.aoExecutar = bench::gravaComandos(scan, gravando);
            Bruto bruto(conn, rotulo);
            for (const int lista : op.listas) {
                // Each list size starts from the same pallet: the boxes the previous one added leave it.
                if (esperadas != caixasAntes) {
                    valor(conn, "with f as (update orvex_pcp.lote_entrada set id_pallet = null where id_pallet = "
                                    + std::to_string(kPalletAtual) + " and id_lote_entrada >= "
                                    + std::to_string(kPrimeiraLivre) + " returning 1) select count(*) from f");
                    PQclear(PQexec(conn, ("call pkg_pallet.atualiza_peso(" + std::to_string(kPalletAtual) + ")").c_str()));
                    esperadas = caixasAntes;
                }
                // The working list: the current pallet and lista - 1 history pallets, in this session;
                // reading the pallet code again shows it.
                if (lista > naLista) {
                    // With naLista 1 and lista 3 this inserts 1,000,022 and 1,000,023. main
                    // accepts only growing lists, so no pallet is inserted twice, and an equal
                    // size inserts nothing.
                    valor(conn, "insert into orvex.clausula_in (chave, numero) select 0, n from generate_series("
                                    + std::to_string(kPalletsLista + naLista - 1) + ", "
                                    + std::to_string(kPalletsLista + lista - 2) + ") n returning 1");
                    naLista = lista;
                }
                // The pallet code is "P" followed by the pallet number, typed and then confirmed
                // with Enter.
                digita(tela.EdtCodBar, QStringLiteral("P%1").arg(kPalletAtual));
                tecla(tela.EdtCodBar, Qt::Key_Return);
                processaTudo();
                if (tela.numeroPallet() != QString::number(kPalletAtual))
                    falha("the pallet code did not make the pallet current");
                // Read right after the pallet code, so it counts the list rows the screen shows
                // for this list size.
                const int linhasLista = tela.DBGrid1->model()->rowCount();
                std::vector<std::string> ordem;                       // statements in the order of a scan
                std::map<std::string, std::vector<double>> libMs, brutoMs;
                std::vector<double> total, tecladoMs, eventosMs, instrucoes, somaBruta, somaLib;
                int falhas = 0;
                const int caixasInicio = esperadas;
                QElapsedTimer t;
                // Each iteration uses two boxes, caixa for the screen and caixa + 1 for the raw
                // replay, which is why the counter moves by 2.
                for (int i = 0; i < op.warmup + op.scans; ++i, caixa += 2) {
                    // Typing happens before the timer starts; only the Enter key and the pending
                    // events are timed.
                    digita(tela.EdtCodBar, codigoCaixa(caixa));
                    const quint64 antes = banco.statementCount();
                    scan.clear();
                    gravando = true;
                    t.start();
                    tecla(tela.EdtCodBar, Qt::Key_Return); // the handler runs inside this
                    const qint64 aposTecla = t.nsecsElapsed();
                    processaTudo();                         // queued focus, repaint of list and totals
                    const qint64 fim = t.nsecsElapsed();
                    gravando = false;
                    // The number of statements the screen sent during this scan, by the database
                    // object's own counter.
                    const quint64 comandos = banco.statementCount() - antes;

                    ++esperadas;
                    // A scan counts as good only if there was no message and no modal, the totals
                    // field shows the expected count, the focus is back on EdtCodBar and the field
                    // is empty.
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
                        // The expected count is taken again from the screen, so a single bad scan
                        // is not counted against every scan after it.
                        esperadas = tela.DBEditQtdeCaixas->text().toInt();
                    }
                    // The same statements raw, for the next box (it goes on the same pallet).
                    double bruta = 0, lib = 0;
                    std::map<std::string, double> brutoScan;
                    for (const Comando &k : scan) {
                        // Every recorded statement runs again raw with box caixa replaced by caixa
                        // + 1. This happens in warm-up too, so the pallet grows the same way on
                        // both sides.
                        const double ms =
                            bruto.executa(k, [&](const std::string &v) { return trocaCaixa(v, caixa, caixa + 1); });
                        bruta += ms;
                        lib += k.ms;
                        brutoScan[rotulo(k.sql)] += ms;
                    }
                    // The raw replay added a box as well.
                    ++esperadas;
                    if (i < op.warmup)
                        continue;
                    // Sums the statements that share a label within this scan; ordem keeps each
                    // label's first appearance, which sets the order of the table rows.
                    std::map<std::string, double> libScan;
                    for (const Comando &k : scan) {
                        const std::string r = rotulo(k.sql);
                        if (std::find(ordem.begin(), ordem.end(), r) == ordem.end())
                            ordem.push_back(r);
                        libScan[r] += k.ms;
                    }
                    for (const auto &[r, ms] : libScan)
                        libMs[r].push_back(ms);
                    for (const auto &[r, ms] : brutoScan)
                        brutoMs[r].push_back(ms);
                    // Nanoseconds become milliseconds.
                    total.push_back(double(fim) / 1e6);
                    tecladoMs.push_back(double(aposTecla) / 1e6);
                    eventosMs.push_back(double(fim - aposTecla) / 1e6);
                    instrucoes.push_back(double(comandos));
                    somaBruta.push_back(bruta);
                    somaLib.push_back(lib);
                }

                const int depois = std::stoi(valor(conn, "select count(*) from orvex_pcp.lote_entrada where id_pallet = "
                                                             + std::to_string(kPalletAtual)));
                std::printf("\nOne station (real TF_Pallet, offscreen, keyboard wedge)\n");
                std::printf("  boxes in the database: %s; working list: %d pallet(s) on the screen\n",
                            valor(conn, "select count(*) from orvex_pcp.lote_entrada").c_str(), linhasLista);
                std::printf("  current pallet %lld: %d boxes before, %d after %d warm-up + %d timed scans "
                            "(each followed by one raw scan)\n", kPalletAtual, caixasInicio, depois, op.warmup, op.scans);
                std::printf("  %-34s %8s %8s %8s %8s\n", "ms per scan", "median", "p99", "mean", "max");
                // v is never empty here, because main accepts --scans only when it is at least 1.
                auto linha = [](const char *nome, const std::vector<double> &v) {
                    double soma = 0;
                    for (double x : v)
                        soma += x;
                    std::printf("  %-34s %8.3f %8.3f %8.3f %8.3f\n", nome, mediana(v), percentil(v, 0.99),
                                soma / double(v.size()), *std::max_element(v.begin(), v.end()));
                };
                linha("Enter to refreshed list (total)", total);
                linha("  handler (inside the Enter key)", tecladoMs);
                linha("  pending events (focus, paint)", eventosMs);
                linha("  library's statements (sum)", somaLib);
                linha("raw statements of a scan (sum)", somaBruta);
                std::printf("  SQL statements per scan on \"Data_Base\": min %.0f, median %.0f, max %.0f\n",
                            *std::min_element(instrucoes.begin(), instrucoes.end()), mediana(instrucoes),
                            *std::max_element(instrucoes.begin(), instrucoes.end()));
                std::printf("  scans not as expected: %d\n", falhas);

                std::printf("\n  Per statement, ms (library: db::Query on the screen; raw: PQexecPrepared, same connection)\n");
                std::printf("  %-30s %8s %8s %8s %8s %7s\n", "statement", "lib med", "lib p99", "raw med", "raw p99",
                            "lib/raw");
                double somaMedianas = 0;
                for (const std::string &r : ordem) {
                    const std::vector<double> &l = libMs[r], &b = brutoMs[r];
                    // The last column is the ratio of the library's median to the raw median for
                    // each label.
                    somaMedianas += mediana(b);
                    std::printf("  %-30s %8.3f %8.3f %8.3f %8.3f %7.2f\n", r.c_str(), mediana(l), percentil(l, 0.99),
                                mediana(b), percentil(b, 0.99), mediana(l) / mediana(b));
                }
                std::printf("  %-30s %8s %8s %8.3f\n", "sum of raw medians", "", "", somaMedianas);

                const double p99 = percentil(total, 0.99);
                // Compares the whole scan as the operator sees it with the raw statements alone.
                const double razao = mediana(total) / mediana(somaBruta);
                std::printf("\n  goal p99 < 5 ms (Enter to refreshed list): %s (%.2f ms)\n", p99 < 5.0 ? "met" : "MISSED", p99);
                std::printf("  goal whole scan <= 1.5 x raw statements: %s (median %.2f / %.2f ms = %.2f; p99 %.2f / %.2f = %.2f)\n",
                            razao <= 1.5 ? "met" : "MISSED", mediana(total), mediana(somaBruta), razao, p99,
                            percentil(somaBruta, 0.99), p99 / percentil(somaBruta, 0.99));
                // Each iteration adds two boxes: with 20 warm-up and 500 timed scans the pallet
                // must hold exactly 1,040 more.
                if (falhas || depois != caixasInicio + 2 * (op.warmup + op.scans))
                    rc = 1;
            }
            // The callback captures scan and gravando, which end with this scope, so it is cleared
            // first.
            banco.aoExecutar = nullptr;
            // scan still holds the last timed scan. Its box is caixa − 2, and caixa itself has
            // never been used.
            if (!scan.empty())
                mostraPlanos(conn, scan, caixa - 2, caixa);
        }
        platform::Sons::define(nullptr);
        // Released from the database object before it goes away; the connection is closed with
        // PQfinish just after.
        banco.releaseHandle();
    }
    PQfinish(conn);
    return rc;
}

// ---- twenty stations ----

// Busy and total jiffies of the whole machine (/proc/stat): the CPU a scan costs, client and
// server together, and so the rate two cores allow.
// CPU seconds of this process (the stations' client side), user and system.
double cpuProcesso()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Reads the eight counters on the aggregate cpu line. The fourth and fifth (idle and iowait) count
// as idle, and the result is busy and total. If the file cannot be opened, both come back as 0.
std::pair<double, double> cpuMaquina()
{
    std::FILE *f = std::fopen("/proc/stat", "r");
    unsigned long long v[8] = {};
    if (f) {
        if (std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                        &v[6], &v[7]) != 8)
            v[0] = 0;
        std::fclose(f);
    }
    const double ocioso = double(v[3] + v[4]);
    double todos = 0;
    for (unsigned long long x : v)
        todos += double(x);
    return {todos - ocioso, todos};
}

// Each station's results. They are written only by its own thread and read after join.
struct Estacao {
    std::vector<long long> pallets; // filled in turn, caixasPorPallet boxes each
    int caixasPorPallet = 0;
    // Accepted boxes in order; the number of them decides when the station moves to its next
    // pallet.
    std::vector<long long> aceitas;
    // Time of each accepted scan only.
    std::vector<double> ms;
    long long erros = 0;
    // Only the first error text is kept; erros counts all of them.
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
        // The session names this thread's own database object.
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
        size_t palletAtual = 0;
        leitura.numero_pallet = QString::number(e.pallets.at(palletAtual));
        auto erro = [&](const QString &o_que) {
            if (++e.erros == 1)
                e.primeiroErro = o_que.toStdString() + "\n";
        };
        // main waits until all stations have reached this point, so connection setup falls outside
        // the timed run.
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
                // An exception skips the ++lidas below, so it does not count toward statements per
                // read.
                continue;
            }
            ++lidas;
            // A read that produced a message counts in lidas but is not accepted.
            if (!mensagem.isEmpty()) {
                erro(mensagem);
                continue;
            }
            e.aceitas.push_back(caixa);
            e.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            // The operator takes the next pallet (its code read is not timed).
            if (e.caixasPorPallet > 0 && e.aceitas.size() % size_t(e.caixasPorPallet) == 0
                && palletAtual + 1 < e.pallets.size())
                leitura.numero_pallet = QString::number(e.pallets.at(++palletAtual));
        }
        // Zero when nothing was read.
        e.comandosPorLeitura = lidas ? double(banco.statementCount() - comandosAntes) / double(lidas) : 0;
        banco.releaseHandle();
    }
    PQfinish(c);
}

// Keeps a host connection open, creates extra pallets when a pallet size is set, and starts one
// thread per station. It waits until all are ready, snapshots CPU, runs for op.segundos, stops and
// joins them. It then checks the database over a fresh connection and returns 0 only if the
// throughput goal is met with no error, no lost box and no extra box.
int vinteEstacoes(const char *conninfo, const Opcoes &op)
{
    // The host's own connection stays open, as in the ERP (the stations never use it: each
    // reads on its own connection, its decoder included).
    PGconn *principal = conecta(conninfo);
    db::Database host(QStringLiteral("Data_Base"));
    host.adopt(principal);
    std::vector<Estacao> estacoes(size_t(op.estacoes));
    std::vector<std::thread> threads;
    std::atomic<int> prontas{0};
    std::atomic<bool> comeca{false}, para{false};
    // With a pallet size, each station gets open pallets of its own beyond the generated ones.
    const long long porEstacao = op.caixasPorPallet > 0 ? kBlocoEstacao / op.caixasPorPallet + 1 : 0;
    const long long primeiroNovo = std::stoll(valor(principal, "select max(id_pallet) + 1 from orvex_pcp.pallet"));
    if (porEstacao > 0) {
        valor(principal, "insert into orvex_pcp.pallet (id_pallet, tipo, situacao, origem, sequencial_produto, "
                         "id_camara, data_abertura, usuario_abertura, nome_terminal) "
                         "select n, 'N', 'I', 'E', 900, 1, now(), 'bench', 'ESTACAO-DEMO' from generate_series("
                             + std::to_string(primeiroNovo) + ", "
                             + std::to_string(primeiroNovo + porEstacao * op.estacoes - 1) + ") n returning 1");
    }
    for (int k = 0; k < op.estacoes; ++k) {
        Estacao &e = estacoes[size_t(k)];
        e.caixasPorPallet = op.caixasPorPallet;
        // A station's first pallet is its generated one; its new pallets follow as the block
        // starting at k × porEstacao.
        e.pallets.push_back(kPalletEstacoes + k);
        for (long long j = 0; j < porEstacao; ++j)
            e.pallets.push_back(primeiroNovo + k * porEstacao + j);
        // Each thread holds a reference into estacoes, which was fully sized before the threads
        // start, so the references stay valid.
        threads.emplace_back(roda, conninfo, k, std::ref(estacoes[size_t(k)]), kLivresEstacoes + k * kBlocoEstacao,
                             std::ref(prontas), std::cref(comeca), std::cref(para));
    }
    while (prontas < op.estacoes)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Taken only after all stations are ready, right before they start.
    const auto cpu0 = cpuMaquina();
    const double cliente0 = cpuProcesso();
    const auto t0 = std::chrono::steady_clock::now();
    comeca = true;
    std::this_thread::sleep_for(std::chrono::seconds(op.segundos));
    para = true;
    for (std::thread &t : threads)
        t.join();
    // The measured time includes waiting for the join, so it is at least op.segundos.
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const auto cpu1 = cpuMaquina();
    const double cliente1 = cpuProcesso();
    host.releaseHandle();
    PQfinish(principal);

    // Every accepted box is on its station's pallet, and nothing else is.
    PGconn *c = conecta(conninfo);
    long long aceitas = 0, erros = 0, perdidas = 0, sobras = 0;
    std::vector<double> ms;
    for (const Estacao &e : estacoes) {
        aceitas += (long long)e.aceitas.size();
        erros += e.erros;
        ms.insert(ms.end(), e.ms.begin(), e.ms.end());
        if (!e.primeiroErro.empty())
            std::fprintf(stderr, "station on pallet %lld: %s", e.pallets.front(), e.primeiroErro.c_str());
        std::string lista;
        for (long long b : e.aceitas)
            lista += (lista.empty() ? "" : ",") + std::to_string(b);
        std::string p;
        for (long long x : e.pallets)
            p += (p.empty() ? "" : ",") + std::to_string(x);
        // Counts boxes on any of this station's pallets.
        const std::string nosPallets = "select count(*) from orvex_pcp.lote_entrada where id_pallet = any('{" + p
                                       + "}'::numeric[])";
        // With no accepted boxes the array literal is '{}' and the count is 0.
        const long long nelas =
            std::stoll(valor(c, nosPallets + " and id_lote_entrada = any('{" + lista + "}'::numeric[])"));
        const long long noPallet = std::stoll(valor(c, nosPallets));
        // Accepted boxes the database does not show on the station's pallets.
        perdidas += (long long)e.aceitas.size() - nelas;
        // Boxes on the station's pallets that are not among the accepted ones.
        sobras += noPallet - nelas;
    }
    PQfinish(c);

    // Mean over stations, each station weighted the same.
    double comandos = 0;
    for (const Estacao &e : estacoes)
        comandos += e.comandosPorLeitura / double(estacoes.size());
    std::printf("\n%d stations at once (the real reading class, one connection each, %.1f s)\n", op.estacoes,
                segundos);
    if (op.caixasPorPallet > 0)
        std::printf("  each station takes a new pallet every %d boxes\n", op.caixasPorPallet);
    else
        std::printf("  each station fills one pallet for the whole run\n");
    std::printf("  statements per scan (mean over stations): %.1f\n", comandos);
    std::printf("  accepted scans: %lld, errors: %lld, accepted but not on the pallet: %lld, on a pallet "
                "but not accepted: %lld\n", aceitas, erros, perdidas, sobras);
    std::printf("  throughput: %.1f scans/s; per scan: median %.2f ms, p99 %.2f ms\n", double(aceitas) / segundos,
                ms.empty() ? 0.0 : mediana(ms), ms.empty() ? 0.0 : percentil(ms, 0.99));
    // ocupado is the share of all CPU time the machine spent busy. For example, 50% busy on 4
    // cores for 20 s is 40,000 ms of CPU; over 20,000 scans that is 2 ms per scan, so at most
    // 2,000 scans/s.
    const double ocupado = (cpu1.first - cpu0.first) / std::max(1.0, cpu1.second - cpu0.second);
    const double cpuMs = ocupado * double(std::thread::hardware_concurrency()) * segundos * 1000.0
                         / std::max(1.0, double(aceitas));
    std::printf("  machine CPU busy %.0f%% of %u cores: %.2f ms of CPU per scan (client and server), so at most "
                "%.0f scans/s on this machine\n", 100 * ocupado, std::thread::hardware_concurrency(), cpuMs,
                double(std::thread::hardware_concurrency()) * 1000.0 / std::max(0.001, cpuMs));
    // Process CPU per accepted scan; the rest of cpuMs is the server and everything else on the
    // machine.
    const double clienteMs = (cliente1 - cliente0) * 1000.0 / std::max(1.0, double(aceitas));
    std::printf("    of which the stations' client side (this process) %.2f ms, the server and the rest %.2f ms\n",
                clienteMs, cpuMs - clienteMs);
    const bool ok = double(aceitas) / segundos > 1500 && erros == 0 && perdidas == 0 && sobras == 0;
    std::printf("  goal > 1,500 scans/s, no error, nothing lost or duplicated: %s\n", ok ? "met" : "MISSED");
    return ok ? 0 : 1;
}

} // namespace

// Sets the program name and makes the platform offscreen unless one is already set. It parses the
// options and requires ORVEX_BENCH_PG. It runs the single station, where a DatabaseError ends the
// program with 1, then the stations; the result combines both return codes with OR.
int main(int argc, char **argv)
{
    bench::nomePrograma() = "bench_pallet_scan";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Opcoes op;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Parses a comma list in which each size must be 1 to 100 and no smaller than the one
        // before it. "--list=1,5,20" gives {1, 5, 20}. "--list=5,1", an empty value or a trailing
        // comma (which reads as 0) is rejected.
        auto listas = [](const std::string &a, std::vector<int> &destino) {
            if (a.rfind("--list=", 0) != 0)
                return false;
            destino.clear();
            for (size_t i = 7; i <= a.size();) {
                const size_t fim = std::min(a.find(',', i), a.size());
                const int n = std::atoi(a.substr(i, fim - i).c_str());
                if (n < 1 || n > 100 || (!destino.empty() && n < destino.back()))
                    return false; // history pallets 1000022..1000121, growing lists only
                destino.push_back(n);
                i = fim + 1;
            }
            return !destino.empty();
        };
        // Accepts positive values, and zero only for --warmup and --pallet-boxes. A matching
        // prefix with a bad value returns false, so the chain below falls through and ends in the
        // usage message.
        auto numero = [&](const char *prefixo, int &destino) {
            if (a.rfind(prefixo, 0) != 0)
                return false;
            destino = std::atoi(a.c_str() + std::strlen(prefixo));
            return destino > 0
                   || (destino == 0
                       && (std::strcmp(prefixo, "--warmup=") == 0 || std::strcmp(prefixo, "--pallet-boxes=") == 0));
        };
        if (!numero("--scans=", op.scans) && !numero("--warmup=", op.warmup) && !numero("--stations=", op.estacoes)
            && !numero("--seconds=", op.segundos) && !numero("--pallet-boxes=", op.caixasPorPallet)
            && !listas(a, op.listas)) {
            std::fprintf(stderr, "usage: bench_pallet_scan [--scans=N] [--warmup=N] [--stations=N] [--seconds=N] "
                                 "[--pallet-boxes=N] [--list=N[,N...]]\n");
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
    // The stations run even when the single station returned 1.
    rc |= vinteEstacoes(conninfo, op);
    return rc;
}
