#include "labels/FormatoOracle.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Byte 0: 0 number, else date (2 Spanish, 3 English, other Portuguese names); bytes 1..8: the value (a double, or seconds and days for a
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
            // Never wider than the model and its sign, but for the currency's ten-character
            // slot, a three-digit exponent, Roman numerals (15) and TM (the value's own digits).
            const QString maiusculo = modelo.toUpper();
            qsizetype limite = modelo.size() + 2 + 10 * (maiusculo.count(QLatin1Char('L')) + maiusculo.count(QLatin1Char('C'))
                                                         + maiusculo.count(QLatin1Char('U')));
            if (maiusculo.contains(QLatin1String("EEEE")))
                ++limite; // the digit before the decimal is there even when the model has no 9 for it
            if (maiusculo.contains(QLatin1String("RN")) || maiusculo.startsWith(QLatin1String("TM")))
                limite = std::max<qsizetype>(limite, 80);
            if (texto.size() > limite)
                std::abort();
            for (const QChar c : texto) {
                if (!QStringLiteral("0123456789 .,+-<>#$ERBLabcdefABCDEFIVXLCDMivxlcdm").contains(c))
                    std::abort();
            }
            if (modelo.isEmpty() != texto.isEmpty() && !modelo.startsWith(QLatin1String("FM"), Qt::CaseInsensitive))
                std::abort();
        } else {
            uint32_t segundos, dias;
            std::memcpy(&segundos, dados + 1, 4);
            std::memcpy(&dias, dados + 5, 4);
            const QDateTime dt(QDate(1, 1, 1).addDays(dias % 3652059), QTime(0, 0).addSecs(int(segundos % 86400)));
            const QString texto = etiquetas::formataData(dt, modelo, dados[0]);
            // Spelled-out numbers are the longest an element of a few characters gives.
            if (texto.size() > 40 * modelo.size())
                std::abort();
        }
    } catch (const etiquetas::ErroFormatoOracle &) {
    }
    return 0;
}
