/*
 * Registers this layer's global objects (the search dialog and the error window) with the library,
 * and sends unhandled errors to the error window while it exists.
 */
#include "shared_ui/Globais.h"

#include "host/Biblioteca.h"
#include "shared_ui/TF_Erro.h"
#include "host/Guarda.h"
#include "host/InteracaoReal.h"
#include "shared_ui/TF_PesquisaGlobal5.h"

void registraObjetosGlobais()
{
    host::instalaImplementacoesReais();
    QList<host::ObjetoGlobal> lista;
    registraPesquisaGlobal(lista);
    lista.append({QStringLiteral("F_Erro"),
                  [] {
                      F_Erro = new TF_Erro();
                      return static_cast<QObject *>(F_Erro);
                  },
                  [] { F_Erro = nullptr; }});
    host::defineObjetosGlobais(lista);
    // When the window is not there, the error's text is thrown again as std::runtime_error, so the
    // error still surfaces.
    host::defineApresentadorErros([](std::exception_ptr e) {
        if (F_Erro)
            F_Erro->Translate(e);
        else
            throw std::runtime_error(host::textoExcecao(e).toStdString());
    });
}
