/*
 * Opens a unit of work under the connection's recursive mutex, so the same thread may nest units.
 * The outermost unit is a real transaction; an inner one is a uniquely named savepoint. An
 * unfinished unit rolls back on destruction, with errors swallowed.
 */
#include "db/Transaction.h"

#include <atomic>

namespace db {

Transaction::Transaction(Database &db)
    : m_db(db)
    , m_lock(db.mutex())
{
    if (!m_db.inTransaction()) {
        m_db.startTransaction();
        return;
    }
    // Shared by all threads, so no two savepoints reuse a name.
    static std::atomic<unsigned long long> contador{0};
    const QByteArray nome = "orvex_sp_" + QByteArray::number(++contador);
    m_db.execDirect(QString::fromLatin1("SAVEPOINT " + nome));
    m_savepoint = nome;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        rollback();
    } catch (...) {
    }
}

void Transaction::commit()
{
    if (m_savepoint.isEmpty())
        m_db.commit();
    else
        m_db.execDirect(QString::fromLatin1("RELEASE SAVEPOINT " + m_savepoint));
    m_done = true;
}

void Transaction::rollback()
{
    // Marked done first, so the destructor does not retry a rollback that throws.
    m_done = true;
    // A lost server took the work with it; the next statement reconnects, not this one.
    if (m_db.isBroken())
        return;
    if (m_savepoint.isEmpty()) {
        m_db.rollback();
        return;
    }
    m_db.execDirect(QString::fromLatin1("ROLLBACK TO SAVEPOINT " + m_savepoint + "; RELEASE SAVEPOINT " + m_savepoint));
}

} // namespace db
