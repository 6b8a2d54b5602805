#include "host/TextoHex.h"
#include "labels/PreenchimentoZPL.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

// The fill as the rule reads: one column at a time, search and replace over the whole text.
QString preencheComoARegra(const QString &modelo, const etiquetas::LinhaEtiqueta &linha)
{
    QString texto = modelo;
    for (const auto &coluna : linha) {
        const QString marca = QStringLiteral("<<") + coluna.nome + QStringLiteral(">>");
        if (texto.contains(marca, Qt::CaseSensitive))
            texto.replace(marca, etiquetas::TextoValorColuna(coluna.valor), Qt::CaseInsensitive);
        const QString marcaUnicode = QStringLiteral("<<UNICODE ") + coluna.nome + QStringLiteral(">>");
        if (texto.contains(marcaUnicode, Qt::CaseSensitive))
            texto.replace(marcaUnicode,
                          HexParaTexto(QString::fromLatin1(etiquetas::TextoValorColuna(coluna.valor).toLatin1())),
                          Qt::CaseInsensitive);
    }
    return texto;
}

} // namespace

// Chunks split by a zero byte: the template, then up to three columns as name and value.
// Values that look like numbers go in as numbers. The fill must give what the rule gives.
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
    if (texto != preencheComoARegra(modelo, linha))
        std::abort();
    if (etiquetas::PreencheModeloZPL(modelo, {}) != modelo)
        std::abort();
    return 0;
}
