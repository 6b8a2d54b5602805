#pragma once

// Statements as the library sent them (recorded through db::Database::aoExecutar, with their
// values and round trip) and the same statements sent again through raw libpq, for the
// benchmarks that compare a screen's work with its bare round trips.

#include "BenchComum.h"
#include "db/Database.h"

#include <libpq-fe.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Comando {
    std::string sql;
    std::vector<Oid> tipos;
    std::vector<std::string> valores;
    std::vector<bool> nulos;
    std::vector<int> formatos;
    bool direto = false; // execDirect (BEGIN, COMMIT): no parameters
    double ms = 0;
};

// A handler for db::Database::aoExecutar that appends each statement to `destino` while
// `gravando` holds.
inline auto gravaComandos(std::vector<Comando> &destino, const bool &gravando)
{
    return [&destino, &gravando](const QByteArray &sql, const QVector<Oid> &tipos, const db::Database::Values *v,
                                 qint64 ns) {
        if (!gravando)
            return;
        Comando k;
        k.sql = sql.toStdString();
        k.tipos.assign(tipos.begin(), tipos.end());
        k.direto = v == nullptr;
        for (int i = 0; v && i < v->values.size(); ++i) {
            k.nulos.push_back(v->values[i] == nullptr);
            k.valores.push_back(v->values[i] ? std::string(v->values[i], size_t(v->lengths[i])) : std::string());
            k.formatos.push_back(v->formats[i]);
        }
        k.ms = double(ns) / 1e6;
        destino.push_back(std::move(k));
    };
}

// The same statements through libpq on the same connection: each prepared once (outside the
// timing), then PQexecPrepared with the values as text, every cell read. `rotulo` names a
// statement in the messages.
class Bruto {
public:
    using Rotulo = std::string (*)(const std::string &sql);
    Bruto(PGconn *c, Rotulo rotulo) : m_c(c), m_rotulo(rotulo) {}

    // `troca`, when given, replaces each text value before it is sent (another box, say).
    double executa(const Comando &k, const std::function<std::string(const std::string &)> &troca = {})
    {
        std::chrono::steady_clock::time_point t0;
        PGresult *r = nullptr;
        if (k.direto) {
            t0 = std::chrono::steady_clock::now();
            r = PQexec(m_c, k.sql.c_str());
        } else {
            std::string &nome = m_nomes[k.sql + '\0' + std::string(reinterpret_cast<const char *>(k.tipos.data()),
                                                                   k.tipos.size() * sizeof(Oid))];
            std::vector<std::string> valores(k.valores.size());
            std::vector<const char *> ponteiros(k.valores.size());
            std::vector<int> tamanhos(k.valores.size());
            for (size_t i = 0; i < k.valores.size(); ++i) {
                valores[i] = troca && !k.formatos[i] ? troca(k.valores[i]) : k.valores[i];
                ponteiros[i] = k.nulos[i] ? nullptr : valores[i].c_str();
                tamanhos[i] = int(valores[i].size());
            }
            if (nome.empty()) {
                nome = "bench_bruto_" + std::to_string(m_nomes.size());
                PGresult *p = PQprepare(m_c, nome.c_str(), k.sql.c_str(), int(k.tipos.size()), k.tipos.data());
                if (PQresultStatus(p) != PGRES_COMMAND_OK)
                    falha("raw prepare of " + m_rotulo(k.sql), m_c);
                PQclear(p);
            }
            t0 = std::chrono::steady_clock::now();
            r = PQexecPrepared(m_c, nome.c_str(), int(ponteiros.size()), ponteiros.data(), tamanhos.data(),
                               k.formatos.data(), 0);
        }
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            falha("raw " + m_rotulo(k.sql), m_c);
        for (int i = 0; i < PQntuples(r); ++i)
            for (int j = 0; j < PQnfields(r); ++j)
                m_lixo += size_t(PQgetlength(r, i, j)) + (PQgetvalue(r, i, j)[0] != 0);
        PQclear(r);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }

private:
    PGconn *m_c;
    Rotulo m_rotulo;
    std::map<std::string, std::string> m_nomes;
    size_t m_lixo = 0;
};

} // namespace bench
