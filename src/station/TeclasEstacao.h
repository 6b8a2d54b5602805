#pragma once

// The station's keys: which action a key starts, from the key, its modifiers and what the
// screen shows and enables. Pure, so the screen only forwards keys and runs the action.

#include <Qt>

namespace estacao {

enum class AcaoTecla {
    Nenhuma,
    B_Producao,               // F1: start production
    btnProduto,               // F2: focus the product field
    LotesFocaNumero,          // F3 with the slaughter-lot list: prefill it, focus its lot number
    LotesFocaPecas,           // F3 from the lot number: prefill it, focus its pieces
    ConfereEtiquetasInternas, // F3 otherwise
    b_pallet,                 // F4
    b_confirmaLote,           // F5 while the lot confirmation can take the focus
    BitBtn3,                  // F5 otherwise: confirm
    B_Tara,                   // Alt+F6
    b_reabrirpallet,          // F6
    edtEtiqueta,              // F7: focus the order label
    UltimaEtiqueta,           // F8
    B_Lote,                   // Alt+F9
    LerPreEtiqueta,           // F9
    B_SegundaVia,             // F10
    b_EstornaUltimaEtiqueta,  // Alt+F11
    B_Estorno,                // F11
    b_parar,                  // F12
    ListaFocaNumero,          // Left on the lot list's pieces
    ListaFocaPecas,           // Right on the lot list's lot number
    ListaAcima,               // Up in the lot list
    ListaAbaixo,              // Down in the lot list
};

// Where the focus is, as far as the keys care.
enum class FocoTeclas { Outro, ListaPecas, ListaNumero, ListaOutro };

struct SituacaoTeclas {
    bool pnlLoteAbate = false; // slaughter-lot panel visible
    bool PnlPallet = false;
    bool pnlEtiqueta = false;
    bool pnlParar = false;
    // Enabled buttons (a key does nothing while its button is disabled).
    bool B_Producao = false;
    bool btnProduto = false;
    bool b_pallet = false;
    bool b_confirmaLotePodeFocar = false;
    bool BitBtn3 = false;
    bool B_Tara = false;
    bool b_reabrirpallet = false;
    bool B_UltimaEtiqueta = false;
    bool B_Lote = false;
    bool B_SegundaVia = false;
    bool b_EstornaUltimaEtiqueta = false;
    bool B_Estorno = false;
    bool b_parar = false;
    FocoTeclas foco = FocoTeclas::Outro;
};

struct ResultadoTecla {
    AcaoTecla acao = AcaoTecla::Nenhuma;
    bool consumida = false; // the key goes no further (to the focused control)
};

ResultadoTecla acaoDaTecla(int tecla, Qt::KeyboardModifiers modificadores, const SituacaoTeclas &s);

} // namespace estacao
