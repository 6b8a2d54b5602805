/*
 * Tests the rewrite of :name placeholders into numbered $n parameters, one case per value. Each
 * case gives the input SQL, the expected text and the parameter names in order of first
 * appearance.
 */
#include "db/SqlText.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *sql;
    const char *esperado;
    QStringList nomes;
};

// TestWithParam runs the single body once for each Caso listed below.
class SqlTextTest : public ::testing::TestWithParam<Caso> {};

TEST_P(SqlTextTest, NamedParametersBecomeNumbered)
{
    const Caso &c = GetParam();
    // The parse returns the rewritten text plus the names, and the name at index i is the one
    // bound to $(i+1).
    const db::ParsedSql p = db::parseNamedParameters(QString::fromUtf8(c.sql));
    // Comparing as std::string makes a mismatch print readably.
    EXPECT_EQ(p.text.toStdString(), c.esperado);
    EXPECT_EQ(p.names, c.nomes);
}

// Cases the comments below leave implicit: names keep their spelling (id_pallet is $1, Id_Camara
// $2), and a numeric name such as :1 is kept as the name "1". A bare $1 is left untouched and
// yields no names. An unterminated quote leaves the rest of the text unscanned, and a leading
// comment is preserved.
INSTANTIATE_TEST_SUITE_P(
    Casos, SqlTextTest,
    ::testing::Values(
        Caso{"select * from t where a = :id_pallet and b = :Id_Camara", "select * from t where a = $1 and b = $2",
             {"id_pallet", "Id_Camara"}},
        // One name used twice, in any case, is one parameter.
        Caso{"where a = :ID or b = :id", "where a = $1 or b = $1", {"ID"}},
        Caso{"SELECT column FROM t WHERE k = :1", "SELECT column FROM t WHERE k = $1", {"1"}},
        // "::" is a literal colon; a lone colon stays.
        Caso{"select to_char(x, 'HH24::MI') , a::b, ' : '", "select to_char(x, 'HH24::MI') , a:b, ' : '", {}},
        // Literals, quoted names, comments and dollar quotes are not scanned.
        Caso{"select ':x', \":y\" from t -- :z\nwhere c = :w", "select ':x', \":y\" from t -- :z\nwhere c = $1",
             {"w"}},
        Caso{"select /* :a /* nested :b */ :c */ :d", "select /* :a /* nested :b */ :c */ $1", {"d"}},
        Caso{"do $$ begin perform :x; end $$; select :y", "do $$ begin perform :x; end $$; select $1", {"y"}},
        Caso{"select 'it''s :not' , :yes", "select 'it''s :not' , $1", {"yes"}},
        Caso{"select $1", "select $1", {}},
        Caso{"/*PRG# 6312*/ select :a", "/*PRG# 6312*/ select $1", {"a"}},
        Caso{"select 'unterminated :x", "select 'unterminated :x", {}}));

} // namespace
