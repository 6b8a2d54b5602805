#include "codigos/DecodificadorCodigo.h"

#include <cstdint>
#include <cstdlib>


// Byte 0: position of the box number (signed), byte 1: its digits, byte 2: factory code
// digits (low 5 bits), whether the company prints it (0x20) and whether the layout has a box
// number field at all (0x40); the rest is the scanned code in UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 3)
        return 0;
    const int posicao = int8_t(dados[0]), digitos = dados[1], fabrica = dados[2] & 0x1F;
    const bool imprime = dados[2] & 0x20, temNumero = dados[2] & 0x40;
    const QString lido = QString::fromUtf8(reinterpret_cast<const char *>(dados + 3), qsizetype(tamanho - 3));

    const QString aparado = codigos::Apara(lido);
    if (!lido.contains(aparado) || codigos::Apara(aparado) != aparado)
        std::abort();
    if (!aparado.isEmpty() && (codigos::ehBrancoOuControle(aparado.front()) || codigos::ehBrancoOuControle(aparado.back())))
        std::abort();

    codigos::LayoutCodigo layout;
    if (temNumero)
        layout.itens.append(codigos::ItemLayout{codigos::kNumeroCaixa, 1, posicao, digitos});
    if (fabrica)
        layout.itens.append(codigos::ItemLayout{codigos::kCodigoFabrica, 2, posicao + digitos, fabrica});

    const codigos::TipoCodigo tipo = codigos::Classifica(aparado, layout);
    if ((tipo == codigos::TipoCodigo::Pallet) != codigos::EhPallet(aparado) ||
        (tipo == codigos::TipoCodigo::Vazio) != aparado.isEmpty())
        std::abort();

    const std::optional<QString> numero = codigos::CortaNumeroCaixa(aparado, layout, imprime);
    const int n = digitos + (imprime ? fabrica : 0);
    const bool cabe = posicao >= 1 && posicao - 1 + n <= aparado.size();
    if (!temNumero) {
        if (!numero || !numero->isEmpty())
            std::abort();
    } else if (numero.has_value() != cabe || (numero && *numero != aparado.mid(posicao - 1, n))) {
        std::abort();
    }

    // Numbers on labels: a value that is a whole number, or a clear error; never a crash.
    for (auto converte : {codigos::NumeroPallet, codigos::NumeroCamara, codigos::NumeroEndereco}) {
        try {
            const double v = converte(aparado);
            if (v < 0 || v != double(qint64(v)))
                std::abort();
        } catch (const codigos::ErroNumeroCodigo &e) {
            if (e.mensagem().isEmpty())
                std::abort();
        }
    }
    if (codigos::NumeroPalletTexto(aparado).size() > 14)
        std::abort();
    return 0;
}
