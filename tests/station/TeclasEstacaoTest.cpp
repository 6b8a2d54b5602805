// The station's key table, row by row, with the Alt rules.
#include "station/TeclasEstacao.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using estacao::AcaoTecla;
using estacao::FocoTeclas;
using estacao::SituacaoTeclas;

// Every button enabled, every panel hidden, the focus outside the lot list.
SituacaoTeclas tudoHabilitado()
{
    SituacaoTeclas s;
    // Only button flags are set; the panel flags and b_confirmaLotePodeFocar keep their defaults,
    // and rows switch them on as needed.
    s.B_Producao = s.btnProduto = s.b_pallet = s.BitBtn3 = s.B_Tara = s.b_reabrirpallet = true;
    s.B_UltimaEtiqueta = s.B_Lote = s.B_SegundaVia = s.b_EstornaUltimaEtiqueta = s.B_Estorno = s.b_parar = true;
    return s;
}

// Each row starts from tudoHabilitado, changes only what its ajusta sets, and checks both the
// action and whether the key is consumed. An unconsumed key is left to the focused field.
TEST(TeclasEstacao, TableOfKeys)
{
    struct Caso {
        const char *nome;
        int tecla;
        Qt::KeyboardModifiers mod;
        // ajusta is a std::function because each lambda has its own type, and one array must hold
        // them all; nada is the row that changes nothing.
        std::function<void(SituacaoTeclas &)> ajusta;
        AcaoTecla acao;
        bool consumida;
    };
    const auto nada = [](SituacaoTeclas &) {};
    const Qt::KeyboardModifiers sem = Qt::NoModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    // The rows fix several rules: a disabled button gives Nenhuma unconsumed, except F2, which
    // stays consumed. F3 with the lot panel alternates between lot number and pieces. Alt+F6,
    // Alt+F9 and Alt+F11 never fall back to the plain key when disabled, while Alt+F1 and Alt+F10
    // act as the plain key. Arrows act only with the focus in the list, and F12 does nothing
    // there.
    const Caso casos[] = {
        {"F1 starts production", Qt::Key_F1, sem, nada, AcaoTecla::B_Producao, true},
        {"F1 with production disabled", Qt::Key_F1, sem, [](SituacaoTeclas &s) { s.B_Producao = false; }, AcaoTecla::Nenhuma, false},
        {"F2 focuses the product", Qt::Key_F2, sem, nada, AcaoTecla::btnProduto, true},
        {"F2 is consumed even when the product button is disabled", Qt::Key_F2, sem,
         [](SituacaoTeclas &s) { s.btnProduto = false; }, AcaoTecla::Nenhuma, true},
        {"F3 without the lot panel confers internal labels", Qt::Key_F3, sem, nada, AcaoTecla::ConfereEtiquetasInternas, true},
        {"F3 with the lot panel, focus elsewhere: the lot number", Qt::Key_F3, sem,
         [](SituacaoTeclas &s) { s.pnlLoteAbate = true; }, AcaoTecla::LotesFocaNumero, true},
        {"F3 with the lot panel, focus on the lot number: the pieces", Qt::Key_F3, sem,
         [](SituacaoTeclas &s) { s.pnlLoteAbate = true; s.foco = FocoTeclas::ListaNumero; }, AcaoTecla::LotesFocaPecas, true},
        {"F3 with the lot panel, focus on the pieces: the lot number", Qt::Key_F3, sem,
         [](SituacaoTeclas &s) { s.pnlLoteAbate = true; s.foco = FocoTeclas::ListaPecas; }, AcaoTecla::LotesFocaNumero, true},
        {"F4 with the pallet panel hidden does nothing", Qt::Key_F4, sem, nada, AcaoTecla::Nenhuma, false},
        {"F4 with the pallet panel", Qt::Key_F4, sem, [](SituacaoTeclas &s) { s.PnlPallet = true; }, AcaoTecla::b_pallet, true},
        {"F5 confirms", Qt::Key_F5, sem, nada, AcaoTecla::BitBtn3, true},
        {"F5 confirms the lot when it can take the focus", Qt::Key_F5, sem,
         [](SituacaoTeclas &s) { s.b_confirmaLotePodeFocar = true; }, AcaoTecla::b_confirmaLote, true},
        {"F5 with confirm disabled", Qt::Key_F5, sem, [](SituacaoTeclas &s) { s.BitBtn3 = false; }, AcaoTecla::Nenhuma, false},
        {"F6 with the pallet panel hidden does nothing", Qt::Key_F6, sem, nada, AcaoTecla::Nenhuma, false},
        {"F6 with the pallet panel reopens", Qt::Key_F6, sem, [](SituacaoTeclas &s) { s.PnlPallet = true; },
         AcaoTecla::b_reabrirpallet, true},
        {"Alt+F6 is the tare", Qt::Key_F6, alt, [](SituacaoTeclas &s) { s.PnlPallet = true; }, AcaoTecla::B_Tara, true},
        {"Alt+F6 with the tare disabled does nothing, pallet panel or not", Qt::Key_F6, alt,
         [](SituacaoTeclas &s) { s.PnlPallet = true; s.B_Tara = false; }, AcaoTecla::Nenhuma, false},
        {"F7 without the order label panel", Qt::Key_F7, sem, nada, AcaoTecla::Nenhuma, false},
        {"F7 focuses the order label", Qt::Key_F7, sem, [](SituacaoTeclas &s) { s.pnlEtiqueta = true; },
         AcaoTecla::edtEtiqueta, true},
        {"F8 the last label", Qt::Key_F8, sem, nada, AcaoTecla::UltimaEtiqueta, true},
        {"F8 with its button disabled", Qt::Key_F8, sem, [](SituacaoTeclas &s) { s.B_UltimaEtiqueta = false; },
         AcaoTecla::Nenhuma, false},
        {"F9 the pre-label", Qt::Key_F9, sem, nada, AcaoTecla::LerPreEtiqueta, true},
        {"Alt+F9 the lot", Qt::Key_F9, alt, nada, AcaoTecla::B_Lote, true},
        {"Alt+F9 with the lot disabled is not the pre-label", Qt::Key_F9, alt, [](SituacaoTeclas &s) { s.B_Lote = false; },
         AcaoTecla::Nenhuma, false},
        {"F10 second copy", Qt::Key_F10, sem, nada, AcaoTecla::B_SegundaVia, true},
        {"Alt+F10 acts as F10", Qt::Key_F10, alt, nada, AcaoTecla::B_SegundaVia, true},
        {"F11 reversal", Qt::Key_F11, sem, nada, AcaoTecla::B_Estorno, true},
        {"F11 with the reversal disabled", Qt::Key_F11, sem, [](SituacaoTeclas &s) { s.B_Estorno = false; },
         AcaoTecla::Nenhuma, false},
        {"Alt+F11 reverses the last label", Qt::Key_F11, alt, nada, AcaoTecla::b_EstornaUltimaEtiqueta, true},
        {"Alt+F11 disabled never falls to F11", Qt::Key_F11, alt,
         [](SituacaoTeclas &s) { s.b_EstornaUltimaEtiqueta = false; }, AcaoTecla::Nenhuma, false},
        {"F12 without the stop panel", Qt::Key_F12, sem, nada, AcaoTecla::Nenhuma, false},
        {"F12 stops", Qt::Key_F12, sem, [](SituacaoTeclas &s) { s.pnlParar = true; }, AcaoTecla::b_parar, true},
        {"F12 in the lot list does nothing", Qt::Key_F12, sem,
         [](SituacaoTeclas &s) { s.pnlParar = true; s.foco = FocoTeclas::ListaOutro; }, AcaoTecla::Nenhuma, false},
        {"Alt+F1 acts as F1", Qt::Key_F1, alt, nada, AcaoTecla::B_Producao, true},
        {"Left on the list's pieces", Qt::Key_Left, sem, [](SituacaoTeclas &s) { s.foco = FocoTeclas::ListaPecas; },
         AcaoTecla::ListaFocaNumero, true},
        {"Left elsewhere is the field's own", Qt::Key_Left, sem, nada, AcaoTecla::Nenhuma, false},
        {"Right on the list's lot number", Qt::Key_Right, sem, [](SituacaoTeclas &s) { s.foco = FocoTeclas::ListaNumero; },
         AcaoTecla::ListaFocaPecas, true},
        {"Up in the list", Qt::Key_Up, sem, [](SituacaoTeclas &s) { s.foco = FocoTeclas::ListaOutro; },
         AcaoTecla::ListaAcima, true},
        {"Down in the list", Qt::Key_Down, sem, [](SituacaoTeclas &s) { s.foco = FocoTeclas::ListaNumero; },
         AcaoTecla::ListaAbaixo, true},
        {"Down elsewhere is the field's own", Qt::Key_Down, sem, nada, AcaoTecla::Nenhuma, false},
        {"a letter is the field's own", Qt::Key_A, sem, nada, AcaoTecla::Nenhuma, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every row starts from a new copy, so an ajusta change never carries over to the next
        // row.
        SituacaoTeclas s = tudoHabilitado();
        c.ajusta(s);
        // acaoDaTecla takes only the key, the modifiers and the situation, so the whole table runs
        // without any widget.
        const estacao::ResultadoTecla r = estacao::acaoDaTecla(c.tecla, c.mod, s);
        // The enum is compared as int so gtest can print both sides.
        EXPECT_EQ(int(r.acao), int(c.acao));
        EXPECT_EQ(r.consumida, c.consumida);
    }
}

} // namespace
