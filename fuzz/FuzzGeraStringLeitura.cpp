/*
 * Passes each '\n'-separated Latin-1 piece of the input to geraStringLeitura, aborting if the kept
 * serial text exceeds MaximoStringSerial or a non-empty frame has the wrong length, then processes
 * the frame.
 */
#include "peripherals/RotinaBalanca.h"

#include <cstdint>
#include <cstdlib>

// Byte 0: frame length, byte 1: start character; the rest arrives in receptions cut at '\n'.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 2)
        return 0;
    perifericos::TBalanca b;
    b.setTamanhoBuffer(dados[0] % 64);
    b.setCaracterInicioString(dados[1]);
    const QString texto = QString::fromLatin1(reinterpret_cast<const char *>(dados + 2), qsizetype(tamanho - 2));
    for (const QString &recebido : texto.split(QLatin1Char('\n'))) {
        const QString quadro = b.geraStringLeitura(recebido);
        if (b.StringSerial().size() > perifericos::TBalanca::MaximoStringSerial)
            std::abort();
        // A buffer size of 0 means 25-character frames; byte 70 gives size 6.
        if (!quadro.isEmpty() && quadro.size() != (b.TamanhoBuffer() > 0 ? b.TamanhoBuffer() : 25))
            std::abort();
        b.processarString(quadro);
    }
    return 0;
}
