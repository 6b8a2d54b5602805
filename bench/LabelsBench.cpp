// Label printing on the demo plant, three measurements in one run:
//  1. one template label with 30 placeholders filled and sent to a file port through
//     ImprimeLayoutZPL, against the same statements through raw libpq plus writing the same bytes;
//  2. labels per second of one label worker printing to a file port;
//  3. how late the main thread's event loop runs while a worker prints to a slow serial port
//     (a pseudo-terminal drained at a serial rate).
//   ORVEX_BENCH_PG="host=... port=... user=... dbname=..." bench_labels
//       [--iterations=2000] [--warmup=200] [--labels=500] [--serial-labels=100] [--baud=19200]
//       [--only=1|2|3] [--commit-flush=off] [--port-dir=DIR]
// Expects the demo plant (database/create-database --demo); bench/labels brings one up.

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "host/Sessao.h"
#include "labels/ImpressaoEtiqueta.h"
#include "labels/PreenchimentoZPL.h"
#include "labels/SaidaImpressora.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/TParametrosEtiquetaList.h"

#include "BenchComum.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

using bench::percentil;
using bench::mediana;

// Id of the layout row written by gravaLayout; kept as a double because that is the type
// ImprimeLayoutZPL and the label request take, and converted to an integer for SQL text.
constexpr double kLayout = 9030;          // the benchmark's layout, written on every run
// The lote_entrada id whose label is printed; etiquetaCompleta looks for text containing this
// number in the label.
constexpr const char *kCaixa = "100061";  // a demo box on pallet 1
constexpr const char *kEstacao = "ESTACAO-DEMO";

// Run options; main replaces each default only from a flag that passes its minimum.
struct Opcoes {
    int iteracoes = 2000;
    int aquecimento = 200;
    int etiquetas = 500;
    int etiquetasSerial = 100;
    int baud = 19200;
    int so = 0;               // run only this measurement (0: all three)
    bool descargaCommit = true; // false: synchronous_commit off on every connection of the run
    QString pastaPortas;        // where the file ports go (default: the temporary folder)
};

// A box label as a plant would write it: every column of the SQL is used once.
const char *const kSql =
    "select e.razao_social as \"RAZAO_SOCIAL\", e.nome_fantasia as \"NOME_FANTASIA\", e.cnpj as \"CNPJ\",\n"
    "       e.sif as \"SIF\", e.cidade || '/' || e.uf as \"CIDADE_UF\",\n"
    "       pr.codigo_produto as \"CODIGO_PRODUTO\", pr.descricao as \"DESCRICAO\",\n"
    "       upper(pr.descricao) as \"DESCRICAO_EXPORTACAO\",\n"
    "       CAST(pr.quantidade_caixa_pallet AS integer) as \"CAIXAS_PALLET\",\n"
    "       replace(to_char(pr.peso_padrao, 'FM99990.000'), '.', ',') as \"PESO_PADRAO\",\n"
    "       l.numero_caixa as \"NUMERO_CAIXA\", CAST(l.id_lote_entrada AS bigint) as \"ID_LOTE_ENTRADA\",\n"
    "       replace(to_char(l.peso, 'FM99990.000'), '.', ',') as \"PESO_LIQUIDO\",\n"
    "       replace(to_char(l.tara_total, 'FM99990.000'), '.', ',') as \"TARA\",\n"
    "       replace(to_char(l.peso + l.tara_total, 'FM99990.000'), '.', ',') as \"PESO_BRUTO\",\n"
    "       CAST(l.quantidade AS integer) as \"QUANTIDADE\",\n"
    "       to_char(l.data_producao, 'DD/MM/YYYY') as \"DATA_PRODUCAO\",\n"
    "       to_char(l.data_validade, 'DD/MM/YYYY') as \"DATA_VALIDADE\",\n"
    "       to_char(l.data_producao, 'YYMMDD') as \"PRODUCAO_AAMMDD\",\n"
    "       to_char(l.data_validade, 'YYMMDD') as \"VALIDADE_AAMMDD\",\n"
    "       l.data_validade - l.data_producao as \"DIAS_VALIDADE\",\n"
    "       coalesce(CAST(CAST(p.id_pallet AS integer) AS text), '') as \"ID_PALLET\",\n"
    "       coalesce('P' || CAST(p.id_pallet AS integer), '') as \"CODIGO_PALLET\",\n"
    "       coalesce(to_char(p.data_abertura, 'DD/MM/YYYY HH24:MI'), '') as \"DATA_PALLET\",\n"
    "       coalesce(c.descricao, '') as \"CAMARA\", coalesce(t.descricao, '') as \"TABELA_PCP\",\n"
    "       rpad(pr.codigo_produto, 5) || to_char(l.data_producao, 'YYMMDD') || l.numero_caixa as \"CODIGO_BARRAS\",\n"
    "       '01' || lpad(pr.codigo_produto, 14, '0') || '3102' || lpad(CAST(CAST(round(l.peso * 100) AS integer) AS text), 6, '0')\n"
    "         || '11' || to_char(l.data_producao, 'YYMMDD') || '17' || to_char(l.data_validade, 'YYMMDD') as \"GS1_128\",\n"
    "       case l.liberado when 1 then 'LIBERADO' else 'RETIDO' end as \"SITUACAO\",\n"
    "       to_char(l.data_producao, 'YYYYMMDD') || '-' || CAST(CAST(l.id_tabela_pcp AS integer) AS text) as \"LOTE\"\n"
    "  from orvex_pcp.lote_entrada l\n"
    "  join orvex_ven.produto pr on pr.sequencial_produto = l.sequencial_produto\n"
    "  join orvex_fis.empresa e on e.codigo_empresa = l.codigo_empresa\n"
    "  left join orvex_pcp.pallet p on p.id_pallet = l.id_pallet\n"
    "  left join orvex_mat.camara c on c.id_camara = l.id_camara\n"
    "  left join orvex_pcp.tabela_pcp t on t.id_tabela_pcp = l.id_tabela_pcp\n"
    " where l.id_lote_entrada = :ID_LOTE_ENTRADA";

