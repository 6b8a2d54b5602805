#pragma once

// The label layouts chosen when a pallet was assembled: a pallet label printed besides the
// company's, and a box label reprinted at every box read. Process-wide, as every pallet
// screen of the workstation prints with them until the next assembly is confirmed; a
// cancelled assembly leaves them as they were.

namespace pallet {

struct LayoutsMontagem {
    bool caixaEscolhido = false;
    double layoutCaixa = 0;
    bool palletEscolhido = false;
    double layoutPallet = 0;

    // The workstation's choice (main thread only).
    static LayoutsMontagem &atual()
    {
        static LayoutsMontagem escolha;
        return escolha;
    }
};

} // namespace pallet
