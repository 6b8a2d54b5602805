#pragma once

// The text the server gave for TO_CHAR with the format models stored in the layouts
// (LAYOUT_EXP_CAMPO.FORMATO), numbers with the plant's NLS_NUMERIC_CHARACTERS ',.'
// (G is '.', D is ','). Formatting happens here, on the client, so every label gets the
// same text whatever the database server's own to_char would make of the model.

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

// Number elements: FM (first), 9, 0, G, D, ',' and '.', a leading or trailing S, a
// trailing MI or PR; letters in any case. Without FM a positive number keeps a blank where
// the sign goes. Rounds half away from zero on the value's decimal digits; a value with more
// integer digits than the model gives '#' over the whole width. An empty model gives an
// empty text (the server's NULL).
QString formataNumero(double valor, const QString &modelo);

// Date elements: YYYY, YYY, YY, Y, RRRR, RR, MM, DDD, DD, HH24, HH12, HH, MI, SS, SSSSS,
// AM/PM (also A.M./P.M.), FM (switches zero padding off and on), quoted "text" and the
// punctuation - / , . ; : and blank. An invalid date or an empty model gives an empty text.
QString formataData(const QDateTime &valor, const QString &modelo);

} // namespace etiquetas
