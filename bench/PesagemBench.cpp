// The station's automatic weighing on a large plant: the real station core and its real
// scale readers on a pseudo-terminal that speaks the Toledo protocol.
//   ORVEX_BENCH_PG="host=... port=... user=... dbname=..." ORVEX_BENCH_SENHA=... bench_pesagem
//       [--boxes=300] [--warmup=20] [--seconds=20]
// Expects the database that bench/pesagem prepares (the demo plant, its workstation's scale on
// the Toledo frame, the login role "operador" with the password ORVEX_BENCH_SENHA, and the
// benchmark product "50001" on line 1's open order).
// 1. Per box: from the last byte of the frame that makes the weight stable (the second equal
//    stable reading) written to the pty, to the confirm step's call of ImprimeEtiqueta (a
//    hook that only records the time). The statements sent meanwhile are then sent again raw
//    through libpq on the same connection.
// 2. The event loop while the scale streams at 9,600 baud: a 10 ms timer's lateness.

#include "AdaptadoresEstacao.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "host/Sessao.h"
#include "peripherals/BalancasEstacao.h"
#include "peripherals/SimuladorBalanca.h"
#include "station/ControleEstacao.h"
#include "station/EntradaProduto.h"
#include "station/LoginEstacao.h"
#include "station/TF_ImpressaoEtiquetas.h"

#include "BenchComum.h"
#include "ComandosGravados.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QLabel>
#include <QDeadlineTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

using bench::falha;
using bench::mediana;
using bench::percentil;
using Relogio = std::chrono::steady_clock;

