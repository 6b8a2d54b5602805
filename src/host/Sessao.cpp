/*
 * Resolves a session's connection name to its registered database, and builds the screens' session
 * from the host's current company, workstation and language.
 */
#include "host/Sessao.h"

#include "db/Database.h"
#include "host/DataModuleLibrary.h"
#include "host/Rotinas.h"

namespace host {

db::Database &Sessao::banco() const
{
    return db::Database::byName(conexao);
}

Sessao Sessao::daTela()
{
    Sessao s;
    s.conexao = QStringLiteral("Data_Base");
    s.empresa = EmpresaAtual();
    s.estacao = NomeEstacao();
    // Without the library's data module the language falls back to 1.
    s.idioma = DataModule_Library ? DataModule_Library->siLangDispatcher_Main.idiomaAtivo() : 1;
    return s;
}

} // namespace host
