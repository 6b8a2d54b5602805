#pragma once

// The fields of a field-table layout: which column of the layout's data query each one reads
// and the text it writes. The generated SELECT only picks the columns; the width, trimming
// and format models are applied here, on the client, so every label gets the text the
// plants' Oracle gave (the server's own to_char reads the models differently).

#include <QString>
#include <QVariant>

namespace db {
class Query;
}

namespace etiquetas {

// One field row of a layout, with its line.
struct CampoLayout {
    double ordemRegistro = 0; // the line's order: fields of one line share it
    double ordem = 0;
    QString tipo; // "V" a column, "U" a column of hexadecimal UTF-16 text, other: constant
    QString formato;
    QVariant tamanho; // null: no width (a padded field then writes nothing, as RPAD does)
    QString conteudo; // the constant, or the column's name
    bool eliminaEspacoVazio = false;
    bool fixo = false; // the line is fixed-width
};

enum class TipoColuna { Outro, Numero, Data, Texto };

// The kind of a result column from the server's type id: integer, floating and numeric are
// numbers; date and timestamp dates; char, varchar and text texts; anything else is left out.
TipoColuna tipoColuna(unsigned oidServidor);

struct ExpressaoCampo {
    CampoLayout campo;
    bool incluido = false; // false: a column of another type, left out of the label
    bool constante = false;
    bool unicode = false;  // a "U" field: its text is hexadecimal UTF-16
    TipoColuna tipo = TipoColuna::Outro;
    QString expressao;     // the select item (quoted column AS alias); empty for a constant
    QString alias;         // X<line>_<position>, + UNICODE for a "U" field
    int idiomaNomes = 1;   // month and day names of date models: 1 Portuguese, 2 Spanish, 3 English

    // The field's text from its column's value: TO_CHAR with the model, then RPAD to the
    // width on a fixed line or TRIM when asked. A constant ignores the value.
    QString texto(const QVariant &valor) const;
};

// The field against the opened data query. The column is found by its exact name, else
// ignoring case (the server folds unquoted names to lower case; layouts write them upper
// case). A missing column throws ErroEtiqueta. `posicao` makes the alias unique.
ExpressaoCampo MontaExpressaoCampo(const CampoLayout &campo, const db::Query &dados, int posicao);

// Oracle's RPAD(texto, tamanho): blanks up to the width, longer text cut; an empty text, a
// null or a width below 1 give the empty text (Oracle's NULL).
QString rpadOracle(const QString &texto, const QVariant &tamanho);
// Oracle's TRIM: blanks (spaces only) off both ends.
QString trimOracle(const QString &texto);

} // namespace etiquetas
