/* Entry points of the pallet library, as a host program loads them with dlopen/dlsym. */
#ifndef ORVEXPALLET_H
#define ORVEXPALLET_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Adopts the host's open libpq connection (PGconn *), which the library never closes,
   after the host published its parameters as "*BDE*" rows of orvex.orvex_session. */
typedef void (*OrvexDBSync)(void *application, void *connection, void *reserved);
/* Shows a new pallet maintenance screen: modal (after the server clock check) or modeless. */
typedef void (*OrvexExFPallet)(void *application, bool modal);
/* Shows the production label station's login and, once the operator logged in, the station
   ("Saída da Produção"); same arguments and calling convention as Ex_F_Pallet. Modal: both
   run modally (after the server clock check) and are gone when it returns. Modeless: the login
   is shown and it returns; LibExit closes what is still open. */
typedef void (*OrvexExFImpressaoEtiquetas)(void *application, bool modal);
/* Frees the library's global objects and its modeless screens, and leaves nothing of the
   library attached to the host's application, so the host may dlclose it afterwards. The
   host's connection stays open. */
typedef void (*OrvexLibExit)(void);

#ifdef __cplusplus
}
#endif

#endif
