#pragma once

// GS1 element strings as box and pallet labels carry them in a GS1-128 barcode: Application
// Identifiers (AI) followed by their data, variable-length data ended by FNC1 (sent by the
// scanner as GS, 0x1D) or by the end of the code. Pure and inline, so the fuzzer builds it
// without the database layer.
//
// Only the AIs that meat labels use are known; anything else is refused with its reason
// rather than guessed, because a wrong cut would put a box on the wrong pallet.

#include <QCoreApplication>
#include <QString>
#include <QStringView>
#include <QVector>

#include <optional>

namespace codigos::gs1 {

inline constexpr QChar kGS{0x1D};

struct Elemento {
    QString ai;    // as read: "01", "3102"
    QString valor; // the data, without separator
};

struct Analise {
    QVector<Elemento> elementos;
    QString erro; // complete refusal text; empty when the code is valid

    bool ok() const { return erro.isEmpty(); }
    // The data of an AI; for a family such as 310n, the prefix "310" finds any decimal count.
    const Elemento *busca(QStringView ai) const
    {
        if (ai.isEmpty())
            return nullptr;
        for (const Elemento &e : elementos)
            if (e.ai.startsWith(ai))
                return &e;
        return nullptr;
    }
};

// How one AI's data is formed.
struct DefinicaoAi {
    const char *ai;   // the AI, or its family prefix for 310n
    int tamanhoAi;    // digits of the AI itself
    int maximo;       // data characters: exact when fixed, at most when variable
    bool fixo;
    bool numerico;
    bool verificador; // last digit is the mod-10 check digit
    bool data;        // YYMMDD
};

inline const DefinicaoAi *Definicao(QStringView resto)
{
    static constexpr DefinicaoAi tabela[] = {
        {"00", 2, 18, true, true, true, false},   // SSCC
        {"01", 2, 14, true, true, true, false},   // GTIN
        {"02", 2, 14, true, true, true, false},   // GTIN of contained items
        {"10", 2, 20, false, false, false, false}, // batch
        {"11", 2, 6, true, true, false, true},    // production date
        {"13", 2, 6, true, true, false, true},    // packaging date
        {"15", 2, 6, true, true, false, true},    // best before
        {"17", 2, 6, true, true, false, true},    // expiry
        {"21", 2, 20, false, false, false, false}, // serial
        {"37", 2, 8, false, true, false, false},  // count of contained items
    };
    // 310n: net weight in kg with n (0 to 5) decimals.
    if (resto.size() >= 4 && resto.startsWith(u"310") && resto.at(3) >= u'0' && resto.at(3) <= u'5') {
        static constexpr DefinicaoAi peso{"310", 4, 6, true, true, false, false};
        return &peso;
    }
    if (resto.size() < 2)
        return nullptr;
    for (const DefinicaoAi &d : tabela)
        if (resto.startsWith(QLatin1StringView(d.ai, 2)))
            return &d;
    return nullptr;
}

// Symbology identifiers a scanner may put before a GS1 code (GS1-128, DataBar, DataMatrix, QR).
inline qsizetype TamanhoIdentificador(QStringView codigo)
{
    for (const char *id : {"]C1", "]e0", "]d2", "]Q3"})
        if (codigo.startsWith(QLatin1StringView(id, 3)))
            return 3;
    return 0;
}

// A code that can only be GS1: a symbology identifier, or a separator inside it.
inline bool Marcado(QStringView codigo)
{
    return TamanhoIdentificador(codigo) > 0 || codigo.contains(kGS);
}

// The mod-10 check digit of `digitos` (the digits before it): weights 3 and 1 alternating
// from the right. -1 when something is not a digit.
inline int DigitoVerificador(QStringView digitos)
{
    int soma = 0;
    bool tres = true;
    for (qsizetype i = digitos.size(); i-- > 0;) {
        const QChar c = digitos.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        soma += (c.unicode() - u'0') * (tres ? 3 : 1);
        tres = !tres;
    }
    return (10 - soma % 10) % 10;
}

inline bool SoDigitos(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The characters GS1 allows in alphanumeric data.
inline bool CaractereValido(QChar c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    return QStringView(u"!\"%&'()*+,-./:;<=>?_").contains(c);
}

// YYMMDD; a day of 00 means the month's end, which GS1 allows for these dates.
inline bool DataValida(QStringView s)
{
    if (s.size() != 6 || !SoDigitos(s))
        return false;
    const int ano = s.mid(0, 2).toInt(), mes = s.mid(2, 2).toInt(), dia = s.mid(4, 2).toInt();
    if (mes < 1 || mes > 12)
        return false;
    static constexpr int dias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int ultimo = (mes == 2 && ano % 4 != 0) ? 28 : dias[mes - 1];
    return dia <= ultimo;
}

inline QString Recusa(const QString &motivo)
{
    return QCoreApplication::translate("codigos", "Código GS1 inválido: %1").arg(motivo);
}

// Splits a trimmed code into its elements. A code that breaks any rule gets `erro` and no
// elements: nothing of it is to be used.
inline Analise Analisa(QStringView codigo)
{
    Analise r;
    auto falha = [&r](const QString &motivo) {
        r.elementos.clear();
        r.erro = Recusa(motivo);
        return r;
    };
    QStringView s = codigo.mid(TamanhoIdentificador(codigo));
    if (s.startsWith(kGS)) // FNC1 in first position, sent as GS
        s = s.mid(1);
    if (s.isEmpty())
        return falha(QCoreApplication::translate("codigos", "nenhum dado"));

    qsizetype pos = 0;
    while (pos < s.size()) {
        const QStringView resto = s.mid(pos);
        if (resto.front() == kGS)
            return falha(QCoreApplication::translate("codigos", "separador FNC1 fora de lugar na posição %1").arg(pos + 1));
        const DefinicaoAi *def = Definicao(resto);
        if (!def) {
            if (resto.size() < 2 || !SoDigitos(resto.left(2)))
                return falha(QCoreApplication::translate("codigos", "AI incompleto ou não numérico na posição %1").arg(pos + 1));
            const QString ai = resto.left(resto.startsWith(u"31") ? 4 : 2).toString();
            return falha(QCoreApplication::translate("codigos", "AI %1 desconhecido").arg(ai));
        }
        const QString ai = resto.left(def->tamanhoAi).toString();
        pos += def->tamanhoAi;

        qsizetype fim = s.indexOf(kGS, pos);
        if (fim < 0)
            fim = s.size();
        QStringView valor = s.mid(pos, fim - pos);
        if (def->fixo) {
            if (valor.size() < def->maximo)
                return falha(QCoreApplication::translate("codigos", "AI %1 curto: %2 de %3 dígitos").arg(ai).arg(valor.size()).arg(def->maximo));
            valor = valor.left(def->maximo);
            pos += def->maximo;
            // A separator after fixed-length data is not needed, but harmless.
            if (pos < s.size() && s.at(pos) == kGS)
                ++pos;
        } else {
            if (valor.isEmpty())
                return falha(QCoreApplication::translate("codigos", "AI %1 vazio").arg(ai));
            if (valor.size() > def->maximo)
                return falha(QCoreApplication::translate("codigos", "AI %1 com mais de %2 caracteres (falta o separador FNC1?)").arg(ai).arg(def->maximo));
            pos = fim < s.size() ? fim + 1 : fim;
        }
        if (def->numerico && !SoDigitos(valor))
            return falha(QCoreApplication::translate("codigos", "AI %1 aceita só dígitos").arg(ai));
        if (!def->numerico)
            for (QChar c : valor)
                if (!CaractereValido(c))
                    return falha(QCoreApplication::translate("codigos", "caractere inválido no AI %1").arg(ai));
        if (def->verificador) {
            const int esperado = DigitoVerificador(valor.chopped(1));
            if (esperado != valor.back().unicode() - u'0')
                return falha(QCoreApplication::translate("codigos", "dígito verificador do AI %1 errado (esperado %2)").arg(ai).arg(esperado));
        }
        if (def->data && !DataValida(valor))
            return falha(QCoreApplication::translate("codigos", "data inválida no AI %1: %2").arg(ai, valor.toString()));
        if (r.busca(QString::fromLatin1(def->ai)))
            return falha(QCoreApplication::translate("codigos", "AI %1 repetido").arg(ai));
        r.elementos.append(Elemento{ai, valor.toString()});
    }
    return r;
}

// SSCC: extension digit, company prefix, serial reference (the pallet number, zero-padded to
// fill 17 digits), check digit. `extensaoPrefixo` is the extension digit followed by the prefix.
inline std::optional<QString> Sscc(const QString &extensaoPrefixo, qint64 numero)
{
    const qsizetype tamanho = 17 - extensaoPrefixo.size();
    const QString serial = QString::number(numero);
    if (numero < 0 || extensaoPrefixo.isEmpty() || !SoDigitos(extensaoPrefixo) || serial.size() > tamanho)
        return std::nullopt;
    const QString base = extensaoPrefixo + serial.rightJustified(tamanho, QLatin1Char('0'));
    return base + QString::number(DigitoVerificador(base));
}

// The pallet number of one of our SSCCs; nothing when it is not ours or not an SSCC.
inline std::optional<qint64> NumeroDoSscc(QStringView sscc, const QString &extensaoPrefixo)
{
    if (sscc.size() != 18 || !SoDigitos(sscc) || extensaoPrefixo.isEmpty() || extensaoPrefixo.size() >= 17
        || !sscc.startsWith(extensaoPrefixo) || DigitoVerificador(sscc.chopped(1)) != sscc.back().unicode() - u'0')
        return std::nullopt;
    return sscc.mid(extensaoPrefixo.size(), 17 - extensaoPrefixo.size()).toLongLong();
}

} // namespace codigos::gs1
