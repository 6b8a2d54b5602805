/*
 * Turns scale text into weights. ConverteReal reads numbers the same way in any locale, and Copia
 * and Posicao give 1-based substring access. In TBalanca, geraStringLeitura cuts accumulated
 * socket text into fixed-length frames. processarString reads one frame's weight field through
 * lePeso and updates the weight, a repeat counter and the stability verdict, then saves them as
 * the previous values for the next frame. campoPesoValido runs the same field check without
 * touching that state.
 */
#include "peripherals/RotinaBalanca.h"

#include "peripherals/ParametrizacaoPeriferico.h"

#include <charconv>
#include <cmath>
#include <string>

namespace perifericos {

bool ConverteReal(QStringView texto, double &valor)
{
    const QStringView t = texto.trimmed();
    if (t.isEmpty() || t.size() > 64)
        return false;
    std::string ascii;
    ascii.reserve(size_t(t.size()));
    qsizetype i = 0;
    // from_chars takes no leading '+', so only a minus is copied: "+3" becomes "3".
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        if (t[0] == QLatin1Char('-'))
            ascii += '-';
        ++i;
    }
    int digitos = 0;
    bool ponto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ascii += char(c.unicode());
            ++digitos;
        } else if (c == QLatin1Char('.') && !ponto) {
            ascii += '.';
            ponto = true;
        } else {
            // Any other character ends the mantissa, and the checks below then require an exponent
            // or the end of the text, so "12a" and "1.2.3" both fail.
            break;
        }
    }
    if (digitos == 0)
        return false;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ascii += char(t[i++].unicode());
        int expoente = 0;
        for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i, ++expoente)
            ascii += char(t[i].unicode());
        // An "e" must be followed by at least one digit, so "1e" and "1e+" fail.
        if (expoente == 0)
            return false;
    }
    if (i != t.size())
        return false;
    double v = 0;
    const auto [fim, erro] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    // Overflowing text such as "1e999" fails here through the error code.
    if (erro != std::errc() || fim != ascii.data() + ascii.size() || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

bool TestaReal(const QString &Linha)
{
    double v;
    return ConverteReal(Linha, v);
}

QString Copia(const QString &s, qsizetype indice, qsizetype quantidade)
{
    // An index below 1 counts as 1, and a count past the end is cut, so Copia("ABCDE", 0, 9) is
    // "ABCDE". An index past the end or a count of zero gives an empty string.
    if (indice < 1)
        indice = 1;
    if (quantidade <= 0 || indice > s.size())
        return {};
    return s.mid(indice - 1, quantidade);
}

qsizetype Posicao(const QString &procura, const QString &s)
{
    if (procura.isEmpty())
        return 0;
    return s.indexOf(procura) + 1;
}

QString RetornaValor(QChar cIni, QChar cFim, const QString &sS)
{
    QString s = sS;
    QString resultado;
    for (;;) {
        const qsizetype b = s.indexOf(cIni) + 1;
        const qsizetype a = s.indexOf(cFim) + 1;
        // Example with '[' and ']' on "x]a[1][22][3": the stray "x]" is dropped, then "1" and "22"
        // are taken in turn, and the unclosed "[3" stops the loop, so the result is "22".
        if (a > 0 && b > 0 && a > b) {
            resultado = s.mid(b, a - b - 1);
            s.remove(0, a);
        } else if (a == 0 || b == 0) {
            break;
        } else {
            // An end before the first start: a broken frame, skip it.
            s.remove(0, a);
        }
    }
    return resultado;
}

bool TBalanca::lePeso(const QString &semQuebras, double &peso) const
{
    QString campo = Copia(semQuebras, FPosicaoInicioPeso, FTamanhoPeso);
    // Only the first comma and then the first point are removed. With 3 decimals, "01.234" becomes
    // "01234", which converts to 1234 and is divided down to 1.234.
    const qsizetype virgula = campo.indexOf(QLatin1Char(','));
    if (virgula >= 0)
        campo.remove(virgula, 1);
    const qsizetype ponto = campo.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        campo.remove(ponto, 1);
    // The check copy also drops a second point and every space, so those alone cannot fail the
    // comparison with SomenteDigitos. campo keeps its spaces, and ConverteReal rejects any space
    // inside the digits.
    QString conferencia = campo;
    const qsizetype outroPonto = conferencia.indexOf(QLatin1Char('.'));
    if (outroPonto >= 0)
        conferencia.remove(outroPonto, 1);
    conferencia.remove(QLatin1Char(' '));
    if (conferencia != SomenteDigitos(conferencia))
        return false;
    double valor = 0;
    if (!ConverteReal(campo, valor))
        return false;
    peso = valor / std::pow(10.0, FCasasDecimaisPeso);
    return std::isfinite(peso);
}

bool TBalanca::campoPesoValido(const QString &quadro) const
{
    QString s = quadro;
    if (FTamanhoBuffer > 0) {
        if (s.size() < FTamanhoBuffer)
            return false;
        s.truncate(FTamanhoBuffer);
    }
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    // The whole field must be there: a shorter line of digits is some other device.
    if (FTamanhoPeso <= 0 || FPosicaoInicioPeso < 1 || s.size() < FPosicaoInicioPeso + FTamanhoPeso - 1)
        return false;
    double peso = 0;
    return lePeso(s, peso);
}

void TBalanca::processarString(const QVariant &stringBalanca)
{
    processarString(stringBalanca.toString());
}

void TBalanca::processarString(const QString &stringBalanca)
{
    // This is cleared first so that a frame refused for being short leaves StringProcessada false,
    // while the weight and stability stay those of the last frame.
    FStringProcessada = false;
    QString s = stringBalanca;
    if (FTamanhoBuffer > 0) {
        if (s.size() < FTamanhoBuffer) {
            FPeso = FPesoAnterior;
            FPesoEstavel = FPesoEstavelAnterior;
            return;
        }
        s.truncate(FTamanhoBuffer);
    }
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));

    double peso = FPesoAnterior;
    if (!lePeso(s, peso))
        peso = FPesoAnterior;
    FPeso = peso;

    // Counts consecutive frames with the same weight. With 3 checks required and mode 0, a new
    // weight becomes stable on its third repeat.
    if (FPeso != FPesoAnterior)
        QuantidadeVezesPesoVerificado = 0;
    else
        ++QuantidadeVezesPesoVerificado;

    const QString estab = Copia(s, FPosicaoCaracterEstabilizacao, 1);
    // Mode 1 is stable only when the character at the configured position equals
    // FCaracterPesoEstavel. Mode 0 relies on the repeat count, and any other mode is never stable
    // here.
    if (FUtilizaEstabilizacaoBalanca == 1 && FPosicaoCaracterEstabilizacao >= 1 && !estab.isEmpty()
        && estab == FCaracterPesoEstavel)
        FPesoEstavel = true;
    else
        FPesoEstavel = FUtilizaEstabilizacaoBalanca == 0
                       && QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
    // With mode 0 and zero checks required, 0 >= 0 would make every frame stable, so that pair is
    // forced to unstable.
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    if (FUtilizaProtocoloPrt1)
        FPesoEstavel = true;

    FPesoAnterior = FPeso;
    FPesoEstavelAnterior = FPesoEstavel;
    FStringProcessada = true;
}

QString TBalanca::geraStringLeitura(const QString &str)
{
    const int L = FTamanhoBuffer > 0 ? FTamanhoBuffer : 25;
    FStringSerial += str;
    QString quadro;
    if (FStringSerial.size() >= L) {
        const QChar inicio(char16_t(FCaracterInicioString & 0xFFFF));
        // a is 1-based, so mid(a, L) starts just past the start character, which the frame leaves
        // out. Example with L 13: "xx" STX "ST,GS001234kg" yields the 13 characters after STX and
        // empties the buffer.
        const qsizetype a = FStringSerial.indexOf(inicio) + 1;
        if (a > 0) {
            if (FStringSerial.size() - a < L) {
                FStringSerial.remove(0, a - 1);
            } else {
                quadro = FStringSerial.mid(a, L);
                FStringSerial.remove(0, a + L);
            }
        }
    }
    // When there is no start character, nothing is dropped above, so this cap keeps only the
    // newest 200 characters.
    if (FStringSerial.size() > MaximoStringSerial)
        FStringSerial = FStringSerial.right(MaximoStringSerial);
    return quadro;
}

} // namespace perifericos
