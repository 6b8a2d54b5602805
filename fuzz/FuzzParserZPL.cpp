#include "labels/zpl/ParserZPL.h"

#include <cstdint>
#include <cstdlib>

// Any bytes as a printer program: every command cut out and its parameters through the
// decodings the preview applies to them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    using namespace etiquetas::zpl;
    const QByteArray zpl(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    const QList<Comando> comandos = separaComandos(zpl);
    qsizetype anterior = -1;
    for (const Comando &c : comandos) {
        // In order, inside the input, never longer than it.
        if (c.posicao <= anterior || c.posicao >= zpl.size() || c.nome.size() > 2 || c.parametros.size() > zpl.size())
            std::abort();
        anterior = c.posicao;
        const QByteArray &p = c.parametros;
        (void)parametroInt(p, 0, 0);
        const QByteArray hex = aplicaHex(p, '_');
        if (hex.size() > p.size())
            std::abort();
        bool aproximado = false;
        (void)decodificaTexto(hex, parametroInt(p, 0, 28) % 32, &aproximado);
        // Small sizes only: the sizes come from the input.
        const int total = std::abs(parametroInt(p, 1, 4)) % 4096;
        const int porLinha = std::abs(parametroInt(p, 2, 1)) % 64;
        if (const auto g = decodificaGrafico(p, total, porLinha); g && g->size() != total)
            std::abort();
        for (const char modo : {'N', 'A', 'D'}) {
            const DadosCode128 d = interpretaCode128(p, modo);
            if (d.erro.isEmpty() && d.gs1 && !d.dados.startsWith('['))
                std::abort();
        }
        const QStringList linhas = quebraLinhas(QString::fromLatin1(p), 5, [](const QString &s) { return double(s.size()); });
        if (linhas.isEmpty())
            std::abort();
    }
    return 0;
}
