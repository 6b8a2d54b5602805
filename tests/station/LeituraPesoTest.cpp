// The weight file's first line by scale model, and when three rolling readings are stable.
#include "station/CicloPesagem.h"

#include <gtest/gtest.h>

namespace {

using estacao::CicloPesagem;
using estacao::LeituraArquivo;
using Situacao = estacao::LeituraArquivo::Situacao;

TEST(LeituraPesoTest, FirstLineByModel)
{
    struct Caso {
        const char *modelo;
        const char *linha;
        const char *origem;
        Situacao situacao;
        double peso;
    };
    const Caso casos[] = {
        // Toledo: characters 4 to 9, hundredths; tenths on a carcass line ("T").
        {"TOLEDO", "P0 012345", "P", Situacao::Peso, 123.45},
        {"toledo ", "P0 012345", "T", Situacao::Peso, 1234.5},
        {"TOLEDO", "P0 012345 kg", "P", Situacao::Peso, 123.45},
        {"TOLEDO", "P0 000000", "P", Situacao::Peso, 0},
        // Short or half-written: the field is not complete, so it is no weight at all.
        {"TOLEDO", "P0 0123", "P", Situacao::Ilegivel, 0},
        {"TOLEDO", "", "P", Situacao::Ilegivel, 0},
        {"TOLEDO", "P0 01a345", "P", Situacao::Ilegivel, 0},
        // Líder and Digitron: characters 1 to 8 as a number.
        {"LIDER", "0012.345", "P", Situacao::Peso, 12.345},
        {"DIGITRON", "  12.500 kg", "P", Situacao::Peso, 12.5},
        {"LIDER", "0012", "P", Situacao::Ilegivel, 0},
        {"DIGITRON", "12.5", "P", Situacao::Ilegivel, 0},
        {"LIDER", "--------", "P", Situacao::Ilegivel, 0},
        // Other models read no file: the last reading stays.
        {"LIBRATEK", "P0 012345", "P", Situacao::OutroModelo, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " \"" + c.linha + "\" " + c.origem);
        const LeituraArquivo l = CicloPesagem::pesoDaLinha(QString::fromLatin1(c.modelo), QString::fromLatin1(c.linha),
                                                           QString::fromLatin1(c.origem));
        EXPECT_EQ(l.situacao, c.situacao);
        if (c.situacao == Situacao::Peso) {
            EXPECT_DOUBLE_EQ(l.peso, c.peso);
        }
    }
}

TEST(LeituraPesoTest, StableOnlyWhenAllThreeReadingsAreEqual)
{
    struct Caso {
        double a, b, c;
        bool estavel;
    };
    const Caso casos[] = {
        {10, 10, 10, true},
        {10, 12, 10, false}, // the middle reading counts
        {10, 10, 10.1, false},
        {10.1, 10, 10, false},
        {1, 2, 3, false}, // the reset values
        {123.45, 123.45, 123.45, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c);
        EXPECT_EQ(CicloPesagem::leiturasEstaveis(c.a, c.b, c.c), c.estavel);
    }
}

} // namespace
