#include "platform/Enquadrador.h"

#include <cstdint>
#include <cstdlib>

// Byte 0: start length, byte 1: stop length, byte 2: size and flags; then the start and
// stop texts; the rest is the stream, cut into reads at every 0xFE.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 3)
        return 0;
    QByteArray d(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    const int ni = d[0] & 3, nf = d[1] & 3, opcoes = uint8_t(d[2]);
    d.remove(0, 3);
    platform::Enquadrador e;
    e.defineInicio(d.left(ni));
    e.defineFim(d.mid(ni, nf));
    e.defineTamanho(opcoes & 0x1F);
    e.defineIncluiDelimitadores(opcoes & 0x20);
    e.defineMaximoBuffer(64);
    d.remove(0, ni + nf);
    for (const QByteArray &leitura : d.split('\xFE')) {
        if (leitura == "\xFD")
            e.pausa();
        else if (leitura == "\xFC")
            e.retoma();
        const QList<QByteArray> pacotes = e.recebe(leitura);
        qsizetype total = 0;
        for (const QByteArray &p : pacotes)
            total += p.size();
        if (e.pendente() > 64 || total > leitura.size() + 64)
            std::abort();
    }
    return 0;
}
