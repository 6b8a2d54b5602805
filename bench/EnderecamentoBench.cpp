// Pallet addressing on a large plant: from the pallet code read to the committed address,
// through the addressing core, for pallets drawn at random and stored at addresses with room
// (single, free-type, collective); then the same pallets taken out again; then the plans of
// the statements the addressing relies on.
//   ORVEX_BENCH_PG="host=... port=... user=... dbname=..." bench_enderecamento [--pallets=2000] [--warmup=50]
// Expects the volume of bench/consulta-volume.sql (pallets 1000001..1100000, addresses 100001..110000).
#include "BenchComum.h"

#include "db/Database.h"
#include "host/Sessao.h"
#include "storage/EnderecamentoPallet.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::percentil;

// The tables a sequential scan must not reach; the rest are small reference tables.
const char *const kGrandes[] = {"pallet", "lote_entrada", "enderecamento_caixa", "endereco_almoxarifado",
                                "historico_bloqueio_endereco"};

// One free position of an address: its id, the code typed to reach it (busca), its chamber's code
// and its type letter. An address with three free positions appears three times.
struct Destino {
    long long id;
    long long busca;
    long long camara; // chamber code
    char tipo;
};

// Samples of one measured step, one entry per timed pallet in each vector: wall time in ms and
// number of statements sent.
struct Serie {
    std::vector<double> ms;
    std::vector<double> comandos;
};

// Arithmetic mean; an empty vector gives 0 instead of dividing by zero.
double media(const std::vector<double> &v)
{
    double s = 0;
    for (double x : v)
        s += x;
    return v.empty() ? 0 : s / double(v.size());
}

// Runs sql with text parameters; any status other than rows or command-ok ends the program through
// bench::falha with the statement. The caller must PQclear the result.
PGresult *executa(PGconn *c, const std::string &sql, const std::vector<std::string> &params = {})
{
    std::vector<const char *> p;
    for (const std::string &s : params)
        p.push_back(s.c_str());
    PGresult *r = PQexecParams(c, sql.c_str(), int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
    const auto estado = PQresultStatus(r);
    if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK)
        bench::falha(sql, c);
    return r;
}

// First column of the first row as text; both no row and NULL give an empty string, which the
// Saída check reads as "no address".
std::string valor(PGconn *c, const std::string &sql, const std::vector<std::string> &params)
{
    PGresult *r = executa(c, sql, params);
    std::string v = PQntuples(r) && !PQgetisnull(r, 0, 0) ? PQgetvalue(r, 0, 0) : std::string();
    PQclear(r);
    return v;
}

// EXPLAIN ANALYZE inside a transaction rolled back, so the plans of the updates change nothing.
void plano(PGconn *c, const char *titulo, const std::string &sql, const std::vector<std::string> &params,
           std::vector<std::string> &varreduras)
{
    // EXPLAIN ANALYZE really executes the statement, so the updates and the insert below are
    // wrapped in a transaction that is rolled back.
    PQclear(executa(c, "begin"));
    PGresult *r = executa(c, "explain (analyze, buffers, costs off, timing off) " + sql, params);
    std::printf("\n%s\n", titulo);
    for (int i = 0; i < PQntuples(r); ++i) {
        const std::string linha = PQgetvalue(r, i, 0);
        std::printf("  %s\n", linha.c_str());
        // A large table counts as scanned when "Seq Scan on <table>" is followed by a space (an
        // alias, as in "Seq Scan on pallet p") or ends the line; the trailing-space test keeps a
        // longer table name that starts with the same text from matching.
        for (const char *t : kGrandes)
            if (linha.find(std::string("Seq Scan on ") + t + " ") != std::string::npos
                || linha.ends_with(std::string("Seq Scan on ") + t))
                varreduras.push_back(std::string(titulo) + ": " + t);
    }
    PQclear(r);
    PQclear(executa(c, "rollback"));
}

// Prints median, p99 and max of the times and the mean statement count; it expects a non-empty
// series, which every caller holds once a pallet has been timed.
void imprime(const char *nome, const Serie &s)
{
    std::printf("  %-28s %8.2f %8.2f %8.2f %12.1f\n", nome, percentil(s.ms, 0.5), percentil(s.ms, 0.99),
                *std::max_element(s.ms.begin(), s.ms.end()), media(s.comandos));
}

} // namespace

