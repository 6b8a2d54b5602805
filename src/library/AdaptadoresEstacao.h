#pragma once

#include "station/AberturaEstacao.h"

// The station's scales (perifericos::BalancasEstacao) and its stop control
// (paradas::ControleParada) behind the calls the station declares: the station's folder links
// neither, so the library, which knows every layer, joins them.
estacao::FabricasEstacao fabricasEstacaoCompletas();
