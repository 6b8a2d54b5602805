#pragma once

#include <QString>

namespace db {

class Database;

// Proves a database user and password: `destino` (closed first) opens a connection of its
// own to the server and database that `base` is on, from base's parameters (PQconninfo)
// with the user and the password replaced, the host and port the ones reached (a server
// pair is not tried one by one), and connect_timeout 10 when none is set. Nothing is sent on
// `base`. The password keeps its case, goes to libpq apart from the connection text, is not
// kept by `destino` afterwards and is never logged. An empty password is never tried (libpq
// would look for one in the environment or a password file): false, `destino` stays closed.
// A refused password, an unknown user or an unreachable server throw DatabaseError.
bool conectaComSenha(Database &base, Database &destino, const QString &usuario, const QString &senha);

} // namespace db
