#include "peripherals/RotinaBalanca.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 2)
        return 0;
    const QString s = QString::fromLatin1(reinterpret_cast<const char *>(dados + 2), qsizetype(tamanho - 2));
    const QString r = perifericos::RetornaValor(QChar(dados[0]), QChar(dados[1]), s);
    if (r.size() > s.size())
        std::abort();
    double v;
    perifericos::ConverteReal(s, v);
    return 0;
}
