// The library's only exported names.

#include "host/Biblioteca.h"
#include "host/Guarda.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels_ui/TF_VisualizarEtiqueta.h"
#include "pallet/TF_Pallet.h"
#include "platform/Ambiente.h"
#include "shared_ui/Globais.h"
#include "AdaptadoresEstacao.h"

#include <QCoreApplication>

#define ORVEX_EXPORT __attribute__((visibility("default")))

namespace {
// How long LibExit waits for the label workers still running (a label being sent).
constexpr int kEsperaTrabalhosMs = 10000;

void carrega()
{
    // Again after a LibExit, which forgets the registrations with everything else.
    const host::EstadoBiblioteca estado = host::estadoBiblioteca();
    if (estado == host::EstadoBiblioteca::Descarregada || estado == host::EstadoBiblioteca::Finalizada) {
        registraObjetosGlobais();
        etiquetas::TGeraEtiquetaTesteira::permiteExecucoes();
    }
    // The "VISUALIZAR" port opens the preview window.
    InstalaVisualizadorEtiquetas();
    host::carregaBiblioteca();
}

// What the station does not link: its scales and its stop control (src/peripherals,
// src/corrections) and the features of later issues, plugged in here.
estacao::FabricasEstacao fabricasEstacao()
{
    return fabricasEstacaoCompletas();
}

// Load-time creation of the global objects, when the host already runs its application.
__attribute__((constructor)) void aoCarregar()
{
    if (QCoreApplication::instance())
        host::protegido([] { carrega(); });
}
} // namespace

// Entry points never let an exception out into the host: it may not be C++ at all. What
// fails is presented through the exception hook (or the default presentation).
extern "C" ORVEX_EXPORT void DBSync(void * /*application*/, void *connection, void * /*reserved*/)
{
    host::protegido([connection] {
        carrega();
        host::dbSync(static_cast<PGconn *>(connection));
    });
}

extern "C" ORVEX_EXPORT void Ex_F_Pallet(void * /*application*/, bool modal)
{
    host::protegido([modal] {
        carrega();
        host::exFPallet(modal, [] { return criaTelaPallet(); });
    });
}

// The production label station: its login, then the station. Modal: after the server clock
// check, both run modally and are gone when this returns. Modeless: the login is shown and
// this returns; LibExit closes it (and the station over it) when still open.
extern "C" ORVEX_EXPORT void Ex_F_ImpressaoEtiquetas(void * /*application*/, bool modal)
{
    host::protegido([modal] {
        carrega();
        host::exFPallet(modal, [] { return estacao::criaLoginEstacao(fabricasEstacao()); });
    });
}

extern "C" ORVEX_EXPORT void LibExit()
{
    host::protegido([] {
        // Label workers first, while the screens and connections they report to still exist:
        // once the host unloads us, a thread of ours would run code that is gone. One that
        // its device keeps blocked is logged, and the library stays loaded for it.
        if (!etiquetas::TGeraEtiquetaTesteira::encerraTodos(kEsperaTrabalhosMs))
            platform::mantemBibliotecaCarregada();
        host::libExit();
        // The Qt modules we brought in (network, multimedia) stay: they hooked the host's
        // application object, which outlives us.
        platform::mantemModulosQtCarregados();
    });
}
