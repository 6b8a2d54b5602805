// The portioned-product barcode and the internal-label code, read without a database: every
// field of a portioned code is checked, and a refusal says which one is wrong.
#include "station/EntradaProduto.h"

#include <gtest/gtest.h>

namespace {

using estacao::leEtiquetaPorcionado;

// A fixed day passed as "today", so the date checks do not depend on the clock: a production date
// one day later is refused and the same day is accepted.
const QDate kHoje(2024, 5, 20);

// A code of the wrong length gets this message alone, with no detail naming a field.
const QString kInvalido = QStringLiteral("Código de Barras de Porcionados inválido!");

QString recusa(const char *detalhe)
{
    // A field refusal is the general message, a carriage return, then the detail that names the
    // field and its positions.
    return kInvalido + QStringLiteral("\r") + QString::fromUtf8(detalhe);
}

// "F", product (8), gross g (6), net g (6), pieces (3), ddmmyyyy (8).
QString codigo(const char *produto, const char *bruto, const char *liquido, const char *pecas, const char *data)
{
    // The field widths add up to 1 + 8 + 6 + 6 + 3 + 8 = 32 characters; a shorter date argument
    // gives a 31-character code.
    return QStringLiteral("F") + QString::fromLatin1(produto) + QString::fromLatin1(bruto) + QString::fromLatin1(liquido)
           + QString::fromLatin1(pecas) + QString::fromLatin1(data);
}

TEST(PorcionadoTest, ReadsEveryFieldOfAGoodCode)
{
    // Weights are read in grams, so "001500" becomes 1500 g, which is 1.5 kg.
    const auto r = leEtiquetaPorcionado(codigo("00091001", "001500", "001234", "006", "13052024"), kHoje);
    ASSERT_TRUE(r.etiqueta.has_value()) << r.mensagem.toStdString();
    EXPECT_EQ(r.etiqueta->codigoProduto, 91001);
    EXPECT_DOUBLE_EQ(r.etiqueta->pesoBruto, 1.5);
    EXPECT_DOUBLE_EQ(r.etiqueta->pesoLiquido, 1.234);
    EXPECT_EQ(r.etiqueta->quantidadePeca, 6);
    // Only the day of the production date-time is compared.
    EXPECT_EQ(r.etiqueta->dataProducao.date(), QDate(2024, 5, 13));
    // Characters after the 32nd are not part of the fields.
    EXPECT_TRUE(leEtiquetaPorcionado(codigo("00091001", "001500", "001234", "006", "13052024") + QStringLiteral("XYZ"), kHoje)
                    .etiqueta.has_value());
    // Net equal to gross, no pieces, production today: a possible label.
    EXPECT_TRUE(leEtiquetaPorcionado(codigo("00091001", "001500", "001500", "000", "20052024"), kHoje).etiqueta.has_value());
}

TEST(PorcionadoTest, RefusesABadFieldSayingWhich)
{
    struct Caso {
        const char *nome;
        QString codigo;
        QString mensagem;
    };
    // Each case breaks one field, except "gross weight zero", where the net is also zero; its
    // expected message names the gross weight, so the gross weight is checked before the net.
    const Caso casos[] = {
        {"31 characters", codigo("00091001", "001500", "001234", "006", "1305202"), kInvalido},
        {"letter in the product", codigo("0009100A", "001500", "001234", "006", "13052024"),
         recusa("O código do produto (posições 2 a 9) deve ter só dígitos e não pode ser zero.")},
        {"product zero", codigo("00000000", "001500", "001234", "006", "13052024"),
         recusa("O código do produto (posições 2 a 9) deve ter só dígitos e não pode ser zero.")},
        {"blank in the gross weight", codigo("00091001", "0015 0", "001234", "006", "13052024"),
         recusa("O peso bruto (posições 10 a 15) deve ter só dígitos e ser maior que zero.")},
        {"gross weight zero", codigo("00091001", "000000", "000000", "006", "13052024"),
         recusa("O peso bruto (posições 10 a 15) deve ter só dígitos e ser maior que zero.")},
        {"sign in the net weight", codigo("00091001", "001500", "-01234", "006", "13052024"),
         recusa("O peso líquido (posições 16 a 21) deve ter só dígitos e ser maior que zero.")},
        {"net weight zero", codigo("00091001", "001500", "000000", "006", "13052024"),
         recusa("O peso líquido (posições 16 a 21) deve ter só dígitos e ser maior que zero.")},
        {"net above gross", codigo("00091001", "001500", "001501", "006", "13052024"),
         recusa("O peso líquido não pode ser maior que o peso bruto.")},
        {"letter in the pieces", codigo("00091001", "001500", "001234", "0O6", "13052024"),
         recusa("A quantidade de peças (posições 22 a 24) deve ter só dígitos.")},
        {"30 February", codigo("00091001", "001500", "001234", "006", "30022024"),
         recusa("A data de produção (posições 25 a 32) não é uma data válida (ddmmaaaa).")},
        {"month 13", codigo("00091001", "001500", "001234", "006", "01132024"),
         recusa("A data de produção (posições 25 a 32) não é uma data válida (ddmmaaaa).")},
        {"letters in the date", codigo("00091001", "001500", "001234", "006", "13O52024"),
         recusa("A data de produção (posições 25 a 32) não é uma data válida (ddmmaaaa).")},
        {"tomorrow", codigo("00091001", "001500", "001234", "006", "21052024"),
         recusa("A data de produção não pode ser posterior à data atual.")},
    };
    // SCOPED_TRACE puts the case name on any failure, because the loop shares one body for all the
    // cases.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = leEtiquetaPorcionado(c.codigo, kHoje);
        // A refusal gives no label, and its message must match the expected text exactly,
        // including the accents.
        EXPECT_FALSE(r.etiqueta.has_value());
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
}

TEST(PorcionadoTest, InternalLabelCarriesTheProductInCharacters11To18)
{
    // Characters 11 to 18 are "00091001", and the leading zeros are dropped, giving "91001".
    EXPECT_EQ(estacao::produtoEtiquetaInterna(QStringLiteral("1234567890000910015555")), QStringLiteral("91001"));
    // With 21 characters the code is too short, so no product is returned.
    EXPECT_EQ(estacao::produtoEtiquetaInterna(QStringLiteral("123456789000091001555")), QString()) << "21 characters";
    // A letter inside the product field gives an empty result rather than a partial number.
    EXPECT_EQ(estacao::produtoEtiquetaInterna(QStringLiteral("12345678900009100A5555")), QString()) << "not a number";
}

} // namespace
