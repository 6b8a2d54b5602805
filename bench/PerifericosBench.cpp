// Frames parsed per second by each scale routine, and the packet framer's throughput.
#include "peripherals/LeiturasBalanca.h"
#include "peripherals/RotinaBalanca.h"
#include "platform/Enquadrador.h"

#include <benchmark/benchmark.h>

using namespace perifericos;

namespace {

// Cenario holds everything one benchmark run needs. prepara fills it, and then the parser keeps
// references into cfg, balanca and estado, so it has to stay alive for the whole loop.
struct Cenario {
    TParametrizacaoPeriferico cfg;
    TBalanca balanca;
    EstadoPesagem estado;
    QStringList quadros;
};

// prepara sets the fields shared by every routine, then the per-routine ones. Only case 0 switches
// TipoRotinaBalanca to "G"; the others keep "F". Any index above 3 takes the default branch.
void prepara(Cenario &c, int rotina)
{
    const QString stx(QChar(2)), etx(QChar(3));
    c.cfg.Parametrizado = true;
    c.cfg.CaracterInicio = 2;
    c.cfg.CaracterFim = 3;
    c.cfg.TipoRotinaBalanca = QStringLiteral("F");
    c.estado.pesagemAtiva = c.estado.parametrizado = c.estado.detalhesProdutoAberto = true;
    c.estado.descricaoProduto = QStringLiteral("Picanha");
    c.estado.validaPesoMinimoMaximo = true;
    c.estado.limite_peso = 1;
    switch (rotina) {
    case 0:
        c.cfg.TipoRotinaBalanca = QStringLiteral("G");
        c.cfg.PosicoesInicioPeso = 6;
        c.cfg.TamanhoString = 6;
        c.cfg.NumeroDecimais = 3;
        c.cfg.PosicoesInicioEstab = 1;
        c.cfg.CaracterEstab = QStringLiteral("S");
        c.cfg.UtilizaEstabilizacaoBalanca = 1;
        c.quadros = {QStringLiteral("ST,GS012500kg\r\n"), QStringLiteral("US,GS012400kg\r\n")};
        break;
    case 1:
        c.cfg.Balanca = QStringLiteral("LIDER");
        c.cfg.CaracterOsc = QStringLiteral("I");
        c.quadros = {stx + QStringLiteral("  12.500E") + etx, stx + QStringLiteral("  12.400I") + etx};
        break;
    case 2:
        c.cfg.Balanca = QStringLiteral("TOLEDO");
        // This overrides the end character set above, matching these frames, which end in \r
        // instead of etx.
        c.cfg.CaracterFim = 13;
        c.cfg.CaracterEstab = QStringLiteral("E");
        c.cfg.CaracterOsc = QStringLiteral("O");
        c.cfg.NumeroDecimais = 3;
        c.quadros = {stx + QStringLiteral("?E 012500000000\r"), stx + QStringLiteral("?O 012400000000\r")};
        break;
    case 3:
        c.cfg.Balanca = QStringLiteral("LIBRATEK");
        c.cfg.CaracterEstab = QStringLiteral("S");
        c.quadros = {stx + QStringLiteral("S,GS,001,00000,  ,0012.50") + etx,
                     stx + QStringLiteral("S,GS,001,00000,  ,0012.40") + etx};
        break;
    default:
        c.cfg.Balanca = QStringLiteral("DIGITRON");
        c.cfg.CaracterEstab = QStringLiteral("E");
        c.cfg.PosicoesInicioEstab = 2;
        c.cfg.PosicoesInicioPeso = 3;
        c.cfg.TamanhoString = 6;
        c.cfg.NumeroDecimais = 3;
        c.quadros = {stx + QStringLiteral("E012500") + etx, stx + QStringLiteral("M012400") + etx};
        break;
    }
    // ConfiguraBalanca runs last, so the scale sees the final per-routine settings rather than the
    // shared defaults.
    ConfiguraBalanca(c.balanca, c.cfg);
}

void rotina(benchmark::State &state)
{
    Cenario c;
    prepara(c, int(state.range(0)));
    LeiturasBalanca leituras(c.cfg, c.balanca, c.estado);
    qsizetype bytes = 0;
    int i = 0;
    for (auto _ : state) {
        // i / 3 picks each frame three times in a row: i = 0..2 give frame 0, 3..5 give frame 1,
        // and 6 returns to frame 0.
        const QString &q = c.quadros[(i++ / 3) % c.quadros.size()]; // runs of equal frames, then a change
        leituras.Leitura(q);
        bytes += q.size();
        // DoNotOptimize keeps the computed weight observable, so the parse cannot be discarded.
        benchmark::DoNotOptimize(c.estado.Peso_Gravar);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
    // The labels are indexed by the same 0..4 argument as DenseRange, so adding a routine means
    // extending both.
    static const char *const nomes[] = {"G", "Lider", "Toledo", "LibraTek", "Digitron"};
    state.SetLabel(nomes[state.range(0)]);
}
BENCHMARK(rotina)->DenseRange(0, 4);

void geraStringLeitura(benchmark::State &state)
{
    TBalanca b;
    b.setCaracterInicioString(2);
    b.setTamanhoBuffer(13);
    // Socket receptions of 7 bytes: frames arrive split and joined.
    const QString fluxo = QString(QChar(2)) + QStringLiteral("ST,GS012500kg");
    // pos carries across iterations. The stream is 14 characters, so the 7-character chunks
    // alternate between its first half, which starts with the start character, and its second
    // half.
    qsizetype pos = 0, bytes = 0;
    for (auto _ : state) {
        QString pedaco;
        for (int k = 0; k < 7; ++k, ++pos)
            pedaco += fluxo[pos % fluxo.size()];
        benchmark::DoNotOptimize(b.geraStringLeitura(pedaco));
        bytes += 7;
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(geraStringLeitura);

void enquadrador(benchmark::State &state)
{
    platform::Enquadrador e;
    e.defineFim("\r\n");
    // A scanner stream read in blocks of the given size: packets split and joined.
    QByteArray fluxo;
    // This builds 1024 packets of 15 bytes (15360 bytes). Every block size below divides that
    // total, so wrapping always restarts on a packet boundary.
    while (fluxo.size() < 15 * 1024)
        fluxo += "7891234567895\r\n";
    const qsizetype n = state.range(0);
    qsizetype pos = 0, pacotes = 0;
    for (auto _ : state) {
        // The restart happens when the next block would run past the end. With n = 1024, that is
        // after 15 blocks.
        if (pos + n > fluxo.size())
            pos = 0;
        // fromRawData wraps the slice without copying. The size of what recebe returns is counted
        // as completed packets.
        pacotes += e.recebe(QByteArray::fromRawData(fluxo.constData() + pos, n)).size();
        pos += n;
    }
    // Each iteration feeds exactly n bytes, so the throughput is the iteration count times n.
    state.SetBytesProcessed(state.iterations() * state.range(0));
    // kIsRate divides the total by elapsed time, giving packets per second.
    state.counters["pacotes/s"] = benchmark::Counter(double(pacotes), benchmark::Counter::kIsRate);
}
BENCHMARK(enquadrador)->Arg(8)->Arg(64)->Arg(1024);

} // namespace

// BENCHMARK_MAIN supplies main, which parses benchmark flags and runs every registered case.
BENCHMARK_MAIN();
