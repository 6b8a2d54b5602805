#pragma once

#include "db/Database.h"

namespace db {

// A unit of work: begun on construction, rolled back on scope exit unless committed.
class Transaction {
public:
    explicit Transaction(Database &db) : m_db(db) { m_db.startTransaction(); }
    ~Transaction()
    {
        if (!m_done) {
            try {
                m_db.rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit()
    {
        m_db.commit();
        m_done = true;
    }
    void rollback()
    {
        m_done = true;
        m_db.rollback();
    }

private:
    Database &m_db;
    bool m_done = false;
};

} // namespace db
