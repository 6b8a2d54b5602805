#pragma once

// The fixed parameter names a label request binds into a layout's SQL, and the binding
// itself. A name is filled only when the SQL uses it, so a lookup a layout does not need
// never runs.

#include "host/Sessao.h"
#include "labels/TEtiqueta.h"
#include "labels/TParametrosEtiquetaList.h"

#include <QString>

namespace db {
class Query;
}

namespace etiquetas {

enum class EstiloLayout {
    Modelo,       // template style
    TabelaCampos, // field-table style
};

// One record for each name of the fixed table that occurs as a parameter of `sql` (names
// ignoring case), in the table's order. Lookups (MAQUINA, CODIGO_EMPRESA) run on the
// session's connection. The field-table style binds DATA_VALIDADE as a date without time.
TParametrosEtiquetaList ParametrosEtiqueta(const TEtiqueta &etiqueta, int quantidadeEtiquetasInternas,
                                           const host::Sessao &sessao, const QString &sql, EstiloLayout estilo);

// Binds every parameter of the query from the list: the record's type and value. A value the
// type cannot hold throws ErroEtiqueta "Atenção Problemas no parâmetro ...". A parameter the
// list lacks throws the undeclared-parameter message (the server would take it as null).
void VinculaParametros(db::Query &query, const TParametrosEtiquetaList &parametros, double idLayout);

} // namespace etiquetas
