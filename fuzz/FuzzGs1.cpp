#include "codigos/DecodificadorCodigo.h"
#include "codigos/Gs1.h"

#include <cstdint>
#include <cstdlib>


// Byte 0: the plant's switches (bit 0: box codes are GS1, bit 1: box number in AI 10, bit 2:
// it has an SSCC prefix, bit 3: a fixed layout exists for the code's length); the rest is the
// scanned code in UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 1)
        return 0;
    const QString lido = QString::fromUtf8(reinterpret_cast<const char *>(dados + 1), qsizetype(tamanho - 1));

    // A valid analysis rebuilds the code exactly from its elements (with separators after
    // variable data); a refusal carries its reason and nothing else.
    const codigos::gs1::Analise a = codigos::gs1::Analisa(lido);
    if (!a.ok() && (!a.elementos.isEmpty() || !a.erro.startsWith(codigos::gs1::Recusa(QString()))))
        std::abort();
    if (a.ok()) {
        if (a.elementos.isEmpty())
            std::abort();
        for (const codigos::gs1::Elemento &e : a.elementos) {
            const codigos::gs1::DefinicaoAi *d = codigos::gs1::Definicao(e.ai + e.valor);
            if (!d || e.valor.isEmpty() || e.valor.size() > d->maximo || (d->fixo && e.valor.size() != d->maximo))
                std::abort();
            if (d->verificador && codigos::gs1::DigitoVerificador(QStringView(e.valor).chopped(1)) != e.valor.back().digitValue())
                std::abort();
            if (!lido.contains(e.valor))
                std::abort();
        }
    }

    codigos::ConfiguracaoGs1 cfg;
    cfg.caixaGs1 = dados[0] & 1;
    cfg.aiNumeroCaixa = (dados[0] & 2) ? QStringLiteral("10") : QStringLiteral("21");
    if (dados[0] & 4)
        cfg.extensaoPrefixo = QStringLiteral("37891234");
    codigos::LayoutCodigo layout;
    if (dados[0] & 8)
        layout.itens.append(codigos::ItemLayout{codigos::kNumeroCaixa, 1, 1, 1});
    const QString aparado = codigos::Apara(lido);
    const codigos::Leitura l = codigos::Interpreta(aparado, layout, cfg);
    switch (l.tipo) {
    case codigos::TipoCodigo::Gs1Invalido:
        if (l.erro.isEmpty())
            std::abort();
        break;
    case codigos::TipoCodigo::PalletSscc:
        if (l.sscc.size() != 18 || !codigos::gs1::SoDigitos(l.sscc))
            std::abort();
        if (const auto n = codigos::gs1::NumeroDoSscc(l.sscc, cfg.extensaoPrefixo))
            if (codigos::gs1::Sscc(cfg.extensaoPrefixo, *n) != l.sscc)
                std::abort();
        break;
    case codigos::TipoCodigo::Caixa:
        // A GS1 box number is the whole data of the chosen AI, never a cut.
        if (l.gs1 && (l.numeroCaixa.isEmpty() || l.numeroCaixa.size() > 20))
            std::abort();
        if (!l.gs1 && !layout.conhecido())
            std::abort();
        break;
    default:
        break;
    }
    return 0;
}
