#pragma once

// Tells the library's load sequence about the global screens of this layer (search dialog,
// error window) and makes the error window the presenter of unhandled errors.
void registraObjetosGlobais();
