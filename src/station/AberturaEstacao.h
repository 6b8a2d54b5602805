#pragma once

// How a host reaches the station: the login shown (modally, or modeless and released by
// LibExit), then the station. The parts the station does not link (scales, stop control)
// and the features of later issues come in through FabricasEstacao, which the library fills.

#include "host/Sessao.h"
#include "station/Ganchos.h"

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace estacao {

class ControleEstacao;
class RecusaEstacao;

struct FabricasEstacao {
    // Each gets the station window (owner of what it makes) and the session. Empty: none.
    std::function<std::unique_ptr<BalancasDaEstacao>(QWidget *estacao, const host::Sessao &sessao)> balancas;
    std::function<std::unique_ptr<ParadasDaEstacao>(QWidget *estacao, const host::Sessao &sessao)> paradas;
    // Fills the hooks of the station's controller once it exists.
    std::function<void(ControleEstacao &controle)> ganchos;
};

// A new login window ("Login"); the caller shows it (host::exFPallet).
QDialog *criaLoginEstacao(const FabricasEstacao &fabricas);

// How the screens show a refusal of the core: a message box, or the standard message window
// (font 27, error sound).
void apresentaRecusa(const RecusaEstacao &recusa);

} // namespace estacao
