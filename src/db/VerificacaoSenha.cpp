/*
 * Checks a user's password by opening a second connection. Under base's lock it copies base's live
 * connection options, dropping those it replaces, and adds the host and port actually reached. It
 * then sets the user and, when none was given, a ten-second connect timeout. Every value is quoted
 * by valor, and the password is handed to destino apart from this text and cleared once the
 * attempt ends.
 */
#include "db/VerificacaoSenha.h"

#include "db/Database.h"
#include "db/DatabaseError.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QSet>

#include <mutex>

namespace db {

namespace {

// A libpq connection-string value, quoted so no text can add a keyword of its own.
QByteArray valor(QByteArray v)
{
    // Backslashes are doubled before quotes are escaped, so the quote's own escape is not doubled:
    // O'Brien becomes 'O\'Brien'.
    v.replace('\\', "\\\\");
    v.replace('\'', "\\'");
    return '\'' + v + '\'';
}

} // namespace

bool conectaComSenha(Database &base, Database &destino, const QString &usuario, const QString &senha)
{
    destino.close();
    destino.setPassword(QString());
    if (senha.isEmpty())
        return false;
    // Replaced, or made from the connection reached; a service file would bring its own.
    static const QSet<QByteArray> substituidas{"user", "password", "passfile", "host", "hostaddr", "port",
                                               "service", "target_session_attrs", "load_balance_hosts"};
    QByteArray conninfo;
    bool temEspera = false;
    {
        // Base's lock is held only while its handle and options are read.
        std::lock_guard trava(base.mutex());
        PGconn *c = base.handle();
        if (!c)
            throw DatabaseError(DatabaseError::mensagemFalhaConexao(), QStringLiteral("08003"));
        PQconninfoOption *opcoes = PQconninfo(c);
        if (!opcoes)
            throw DatabaseError(QCoreApplication::translate("db::Database", "Memória insuficiente."));
        for (PQconninfoOption *o = opcoes; o->keyword; ++o) {
            const QByteArray chave(o->keyword);
            // Unset or empty options are left out so libpq keeps its own defaults.
            if (!o->val || !*o->val || substituidas.contains(chave))
                continue;
            temEspera = temEspera || chave == "connect_timeout";
            conninfo += chave + '=' + valor(QByteArray(o->val)) + ' ';
        }
        PQconninfoFree(opcoes);
        if (const char *h = PQhost(c); h && *h)
            conninfo += "host=" + valor(QByteArray(h)) + ' ';
        if (const char *p = PQport(c); p && *p)
            conninfo += "port=" + valor(QByteArray(p)) + ' ';
    }
    conninfo += "user=" + valor(usuario.toUtf8());
    if (!temEspera)
        conninfo += " connect_timeout=10";
    destino.setConnectionString(QString::fromUtf8(conninfo));
    destino.setPassword(senha);
    // The password is cleared on both paths; on failure, before the error is rethrown.
    try {
        destino.open();
    } catch (...) {
        destino.setPassword(QString());
        throw;
    }
    destino.setPassword(QString());
    return true;
}

} // namespace db
