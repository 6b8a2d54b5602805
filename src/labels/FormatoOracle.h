#pragma once

// The text the server gave for TO_CHAR with the format models stored in the layouts
// (LAYOUT_EXP_CAMPO.FORMATO), with the plant's settings: numbers with NLS_NUMERIC_CHARACTERS
// ',.' (G is '.', D is ','), the currency of Brazil (L and U "R$", C "BRL"), weeks from Sunday
// (D is 1 on Sundays), month and day names in Portuguese unless the caller asks for another
// language. Formatting happens here, on the client, so every label gets the same text
// whatever the database server's own to_char would make of the model.

#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace etiquetas {

// A model the server would refuse; the message names the model.
class ErroFormatoOracle : public std::runtime_error {
public:
    explicit ErroFormatoOracle(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Number elements, letters in any case:
// - digits 9 and 0 (zeros from the first 0 on), G and ',' (groups), D and '.' (decimal);
// - FM (first: no leading or trailing blanks), B (a zero integer part blank, a zero value all
//   blank), $ (leading dollar), L, C and U (the currency symbol in a ten-character slot when
//   it leads or trails; in the decimal position it is the decimal character);
// - signs: S (first or last), MI and PR (last); without them a positive number keeps a blank
//   where the sign goes;
// - V (times ten per digit after it), EEEE (scientific notation);
// - alone: RN/rn (Roman numerals, 1 to 3999, in 15 characters), TM, TM9, TME (the shortest
//   text), [FM][0...]X... (hexadecimal of the rounded value; x gives lower case).
// Rounds half away from zero on the value's decimal digits; a value that does not fit the
// model gives '#' over the whole width. An empty model gives an empty text (the server's NULL).
QString formataNumero(double valor, const QString &modelo);

// Month and day names of the date elements.
enum Idioma { Portugues = 1, Espanhol = 2, Ingles = 3 };

// Date elements, letters in any case: AD BC A.D. B.C. AM PM A.M. P.M. CC SCC D DAY DY DD DDD
// DL DS TS FF FF1..FF9 FM FX HH HH12 HH24 IW IYYY IYY IY I J MI MM MON MONTH Q RM RR RRRR SS
// SSSSS W WW X Y,YYY YEAR SYEAR YYYY SYYYY YYY YY Y; numbers take the suffixes TH, SP, SPTH
// and THSP (always English); quoted "text" and the punctuation - / , . ; : and blank. Names
// follow the case of the element (MONTH, Month, month) and are padded to the longest name of
// the language unless FM, which also drops leading zeros (each FM switches it on or off).
// `idioma` is one of Idioma (anything else reads as Portuguese). An invalid date or an empty
// model gives an empty text.
QString formataData(const QDateTime &valor, const QString &modelo, int idioma = Portugues);

} // namespace etiquetas