int main(int argc, char **argv)
{
    bench::nomePrograma() = "bench_enderecamento";
    QCoreApplication app(argc, argv);
    // Defaults; a flag value that atoi cannot read becomes 0.
    int quantos = 2000;
    int aquecimento = 50;
    for (int i = 1; i < argc; ++i) {
        if (!std::strncmp(argv[i], "--pallets=", 10))
            quantos = std::atoi(argv[i] + 10);
        else if (!std::strncmp(argv[i], "--warmup=", 9))
            aquecimento = std::atoi(argv[i] + 9);
    }
    const char *conninfo = std::getenv("ORVEX_BENCH_PG");
    if (!conninfo)
        bench::falha("ORVEX_BENCH_PG is not set");
    PGconn *conn = bench::conecta(conninfo);
    // Warm-up pallets need pallets and places too: 2000 timed plus 50 warm-up requires 2050 of
    // each.
    const int total = quantos + aquecimento;

    // Pallets that may be stored (complete or incomplete, at no address), and one place per
    // free position of the volume's addresses (a free-type address takes up to 20 here).
    std::vector<long long> pallets;
    {
        // Candidates are volume pallets that are complete or incomplete and have no address yet.
        PGresult *r = executa(conn, "select id_pallet from orvex_pcp.pallet"
                                    " where id_pallet between 1000001 and 1100000 and id_endereco_almoxarifado is null"
                                    "   and situacao in ('C', 'I') order by id_pallet");
        for (int i = 0; i < PQntuples(r); ++i)
            pallets.push_back(std::atoll(PQgetvalue(r, i, 0)));
        PQclear(r);
    }
    std::vector<Destino> lugares;
    {
        // Free positions per address: a 'U' holds 1, an 'L' up to 20, any other type its
        // numero_posicoes, less the pallets already there; a collective with 4 positions and one
        // pallet yields 3.
        PGresult *r = executa(conn,
            "select e.id_endereco_almoxarifado, e.busca, c.codigo_camara, e.tipo_endereco,"
            "       case e.tipo_endereco when 'U' then 1 when 'L' then 20 else e.numero_posicoes end"
            "       - (select count(*) from orvex_pcp.pallet p"
            "           where p.id_endereco_almoxarifado = e.id_endereco_almoxarifado) livres"
            "  from orvex_mat.endereco_almoxarifado e join orvex_mat.camara c on c.id_camara = e.id_camara"
            " where e.id_endereco_almoxarifado between 100001 and 110000 and e.ativo = 1 and e.situacao = 'L'"
            "   and e.alocado = 0 and e.id_destino_abate is null"
            " order by e.id_endereco_almoxarifado");
        // Pushes one Destino for each free position counted in column 4.
        for (int i = 0; i < PQntuples(r); ++i)
            for (int k = std::atoi(PQgetvalue(r, i, 4)); k > 0; --k)
                lugares.push_back({std::atoll(PQgetvalue(r, i, 0)), std::atoll(PQgetvalue(r, i, 1)),
                                   std::atoll(PQgetvalue(r, i, 2)), PQgetvalue(r, i, 3)[0]});
        PQclear(r);
    }
    // Ends the run before any pallet moves when the volume cannot supply the pallets and places
    // the run needs.
    if (int(pallets.size()) < total || int(lugares.size()) < total)
        bench::falha("the volume has " + std::to_string(pallets.size()) + " pallets and " + std::to_string(lugares.size())
                     + " free places for " + std::to_string(total) + ": run bench/consulta on a fresh volume");
    // A fixed seed makes every run on the same volume draw the same pallets, places and exit
    // order. The one generator keeps advancing through all three shuffles.
    std::mt19937_64 sorteio(6);
    std::shuffle(pallets.begin(), pallets.end(), sorteio);
    std::shuffle(lugares.begin(), lugares.end(), sorteio);
    // Shrinking after the shuffle keeps a random subset rather than the lowest ids.
    pallets.resize(size_t(total));
    lugares.resize(size_t(total));

    db::Database banco(QStringLiteral("Data_Base"));
    // Adopting conn lets statementCount on banco count the statements sent, the basis of the
    // statement columns.
    banco.adopt(conn);
    QString mensagem;
    storage::AcoesEnderecamento acoes;
    // Warnings and errors alike are kept as the last message, which recusado prints.
    acoes.aviso = [&](const QString &t) { mensagem = t; };
    acoes.erro = [&](const QString &t) { mensagem = t; };
    storage::EnderecamentoPallet enderecamento(host::Sessao{}, acoes);
    // Ends the run through bench::falha with the step, the pallet and the last message the core
    // reported.
    auto recusado = [&](const std::string &passo, long long pallet) {
        bench::falha(passo + " of pallet " + std::to_string(pallet) + " refused: " + mensagem.toStdString());
    };

    // ---- Entrada: chamber and address (not timed as the goal), then the pallet code ----
    Serie destino, entrada;
    std::map<char, int> porTipo;
    // 'E' is the operation of storing; the Saída loop below switches to 'S'.
    enderecamento.defineOperacao(QLatin1Char('E'));
    for (int i = 0; i < total; ++i) {
        const Destino &d = lugares[size_t(i)];
        const long long p = pallets[size_t(i)];
        mensagem.clear();
        QElapsedTimer t;
        t.start();
        // Counts only the chamber and address steps; the pallet step takes its own count below.
        quint64 antes = banco.statementCount();
        if (!enderecamento.informaCamara(double(d.camara)) || !enderecamento.informaEndereco(double(d.busca)))
            recusado("chamber " + std::to_string(d.camara) + ", address " + std::to_string(d.busca), p);
        const double msDestino = double(t.nsecsElapsed()) / 1e6;
        const double cmdDestino = double(banco.statementCount() - antes);
        enderecamento.reiniciaLista(); // one pallet per commit: the list starts empty

        // The pallet code as read: pallet 1000123 becomes "P1000123".
        const QString codigo = QStringLiteral("P%1").arg(p);
        antes = banco.statementCount();
        t.restart();
        bool ok = false;
        // A refusal may come back as a result other than Pallet or as an exception; both end in
        // the same recusado path.
        try {
            ok = enderecamento.processaCodigo(codigo) == storage::ResultadoCodigo::Pallet;
        } catch (const storage::ErroEnderecamento &e) {
            mensagem = e.mensagem();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const double cmd = double(banco.statementCount() - antes);
        if (!ok)
            recusado("Entrada", p);
        // Checked on conn after the timing has stopped, so this query counts in neither the time
        // nor the statements.
        if (valor(conn, "select id_endereco_almoxarifado from orvex_pcp.pallet where id_pallet = $1",
                  {std::to_string(p)}) != std::to_string(d.id))
            bench::falha("pallet " + std::to_string(p) + " is not at address " + std::to_string(d.id) + " after the commit");
        // Warm-up pallets are still stored and checked, but not recorded.
        if (i < aquecimento)
            continue;
        destino.ms.push_back(msDestino);
        destino.comandos.push_back(cmdDestino);
        entrada.ms.push_back(ms);
        entrada.comandos.push_back(cmd);
        // Counts only timed pallets, matching the counts printed in the summary line.
        ++porTipo[d.tipo];
    }

    // ---- Saída: the same pallets, in another order ----
    Serie saida;
    // Exactly the pallets stored above, taken out in a new order drawn from the same generator.
    std::vector<long long> fora = pallets;
    std::shuffle(fora.begin(), fora.end(), sorteio);
    enderecamento.defineOperacao(QLatin1Char('S'));
    for (int i = 0; i < total; ++i) {
        const long long p = fora[size_t(i)];
        mensagem.clear();
        // Cleared before each pallet, so every Saída is one pallet per commit, like the Entrada.
        enderecamento.reiniciaLista();
        const quint64 antes = banco.statementCount();
        QElapsedTimer t;
        t.start();
        bool ok = false;
        try {
            ok = enderecamento.processaCodigo(QStringLiteral("P%1").arg(p)) == storage::ResultadoCodigo::Pallet;
        } catch (const storage::ErroEnderecamento &e) {
            mensagem = e.mensagem();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const double cmd = double(banco.statementCount() - antes);
        if (!ok)
            recusado("Saída", p);
        // An empty value means the pallet's address is NULL, as valor maps NULL to an empty
        // string.
        if (!valor(conn, "select id_endereco_almoxarifado from orvex_pcp.pallet where id_pallet = $1", {std::to_string(p)})
                 .empty())
            bench::falha("pallet " + std::to_string(p) + " still has an address after the Saída");
        if (i < aquecimento)
            continue;
        saida.ms.push_back(ms);
        saida.comandos.push_back(cmd);
    }

    std::printf("Pallet addressing: %d pallets at random out of 100,000 (after %d warm-up), to %d single, "
                "%d free-type and %d collective places\n",
                quantos, aquecimento, porTipo['U'], porTipo['L'], porTipo['C']);
    std::printf("  %-28s %8s %8s %8s %12s\n", "ms per pallet", "median", "p99", "max", "statements");
    imprime("chamber + address typed", destino);
    imprime("Entrada: code to commit", entrada);
    imprime("Saída: code to commit", saida);
    // The goal is met only if both Entrada and Saída have a p99 under 15 ms.
    const double p99 = std::max(percentil(entrada.ms, 0.99), percentil(saida.ms, 0.99));
    std::printf("  goal p99 < 15 ms: %s (Entrada %.2f ms, Saída %.2f ms)\n", p99 < 15.0 ? "met" : "MISSED",
                percentil(entrada.ms, 0.99), percentil(saida.ms, 0.99));
    // The plans below use conn directly through executa.
    banco.releaseHandle();

    // ---- plans: a collective address holding one pallet, and a pallet of 10 boxes ----
    const std::string pallet = std::to_string(pallets.front());
    const std::string coletivo = "100010"; // collective, 4 places, one pallet of the volume on it
    // Looks up the chamber id, the chamber code and the typed code of the collective address, for
    // the statements whose plans follow.
    const std::string camara = valor(conn, "select id_camara from orvex_mat.endereco_almoxarifado"
                                           " where id_endereco_almoxarifado = $1", {coletivo});
    const std::string codigoCamara = valor(conn, "select codigo_camara from orvex_mat.camara where id_camara = $1", {camara});
    const std::string busca = valor(conn, "select busca from orvex_mat.endereco_almoxarifado"
                                          " where id_endereco_almoxarifado = $1", {coletivo});
    // The per-address pallet count, reused as a correlated subquery in several statements below.
    const std::string ocupacao = "(SELECT COUNT(*) FROM ORVEX_PCP.PALLET PO"
                                 " WHERE PO.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO)";
    std::vector<std::string> varreduras;
    plano(conn, "Pallet read (pallet code)",
          "SELECT P.*, CASE P.SITUACAO WHEN 'C' THEN 'COMPLETO' WHEN 'I' THEN 'INCOMPLETO' WHEN 'A' THEN 'ABERTO'"
          " WHEN 'E' THEN 'ENCERRADO' END SITUACAO_DESCRICAO FROM ORVEX_PCP.PALLET P WHERE P.ID_PALLET = $1",
          {pallet}, varreduras);
    // Parameters are company 1, chamber 0 (which the statement treats as any chamber) and the
    // address code.
    plano(conn, "Address availability (address typed)",
          "SELECT E.ID_ENDERECO_ALMOXARIFADO, E.BUSCA CODIGO_ENDERECO, E.DESCRICAO, C.CODIGO_CAMARA, C.ID_CAMARA,"
          " C.DESCRICAO DESCRICAO_CAMARA, E.TIPO_ENDERECO, E.ALOCADO, " + ocupacao + " NUMERO_PALLET_ENDERECADOS,"
          " E.NUMERO_POSICOES, E.ID_DESTINO_ABATE"
          " FROM ORVEX_MAT.ALMOXARIFADO A, ORVEX_MAT.CAMARA C, ORVEX_MAT.ENDERECO_ALMOXARIFADO E"
          " WHERE A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO AND C.ID_CAMARA = E.ID_CAMARA"
          " AND E.ATIVO = 1 AND E.TIPO_ENDERECO IN ('U', 'L', 'C') AND A.CODIGO_EMPRESA = $1"
          " AND ($2 = 0 OR C.CODIGO_CAMARA = $2) AND E.BUSCA = $3",
          {"1", "0", busca}, varreduras);
    plano(conn, "First available address of a chamber (chamber typed)",
          "SELECT E.ID_ENDERECO_ALMOXARIFADO, E.BUSCA CODIGO_ENDERECO, E.DESCRICAO, E.ID_DESTINO_ABATE"
          " FROM ORVEX_MAT.ALMOXARIFADO A, ORVEX_MAT.CAMARA C, ORVEX_MAT.ENDERECO_ALMOXARIFADO E"
          " WHERE A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO AND C.ID_CAMARA = E.ID_CAMARA"
          " AND E.ATIVO = 1 AND C.CODIGO_CAMARA = $1 AND A.CODIGO_EMPRESA = $2 AND E.SITUACAO <> 'B'"
          " AND ((E.TIPO_ENDERECO = 'U' AND E.ALOCADO = 0 AND " + ocupacao + " = 0) OR E.TIPO_ENDERECO = 'L'"
          " OR (E.TIPO_ENDERECO = 'C' AND " + ocupacao + " < E.NUMERO_POSICOES)) ORDER BY E.DESCRICAO LIMIT 1",
          {codigoCamara, "1"}, varreduras);
    plano(conn, "Product mixing (before the commit)",
          "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, " + ocupacao + " QTDE_PALLETS"
          " FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO E"
          " JOIN ORVEX_PCP.PALLET PA ON PA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO AND PA.ID_CAMARA = E.ID_CAMARA"
          " JOIN ORVEX_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PA.SEQUENCIAL_PRODUTO"
          " WHERE E.ID_CAMARA = $1 AND E.PERMITE_MISTURAR_PRODUTOS = 0"
          " AND ($2 = 0 OR E.ID_ENDERECO_ALMOXARIFADO = $2)"
          " AND P.SEQUENCIAL_PRODUTO <> COALESCE((SELECT T.SEQUENCIAL_PRODUTO FROM ORVEX_PCP.PALLET T"
          " WHERE T.ID_PALLET = $3), 0)"
          " GROUP BY P.CODIGO_PRODUTO, P.DESCRICAO, E.ID_ENDERECO_ALMOXARIFADO"
          " ORDER BY E.ID_ENDERECO_ALMOXARIFADO, P.CODIGO_PRODUTO",
          {camara, coletivo, pallet}, varreduras);
    plano(conn, "Server: the address locked", "select * from orvex_mat.endereco_almoxarifado"
          " where id_endereco_almoxarifado = $1 for update", {coletivo}, varreduras);
    plano(conn, "Server: occupancy counted under the lock",
          "select count(*) from orvex_pcp.pallet where id_endereco_almoxarifado = $1", {coletivo}, varreduras);
    plano(conn, "Server: other products at the address",
          "select 1 from orvex_pcp.pallet o where o.id_endereco_almoxarifado = $1"
          " and o.sequencial_produto is distinct from $2", {coletivo, "2"}, varreduras);
    plano(conn, "Server: the pallet's boxes follow its chamber and address (one update)",
          "update orvex_pcp.lote_entrada set id_endereco_almoxarifado = $3::numeric,"
          " codigo_almoxarifado = coalesce($4::numeric, codigo_almoxarifado), id_camara = coalesce($2::numeric, id_camara)"
          " where id_pallet = $1", {pallet, camara, coletivo, "1"}, varreduras);
    plano(conn, "Server: the boxes' open addressing records closed",
          "update orvex_pcp.enderecamento_caixa ec set data_saida = localtimestamp from orvex_pcp.lote_entrada le"
          " where le.id_pallet = $1 and ec.id_lote_entrada = le.id_lote_entrada and ec.data_saida is null",
          {pallet}, varreduras);
    plano(conn, "Server: the boxes' new records",
          "insert into orvex_pcp.enderecamento_caixa (id_lote_entrada, id_camara, id_endereco_almoxarifado)"
          " select id_lote_entrada, $2::numeric, $3::numeric from orvex_pcp.lote_entrada"
          " where id_pallet = $1 and cancelado = 0 and expedido = 0", {pallet, camara, coletivo}, varreduras);
    // No plan contains a sequential scan of a listed large table.
    if (varreduras.empty())
        std::printf("\nNo sequential scan of a large table in these plans.\n");
    for (const std::string &v : varreduras)
        std::printf("\nSEQUENTIAL SCAN of a large table: %s\n", v.c_str());
    PQfinish(conn);
    // Exit status 0 only when the p99 goal is met and no large table was scanned; either miss
    // gives 2.
    return p99 < 15.0 && varreduras.empty() ? 0 : 2;
}