// Each <<NAME>> placeholder matches a quoted column alias of kSql; etiquetaCompleta rejects a
// label that still contains "<<".
const char *const kZpl =
    "^XA\n^CI28\n^PW812\n^LL1218\n"
    "^FO30,30^A0N,34,34^FD<<RAZAO_SOCIAL>>^FS\n"
    "^FO30,70^A0N,24,24^FD<<NOME_FANTASIA>>^FS\n"
    "^FO30,100^A0N,22,22^FDCNPJ <<CNPJ>>^FS\n"
    "^FO520,100^A0N,22,22^FD<<CIDADE_UF>>^FS\n"
    "^FO620,30^GB160,80,3^FS^FO640,50^A0N,40,40^FDSIF <<SIF>>^FS\n"
    "^FO30,150^GB750,3,3^FS\n"
    "^FO30,170^A0N,50,50^FD<<CODIGO_PRODUTO>> <<DESCRICAO>>^FS\n"
    "^FO30,230^A0N,30,30^FD<<DESCRICAO_EXPORTACAO>>^FS\n"
    "^FO30,280^A0N,26,26^FDPeso padrão: <<PESO_PADRAO>> kg  Caixas por pallet: <<CAIXAS_PALLET>>^FS\n"
    "^FO30,330^A0N,60,60^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS\n"
    "^FO30,400^A0N,30,30^FDTara: <<TARA>> kg  Peso bruto: <<PESO_BRUTO>> kg  Peças: <<QUANTIDADE>>^FS\n"
    "^FO30,450^A0N,30,30^FDProdução: <<DATA_PRODUCAO>>  Validade: <<DATA_VALIDADE>> (<<DIAS_VALIDADE>> dias)^FS\n"
    "^FO30,500^A0N,30,30^FDLote: <<LOTE>>  <<SITUACAO>>^FS\n"
    "^FO30,550^A0N,26,26^FDCaixa <<NUMERO_CAIXA>> (<<ID_LOTE_ENTRADA>>)  Pallet <<ID_PALLET>> de <<DATA_PALLET>>^FS\n"
    "^FO30,590^A0N,26,26^FDCâmara: <<CAMARA>>  Tabela: <<TABELA_PCP>>^FS\n"
    "^FO30,640^BY3^BCN,140,Y,N,N^FD<<CODIGO_BARRAS>>^FS\n"
    "^FO30,830^BY2^BCN,140,Y,N,N^FD>;>8<<GS1_128>>^FS\n"
    "^FO560,830^BQN,2,5^FDQA,<<CODIGO_PALLET>>|<<PRODUCAO_AAMMDD>>|<<VALIDADE_AAMMDD>>^FS\n"
    "^XZ";

using bench::conecta;
using bench::falha;

// Runs sql with text parameters; any status other than command-ok or rows ends the run through
// falha.
void executa(PGconn *c, const char *sql, std::initializer_list<const char *> valores)
{
    std::vector<const char *> v(valores);
    PGresult *r = PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        falha(sql, c);
    PQclear(r);
}

// The benchmark's layout, replaced on every run so the template is the one above.
void gravaLayout(PGconn *c)
{
    // The row is deleted and inserted again, so its SQL and template always match kSql and kZpl;
    // the id is the text "9030".
    const std::string id = std::to_string(qint64(kLayout));
    executa(c, "delete from orvex_ven.layout_exp where id_layout_exp = $1", {id.c_str()});
    executa(c,
            "insert into orvex_ven.layout_exp (id_layout_exp, descricao, ativo, prefixo, extensao, tipo, destino, "
            "id_idioma, sql, novo_layout, layout_etiqueta) values ($1, 'Benchmark: caixa com 30 campos', 1, 'BCH', "
            "'zpl', 'E', 'ET', 1, $2, 1, $3)",
            {id.c_str(), kSql, kZpl});
}

// The file's bytes, or an empty array when it cannot be opened; an empty array then fails every
// comparison that uses it.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts non-overlapping matches by resuming each search past the previous match: "^XZ" twice in
// the data gives 2.
int conta(const QByteArray &dados, const QByteArray &trecho)
{
    int n = 0;
    for (qsizetype i = dados.indexOf(trecho); i >= 0; i = dados.indexOf(trecho, i + trecho.size()))
        ++n;
    return n;
}

// The connection name matches the Database opened in main; company 1 and the station are the same
// values Bruto passes to its resolution statement.
host::Sessao sessaoBench()
{
    host::Sessao s;
    s.conexao = QStringLiteral("Data_Base");
    s.empresa = 1;
    s.estacao = QString::fromLatin1(kEstacao);
    return s;
}

