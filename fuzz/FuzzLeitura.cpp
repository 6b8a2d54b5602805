/*
 * Builds a scale configuration and weighing state from the first 12 bytes, applies it to a
 * TBalanca through ConfiguraBalanca, then feeds each '\n'-separated Latin-1 piece of the rest to
 * LeiturasBalanca::Leitura; it checks nothing itself, so only a crash fails a run.
 */
#include "peripherals/LeiturasBalanca.h"

#include <cstdint>

// The first 12 bytes configure the station (positions, lengths, characters, tare, flags);
// the rest is a stream of frames cut at '\n', read by one routine (ROTINA).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    using namespace perifericos;
    if (tamanho < 12)
        return 0;
    TParametrizacaoPeriferico cfg;
    cfg.Parametrizado = true;
    static const char *const modelos[] = {"", "LIDER", "TOLEDO", "LIBRATEK", "DIGITRON"};
    // ROTINA indexes modelos, so it must be 0..4; 0 picks routine G with no model name, others
    // routine F.
    cfg.TipoRotinaBalanca = ROTINA == 0 ? QStringLiteral("G") : QStringLiteral("F");
    cfg.Balanca = QString::fromLatin1(modelos[ROTINA]);
    cfg.CaracterInicio = dados[0];
    cfg.CaracterFim = dados[1];
    cfg.CaracterEstab = QString(QChar(dados[2]));
    cfg.CaracterOsc = QString(QChar(dados[3]));
    cfg.PosicoesInicioPeso = int8_t(dados[4]);
    cfg.TamanhoString = int8_t(dados[5]);
    cfg.PosicoesInicioEstab = int8_t(dados[6]);
    cfg.NumeroDecimais = dados[7] % 8;
    cfg.TamanhoBuffer = dados[8] % 40;
    // The whole byte modulo 5 sets the count while bits 7 and 6 set the flags, so 0xC3 gives count
    // 0 with both on.
    cfg.QuantidadeVerificacaoPeso = dados[9] % 5;
    cfg.UtilizaEstabilizacaoBalanca = dados[9] >> 7;
    cfg.protocoloBalancaPrix = (dados[9] >> 6) & 1;
    TBalanca balanca;
    ConfiguraBalanca(balanca, cfg);
    EstadoPesagem estado;
    estado.pesagemAtiva = true;
    estado.parametrizado = dados[10] & 1;
    estado.detalhesProdutoAberto = dados[10] & 2;
    estado.validaPesoMinimoMaximo = dados[10] & 4;
    estado.pesagemAutomatica = dados[10] & 8;
    estado.ligou = (dados[10] >> 4) & 1;
    estado.Nova_Pesagem = dados[10] & 32;
    estado.descricaoProduto = QStringLiteral("Produto");
    // Byte 11 serves twice: 25 gives tare 2.5 and limit 4.
    estado.p_tara = dados[11] / 10.0;
    estado.limite_peso = dados[11] % 7;
    LeiturasBalanca leituras(cfg, balanca, estado);
    const QString texto = QString::fromLatin1(reinterpret_cast<const char *>(dados + 12), qsizetype(tamanho - 12));
    for (const QString &quadro : texto.split(QLatin1Char('\n')))
        leituras.Leitura(quadro);
    return 0;
}
