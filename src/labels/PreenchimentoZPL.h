#pragma once

// Filling a template-style layout: the ZPL text of the printer's resolution with its
// "<<column>>" and "<<UNICODE column>>" placeholders replaced by one row of the layout's SQL.
// No database here; the printing routine reads the layout and the rows and calls these.

#include "labels/TParametrosEtiquetaList.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace etiquetas {

// A refusal of the layout engine; the message is the operator's text.
class ErroEtiqueta : public std::runtime_error {
public:
    explicit ErroEtiqueta(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// One column of a row, in the query's column order. Names as the layouts write them: an
// unquoted alias comes upper case, as the layouts were written for.
struct ColunaEtiqueta {
    QString nome;
    QVariant valor;
};
using LinhaEtiqueta = QList<ColunaEtiqueta>;

// The columns of a template-style layout.
struct LayoutZPL {
    double id = 0;
    QString sql;
    QString zpl203;
    QString zpl300;
    QString zpl600;
};

// The default text of a column's value: text as stored, numbers in their shortest decimal
// form with the process's decimal separator, dates "dd/mm/yyyy" (with " hh:mm:ss" when the
// time is not midnight), null as empty.
QString TextoValorColuna(const QVariant &valor);

// The template of the resolution code ("1" 203 dpi, "2" 300 dpi, "3" 600 dpi; any other code
// gives an empty template). Refuses a blank SQL (also when the caller replaces it) and a
// blank template of the chosen resolution.
QString ModeloDaResolucao(const LayoutZPL &layout, const QString &resolucao);

// Every parameter of the data SQL must be in the list (names ignoring case).
void VerificaParametrosDeclarados(const QString &sqlDados, const TParametrosEtiquetaList &parametros,
                                  double idLayout);
// The same, given the SQL's parameter names in order (a query's paramNames()).
void VerificaParametrosDeclarados(const QStringList &nomes, const TParametrosEtiquetaList &parametros,
                                  double idLayout);

// One label: for each column in order, "<<NAME>>" is replaced (every occurrence, ignoring
// case) only when the template holds it in the column's exact case; then likewise
// "<<UNICODE NAME>>" by the value decoded from hexadecimal UTF-16. Text a replacement brings
// in is seen by the columns after it.
QString PreencheModeloZPL(const QString &modelo, const LinhaEtiqueta &linha);

} // namespace etiquetas
