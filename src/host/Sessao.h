#pragma once

#include <QString>

namespace db {
class Database;
}

namespace host {

// What a core class works with: the connection (its name in the registry), the company, the
// workstation and the language. The same class runs on the screen's connection or on a
// worker's own.
struct Sessao {
    QString conexao = QStringLiteral("Data_Base");
    int empresa = 1;
    QString estacao;
    int idioma = 1;

    db::Database &banco() const;

    // The session of the screens: the host's connection "Data_Base", its company, this
    // workstation and the library's language. Reads the company from the server.
    static Sessao daTela();
};

} // namespace host