// What the label's bytes must show: the box, its barcode and every placeholder filled.
bool etiquetaCompleta(const QByteArray &bytes)
{
    // The trailing "\r\n" is part of the expected bytes: umaEtiqueta compares the fill plus "\r\n"
    // with the engine's output.
    return bytes.startsWith("^XA") && bytes.contains("000100061") && !bytes.contains("<<")
           && bytes.endsWith("^XZ\r\n");
}

// ---- 1. one label: the engine against its raw statements ----

class Bruto {
public:
    // Prepares on conn the four statements the engine sends. The data SQL's named parameter is
    // replaced with $1 because libpq only takes positional parameters.
    Bruto(PGconn *c, const QString &arquivo) : m_c(c), m_arquivo(QFile::encodeName(arquivo))
    {
        std::string dados = kSql;
        dados.replace(dados.find(":ID_LOTE_ENTRADA"), std::strlen(":ID_LOTE_ENTRADA"), "$1");
        prepara("bch_resolucao", "SELECT resolucao_impressora_zebra FROM orvex_pcp.parametro_balanca "
                                 "WHERE codigo_empresa = $1 AND estacao = $2");
        prepara("bch_layout", "SELECT sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi "
                              "FROM orvex_ven.layout_exp WHERE id_layout_exp = $1 AND novo_layout = 1");
        prepara("bch_dados", dados.c_str());
        prepara("bch_uso", "CALL pkg_layout_exp.setar_data_utilizacao($1)");
    }
    // Deallocates the four prepared statements; the connection itself belongs to the caller and
    // stays open.
    ~Bruto()
    {
        PGresult *r = PQexec(m_c, "DEALLOCATE bch_resolucao; DEALLOCATE bch_layout; DEALLOCATE bch_dados; "
                                  "DEALLOCATE bch_uso");
        PQclear(r);
    }

