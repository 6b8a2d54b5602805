// The station's two button states (Habilita_Desabilita_Botoes), table by table.
#include "station/EstadoTela.h"

#include <gtest/gtest.h>

namespace {

using estacao::CondicoesBotoes;
using estacao::EstadoTela;

// A screen where everything is on and filled, so each change of the call shows.
EstadoTela telaCheia()
{
    // Every listed control gets the same starting state, and Edit2, the piece count, Label5 and
    // LedConfirma get values. That way, whatever the waiting state clears or switches off shows up
    // as a change.
    EstadoTela t;
    auto &k = t.controles;
    for (auto *c : {&k.Edit2, &k.SpeedButton1, &k.AdrockSpinEdit1, &k.AdrockDateTimeEdit1, &k.BitBtn3, &k.B_Lote,
                    &k.B_Estorno, &k.b_EstornaUltimaEtiqueta, &k.B_UltimaEtiqueta, &k.B_Producao, &k.edtEtiqueta})
        *c = {true, true, false};
    t.valores.Edit2 = QStringLiteral("1010");
    t.valores.AdrockSpinEdit1 = 3;
    t.textos.Label5 = QStringLiteral("PICANHA");
    t.valores.LedConfirma = true;
    return t;
}

TEST(BotoesEstacao, WorkingState)
{
    struct Caso {
        const char *nome;
        CondicoesBotoes c;
        bool dataMarcada;
        bool edit2Cinza, pecasHabilitadas, estorno, estornaUltima;
    };
    // The brace lists follow CondicoesBotoes's member order. The expected columns show their
    // effect: "right U" leaves B_Estorno off but keeps the last-label reversal on.
    const Caso casos[] = {
        {"typed product, pieces typed, no reversal right", {false, true, false, false, true, false, false}, false, false,
         true, false, false},
        {"barcode identification greys the product field", {true, true, false, false, true, false, false}, true, true,
         true, false, false},
        {"fixed pieces", {false, false, false, false, true, false, false}, false, false, false, false, false},
        {"a product that needs internal labels takes no pieces", {false, true, true, false, true, false, false}, false,
         false, false, false, false},
        {"right T: both reversals", {false, true, false, false, true, true, true}, false, false, true, true, true},
        {"right U: the last label only", {false, true, false, false, true, false, true}, false, false, true, false, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EstadoTela t = telaCheia();
        // B_Producao and edtEtiqueta are set to a state of their own, so the checks at the end
        // show that the working state leaves them alone.
        t.controles.B_Producao.habilitado = false;
        t.controles.edtEtiqueta = {true, false, true};
        t.valores.Checkbox_Data = caso.dataMarcada;
        // The returned flag is false in the working state and true in the waiting state.
        EXPECT_FALSE(estacao::Habilita_Desabilita_Botoes(t, true, caso.c)) << "AbortaProcesso";
        const auto &k = t.controles;
        EXPECT_TRUE(k.Edit2.habilitado);
        EXPECT_EQ(k.Edit2.cinza, caso.edit2Cinza);
        EXPECT_TRUE(k.SpeedButton1.habilitado);
        EXPECT_EQ(k.AdrockSpinEdit1.habilitado, caso.pecasHabilitadas);
        // The piece count is grey exactly when it is disabled.
        EXPECT_EQ(k.AdrockSpinEdit1.cinza, !caso.pecasHabilitadas);
        // The date edit is enabled exactly when Checkbox_Data is ticked.
        EXPECT_EQ(k.AdrockDateTimeEdit1.habilitado, caso.dataMarcada);
        EXPECT_TRUE(k.BitBtn3.habilitado);
        EXPECT_TRUE(k.B_Lote.habilitado);
        EXPECT_EQ(k.B_Estorno.habilitado, caso.estorno);
        EXPECT_EQ(k.b_EstornaUltimaEtiqueta.habilitado, caso.estornaUltima);
        EXPECT_TRUE(k.B_UltimaEtiqueta.habilitado);
        // Unchanged by the working state.
        EXPECT_FALSE(k.B_Producao.habilitado);
        EXPECT_FALSE(k.edtEtiqueta.habilitado);
        EXPECT_EQ(t.textos.Label5, QStringLiteral("PICANHA"));
        EXPECT_EQ(t.valores.Edit2, QStringLiteral("1010"));
    }
}

TEST(BotoesEstacao, WaitingState)
{
    struct Caso {
        const char *nome;
        bool replicar;
        bool desossaOuEmbutidos;
        bool confirmaDesligado;
    };
    // Only an offal line that is not replicating loses the confirm button and its lamp.
    // Replicating, or a deboning or sausage origin, keeps both as they were.
    const Caso casos[] = {
        {"offal line: confirm off with its lamp", false, false, true},
        {"deboning or sausage line: confirm unchanged", false, true, false},
        {"replicating: confirm unchanged", true, false, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EstadoTela t = telaCheia();
        CondicoesBotoes c;
        c.replicar = caso.replicar;
        c.origemDesossaOuEmbutidos = caso.desossaOuEmbutidos;
        // Both reversal rights are granted, so the disabled reversal buttons below come from the
        // waiting state itself.
        c.estornaQualquer = c.estornaUltima = true;
        EXPECT_TRUE(estacao::Habilita_Desabilita_Botoes(t, false, c)) << "AbortaProcesso";
        const auto &k = t.controles;
        // Waiting empties the product field, zeroes the piece count, and blanks Label5.
        EXPECT_TRUE(t.valores.Edit2.isEmpty());
        EXPECT_FALSE(k.Edit2.habilitado);
        EXPECT_TRUE(k.Edit2.cinza);
        EXPECT_FALSE(k.SpeedButton1.habilitado);
        EXPECT_EQ(t.valores.AdrockSpinEdit1, 0);
        EXPECT_FALSE(k.AdrockSpinEdit1.habilitado);
        EXPECT_TRUE(k.AdrockSpinEdit1.cinza);
        EXPECT_FALSE(k.AdrockDateTimeEdit1.habilitado) << "the date box is not ticked";
        EXPECT_TRUE(t.textos.Label5.isEmpty());
        EXPECT_EQ(k.BitBtn3.habilitado, !caso.confirmaDesligado);
        EXPECT_EQ(t.valores.LedConfirma, !caso.confirmaDesligado);
        EXPECT_FALSE(k.B_Lote.habilitado);
        EXPECT_FALSE(k.B_Estorno.habilitado) << "waiting disables the reversals whatever the rights";
        EXPECT_FALSE(k.b_EstornaUltimaEtiqueta.habilitado);
        EXPECT_FALSE(k.B_UltimaEtiqueta.habilitado);
        EXPECT_TRUE(k.B_Producao.habilitado);
        EXPECT_TRUE(k.edtEtiqueta.habilitado);
        EXPECT_FALSE(k.edtEtiqueta.cinza);
    }
}

} // namespace
