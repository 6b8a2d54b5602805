#pragma once

#include "support/BancoTeste.h"

#include <QString>
#include <QVariant>

namespace pallet_teste {

// Outcome of one statement: success, or the SQLSTATE and the server's primary message.
struct Chamada {
    bool ok = false;
    QString estado;
    QString mensagem;
};

// Runs a statement with untyped text parameters (an invalid or null QVariant is SQL NULL),
// as a client that lets the server infer the types.
Chamada executa(PGconn *conn, const QString &comando, const QVariantList &params = {});


// Own plant rows with ids in the 90s, so the tests do not depend on the demo plant:
// chambers 90, 92 (active) and 91 (inactive); products 900 and 902 (10 boxes a pallet,
// same line), 901 (similar child of 900), 903 (no pallet quantity); client 90; sales
// orders 90 and 91; addresses 90 (single), 91 (single, blocked), 92 (collective, 2 places),
// 93 (free, no product mixing), all in chamber 90.
class PalletBanco : public teste::BancoTeste {
protected:
    void SetUp() override;

    // Runs one or more statements separated by ";" (none inside literals); returns the
    // first value of the last one.
    QString sql(const QString &comandos);
    // A pallet of product 900 (or the given one), incomplete, origin "E", chamber 90.
    void pallet(int id, const QString &colunas = {}, const QString &valores = {});
    // Boxes ids first..last (box number = id), product 900, chamber 90, optionally on a pallet.
    void caixas(int primeira, int ultima, const QVariant &idPallet = {}, const QString &extra = {});
    // Every pallet and box row as text: compared before and after a refusal.
    QString retrato();
    int caixasNoPallet(int idPallet);
};

} // namespace pallet_teste
