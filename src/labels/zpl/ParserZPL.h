#pragma once

// Reading a label printer program (ZPL) for the local preview: the stream cut into commands and
// the pure decodings the drawing needs (field data escapes, character sets, stored graphics,
// Code 128 invocation codes, GS1 element strings, text blocks). QtCore only: the fuzz target
// runs all of it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace etiquetas::zpl {

struct Comando {
    char prefixo = '^'; // '^' format command, '~' control command
    QByteArray nome;    // two characters, upper case: "FO", "A0", "BC", "DG"
    QByteArray parametros;
    qsizetype posicao = 0;

    // "^FO", "~DG": how the command is named in the preview's list.
    QString texto() const { return QString(QLatin1Char(prefixo)) + QString::fromLatin1(nome); }
};

// The commands in order. Line ends are dropped everywhere, as the printers drop them; text
// before the first command is ignored. A command's parameters run to the next prefix; field
// data and comments (^FD, ^FV, ^FX) run to the next caret only, so a tilde is data there.
QList<Comando> separaComandos(const QByteArray &zpl);

// The parameter of that position (from 0), trimmed; empty when absent.
QByteArray parametro(const QByteArray &parametros, int indice);
// The number of that position, or `padrao` when absent or not a number.
int parametroInt(const QByteArray &parametros, int indice, int padrao);

// ^FH: the indicator followed by two hexadecimal digits becomes that byte; an indicator
// without them stays as it is.
QByteArray aplicaHex(const QByteArray &dados, char indicador);

// Field bytes under a ^CI code: 28 UTF-8, 27 Windows-1252, 0 to 13 (and none) one byte per
// character. `aproximado` turns true when a byte above 127 met a code that Latin-1 only
// approximates.
QString decodificaTexto(const QByteArray &bytes, int ci, bool *aproximado = nullptr);
// Whether the preview knows the code at all.
bool codigoCaracteresConhecido(int ci);

// Stored graphic data (~DG, ^GF type A): hexadecimal with the printers' run-length letters
// (G-Y 1 to 19, g-z 20 to 400, "," rest of row 0, "!" rest of row 1, ":" previous row) or
// ":Z64:"/":B64:" base 64 (deflated for Z64). Exactly `total` bytes, padded with 0 when the
// data ends early; nothing when malformed or the sizes are impossible.
std::optional<QByteArray> decodificaGrafico(const QByteArray &dados, int total, int bytesPorLinha);

// Code 128 field data of ^BC. `gs1`: an FNC1 (">8") right after the start, the rest being
// GS1 element strings; `elementos` are then in bracket form "[01]0789...[10]LOTE". Otherwise
// `dados` is the data with the invocation codes (">;", ">:", ">9", ">5", ">6", ">7") taken out.
// Mode "D" reads "(01)..." parentheses. Empty `erro` when the data could be read.
struct DadosCode128 {
    QByteArray dados;
    bool gs1 = false;
    QString erro;
};
DadosCode128 interpretaCode128(const QByteArray &dados, char modo);

// GS1 element strings ("0107891234567895" + ...) in bracket form, the element lengths taken
// from the predefined-length table by the first two digits; a variable-length element ends
// at its segment's end (the FNC1 or group separator that split the segments). Nothing when
// an element string is malformed (not digits where an identifier is, too short).
std::optional<QByteArray> elementosGS1(const QList<QByteArray> &segmentos);

// A text block (^FB): "\&" breaks a line; words wrap at `largura` measured by `mede`; a word
// wider than the block stands on its own line.
QStringList quebraLinhas(const QString &texto, double largura, const std::function<double(const QString &)> &mede);

} // namespace etiquetas::zpl