    // The engine's steps in its order: three round trips with every value read, the label's
    // bytes to the file, the use stamp. `etapas` receives the wall time of each, in ns.
    void etiqueta(const QByteArray &bytes, qint64 *etapas = nullptr)
    {
        // Each marca stores the time since the previous mark and restarts the timer, so etapas
        // holds per-step times: resolution, layout, data, write and stamp, in that order.
        const std::string id = std::to_string(qint64(kLayout));
        size_t lidos = 0;
        QElapsedTimer t;
        t.start();
        auto marca = [&](int i) {
            if (etapas)
                etapas[i] = t.nsecsElapsed();
            t.start();
        };
        lidos += le("bch_resolucao", {"1", kEstacao}, PGRES_TUPLES_OK);
        marca(0);
        lidos += le("bch_layout", {id.c_str()}, PGRES_TUPLES_OK);
        marca(1);
        lidos += le("bch_dados", {kCaixa}, PGRES_TUPLES_OK);
        marca(2);
        // Summing what le read means every value is touched; all three reads returning nothing
        // ends the run.
        if (lidos == 0)
            falha("raw side: empty results");
        // Truncated each time, so the file holds exactly one label after every call.
        const int fd = ::open(m_arquivo.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::close(fd) != 0)
            falha("raw side: cannot write " + m_arquivo.toStdString());
        marca(3);
        le("bch_uso", {id.c_str()}, PGRES_COMMAND_OK);
        marca(4);
    }

private:
    // nParams 0 leaves the server to infer the parameter types from the statement.
    void prepara(const char *nome, const char *sql)
    {
        PGresult *r = PQprepare(m_c, nome, sql, 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            falha(std::string("prepare ") + nome, m_c);
        PQclear(r);
    }
    // Runs a prepared statement and checks its status, then returns the text length of every value
    // plus one, a count that forces each value to be read.
    size_t le(const char *nome, std::initializer_list<const char *> valores, ExecStatusType esperado)
    {
        std::vector<const char *> v(valores);
        PGresult *r = PQexecPrepared(m_c, nome, int(v.size()), v.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != esperado)
            falha(std::string("raw ") + nome, m_c);
        size_t bytes = 0;
        for (int linha = 0; linha < PQntuples(r); ++linha)
            for (int col = 0; col < PQnfields(r); ++col)
                bytes += std::strlen(PQgetvalue(r, linha, col)) + 1;
        PQclear(r);
        return bytes;
    }

    PGconn *m_c;
    QByteArray m_arquivo;
};

// Prints once to get and check the reference bytes, warms both sides, times them interleaved with
// a per-statement breakdown, then times the fill and file write apart. Returns 1 only when the
// port files end up different.
int umaEtiqueta(PGconn *conn, db::Database &banco, const QTemporaryDir &pasta, const Opcoes &op)
{
    const host::Sessao sessao = sessaoBench();
    etiquetas::TParametrosEtiquetaList parametros;
    // The box id is passed as a float parameter, 100061.0.
    parametros.Add({QStringLiteral("ID_LOTE_ENTRADA"), QVariant(std::stod(kCaixa)), etiquetas::ftFlutuante});
    const QString portaLib = pasta.filePath(QStringLiteral("porta-motor.prn"));
    const QString portaBruta = pasta.filePath(QStringLiteral("porta-bruta.prn"));

    auto imprime = [&] {
        try {
            if (!etiquetas::ImprimeLayoutZPL(parametros, portaLib, QString(), QString(), kLayout, sessao))
                falha("ImprimeLayoutZPL returned false");
        } catch (const etiquetas::ErroEtiqueta &e) {
            falha("ImprimeLayoutZPL: " + e.mensagem().toStdString());
        }
    };
    // This first label checks the engine's output and supplies the bytes that the raw and
    // write-only paths write for the rest of the run.
    imprime();
    const QByteArray bytes = conteudo(portaLib);
    if (!etiquetaCompleta(bytes))
        falha("the label printed through the engine is not the box's filled label:\n" + bytes.toStdString());

    Bruto bruto(conn, portaBruta);
    for (int i = 0; i < op.aquecimento; ++i) {
        imprime();
        bruto.etiqueta(bytes);
    }

    // The same row and template, for timing the fill and the port output alone.
    etiquetas::LinhaEtiqueta linhaDados;
    {
        db::Query q(nullptr, sessao.conexao);
        q.setSql(QString::fromUtf8(kSql));
        q.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setValue(std::stod(kCaixa));
        q.open();
        for (int c = 0; c < q.fieldCount(); ++c) {
            const QString nome = q.fieldName(c);
            // All-lowercase column names are upper-cased and any other name is kept: "peso"
            // becomes "PESO", while "RAZAO_SOCIAL" stays as it is.
            linhaDados.append({nome == nome.toLower() ? nome.toUpper() : nome, q.field(c)});
        }
    }
    const QString modelo = QString::fromUtf8(kZpl);
    const QString portaSo = pasta.filePath(QStringLiteral("porta-so-envio.prn"));
    // The fill alone must reproduce the engine's label byte for byte, or the separate timings
    // would not measure the same work.
    if (etiquetas::PreencheModeloZPL(modelo, linhaDados).toUtf8() + "\r\n" != bytes)
        falha("the fill alone does not give the engine's label");

    // Each statement the engine sends, as the connection's hook reports it: when it ended and
    // how long its round trip took. Everything between them is the engine's own work.
    struct Comando {
        std::chrono::steady_clock::time_point fim;
        qint64 ns;
    };
    std::vector<Comando> enviados;
    enviados.reserve(16);
    // For each statement, the hook records when it returned and its round trip in ns; the start of
    // statement k is then its end minus that duration.
    banco.aoExecutar = [&enviados](const QByteArray &, const QVector<Oid> &, const db::Database::Values *, qint64 ns) {
        enviados.push_back({std::chrono::steady_clock::now(), ns});
    };

    // Stages of one label: the engine's client-side gaps and its four statements in order, the
    // raw side's statements and write, and the fill and the port output timed alone.
    enum { kAntes, kResolucao, kEntre, kLayout, kPreparo, kDados, kPreencheGrava, kUso, kDepois, kEtapasMotor };
    std::vector<double> motorEtapas[kEtapasMotor];
    std::vector<double> cruEtapas[5];
    std::vector<double> soPreenche, soEnvio;
    int semQuebra = 0;

    // Interleaved, so background load hits both sides alike.
    std::vector<double> motor, cru, comandos;
    QElapsedTimer t;
    for (int i = 0; i < op.iteracoes; ++i) {
        const quint64 antes = banco.statementCount();
        enviados.clear();
        const auto inicio = std::chrono::steady_clock::now();
        t.start();
        imprime();
        motor.push_back(double(t.nsecsElapsed()) / 1e3);
        const auto fim = std::chrono::steady_clock::now();
        comandos.push_back(double(banco.statementCount() - antes));
        // The breakdown assumes exactly four statements in a fixed order; a label with any other
        // count is left out and counted in semQuebra.
        if (enviados.size() == 4) {
            auto us = [](std::chrono::steady_clock::duration d) {
                return double(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) / 1e3;
            };
            auto comeco = [&](int k) { return enviados[size_t(k)].fim - std::chrono::nanoseconds(enviados[size_t(k)].ns); };
            // A gap runs from one point to the next start: if the first statement returned 300 us
            // after inicio and took 200 us, kAntes is 100 us.
            motorEtapas[kAntes].push_back(us(comeco(0) - inicio));
            motorEtapas[kEntre].push_back(us(comeco(1) - enviados[0].fim));
            motorEtapas[kPreparo].push_back(us(comeco(2) - enviados[1].fim));
            motorEtapas[kPreencheGrava].push_back(us(comeco(3) - enviados[2].fim));
            motorEtapas[kDepois].push_back(us(fim - enviados[3].fim));
            motorEtapas[kResolucao].push_back(double(enviados[0].ns) / 1e3);
            motorEtapas[kLayout].push_back(double(enviados[1].ns) / 1e3);
            motorEtapas[kDados].push_back(double(enviados[2].ns) / 1e3);
            motorEtapas[kUso].push_back(double(enviados[3].ns) / 1e3);
        } else {
            ++semQuebra;
        }
        qint64 etapas[5];
        t.start();
        bruto.etiqueta(bytes, etapas);
        cru.push_back(double(t.nsecsElapsed()) / 1e3);
        for (int k = 0; k < 5; ++k)
            cruEtapas[k].push_back(double(etapas[k]) / 1e3);
    }
    // The hook captures the local enviados by reference, so it is cleared before this function
    // returns.
    banco.aoExecutar = nullptr;
    // Apart from the pairs: on ext4 a file rewritten in place has its data flushed with the next
    // commit's flush, which would then be charged to whichever side committed next.
    for (int i = 0; i < op.iteracoes; ++i) {
        t.start();
        const QString texto = etiquetas::PreencheModeloZPL(modelo, linhaDados);
        soPreenche.push_back(double(t.nsecsElapsed()) / 1e3);
        t.start();
        etiquetas::EnviaTextoPorta(texto, portaSo);
        soEnvio.push_back(double(t.nsecsElapsed()) / 1e3);
    }
    // Each port file must still hold the first label, whichever path wrote it last.
    const bool iguais = conteudo(portaLib) == bytes && conteudo(portaBruta) == bytes && conteudo(portaSo) == bytes;

    std::printf("\n1. One label, 30 placeholders, to a file port (%d warm-up + %d timed, interleaved)\n",
                op.aquecimento, op.iteracoes);
    std::printf("  label: %lld bytes; statements per label through the engine: min %.0f, max %.0f\n",
                (long long)bytes.size(), *std::min_element(comandos.begin(), comandos.end()),
                *std::max_element(comandos.begin(), comandos.end()));
    std::printf("  %-44s %9s %9s %9s\n", "us per label", "median", "p99", "mean");
    auto media = [](const std::vector<double> &v) {
        double soma = 0;
        for (double x : v)
            soma += x;
        return v.empty() ? 0.0 : soma / double(v.size());
    };
    auto linha = [&media](const char *nome, const std::vector<double> &v) {
        std::printf("  %-44s %9.1f %9.1f %9.1f\n", nome, mediana(v), percentil(v, 0.99), media(v));
    };
    linha("ImprimeLayoutZPL (engine)", motor);
    linha("raw libpq, 4 prepared statements + write", cru);
    // The goal uses the ratio of medians; the p99 ratio is only printed.
    const double razao = mediana(motor) / mediana(cru);
    std::printf("  ratio engine / raw: median %.2f, p99 %.2f\n", razao, percentil(motor, 0.99) / percentil(cru, 0.99));
    std::printf("  goal median ratio <= 1.5: %s\n", razao <= 1.5 ? "met" : "MISSED");

    // The breakdown: medians do not add up to the total's median, means do.
    std::printf("\n  where a label's time goes, us (statements: round trip as the connection's hook sees it)\n");
    std::printf("  %-60s %8s %8s %8s %8s\n", "stage", "engine", "mean", "raw", "mean");
    // A null or empty series prints blank cells; the columns are the engine's median and mean,
    // then the raw side's median and mean.
    auto etapa = [&](const char *nome, const std::vector<double> *m, const std::vector<double> *c) {
        auto celula = [&](const std::vector<double> *v, bool med) {
            if (!v || v->empty())
                std::printf(" %8s", "");
            else
                std::printf(" %8.1f", med ? mediana(*v) : media(*v));
        };
        std::printf("  %-60s", nome);
        celula(m, true);
        celula(m, false);
        celula(c, true);
        celula(c, false);
        std::printf("\n");
    };
    etapa("before the first statement", &motorEtapas[kAntes], nullptr);
    etapa("statement: the station's resolution", &motorEtapas[kResolucao], &cruEtapas[0]);
    etapa("between the resolution and the layout read", &motorEtapas[kEntre], nullptr);
    etapa("statement: the layout read (SQL and templates)", &motorEtapas[kLayout], &cruEtapas[1]);
    etapa("template, parameter check and binding", &motorEtapas[kPreparo], nullptr);
    etapa("statement: the layout's data SQL", &motorEtapas[kDados], &cruEtapas[2]);
    etapa("row read, fill, file write, stamp set up (raw: the write)", &motorEtapas[kPreencheGrava], &cruEtapas[3]);
    etapa("  the fill alone (PreencheModeloZPL, same row; apart)", &soPreenche, nullptr);
    etapa("  the file write alone (EnviaTextoPorta, same text; apart)", &soEnvio, nullptr);
    etapa("statement: the use stamp (its commit included)", &motorEtapas[kUso], &cruEtapas[4]);
    etapa("after the use stamp", &motorEtapas[kDepois], nullptr);
    // Labels left out of the breakdown are still in the totals above.
    if (semQuebra)
        std::printf("  (%d labels left out of the breakdown: not 4 statements)\n", semQuebra);
    if (!iguais) {
        std::fprintf(stderr, "bench_labels: the port files differ from the first label\n");
        return 1;
    }
    return 0;
}

// ---- the worker ----

// The calling screen, as light as a real one: progress and status; any message is a failure.
struct Tela {
    // Each callback locks m before touching the fields below.
    std::mutex m;
    int posicao = 0;
    QElapsedTimer relogio;
    qint64 primeiraNs = -1; // first box done
    qint64 ultimaNs = -1;   // last box done
    QStringList mensagens;

