#pragma once

// The parameters a label request binds into a layout's SQL: the fixed names filled from
// the request and the free ones the caller adds.

#include <QList>
#include <QString>
#include <QVariant>

namespace etiquetas {

// Field-type codes as the layouts store them.
enum TipoDadosEtiqueta : int {
    ftTexto = 1,
    ftInteiro = 3,
    ftFlutuante = 6,
    ftDataHora = 11,
};

struct TParametrosEtiqueta {
    QString nome;
    QVariant valor;
    int tipoDados = ftTexto;
};

// Owns its records (kept by value).
class TParametrosEtiquetaList {
public:
    // Appends and returns the new index.
    int Add(const TParametrosEtiqueta &valor);
    const TParametrosEtiqueta &Get(int indice) const { return m_itens.at(indice); }
    const TParametrosEtiqueta &Items(int indice) const { return Get(indice); }
    // The first record, in insertion order, whose name matches ignoring case; null if none.
    const TParametrosEtiqueta *GetParam(const QString &nome) const;
    const TParametrosEtiqueta *Params(const QString &nome) const { return GetParam(nome); }
    int Count() const { return int(m_itens.size()); }

private:
    QList<TParametrosEtiqueta> m_itens;
};

} // namespace etiquetas
