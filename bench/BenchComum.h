#pragma once

// What every benchmark program needs: stopping with a clear message, and a raw connection set
// up as the library's own connections are (NLS parameters, company 1 of the demo plant).

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// The program's name in its messages; set first thing in main.
inline const char *&nomePrograma()
{
    static const char *nome = "bench";
    return nome;
}

[[noreturn]] inline void falha(const std::string &o_que, PGconn *c = nullptr)
{
    std::fprintf(stderr, "%s: %s%s%s\n", nomePrograma(), o_que.c_str(), c ? ": " : "", c ? PQerrorMessage(c) : "");
    std::exit(1);
}

inline PGconn *conecta(const char *conninfo)
{
    PGconn *c = PQconnectdb(conninfo);
    if (PQstatus(c) != CONNECTION_OK)
        falha("cannot connect", c);
    for (const char *s : {"call orvex.set_nls_parameters()", "call pkg_orvex.set_empresa(1)"}) {
        PGresult *r = PQexec(c, s);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            falha(s, c);
        PQclear(r);
    }
    return c;
}

// Nearest-rank percentile (p in 0..1) of a non-empty sample.
inline double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = size_t(std::ceil(p * double(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace bench