    // Builds the callbacks a worker reports through: the status text is ignored, progress is
    // recorded, and messages are collected.
    std::shared_ptr<etiquetas::TelaEtiqueta> tela()
    {
        auto t = std::make_shared<etiquetas::TelaEtiqueta>();
        t->BarraStatus = [](const QString &) {};
        // p is the number of labels done; the first one stamps primeiraNs and every positive p
        // moves ultimaNs.
        t->BarraProgressao = [this](int, int p) {
            std::lock_guard l(m);
            posicao = p;
            if (p == 1)
                primeiraNs = relogio.nsecsElapsed();
            if (p > 0)
                ultimaNs = relogio.nsecsElapsed();
        };
        // Any message at all is kept; rodaTrabalho and portaSerial count a non-empty list as a
        // failure.
        t->mensagem = [this](const QString &texto, int, bool) {
            std::lock_guard l(m);
            mensagens << texto;
        };
        return t;
    }
};

// A request for quantidade labels of the benchmark layout for box kCaixa, company 1, sent to
// porta.
etiquetas::TEtiqueta pedido(int quantidade, const QString &porta)
{
    etiquetas::TEtiqueta e;
    e.imprimeTesteira = true;
    e.numeroCaixa = QStringLiteral("ISENTO");
    e.qtdEtiquetas = quantidade;
    e.idLayoutImpressao = kLayout;
    e.idLoteEntrada = std::stod(kCaixa);
    e.portaImpressora = porta;
    e.codigoEmpresa = 1;
    return e;
}

// Runs one worker to its end; false (after saying why) when it failed or did not end. The main
// thread waits in its own event loop, as a screen does, or in aguardaFim.
bool rodaTrabalho(int quantidade, const QString &porta, Tela &tela, int limiteMs, double &segundos,
                  bool aguardaFim = false)
{
    // The clock starts before CriarEtq, so segundos includes starting the worker and opening its
    // connection.
    etiquetas::TEtiqueta e = pedido(quantidade, porta);
    e.tela = tela.tela();
    tela.relogio.start();
    auto w = etiquetas::TGeraEtiquetaTesteira::CriarEtq(e, false, sessaoBench());
    if (!aguardaFim) {
        QEventLoop laco;
        QTimer fim;
        // Checked every 10 ms: the loop quits when the worker reports it has finished or when
        // limiteMs has passed.
        QObject::connect(&fim, &QTimer::timeout, &laco, [&] {
            if (w->processoTerminado() || tela.relogio.elapsed() > limiteMs)
                laco.quit();
        });
        fim.start(10);
        laco.exec();
    }
    // After the event loop the worker gets only 1 s more; in the aguardaFim mode it gets the whole
    // limit. A worker that is still running is terminated and then waited for up to 60 s.
    if (!w->aguardaFim(aguardaFim ? limiteMs : 1000)) {
        w->Terminate();
        w->aguardaFim(60000);
        std::fprintf(stderr, "bench_labels: the worker did not end within %d ms\n", limiteMs);
        return false;
    }
    segundos = double(tela.relogio.nsecsElapsed()) / 1e9;
    // Success needs no messages and progress equal to the labels requested.
    if (!tela.mensagens.isEmpty() || tela.posicao != quantidade) {
        std::fprintf(stderr, "bench_labels: the worker printed %d of %d labels; messages: %s\n", tela.posicao,
                     quantidade, qPrintable(tela.mensagens.join(QLatin1String(" | "))));
        return false;
    }
    return true;
}

// A 20-label warm-up with a 120 s limit is run first and not reported; then two runs of
// op.etiquetas labels, waiting first in an event loop and then in aguardaFim.
int trabalhador(const QTemporaryDir &pasta, const Opcoes &op)
{
    const QString porta = pasta.filePath(QStringLiteral("porta-trabalho.prn"));
    double s = 0;
    {
        Tela aquecimento;
        if (!rodaTrabalho(20, porta, aquecimento, 120000, s))
            return 1;
    }
    std::printf("\n2. One worker, %d labels to a file port (CriarEtq, box \"ISENTO\", the 30-placeholder layout)\n",
                op.etiquetas);
    std::printf("  %-36s %12s %12s %14s\n", "main thread waits in", "run, s", "labels/s", "first to last");
    for (const bool viaAguardaFim : {false, true}) {
        Tela tela;
        if (!rodaTrabalho(op.etiquetas, porta, tela, 600000, s, viaAguardaFim))
            return 1;
        if (!etiquetaCompleta(conteudo(porta))) {
            std::fprintf(stderr, "bench_labels: the worker's last label is not the box's filled label\n");
            return 1;
        }
        // The rate between the first and the last label leaves out opening the connection.
        const double regime = double(tela.ultimaNs - tela.primeiraNs) / 1e9;
        std::printf("  %-36s %12.2f %12.1f %9.1f/s, %.2f ms a label\n",
                    viaAguardaFim ? "aguardaFim" : "its event loop (as a screen)", s, double(op.etiquetas) / s,
                    double(op.etiquetas - 1) / regime, regime * 1e3 / double(op.etiquetas - 1));
    }
    return 0;
}

// ---- 3. the main thread while a worker writes to a slow serial port ----

// The printer's side of the line: reads the far end at the serial rate (10 bits a byte).
class Leitor {
public:
    // Ten bits per byte on the line: 19200 baud gives 1920 bytes/s.
    Leitor(int mestre, int baud) : m_mestre(mestre), m_bytesPorSegundo(baud / 10)
    {
        m_thread = std::thread([this] { roda(); });
    }
    // The thread checks m_parar on each pass, and a pass waits at most 20 ms in poll or 5 ms in
    // sleep, so join returns soon after.
    ~Leitor()
    {
        m_parar = true;
        m_thread.join();
    }
    // Stop pacing: take whatever is left as fast as it comes.
    void semLimite() { m_semLimite = true; }
    QByteArray recebidos()
    {
        std::lock_guard l(m_m);
        return m_dados;
    }

private:
    // Reads only as many bytes as the elapsed time allows, which keeps the writer waiting as a
    // real serial line would.
    void roda()
    {
        const auto inicio = std::chrono::steady_clock::now();
        long long lidos = 0;
        char buf[4096];
        while (!m_parar) {
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
            // The quota is the bytes earned so far less the bytes read: after 0.5 s at 1920
            // bytes/s with 900 read, it is 60. It is capped at the buffer size; with pacing off it
            // is the whole buffer.
            long long cota = m_semLimite ? (long long)sizeof buf : (long long)(s * m_bytesPorSegundo) - lidos;
            cota = std::min<long long>(cota, (long long)sizeof buf);
            if (cota <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            pollfd p{m_mestre, POLLIN, 0};
            // The 20 ms poll timeout brings the loop back to the stop flag even while the line is
            // silent.
            if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            const ssize_t n = ::read(m_mestre, buf, size_t(cota));
            if (n <= 0)
                continue;
            lidos += n;
            // The lock covers only the append; recebidos copies the data under the same lock.
            std::lock_guard l(m_m);
            m_dados.append(buf, n);
        }
    }

    int m_mestre;
    int m_bytesPorSegundo;
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_semLimite{false};
    std::mutex m_m;
    QByteArray m_dados;
    std::thread m_thread;
};

// Lateness of each tick of a 5 ms timer while `ativo` says so, in ms.
std::vector<double> atrasos(const std::function<bool()> &continua, int limiteMs, bool &noPrazo)
{
    // Lateness is the time between ticks less 5 ms, never below 0: ticks 12 ms apart give 7 ms.
    // The first tick only sets the reference. The loop ends when continua returns false or when
    // the limiteMs single shot fires, which sets noPrazo to false.
    constexpr int kIntervalo = 5;
    std::vector<double> v;
    QEventLoop laco;
    QTimer tique;
    tique.setTimerType(Qt::PreciseTimer);
    tique.setInterval(kIntervalo);
    QElapsedTimer relogio;
    qint64 anterior = -1;
    QObject::connect(&tique, &QTimer::timeout, &laco, [&] {
        const qint64 agora = relogio.nsecsElapsed();
        if (anterior >= 0)
            v.push_back(std::max(0.0, double(agora - anterior) / 1e6 - kIntervalo));
        anterior = agora;
        if (!continua())
            laco.quit();
    });
    noPrazo = true;
    QTimer::singleShot(limiteMs, &laco, [&] {
        noPrazo = false;
        laco.quit();
    });
    relogio.start();
    tique.start();
    laco.exec();
    return v;
}

void linhaAtrasos(const char *nome, const std::vector<double> &v)
{
    std::printf("  %-40s %8.2f %8.2f %8.2f %8zu\n", nome, mediana(v), percentil(v, 0.99),
                *std::max_element(v.begin(), v.end()), v.size());
}

// Runs a label worker against a pseudo-terminal whose far end is drained at the serial rate,
// measuring the main event loop's timer lateness idle and during the print. Returns 1 on a
// timeout, a message, a wrong progress count or a wrong number of labels received.
int portaSerial(const Opcoes &op)
{
    int mestre = -1, escravo = -1;
    char nome[256] = {};
    // The worker opens the slave's path as its printer port; Leitor reads what it writes from the
    // master.
    if (::openpty(&mestre, &escravo, nome, nullptr, nullptr) != 0)
        falha("openpty failed");
    termios t{};
    ::tcgetattr(escravo, &t);
    ::cfmakeraw(&t); // the bytes as sent, no newline translation
    ::tcsetattr(escravo, TCSANOW, &t);
    // Our end of the slave stays open, so the line never hangs up between the worker's labels.
    const QString caminho = QString::fromLocal8Bit(nome);

    bool noPrazo = true;
    // The idle baseline always ends through the 2 s single shot, which clears noPrazo; the second
    // call to atrasos sets it again.
    const std::vector<double> ocioso = atrasos([] { return true; }, 2000, noPrazo);

    int rc = 0;
    QByteArray recebidos;
    double segundos = 0;
    std::vector<double> durante;
    {
        Leitor leitor(mestre, op.baud);
        Tela tela;
        etiquetas::TEtiqueta e = pedido(op.etiquetasSerial, caminho);
        e.tela = tela.tela();
        tela.relogio.start();
        // Bytes at the serial rate, three times over, plus a minute.
        const int limiteMs = int(double(op.etiquetasSerial) * 1400.0 * 10.0 / op.baud * 3000.0) + 60000;
        QElapsedTimer relogio;
        relogio.start();
        auto w = etiquetas::TGeraEtiquetaTesteira::CriarEtq(e, false, sessaoBench());
        durante = atrasos([&w] { return !w->processoTerminado(); }, limiteMs, noPrazo);
        segundos = double(relogio.nsecsElapsed()) / 1e9;
        // On a timeout the worker is told to stop and the reader drops its pacing so the writer's
        // pending bytes drain quickly.
        if (!noPrazo) {
            std::fprintf(stderr, "bench_labels: the serial worker did not end within %d ms\n", limiteMs);
            w->Terminate();
            leitor.semLimite();
            rc = 1;
        }
        if (!w->aguardaFim(60000)) {
            std::fprintf(stderr, "bench_labels: the serial worker did not stop\n");
            std::_Exit(1); // its thread still writes to the line we are about to close
        }
        leitor.semLimite();
        // The printer side takes the rest of the line's buffer.
        QElapsedTimer espera;
        espera.start();
        // Waits up to 10 s for the reader to collect the end of every label after pacing is
        // lifted.
        while (conta(leitor.recebidos(), "^XZ") < op.etiquetasSerial && espera.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        recebidos = leitor.recebidos();
        if (!tela.mensagens.isEmpty() || tela.posicao != op.etiquetasSerial) {
            std::fprintf(stderr, "bench_labels: the serial worker printed %d of %d labels; messages: %s\n",
                         tela.posicao, op.etiquetasSerial, qPrintable(tela.mensagens.join(QLatin1String(" | "))));
            rc = 1;
        }
    }
    ::close(mestre);
    ::close(escravo);

    // Counted with the trailing CRLF, so only labels received whole are counted.
    const int etiquetasRecebidas = conta(recebidos, "^XZ\r\n");
    std::printf("\n3. Main thread's event loop while a worker prints %d labels to a serial port at %d baud "
                "(%d bytes/s, pseudo-terminal)\n",
                op.etiquetasSerial, op.baud, op.baud / 10);
    std::printf("  run: %.1f s; the printer side received %d labels, %lld bytes\n", segundos, etiquetasRecebidas,
                (long long)recebidos.size());
    std::printf("  %-40s %8s %8s %8s %8s\n", "lateness of a 5 ms timer, ms", "p50", "p99", "max", "ticks");
    linhaAtrasos("idle, no worker (2 s)", ocioso);
    if (!durante.empty())
        linhaAtrasos("while the worker prints", durante);
    // With no ticks recorded, p99 is reported as 0.
    const double p99 = durante.empty() ? 0 : percentil(durante, 0.99);
    std::printf("  goal p99 < 50 ms: %s (%.2f ms)\n", p99 < 50.0 ? "met" : "MISSED", p99);
    if (etiquetasRecebidas != op.etiquetasSerial) {
        std::fprintf(stderr, "bench_labels: the printer side received %d labels, expected %d\n", etiquetasRecebidas,
                     op.etiquetasSerial);
        rc = 1;
    }
    return rc;
}

} // namespace

int main(int argc, char **argv)
{
    bench::nomePrograma() = "bench_labels";
    QCoreApplication app(argc, argv);
    Opcoes op;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Returns false when the prefix does not match or the value is below the minimum, so a
        // flag such as --labels=1 falls through to the usage message and exit status 2. --only
        // must also be at most 3.
        auto numero = [&](const char *prefixo, int &destino, int minimo) {
            if (a.rfind(prefixo, 0) != 0)
                return false;
            destino = std::atoi(a.c_str() + std::strlen(prefixo));
            return destino >= minimo;
        };
        if (a == "--commit-flush=off") {
            op.descargaCommit = false;
            continue;
        }
        if (a.rfind("--port-dir=", 0) == 0 && a.size() > std::strlen("--port-dir=")) {
            op.pastaPortas = QString::fromLocal8Bit(a.c_str() + std::strlen("--port-dir="));
            continue;
        }
        if (!numero("--iterations=", op.iteracoes, 1) && !numero("--warmup=", op.aquecimento, 0)
            && !numero("--labels=", op.etiquetas, 2) && !numero("--serial-labels=", op.etiquetasSerial, 1)
            && !numero("--baud=", op.baud, 300) && !(numero("--only=", op.so, 1) && op.so <= 3)) {
            std::fprintf(stderr, "usage: bench_labels [--iterations=N] [--warmup=N] [--labels=N] "
                                 "[--serial-labels=N] [--baud=N] [--only=1|2|3] [--commit-flush=off] [--port-dir=DIR]\n");
            return 2;
        }
    }
    const char *conninfo = std::getenv("ORVEX_BENCH_PG");
    if (!conninfo || !*conninfo) {
        std::fprintf(stderr, "bench_labels: set ORVEX_BENCH_PG to a libpq conninfo including dbname of a demo "
                             "database, or use bench/labels\n");
        return 1;
    }
    // The XXXXXX suffix is replaced with a unique name; QTemporaryDir removes the folder and its
    // port files when it goes out of scope.
    QTemporaryDir pasta(op.pastaPortas.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench_labels-XXXXXX")
                                                 : op.pastaPortas + QStringLiteral("/bench_labels-XXXXXX"));
    if (!pasta.isValid())
        falha("no temporary folder");

    // Every connection of the run, the workers' included, takes the session setting from here.
    if (!op.descargaCommit)
        qputenv("PGOPTIONS", qgetenv("PGOPTIONS") + " -c synchronous_commit=off");
    // Opened after PGOPTIONS has been set, so this connection takes the same session setting.
    PGconn *conn = conecta(conninfo);
    gravaLayout(conn);
    int rc = 0;
    try {
        db::Database banco(QStringLiteral("Data_Base"));
        banco.adopt(conn);
        if (!op.descargaCommit)
            std::printf("synchronous_commit = off: commits do not wait for their flush\n");
        // The results are OR-ed together, so any failing measurement makes the exit status 1.
        if (op.so == 0 || op.so == 1)
            rc |= umaEtiqueta(conn, banco, pasta, op);
        if (op.so == 0 || op.so == 2)
            rc |= trabalhador(pasta, op);
        if (op.so == 0 || op.so == 3)
            rc |= portaSerial(op);
        // Handed back before PQfinish below closes the connection.
        banco.releaseHandle();
    } catch (const db::DatabaseError &e) {
        // A database error in any measurement ends the run through falha with its message.
        falha(e.message().toStdString());
    }
    PQfinish(conn);
    return rc;
}
