#pragma once

#include <memory>

typedef struct pg_result PGresult;

namespace db {

struct ResultDeleter {
    void operator()(PGresult *r) const;
};
// Owns one libpq result; freed on every path.
using Result = std::unique_ptr<PGresult, ResultDeleter>;

} // namespace db
