#include "labels/PreenchimentoZPL.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

// Chunks split by a zero byte: the template, then up to three columns as name and value.
// Values that look like numbers go in as numbers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QStringList partes =
        QString::fromUtf8(reinterpret_cast<const char *>(dados), qsizetype(tamanho)).split(QChar(0));
    const QString modelo = partes.value(0);
    etiquetas::LinhaEtiqueta linha;
    for (qsizetype i = 1; i + 1 < partes.size() && linha.size() < 3; i += 2) {
        bool numero = false;
        const double v = partes.at(i + 1).toDouble(&numero);
        linha.append({partes.at(i), numero ? QVariant(v) : QVariant(partes.at(i + 1))});
    }
    const QString texto = etiquetas::PreencheModeloZPL(modelo, linha);
    if (!modelo.contains(QLatin1String("<<")) && texto != modelo)
        std::abort();
    if (etiquetas::PreencheModeloZPL(modelo, {}) != modelo)
        std::abort();
    return 0;
}