double ms(Relogio::time_point a, Relogio::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Opcoes {
    int caixas = 300;
    int warmup = 20;
    int segundos = 20;
};

// The scale's end of a pseudo-terminal; the station opens the other end as its serial port.
struct Pty {
    int mestre = -1;
    int escravo = -1;
    QString caminho;
    Pty()
    {
        char nome[256] = {};
        if (openpty(&mestre, &escravo, nome, nullptr, nullptr) != 0)
            falha("openpty");
        termios t{};
        tcgetattr(escravo, &t);
        cfmakeraw(&t);
        tcsetattr(escravo, TCSANOW, &t);
        caminho = QString::fromLocal8Bit(nome);
    }
    ~Pty()
    {
        ::close(mestre);
        ::close(escravo);
    }
    void escreve(const QByteArray &d) const
    {
        if (::write(mestre, d.constData(), size_t(d.size())) != d.size())
            falha("write to the pty");
    }
};

// ---- one statement as the library sent it, and the same sent raw ----

using bench::Bruto;
using bench::Comando;

std::string rotulo(const std::string &sql)
{
    std::string s = sql;
    std::replace(s.begin(), s.end(), '\n', ' ');
    const size_t i = s.find("*/");
    if (i != std::string::npos && i < 30)
        s = s.substr(0, 6) + s.substr(i + 2);
    s.erase(std::unique(s.begin(), s.end(), [](char a, char b) { return a == ' ' && b == ' '; }), s.end());
    return s.substr(0, 70);
}

// Statements that change the plant are not sent again raw (the confirm step before the box
// only reads; a write here would be counted apart).
bool soLeitura(const Comando &k)
{
    std::string s = k.sql;
    std::transform(s.begin(), s.end(), s.begin(), ::tolower);
    for (const char *w : {"insert ", "update ", "delete ", "call ", "nextval", "for update"})
        if (s.find(w) != std::string::npos)
            return false;
    return true;
}

// ---- the station ----

struct Estacao {
    Pty pty;
    db::Database banco{QStringLiteral("Data_Base")};
    std::unique_ptr<estacao::LoginEstacao> login;
    std::unique_ptr<TF_ImpressaoEtiquetas> tela;
    perifericos::BalancasEstacao *balancas = nullptr;
    int quadros = 0;
    std::vector<Relogio::time_point> caixas; // each ImprimeEtiqueta call
    std::function<size_t()> gravados;        // statements recorded so far, at each call
    std::vector<size_t> gravadosNaCaixa;
    QStringList mensagens;
};

bool espera(const std::function<bool()> &condicao, int limiteMs)
{
    QDeadlineTimer prazo(limiteMs);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void abre(Estacao &e, PGconn *operador, const char *senha)
{
    e.banco.adopt(operador);
    host::Sessao s;
    s.conexao = QStringLiteral("Data_Base");
    s.empresa = 1;
    s.estacao = QStringLiteral("ESTACAO-DEMO");
    e.login = std::make_unique<estacao::LoginEstacao>(s);
    e.login->abre();
    if (!e.login->selecionaLinhaPorId(1))
        falha("line 1 not offered to the operator");
    const auto recusa = e.login->confirma(QString::fromUtf8(senha), QStringLiteral("COM2"));
    if (recusa)
        falha("login refused: " + recusa->mensagem().toStdString());
    e.tela = std::make_unique<TF_ImpressaoEtiquetas>(*e.login, fabricasEstacaoCompletas());
    estacao::ControleEstacao &c = e.tela->controle();
    // Box issuing is not built: the hook only records when the confirm step asked for the box.
    c.ganchos.ImprimeEtiqueta = [&e](const estacao::PedidoEtiqueta &) {
        e.caixas.push_back(Relogio::now());
        e.gravadosNaCaixa.push_back(e.gravados ? e.gravados() : 0);
    };
    // Nor is the order's planned-quantity check: without it the confirm step refuses every box.
    c.ganchos.VerificaQuantidadeProduzida = [] { return true; };
    QObject::connect(&c, &estacao::ControleEstacao::mensagemPadrao,
                     [&e](const QString &texto, int, bool) { e.mensagens << texto; });
    e.tela->preparaExibicao();
    e.balancas = e.tela->findChild<perifericos::BalancasEstacao *>();
    if (!e.balancas || !espera([&] { return e.balancas->balancaConectada(); }, 5000))
        falha("the station's scale did not connect to the pty " + e.pty.caminho.toStdString());
    QObject::connect(e.balancas, &perifericos::BalancasEstacao::quadroLido, [&e] { ++e.quadros; });
    c.B_ProducaoClick();
    c.Edit2Change(QStringLiteral("50001"));
    c.entrada().Edit2Exit();
    if (!c.estado().detalhesProduto.aberto || !c.estado().pesagem.pesagemAtiva)
        falha("production of 50001 did not start (product details closed or weighing not armed)");
    c.CheckBox2Click(true); // "Pesagem Automática"
}

// One frame as the scale sends it; returns when written (the last byte on the pty).
Relogio::time_point envia(Estacao &e, perifericos::SimuladorBalanca &balanca, double kg)
{
    balanca.definePeso(kg);
    Relogio::time_point t;
    for (const QByteArray &parte : balanca.envio()) {
        e.pty.escreve(parte);
        t = Relogio::now();
    }
    return t;
}

// Writes a frame and lets the station read it.
Relogio::time_point enviaELe(Estacao &e, perifericos::SimuladorBalanca &balanca, double kg)
{
    const int antes = e.quadros;
    const Relogio::time_point t = envia(e, balanca, kg);
    if (!espera([&] { return e.quadros > antes; }, 2000))
        falha("the station did not read a frame");
    return t;
}

int porCaixa(Estacao &e, PGconn *conn, const Opcoes &op)
{
    perifericos::SimuladorBalanca balanca(perifericos::ProtocoloSimulado::Toledo);
    std::vector<Comando> atual;
    bool gravando = false;
    e.banco.aoExecutar = bench::gravaComandos(atual, gravando);
    e.gravados = [&atual] { return atual.size(); };
    Bruto bruto(conn, rotulo);
    std::vector<double> depois;
    std::vector<double> total, somaLib, somaBruta, comandos;
    std::map<std::string, std::vector<double>> libMs, brutoMs;
    std::vector<std::string> ordem;
    int falhas = 0, escritas = 0;
    for (int i = 0; i < op.warmup + op.caixas; ++i) {
        // Off: the scale settles empty, so the next weighing arms.
        enviaELe(e, balanca, 0);
        enviaELe(e, balanca, 0);
        const double kg = 12.0 + 0.005 * (i % 200);
        enviaELe(e, balanca, kg);
        const size_t caixasAntes = e.caixas.size();
        atual.clear();
        gravando = true;
        const Relogio::time_point t0 = enviaELe(e, balanca, kg); // the second equal reading
        // The confirm step runs within the frame's handling; its tail (after the box) too.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        gravando = false;
        if (e.caixas.size() != caixasAntes + 1) {
            if (++falhas == 1) {
                const auto &p = e.tela->controle().estado().pesagem;
                std::fprintf(stderr, "no box at %.3f kg: gross %s, net %s, weighing %d, new weighing %d\n", kg,
                             qPrintable(e.tela->lblPesoBruto->text()), qPrintable(e.tela->lblPesoLiq->text()),
                             int(p.pesagemAtiva), int(p.Nova_Pesagem));
            }
            continue;
        }
        if (i < op.warmup)
            continue;
        const Relogio::time_point t1 = e.caixas.back();
        total.push_back(ms(t0, t1));
        // The statements done before the box are those inside the measured span; the rest
        // of the confirm step (the lot read again) comes after it.
        double lib = 0, raw = 0;
        const size_t naCaixa = e.gravadosNaCaixa.back();
        std::vector<const Comando *> dentro;
        for (size_t j = 0; j < naCaixa; ++j)
            dentro.push_back(&atual[j]);
        comandos.push_back(double(naCaixa));
        depois.push_back(double(atual.size() - naCaixa));
        for (const Comando *k : dentro) {
            const std::string r = rotulo(k->sql);
            if (!libMs.count(r))
                ordem.push_back(r);
            libMs[r].push_back(k->ms);
            lib += k->ms;
            if (soLeitura(*k)) {
                const double b = bruto.executa(*k);
                brutoMs[r].push_back(b);
                raw += b;
            } else {
                ++escritas;
                raw += k->ms; // not repeated: counted at the library's own time
            }
        }
        somaLib.push_back(lib);
        somaBruta.push_back(raw);
    }
    e.banco.aoExecutar = nullptr;
    e.gravados = nullptr;

    std::printf("\nAutomatic weighing, Toledo on a pty, %d boxes (after %d warm-up), ms per box\n", op.caixas,
                op.warmup);
    std::printf("  %-44s %8s %8s %8s %8s\n", "", "median", "p99", "mean", "max");
    auto linha = [](const char *nome, const std::vector<double> &v) {
        if (v.empty())
            return;
        double soma = 0;
        for (double x : v)
            soma += x;
        std::printf("  %-44s %8.3f %8.3f %8.3f %8.3f\n", nome, mediana(v), percentil(v, 0.99),
                    soma / double(v.size()), *std::max_element(v.begin(), v.end()));
    };
    linha("stable frame written to ImprimeEtiqueta", total);
    linha("  library's statements (sum)", somaLib);
    linha("raw statements of a box (sum)", somaBruta);
    if (!comandos.empty())
        std::printf("  statements per box: before the box min %.0f, median %.0f, max %.0f; after it, in the same "
                    "step, median %.0f\n",
                    *std::min_element(comandos.begin(), comandos.end()), mediana(comandos),
                    *std::max_element(comandos.begin(), comandos.end()), mediana(depois));
    std::printf("  weighings without exactly one box: %d; writes not sent raw: %d\n", falhas, escritas);
    std::printf("\n  Per statement before the box, ms (library: db::Query in the station; raw: PQexecPrepared, "
                "same connection)\n");
    std::printf("  %-70s %5s %8s %8s %8s\n", "statement", "n/box", "lib med", "raw med", "lib/raw");
    for (const std::string &r : ordem) {
        const std::vector<double> &l = libMs[r];
        const auto b = brutoMs.find(r);
        const double n = double(l.size()) / double(std::max<size_t>(1, total.size()));
        if (b == brutoMs.end())
            std::printf("  %-70s %5.1f %8.3f %8s\n", r.c_str(), n, mediana(l), "(write)");
        else
            std::printf("  %-70s %5.1f %8.3f %8.3f %8.2f\n", r.c_str(), n, mediana(l), mediana(b->second),
                        mediana(l) / mediana(b->second));
    }
    if (total.empty())
        return 1;
    const double p99 = percentil(total, 0.99);
    const double razao = mediana(total) / mediana(somaBruta);
    std::printf("\n  goal p99 < 20 ms (stable frame to the box): %s (%.2f ms)\n", p99 < 20 ? "met" : "MISSED", p99);
    std::printf("  goal whole <= 1.5 x raw statements: %s (median %.2f / %.2f ms = %.2f; p99 %.2f / %.2f = %.2f)\n",
                razao <= 1.5 ? "met" : "MISSED", mediana(total), mediana(somaBruta), razao, p99,
                percentil(somaBruta, 0.99), p99 / percentil(somaBruta, 0.99));
    if (!e.mensagens.isEmpty())
        std::printf("  station messages: %s\n", qPrintable(e.mensagens.join(QLatin1Char('|'))));
    return falhas ? 1 : 0;
}

// A Toledo stream at 9,600 baud (10 bits a character) from another thread: boxes on and off
// (20 frames each), while the event loop runs a 10 ms timer.
int fluxo(Estacao &e, const Opcoes &op)
{
    std::atomic<bool> para{false};
    std::atomic<long long> bytes{0};
    std::thread escritor([&] {
        perifericos::SimuladorBalanca balanca(perifericos::ProtocoloSimulado::Toledo);
        auto proximo = Relogio::now();
        for (long long n = 0; !para; ++n) {
            balanca.definePeso((n / 20) % 2 ? 0.0 : 12.0 + 0.005 * double((n / 40) % 200));
            for (const QByteArray &parte : balanca.envio()) {
                if (::write(e.pty.mestre, parte.constData(), size_t(parte.size())) != parte.size())
                    return;
                bytes += parte.size();
                proximo += std::chrono::microseconds(parte.size() * 10'000'000LL / 9600);
            }
            std::this_thread::sleep_until(proximo);
        }
    });
    const size_t caixasAntes = e.caixas.size();
    const int quadrosAntes = e.quadros;
    std::vector<double> atraso;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    Relogio::time_point anterior = Relogio::now();
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const Relogio::time_point agora = Relogio::now();
        atraso.push_back(std::max(0.0, ms(anterior, agora) - 10.0));
        anterior = agora;
    });
    QEventLoop laco;
    QTimer::singleShot(op.segundos * 1000, &laco, &QEventLoop::quit);
    const Relogio::time_point t0 = Relogio::now();
    anterior = t0;
    timer.start();
    laco.exec();
    timer.stop();
    const double segundos = ms(t0, Relogio::now()) / 1000;
    para = true;
    escritor.join();

    std::printf("\nEvent loop while the scale streams Toledo frames at 9,600 baud (%.1f s)\n", segundos);
    std::printf("  %.0f bytes/s written, %d frames read, %zu boxes issued\n", double(bytes) / segundos,
                e.quadros - quadrosAntes, e.caixas.size() - caixasAntes);
    if (atraso.empty())
        return 1;
    std::printf("  10 ms timer lateness, ms: median %.3f, p99 %.3f, p99.9 %.3f, max %.3f (%zu ticks)\n", mediana(atraso),
                percentil(atraso, 0.99), percentil(atraso, 0.999), *std::max_element(atraso.begin(), atraso.end()),
                atraso.size());
    const double p99 = percentil(atraso, 0.99);
    std::printf("  goal p99 < 50 ms: %s (%.2f ms)\n", p99 < 50 ? "met" : "MISSED", p99);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    bench::nomePrograma() = "bench_pesagem";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ClientName", "ESTACAO-DEMO");
    QApplication app(argc, argv);
    Opcoes op;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto numero = [&](const char *prefixo, int &destino, int minimo) {
            if (a.rfind(prefixo, 0) != 0)
                return false;
            destino = std::atoi(a.c_str() + std::strlen(prefixo));
            return destino >= minimo;
        };
        if (!numero("--boxes=", op.caixas, 1) && !numero("--warmup=", op.warmup, 0)
            && !numero("--seconds=", op.segundos, 1)) {
            std::fprintf(stderr, "usage: bench_pesagem [--boxes=N] [--warmup=N] [--seconds=N]\n");
            return 2;
        }
    }
    const char *conninfo = std::getenv("ORVEX_BENCH_PG");
    const char *senha = std::getenv("ORVEX_BENCH_SENHA");
    if (!conninfo || !*conninfo || !senha || !*senha) {
        std::fprintf(stderr, "bench_pesagem: set ORVEX_BENCH_PG (libpq conninfo with dbname, the owner) and "
                             "ORVEX_BENCH_SENHA (the operador role's password) of a database prepared by "
                             "bench/pesagem, or use bench/pesagem\n");
        return 1;
    }
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("orvex.ini"));
    QSettings(ini, QSettings::IniFormat)
        .setValue(QStringLiteral("perifericos/pasta_portas"), pasta.filePath(QStringLiteral("portas")));
    qputenv("ORVEX_CONFIG", ini.toLocal8Bit());

    int rc = 0;
    try {
        Estacao e;
        // The workstation's scale item reads this pty (the owner's connection sets it).
        PGconn *dono = bench::conecta(conninfo);
        const std::string caminho = e.pty.caminho.toStdString();
        const char *v[] = {caminho.c_str()};
        PGresult *r = PQexecParams(dono, "update orvex_pcp.parametro_balanca_item set porta = $1 "
                                         "where id_parametro_balanca_item = 1", 1, nullptr, v, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            falha("pointing the scale at the pty", dono);
        PQclear(r);
        PQfinish(dono);
        const std::string op_conninfo = std::string(conninfo) + " user=operador password=" + senha;
        PGconn *operador = bench::conecta(op_conninfo.c_str());
        abre(e, operador, senha);
        rc |= porCaixa(e, operador, op);
        rc |= fluxo(e, op);
        e.tela.reset();
        e.login.reset();
        e.banco.releaseHandle();
        PQfinish(operador);
    } catch (const db::DatabaseError &x) {
        std::fprintf(stderr, "bench_pesagem: %s\n", qPrintable(x.message()));
        return 1;
    }
    return rc;
}
