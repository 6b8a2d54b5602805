#include "labels/FormatoOracle.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Byte 0: 0 number, else date; bytes 1..8: the value (a double, or seconds and days for a
// date); the rest is the format model in UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 9)
        return 0;
    double valor;
    std::memcpy(&valor, dados + 1, sizeof valor);
    const QString modelo = QString::fromUtf8(reinterpret_cast<const char *>(dados + 9), qsizetype(tamanho - 9));
    try {
        if (dados[0] == 0) {
            const QString texto = etiquetas::formataNumero(valor, modelo);
            // Never wider than the model, its sign and the blank for a positive sign.
            if (texto.size() > modelo.size() + 1)
                std::abort();
            for (const QChar c : texto) {
                if (!QStringLiteral("0123456789 .,+-<>#").contains(c))
                    std::abort();
            }
            if (modelo.isEmpty() != texto.isEmpty() && !modelo.startsWith(QLatin1String("FM"), Qt::CaseInsensitive))
                std::abort();
        } else {
            uint32_t segundos, dias;
            std::memcpy(&segundos, dados + 1, 4);
            std::memcpy(&dias, dados + 5, 4);
            const QDateTime dt(QDate(1, 1, 1).addDays(dias % 3652059), QTime(0, 0).addSecs(int(segundos % 86400)));
            const QString texto = etiquetas::formataData(dt, modelo);
            // Each element gives at most five characters for its two or more of the model.
            if (texto.size() > 5 * modelo.size())
                std::abort();
        }
    } catch (const etiquetas::ErroFormatoOracle &) {
    }
    return 0;
}
