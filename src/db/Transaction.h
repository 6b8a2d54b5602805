#pragma once

#include "db/Database.h"

#include <QByteArray>

#include <mutex>

namespace db {

// A unit of work: begun on construction, rolled back on scope exit unless committed. It
// holds the connection's lock for its whole life, so no other thread's statement lands in
// the middle of it. When the connection is already inside a transaction (the host's, or an
// outer unit of ours) it works inside a savepoint and leaves that transaction alone.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isSavepoint() const { return !m_savepoint.isEmpty(); }

private:
    Database &m_db;
    std::unique_lock<std::recursive_mutex> m_lock;
    QByteArray m_savepoint;
    bool m_done = false;
};

} // namespace db
