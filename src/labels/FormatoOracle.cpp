/*
 * Reproduces Oracle's TO_CHAR number and date format models on the client. formataNumero sends TM
 * models, RN and hexadecimal X models to their own formatters. Every other model is split into
 * elements by elementosNumero, validated and summarised into a ModeloNumero by leModeloNumero, and
 * printed by formataFixo or formataCientifico, which both finish in montaNumero. formataData walks
 * a date model left to right, matching elements from kElementosData, copying quoted text and
 * punctuation, and taking names from the chosen language's tables. Invalid models throw
 * ErroFormatoOracle; values that do not fit come back as '#' characters.
 */
#include "labels/FormatoOracle.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace etiquetas {

namespace {

const QChar kSeparadorMilhar = QLatin1Char('.'); // G under NLS_NUMERIC_CHARACTERS ',.'
const QChar kSeparadorDecimal = QLatin1Char(','); // D, and X in date models
// The plant's currencies (territory Brazil): L, C and U.
const QLatin1String kMoedaLocal("R$");
const QLatin1String kMoedaIso("BRL");
const QLatin1String kMoedaDupla("R$");
// A currency symbol that leads or trails the number takes this many characters, blank-padded
// on the left.
constexpr qsizetype kLarguraMoeda = 10;
// RN always gives this many characters without FM.
constexpr qsizetype kLarguraRomano = 15;
// TM gives fixed notation up to this many characters, scientific beyond.
constexpr qsizetype kLimiteTextoMinimo = 64;

[[noreturn]] void modeloNumericoInvalido(const QString &modelo)
{
    throw ErroFormatoOracle(
        QCoreApplication::translate("labels", "Modelo de formato numérico inválido: %1").arg(modelo));
}

[[noreturn]] void modeloDataInvalido(const QString &modelo)
{
    throw ErroFormatoOracle(
        QCoreApplication::translate("labels", "Modelo de formato de data não reconhecido: %1").arg(modelo));
}

// Only the space character counts as a blank, so tabs and other white space are kept.
QString semBrancosNasPontas(const QString &texto)
{
    qsizetype ini = 0, fim = texto.size();
    while (ini < fim && texto.at(ini) == QLatin1Char(' '))
        ++ini;
    while (fim > ini && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.mid(ini, fim - ini);
}

// Greedy subtraction over the table, largest value first: 1994 takes M, CM, XC and IV to give
// MCMXCIV. Zero or a negative number gives the empty text.
QString romano(int n)
{
    static const struct {
        int valor;
        const char *letras;
    } kRomanos[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                    {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    QString r;
    for (const auto &p : kRomanos) {
        while (n >= p.valor) {
            r += QLatin1String(p.letras);
            n -= p.valor;
        }
    }
    return r;
}

// ---------------------------------------------------------------------------------------
// Numbers

enum class Sinal { Flutuante, SInicial, SFinal, MI, PR };
enum class PosicaoMoeda { Nenhuma, Inicial, Decimal, Final };

// The parsed numeric model: flags, where the sign and currency go, and corpo, the digit and
// separator characters in order, which formataFixo walks to place each output character.
struct ModeloNumero {
    bool fm = false;
    bool b = false;
    bool dolar = false;
    bool cientifico = false; // EEEE
    Sinal sinal = Sinal::Flutuante;
    PosicaoMoeda posicaoMoeda = PosicaoMoeda::Nenhuma;
    QString moeda;
    // 9, 0, G, ',', D, '.', and L for a currency symbol in the decimal position.
    QString corpo;
    int digitosInteiros = 0; // with V: every digit of the model
    int digitosDecimais = 0;
    int escala = 0;          // digits after V
    int primeiroZero = -1;   // integer slot (from the left) where forced zeros start
    // Index in corpo of the decimal character (D, '.', or L in the decimal position); -1 when the
    // model has none.
    qsizetype posDecimal = -1;
};

enum class Elemento { B, Dolar, S, MI, PR, L, C, U, EEEE, V, Nove, Zero, G, Virgula, D, Ponto };

// Splits the upper-cased model, with its FM already removed, into elements. The multi-letter EEEE,
// MI and PR are tried before single characters; any other character throws, quoting the model as
// written.
QList<Elemento> elementosNumero(const QString &maiusculo, const QString &original)
{
    QList<Elemento> lista;
    qsizetype i = 0;
    while (i < maiusculo.size()) {
        const QStringView resto = QStringView(maiusculo).mid(i);
        if (resto.startsWith(u"EEEE")) {
            lista << Elemento::EEEE;
            i += 4;
            continue;
        }
        if (resto.startsWith(u"MI") || resto.startsWith(u"PR")) {
            lista << (resto.startsWith(u"MI") ? Elemento::MI : Elemento::PR);
            i += 2;
            continue;
        }
        switch (maiusculo.at(i).unicode()) {
        case 'B': lista << Elemento::B; break;
        case '$': lista << Elemento::Dolar; break;
        case 'S': lista << Elemento::S; break;
        case 'L': lista << Elemento::L; break;
        case 'C': lista << Elemento::C; break;
        case 'U': lista << Elemento::U; break;
        case 'V': lista << Elemento::V; break;
        case '9': lista << Elemento::Nove; break;
        case '0': lista << Elemento::Zero; break;
        case 'G': lista << Elemento::G; break;
        case ',': lista << Elemento::Virgula; break;
        case 'D': lista << Elemento::D; break;
        case '.': lista << Elemento::Ponto; break;
        default: modeloNumericoInvalido(original);
        }
        ++i;
    }
    return lista;
}

// Two passes. The first finds the first and last digit elements, which decide whether a currency
// symbol leads, sits between digits or trails. The second checks each element's position and
// builds corpo. "FM99G990D00" gives corpo "99G990D00", 5 integer digits with primeiroZero 4, 2
// decimals and posDecimal 6.
ModeloNumero leModeloNumero(const QString &original)
{
    ModeloNumero m;
    QString maiusculo = original.toUpper();
    if (maiusculo.startsWith(QLatin1String("FM"))) {
        m.fm = true;
        maiusculo.remove(0, 2);
    }
    const QList<Elemento> lista = elementosNumero(maiusculo, original);
    const auto ehDigito = [](Elemento e) { return e == Elemento::Nove || e == Elemento::Zero; };
    qsizetype primeiroDigito = -1, ultimoDigito = -1;
    for (qsizetype k = 0; k < lista.size(); ++k) {
        if (ehDigito(lista.at(k))) {
            if (primeiroDigito < 0)
                primeiroDigito = k;
            ultimoDigito = k;
        }
    }
    // A model without any 9 or 0 is invalid.
    if (primeiroDigito < 0)
        modeloNumericoInvalido(original);

    bool depoisDecimal = false;
    bool depoisV = false;
    bool fechado = false; // after EEEE or a trailing currency: only the sign may follow
    bool grupo = false;
    for (qsizetype k = 0; k < lista.size(); ++k) {
        const Elemento e = lista.at(k);
        const bool ultimo = k == lista.size() - 1;
        switch (e) {
        case Elemento::S:
            // S is allowed only as the first or last element, and at most one sign element may
            // appear.
            if (m.sinal != Sinal::Flutuante || (k != 0 && !ultimo))
                modeloNumericoInvalido(original);
            m.sinal = k == 0 ? Sinal::SInicial : Sinal::SFinal;
            break;
        case Elemento::MI:
        case Elemento::PR:
            // MI and PR are allowed only as the last element.
            if (m.sinal != Sinal::Flutuante || !ultimo)
                modeloNumericoInvalido(original);
            m.sinal = e == Elemento::MI ? Sinal::MI : Sinal::PR;
            break;
        case Elemento::B:
            if (m.b)
                modeloNumericoInvalido(original);
            m.b = true;
            break;
        case Elemento::Dolar:
            if (m.dolar)
                modeloNumericoInvalido(original);
            m.dolar = true;
            break;
        case Elemento::L:
        case Elemento::C:
        case Elemento::U:
            if (m.posicaoMoeda != PosicaoMoeda::Nenhuma)
                modeloNumericoInvalido(original);
            m.moeda = e == Elemento::L ? kMoedaLocal : e == Elemento::C ? kMoedaIso : kMoedaDupla;
            // The symbol's position against the digits decides its role: before them it leads,
            // between them it acts as the decimal character, after them it trails and closes the
            // model.
            if (k < primeiroDigito) {
                m.posicaoMoeda = PosicaoMoeda::Inicial;
            } else if (k < ultimoDigito) {
                // Between digits the symbol is the decimal character.
                if (depoisDecimal || depoisV || fechado)
                    modeloNumericoInvalido(original);
                m.posicaoMoeda = PosicaoMoeda::Decimal;
                m.posDecimal = m.corpo.size();
                m.corpo += QLatin1Char('L');
                depoisDecimal = true;
            } else {
                m.posicaoMoeda = PosicaoMoeda::Final;
                fechado = true;
            }
            break;
        case Elemento::EEEE:
            // EEEE must come after every digit, and only once.
            if (m.cientifico || fechado || k < ultimoDigito)
                modeloNumericoInvalido(original);
            m.cientifico = true;
            fechado = true;
            break;
        case Elemento::V:
            // V cannot follow a decimal character, a closing element or another V.
            if (depoisV || depoisDecimal || fechado)
                modeloNumericoInvalido(original);
            depoisV = true;
            break;
        case Elemento::Nove:
        case Elemento::Zero:
            if (fechado)
                modeloNumericoInvalido(original);
            if (depoisDecimal) {
                ++m.digitosDecimais;
            } else {
                if (e == Elemento::Zero && m.primeiroZero < 0)
                    m.primeiroZero = m.digitosInteiros;
                ++m.digitosInteiros;
                // Digits after V count both as integer digits and as scale: "99V99" has 4 integer
                // digits and escala 2.
                if (depoisV)
                    ++m.escala;
            }
            m.corpo += e == Elemento::Nove ? QLatin1Char('9') : QLatin1Char('0');
            break;
        case Elemento::G:
        case Elemento::Virgula:
            // A group separator neither starts the model nor follows the decimal character.
            if (depoisDecimal || depoisV || fechado || m.digitosInteiros == 0)
                modeloNumericoInvalido(original);
            grupo = true;
            m.corpo += e == Elemento::G ? QLatin1Char('G') : QLatin1Char(',');
            break;
        case Elemento::D:
        case Elemento::Ponto:
            if (depoisDecimal || depoisV || fechado)
                modeloNumericoInvalido(original);
            m.posDecimal = m.corpo.size();
            m.corpo += e == Elemento::D ? QLatin1Char('D') : QLatin1Char('.');
            depoisDecimal = true;
            break;
        }
    }
    // Scientific notation allows neither group separators nor V.
    if (m.cientifico && (grupo || depoisV))
        modeloNumericoInvalido(original);
    return m;
}

// PR takes two positions, for '<' and '>'; every other sign takes one.
qsizetype larguraSinal(Sinal s)
{
    return s == Sinal::PR ? 2 : 1;
}

// The width of the text of a model: '#' fills it when the value does not fit.
qsizetype larguraModelo(const ModeloNumero &m)
{
    // corpo plus the sign plus '$': "99D99" is 5 + 1 = 6 characters, so an overflowing value
    // prints "######".
    qsizetype largura = m.corpo.size() + larguraSinal(m.sinal) + (m.dolar ? 1 : 0);
    // A symbol in the decimal position already has one character in corpo ('L'), so only its extra
    // length is added; a leading or trailing symbol takes the fixed kLarguraMoeda.
    if (m.posicaoMoeda == PosicaoMoeda::Decimal)
        largura += m.moeda.size() - 1;
    else if (m.posicaoMoeda != PosicaoMoeda::Nenhuma)
        largura += kLarguraMoeda;
    // EEEE adds the 4 characters of E+nn.
    if (m.cientifico)
        largura += 4;
    return largura;
}

// |valor| rounded half away from zero to `casas` decimals, on the decimal digits the value
// was written with (2.675 is 2.68, as the server's decimal numbers give). No leading zeros.
void arredonda(double valor, int casas, QString &inteiros, QString &decimais)
{
    // The shortest round-trip digits are used, not the binary expansion. For 2.675 with 2 places,
    // fracao is "675" and the digit at index 2 is '5', so it rounds up: "267" becomes "268",
    // giving inteiros "2" and decimais "68".
    const QString texto = QString::number(std::fabs(valor), 'f', QLocale::FloatingPointShortest);
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    inteiros = ponto < 0 ? texto : texto.left(ponto);
    QString fracao = ponto < 0 ? QString() : texto.mid(ponto + 1);
    const bool sobe = fracao.size() > casas && fracao.at(casas) >= QLatin1Char('5');
    fracao = fracao.left(casas).leftJustified(casas, QLatin1Char('0'));
    QString digitos = inteiros + fracao;
    if (sobe) {
        qsizetype i = digitos.size() - 1;
        for (; i >= 0; --i) {
            if (digitos.at(i) == QLatin1Char('9')) {
                digitos[i] = QLatin1Char('0');
            } else {
                digitos[i] = QChar(digitos.at(i).unicode() + 1);
                break;
            }
        }
        // A carry out of every digit adds a leading 1: 9.96 with 1 place goes from "99" to "100",
        // giving "10" and "0".
        if (i < 0)
            digitos.prepend(QLatin1Char('1'));
    }
    inteiros = digitos.left(digitos.size() - casas);
    decimais = digitos.right(casas);
    // Stripping leading zeros leaves 0.5 with an empty integer part, which formataFixo reads as a
    // zero integer.
    while (!inteiros.isEmpty() && inteiros.at(0) == QLatin1Char('0'))
        inteiros.remove(0, 1);
}

// D prints the plant's decimal comma; '.' in the model prints a period.
QChar caractereDecimal(QChar doModelo)
{
    return doModelo == QLatin1Char('D') ? kSeparadorDecimal : QLatin1Char('.');
}

// Blanks, sign, currency and the printed digits put together as the model's sign element
// and currency say; FM drops the blanks at both ends.
QString montaNumero(const ModeloNumero &m, QString espacos, const QString &impresso, bool negativo)
{
    // espacos is the blank padding before the first printed character. The sign goes right after
    // it, touching the number, for a floating sign or a leading S, and at the end for a trailing S
    // or MI.
    QString prefixo, sufixo;
    if (m.posicaoMoeda == PosicaoMoeda::Inicial)
        prefixo = m.moeda;
    else if (m.posicaoMoeda == PosicaoMoeda::Final)
        sufixo = m.moeda;
    if (m.posicaoMoeda == PosicaoMoeda::Inicial || m.posicaoMoeda == PosicaoMoeda::Final)
        espacos += QString(kLarguraMoeda - m.moeda.size(), QLatin1Char(' '));
    if (m.dolar)
        prefixo += QLatin1Char('$');
    const QString numero = prefixo + impresso + sufixo;
    const QChar menos = QLatin1Char('-');
    QString texto;
    switch (m.sinal) {
    case Sinal::Flutuante:
        // For a positive value a blank holds the place of the floating minus, so positive and
        // negative texts have the same width.
        texto = espacos + (negativo ? menos : QLatin1Char(' ')) + numero;
        break;
    case Sinal::SInicial:
        texto = espacos + (negativo ? menos : QLatin1Char('+')) + numero;
        break;
    case Sinal::SFinal:
        texto = espacos + numero + (negativo ? menos : QLatin1Char('+'));
        break;
    case Sinal::MI:
        texto = espacos + numero + (negativo ? menos : QLatin1Char(' '));
        break;
    case Sinal::PR:
        // PR wraps a negative number in angle brackets, and pads a positive one with a blank on
        // each side, keeping the width.
        texto = negativo ? espacos + QLatin1Char('<') + numero + QLatin1Char('>')
                         : espacos + QLatin1Char(' ') + numero + QLatin1Char(' ');
        break;
    }
    // FM drops the padding from both ends, including the blank that holds a sign's place.
    return m.fm ? semBrancosNasPontas(texto) : texto;
}

QString formataFixo(double valor, const ModeloNumero &m)
{
    QString inteiros, decimais;
    if (m.escala > 0) {
        // V: the value times ten per digit after it, as a whole number over every digit.
        arredonda(valor, m.escala, inteiros, decimais);
        // 12.345 with "99V99": rounding to 2 places gives "12" and "35", joined as "1235", which
        // then fits the 4 integer slots.
        inteiros += decimais;
        decimais.clear();
        while (!inteiros.isEmpty() && inteiros.at(0) == QLatin1Char('0'))
            inteiros.remove(0, 1);
    } else {
        arredonda(valor, m.digitosDecimais, inteiros, decimais);
    }
    // More integer digits than slots fill the whole width with '#': 1234 in "99D9" gives "#####".
    if (inteiros.size() > m.digitosInteiros)
        return QString(larguraModelo(m), QLatin1Char('#'));
    // zero means the rounded value has no nonzero digit, and its minus is then dropped: -0.001 in
    // "9D99" prints as a positive zero.
    const bool zero = inteiros.isEmpty() && decimais.count(QLatin1Char('0')) == decimais.size();
    const bool negativo = valor < 0 && !zero;
    // A B model with a zero value prints all blanks of the model's width, or nothing with FM.
    if (m.b && zero)
        return m.fm ? QString() : QString(larguraModelo(m), QLatin1Char(' '));
    // B: a zero integer part is blank, whatever 0s the model has.
    const bool inteiroEmBranco = m.b && inteiros.isEmpty();

    // Integer slots print the digit, a forced zero (from the first 0 of the model on) or
    // nothing; with FM the 9s after the decimal character drop their trailing zeros.
    QList<bool> slotImpresso(m.digitosInteiros, false);
    QString digitoSlot(m.digitosInteiros, QLatin1Char(' '));
    // Slots are filled right-aligned, with slot j taking the k-th digit from the right. 42 in
    // "0999" puts 4 and 2 in slots 2 and 3, and forced zeros in slots 0 and 1 because primeiroZero
    // is 0, giving "0042".
    for (int j = 0; j < m.digitosInteiros; ++j) {
        const qsizetype k = m.digitosInteiros - 1 - j;
        if (k < inteiros.size()) {
            digitoSlot[j] = inteiros.at(inteiros.size() - 1 - k);
            slotImpresso[j] = true;
        } else if (!inteiroEmBranco && m.primeiroZero >= 0 && j >= m.primeiroZero) {
            digitoSlot[j] = QLatin1Char('0');
            slotImpresso[j] = true;
        }
    }
    qsizetype decimaisImpressos = m.digitosDecimais;
    // FM drops trailing decimal zeros only under 9s of the model, stopping at a 0 in the model or
    // at a nonzero digit: 1.50 in "FM9D99" prints "1,5".
    if (m.fm) {
        const QString fracao = m.corpo.mid(m.posDecimal + 1);
        while (decimaisImpressos > 0 && fracao.at(decimaisImpressos - 1) == QLatin1Char('9')
               && decimais.at(decimaisImpressos - 1) == QLatin1Char('0'))
            --decimaisImpressos;
    }
    // Zero shows as a 0 in the last integer slot when no other digit would be printed.
    if (!inteiroEmBranco && m.digitosInteiros > 0 && decimaisImpressos == 0 && !slotImpresso.contains(true)) {
        // 0 in "999" puts its 0 in the last slot and prints "   0", 3 slots plus the sign's blank.
        digitoSlot[m.digitosInteiros - 1] = QLatin1Char('0');
        slotImpresso[m.digitosInteiros - 1] = true;
    }

    QString corpo;
    qsizetype brancos = -1; // blanks before the first printed character
    int slot = 0;
    int slotDecimal = 0;
    bool depoisDecimal = false;
    // The first printed piece fixes where the padding ends; blanks placed before it become part of
    // espacos, and blanks after it stay inside the number.
    const auto imprime = [&](const QString &s) {
        if (brancos < 0)
            brancos = corpo.size();
        corpo += s;
    };
    for (const QChar c : m.corpo) {
        if (!depoisDecimal && (c == QLatin1Char('9') || c == QLatin1Char('0'))) {
            if (slotImpresso[slot])
                imprime(digitoSlot.at(slot));
            else
                corpo += QLatin1Char(' ');
            ++slot;
        } else if (c == QLatin1Char('G') || c == QLatin1Char(',')) {
            // A group separator prints only when the slot before it printed: 1234 in "9G999" gives
            // " 1.234", while 5 gives "     5".
            if (slotImpresso[slot - 1])
                imprime(c == QLatin1Char('G') ? kSeparadorMilhar : QLatin1Char(','));
            else
                corpo += QLatin1Char(' ');
        } else if (c == QLatin1Char('L')) {
            // A currency symbol in the decimal position replaces the decimal character and starts
            // the fraction.
            imprime(m.moeda);
            depoisDecimal = true;
        } else if (c == QLatin1Char('D') || c == QLatin1Char('.')) {
            imprime(caractereDecimal(c));
            depoisDecimal = true;
        } else {
            // Every other corpo character is now a fraction digit; those past decimaisImpressos,
            // trimmed by FM, print nothing.
            if (slotDecimal < decimaisImpressos)
                imprime(decimais.at(slotDecimal));
            ++slotDecimal;
        }
    }
    if (brancos < 0)
        brancos = corpo.size();
    return montaNumero(m, corpo.left(brancos), corpo.mid(brancos), negativo);
}

// The shortest decimal digits of |valor| (no leading zeros) and its decimal exponent:
// 1234.5 gives "12345" and 3.
void digitosCientificos(double valor, QString &digitos, int &expoente)
{
    // Zero has no exponent form of its own, so it is given the digit "0" with exponent 0.
    if (valor == 0) {
        digitos = QStringLiteral("0");
        expoente = 0;
        return;
    }
    // Read from the shortest round-trip 'e' notation: the point is dropped and the signed exponent
    // after 'e' is parsed.
    const QString e = QString::number(std::fabs(valor), 'e', QLocale::FloatingPointShortest);
    const qsizetype posE = e.indexOf(QLatin1Char('e'));
    digitos = e.left(posE);
    digitos.remove(QLatin1Char('.'));
    expoente = e.mid(posE + 1).toInt();
}

QString expoenteTexto(int expoente)
{
    return QString(QLatin1Char('E')) + QLatin1Char(expoente < 0 ? '-' : '+')
           + QString::number(std::abs(expoente)).rightJustified(2, QLatin1Char('0'));
}

QString formataCientifico(double valor, const ModeloNumero &m)
{
    QString digitos;
    int expoente = 0;
    digitosCientificos(valor, digitos, expoente);
    // One digit before the decimal character plus every decimal digit of the model: "9D99EEEE"
    // keeps 3 significant digits.
    const qsizetype significativos = 1 + m.digitosDecimais;
    if (digitos.size() > significativos) {
        // Half-up on the first dropped digit: 1234.5 in "9D99EEEE" keeps "123", since the next
        // digit is '4', and prints " 1,23E+03".
        const bool sobe = digitos.at(significativos) >= QLatin1Char('5');
        digitos.truncate(significativos);
        if (sobe) {
            qsizetype i = digitos.size() - 1;
            for (; i >= 0; --i) {
                if (digitos.at(i) == QLatin1Char('9')) {
                    digitos[i] = QLatin1Char('0');
                } else {
                    digitos[i] = QChar(digitos.at(i).unicode() + 1);
                    break;
                }
            }
            if (i < 0) { // 9.99 became 10.0
                digitos = QLatin1Char('1') + QString(significativos - 1, QLatin1Char('0'));
                ++expoente;
            }
        }
    }
    // Short digit strings are padded with zeros to the model's precision: 2 in "9D99EEEE" gives
    // "200", printed as " 2,00E+00".
    digitos = digitos.leftJustified(significativos, QLatin1Char('0'));
    if (m.b && valor == 0)
        return m.fm ? QString() : QString(larguraModelo(m), QLatin1Char(' '));
    // The mantissa always has a single integer digit, followed by the model's decimal character or
    // its decimal-position currency symbol.
    QString impresso = digitos.left(1);
    if (m.posDecimal >= 0) {
        const QChar c = m.corpo.at(m.posDecimal);
        impresso += c == QLatin1Char('L') ? m.moeda : QString(caractereDecimal(c));
    }
    impresso += digitos.mid(1) + expoenteTexto(expoente);
    // Integer slots beyond the one mantissa digit become leading blanks, so the text keeps the
    // width of its model.
    const QString espacos(std::max(0, m.digitosInteiros - 1), QLatin1Char(' '));
    return montaNumero(m, espacos, impresso, valor < 0);
}

QString formataRomano(double valor, bool fm, bool minusculas)
{
    QString inteiros, decimais;
    arredonda(valor, 0, inteiros, decimais);
    // Only 1 to 3999 have a Roman form; 0, negatives and larger values give 15 '#'. The size check
    // keeps toInt from overflowing. The value is rounded first: 3.5 gives IV.
    if (valor < 0 || inteiros.isEmpty() || inteiros.size() > 4 || inteiros.toInt() > 3999)
        return QString(kLarguraRomano, QLatin1Char('#'));
    QString r = romano(inteiros.toInt());
    if (minusculas)
        r = r.toLower();
    // Without FM the numeral is right-aligned to 15 characters.
    return fm ? r : r.rightJustified(kLarguraRomano, QLatin1Char(' '));
}

// TM, TM9 and TME: the fewest characters, in fixed notation unless TME or too long. A zero
// integer part is left out (0.5 is ",5").
QString formataTextoMinimo(double valor, bool cientifico)
{
    const QString sinal = valor < 0 ? QStringLiteral("-") : QString();
    if (!cientifico) {
        QString fixo = QString::number(std::fabs(valor), 'f', QLocale::FloatingPointShortest);
        // A zero integer part is dropped before the comma is applied: 0.5 becomes ".5" and then
        // ",5".
        if (fixo.startsWith(QLatin1String("0.")))
            fixo.remove(0, 1);
        fixo.replace(QLatin1Char('.'), kSeparadorDecimal);
        // A fixed text longer than 64 characters, such as 1e70, falls back to the scientific form,
        // the same one TME gives.
        if (sinal.size() + fixo.size() <= kLimiteTextoMinimo)
            return sinal + fixo;
    }
    QString digitos;
    int expoente = 0;
    digitosCientificos(valor, digitos, expoente);
    QString mantissa = digitos.left(1);
    // A single digit gets no decimal character: 5e10 gives "5E+10".
    if (digitos.size() > 1)
        mantissa += kSeparadorDecimal + digitos.mid(1);
    return sinal + mantissa + expoenteTexto(expoente);
}

// [0...]X...: the rounded value in hexadecimal; leading 0s pad with zeros, otherwise a blank
// leads (none with FM).
QString formataHexadecimal(double valor, const QString &maiusculo, const QString &original, bool fm,
                           bool minusculas)
{
    // Counts the model's leading 0s; every position after them must be X, so "0XXX" has 4
    // positions, 1 of them a zero.
    qsizetype zeros = 0;
    while (zeros < maiusculo.size() && maiusculo.at(zeros) == QLatin1Char('0'))
        ++zeros;
    const qsizetype posicoes = maiusculo.size();
    // Invalid when the model is all zeros or has anything but X after them.
    if (zeros == posicoes || maiusculo.mid(zeros).count(QLatin1Char('X')) != posicoes - zeros)
        modeloNumericoInvalido(original);
    // The overflow text has one '#' more than the positions, the width the leading blank gives the
    // text without FM.
    const QString cerquilhas(posicoes + 1, QLatin1Char('#'));
    double r = std::round(valor);
    if (!std::isfinite(r) || r < 0)
        return cerquilhas;
    QString hexa;
    // Exact on doubles: 16 is a power of two.
    while (r >= 1 && hexa.size() <= posicoes) {
        const int digito = int(std::fmod(r, 16.0));
        hexa.prepend(QLatin1Char("0123456789ABCDEF"[digito]));
        r = std::floor(r / 16.0);
    }
    if (hexa.isEmpty())
        hexa = QStringLiteral("0");
    if (hexa.size() > posicoes)
        return cerquilhas;
    if (minusculas)
        hexa = hexa.toLower();
    // With leading zeros no blank leads: 255 in "0XXX" gives "00FF", while in "XXX" it gives "
    // FF".
    if (zeros > 0)
        return hexa.rightJustified(posicoes, QLatin1Char('0'));
    return fm ? hexa : hexa.rightJustified(posicoes + 1, QLatin1Char(' '));
}

} // namespace

QString formataNumero(double valor, const QString &modelo)
{
    if (modelo.isEmpty())
        return {};
    const QString maiusculo = modelo.toUpper();
    // TM models must match the whole model, in any case; infinity or NaN gives a single '#'.
    if (maiusculo == QLatin1String("TM") || maiusculo == QLatin1String("TM9") || maiusculo == QLatin1String("TME")) {
        if (!std::isfinite(valor))
            return QStringLiteral("#");
        return formataTextoMinimo(valor, maiusculo.endsWith(QLatin1Char('E')));
    }
    const bool fm = maiusculo.startsWith(QLatin1String("FM"));
    const qsizetype inicio = fm ? 2 : 0;
    const QString resto = maiusculo.mid(inicio);
    // RN takes the case of the model's first letter after FM: "rn" gives lower-case numerals.
    if (resto == QLatin1String("RN"))
        return formataRomano(valor, fm, modelo.at(inicio).isLower());
    // Any X sends the model to the hexadecimal form, whose letters take the case of the first X.
    if (resto.contains(QLatin1Char('X'))) {
        const qsizetype primeiroX = resto.indexOf(QLatin1Char('X'));
        return formataHexadecimal(valor, resto, modelo, fm, modelo.at(inicio + primeiroX).isLower());
    }
    // The original model is passed so that errors quote it as written.
    const ModeloNumero m = leModeloNumero(modelo);
    // Non-finite values are checked only after parsing, so an invalid model still throws.
    if (!std::isfinite(valor))
        return QString(larguraModelo(m), QLatin1Char('#'));
    return m.cientifico ? formataCientifico(valor, m) : formataFixo(valor, m);
}

namespace {

// ---------------------------------------------------------------------------------------
// Dates

// Names in upper case; days from Sunday.
struct NomesIdioma {
    const char *meses[12];
    const char *mesesAbreviados[12];
    const char *dias[7];
    const char *diasAbreviados[7];
    const char *dataLonga; // DL
};

const NomesIdioma kPortugues = {
    {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO",
     "NOVEMBRO", "DEZEMBRO"},
    {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"},
    {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"},
    {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"},
    "FMDay, DD \"de\" Month \"de\" YYYY",
};

const NomesIdioma kEspanhol = {
    {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO", "SEPTIEMBRE", "OCTUBRE",
     "NOVIEMBRE", "DICIEMBRE"},
    {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"},
    {"DOMINGO", "LUNES", "MARTES", "MIÉRCOLES", "JUEVES", "VIERNES", "SÁBADO"},
    {"DOM", "LUN", "MAR", "MIÉ", "JUE", "VIE", "SÁB"},
    "FMDay, DD \"de\" Month \"de\" YYYY",
};

const NomesIdioma kIngles = {
    {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER",
     "NOVEMBER", "DECEMBER"},
    {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"},
    {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"},
    {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"},
    "FMDay, Month DD, YYYY",
};

// Codes other than Espanhol and Ingles fall back to the Portuguese names.
const NomesIdioma &nomesDoIdioma(int idioma)
{
    switch (idioma) {
    case Espanhol: return kEspanhol;
    case Ingles: return kIngles;
    default: return kPortugues;
    }
}

// A name and the width of the longest of its list.
struct Nome {
    QString texto;
    qsizetype largura = 0;
};

// The width is the longest name of the list in characters (the names are UTF-8), so in Portuguese
// "MAIO" under MONTH is padded to 9, the width of "FEVEREIRO".
Nome daLista(const char *const *lista, int n, int indice)
{
    Nome nome;
    for (int i = 0; i < n; ++i)
        nome.largura = std::max(nome.largura, QString::fromUtf8(lista[i]).size());
    nome.texto = QString::fromUtf8(lista[indice]);
    return nome;
}

enum class Caixa { Alta, Inicial, Baixa };

// "MONTH" gives upper case, "Month" capitalised words, "month" lower case.
Caixa caixaDoElemento(QStringView elemento)
{
    // Only the first two letters count. A lower-case first letter gives lower case; an upper-case
    // first letter followed by another upper-case letter, or by none, gives upper case; anything
    // else gives capitalised words. "Mon" is capitalised and "MOn" upper case.
    QChar letras[2];
    int n = 0;
    for (const QChar c : elemento) {
        if (c.isLetter() && n < 2)
            letras[n++] = c;
    }
    if (n == 0 || letras[0].isLower())
        return Caixa::Baixa;
    if (n == 1 || letras[1].isUpper())
        return Caixa::Alta;
    return Caixa::Inicial;
}

QString naCaixa(const QString &maiusculo, Caixa caixa)
{
    if (caixa == Caixa::Alta)
        return maiusculo;
    QString t = maiusculo.toLower();
    // Capitalises every letter that follows a non-letter, so "SEGUNDA-FEIRA" becomes
    // "Segunda-Feira".
    if (caixa == Caixa::Inicial) {
        bool inicioPalavra = true;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t.at(i).isLetter()) {
                if (inicioPalavra)
                    t[i] = t.at(i).toUpper();
                inicioPalavra = false;
            } else {
                inicioPalavra = true;
            }
        }
    }
    return t;
}

// Numbers spelled out in English, as the suffixes always give them.
QString porExtenso(qint64 n)
{
    static const char *const kUnidades[] = {"ZERO",    "ONE",     "TWO",       "THREE",    "FOUR",
                                            "FIVE",    "SIX",     "SEVEN",     "EIGHT",    "NINE",
                                            "TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                            "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
    static const char *const kDezenas[] = {"",      "",      "TWENTY",  "THIRTY", "FORTY",
                                           "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
    // ate999 spells one group from 0 to 999; 0 gives the empty text, which the caller's zero check
    // and scale loop keep from being joined in.
    const auto ate999 = [&](int v) {
        QStringList partes;
        if (v >= 100) {
            partes << QLatin1String(kUnidades[v / 100]) + QLatin1String(" HUNDRED");
            v %= 100;
        }
        if (v >= 20) {
            QString d = QLatin1String(kDezenas[v / 10]);
            if (v % 10)
                d += QLatin1Char('-') + QLatin1String(kUnidades[v % 10]);
            partes << d;
        } else if (v > 0) {
            partes << QLatin1String(kUnidades[v]);
        }
        return partes.join(QLatin1Char(' '));
    };
    if (n == 0)
        return QLatin1String(kUnidades[0]);
    static const struct {
        qint64 valor;
        const char *nome;
    } kEscalas[] = {{1000000000LL, " BILLION"}, {1000000LL, " MILLION"}, {1000LL, " THOUSAND"}};
    QStringList partes;
    // Each scale's count is spelled by a recursive call, and the remainder goes on: 1005 gives
    // "ONE THOUSAND FIVE".
    for (const auto &e : kEscalas) {
        if (n >= e.valor) {
            partes << porExtenso(n / e.valor) + QLatin1String(e.nome);
            n %= e.valor;
        }
    }
    if (n > 0)
        partes << ate999(int(n));
    return partes.join(QLatin1Char(' '));
}

QString ordinalPorExtenso(qint64 n)
{
    QString t = porExtenso(n);
    // The last word starts after the last blank or hyphen: in TWENTY-ONE it is ONE, which gives
    // TWENTY-FIRST.
    const qsizetype ini = std::max(t.lastIndexOf(QLatin1Char(' ')), t.lastIndexOf(QLatin1Char('-'))) + 1;
    const QString ultima = t.mid(ini);
    static const struct {
        const char *cardinal;
        const char *ordinal;
    } kIrregulares[] = {{"ONE", "FIRST"}, {"TWO", "SECOND"}, {"THREE", "THIRD"}, {"FIVE", "FIFTH"},
                        {"EIGHT", "EIGHTH"}, {"NINE", "NINTH"}, {"TWELVE", "TWELFTH"}, {"ZERO", "ZEROETH"}};
    for (const auto &p : kIrregulares) {
        if (ultima == QLatin1String(p.cardinal))
            return t.left(ini) + QLatin1String(p.ordinal);
    }
    // Tens ending in Y lose it and take IETH: TWENTY gives TWENTIETH.
    if (ultima.endsWith(QLatin1Char('Y')))
        return t.left(t.size() - 1) + QLatin1String("IETH");
    return t + QLatin1String("TH");
}

QString sufixoOrdinal(qint64 n)
{
    // Endings 11, 12 and 13, including 111 to 113, take TH; otherwise the last digit decides: 21
    // gives ST and 22 gives ND.
    const qint64 dezena = n % 100;
    if (dezena >= 11 && dezena <= 13)
        return QStringLiteral("TH");
    switch (n % 10) {
    case 1: return QStringLiteral("ST");
    case 2: return QStringLiteral("ND");
    case 3: return QStringLiteral("RD");
    default: return QStringLiteral("TH");
    }
}

// YEAR: 2024 "TWENTY TWENTY-FOUR", 2000 "TWO THOUSAND", 2007 "TWO THOUSAND SEVEN",
// 1900 "NINETEEN HUNDRED".
QString anoPorExtenso(int ano)
{
    if (ano < 100)
        return porExtenso(ano);
    const int seculo = ano / 100;
    const int resto = ano % 100;
    // A year at most 9 past a round thousand is read in thousands; other years are read as two
    // pairs: 1905 gives "NINETEEN FIVE" and 2010 gives "TWENTY TEN".
    if (seculo % 10 == 0 && resto < 10) {
        QString t = porExtenso(seculo / 10) + QLatin1String(" THOUSAND");
        if (resto > 0)
            t += QLatin1Char(' ') + porExtenso(resto);
        return t;
    }
    if (resto == 0)
        return porExtenso(seculo) + QLatin1String(" HUNDRED");
    return porExtenso(seculo) + QLatin1Char(' ') + porExtenso(resto);
}

enum class TipoData {
    Numero,     // a number, zero-padded to its width without FM; takes TH/SP suffixes
    NumeroSinal,// SYYYY, SCC: a blank or '-' before the number
    Mes, MesAbreviado, Dia, DiaAbreviado, MesRomano,
    Meridiano, Era,
    AnoPorExtenso, AnoPorExtensoSinal,
    AnoComVirgula,
    Fracao,     // FF, FF1..FF9
    Radix,      // X
    Composto,   // DS, DL, TS
    FM, FX,
};

// An element as it is matched in the upper-cased model, what kind of text it prints and, for
// numbers, the zero-padded width used without FM.
struct ElementoData {
    const char *nome;
    TipoData tipo;
    int largura;
};

// Longest names first, so HH24 is not read as HH and 24.
const ElementoData kElementosData[] = {
    {"SSSSS", TipoData::Numero, 5},
    {"SYYYY", TipoData::NumeroSinal, 4},
    {"SYEAR", TipoData::AnoPorExtensoSinal, 0},
    {"Y,YYY", TipoData::AnoComVirgula, 0},
    {"MONTH", TipoData::Mes, 0},
    {"HH24", TipoData::Numero, 2},
    {"HH12", TipoData::Numero, 2},
    {"YYYY", TipoData::Numero, 4},
    {"RRRR", TipoData::Numero, 4},
    {"IYYY", TipoData::Numero, 4},
    {"YEAR", TipoData::AnoPorExtenso, 0},
    {"A.M.", TipoData::Meridiano, 0},
    {"P.M.", TipoData::Meridiano, 0},
    {"A.D.", TipoData::Era, 0},
    {"B.C.", TipoData::Era, 0},
    {"FF1", TipoData::Fracao, 1},
    {"FF2", TipoData::Fracao, 2},
    {"FF3", TipoData::Fracao, 3},
    {"FF4", TipoData::Fracao, 4},
    {"FF5", TipoData::Fracao, 5},
    {"FF6", TipoData::Fracao, 6},
    {"FF7", TipoData::Fracao, 7},
    {"FF8", TipoData::Fracao, 8},
    {"FF9", TipoData::Fracao, 9},
    {"SCC", TipoData::NumeroSinal, 2},
    {"YYY", TipoData::Numero, 3},
    {"IYY", TipoData::Numero, 3},
    {"DDD", TipoData::Numero, 3},
    {"DAY", TipoData::Dia, 0},
    {"MON", TipoData::MesAbreviado, 0},
    {"FF", TipoData::Fracao, 6},
    {"DL", TipoData::Composto, 0},
    {"DS", TipoData::Composto, 0},
    {"TS", TipoData::Composto, 0},
    {"IW", TipoData::Numero, 2},
    {"IY", TipoData::Numero, 2},
    {"YY", TipoData::Numero, 2},
    {"RR", TipoData::Numero, 2},
    {"RM", TipoData::MesRomano, 0},
    {"MM", TipoData::Numero, 2},
    {"DD", TipoData::Numero, 2},
    {"DY", TipoData::DiaAbreviado, 0},
    {"HH", TipoData::Numero, 2},
    {"MI", TipoData::Numero, 2},
    {"SS", TipoData::Numero, 2},
    {"AM", TipoData::Meridiano, 0},
    {"PM", TipoData::Meridiano, 0},
    {"AD", TipoData::Era, 0},
    {"BC", TipoData::Era, 0},
    {"CC", TipoData::Numero, 2},
    {"WW", TipoData::Numero, 2},
    {"FM", TipoData::FM, 0},
    {"FX", TipoData::FX, 0},
    {"Y", TipoData::Numero, 1},
    {"I", TipoData::Numero, 1},
    {"D", TipoData::Numero, 1},
    {"J", TipoData::Numero, 7},
    {"Q", TipoData::Numero, 1},
    {"W", TipoData::Numero, 1},
    {"X", TipoData::Radix, 0},
};

// The ISO week-numbering year, which can differ from the calendar year near New Year: 1 January
// 2021 belongs to ISO year 2020.
int anoIso(const QDate &d)
{
    int ano = 0;
    d.weekNumber(&ano);
    return ano;
}

qint64 valorNumerico(const QString &nome, const QDate &d, const QTime &t)
{
    // Year-based elements use the absolute year, so a year before Christ prints without a sign
    // unless the S form adds one.
    const int ano = std::abs(d.year());
    if (nome == QLatin1String("SSSSS"))
        return t.msecsSinceStartOfDay() / 1000;
    if (nome == QLatin1String("SYYYY") || nome == QLatin1String("YYYY") || nome == QLatin1String("RRRR"))
        return ano;
    if (nome == QLatin1String("YYY"))
        return ano % 1000;
    if (nome == QLatin1String("YY") || nome == QLatin1String("RR"))
        return ano % 100;
    if (nome == QLatin1String("Y"))
        return ano % 10;
    if (nome == QLatin1String("IYYY"))
        return std::abs(anoIso(d));
    if (nome == QLatin1String("IYY"))
        return std::abs(anoIso(d)) % 1000;
    if (nome == QLatin1String("IY"))
        return std::abs(anoIso(d)) % 100;
    if (nome == QLatin1String("I"))
        return std::abs(anoIso(d)) % 10;
    if (nome == QLatin1String("IW"))
        return d.weekNumber();
    // Century as (year + 99) / 100, so 2000 is century 20 and 2001 is century 21.
    if (nome == QLatin1String("SCC") || nome == QLatin1String("CC"))
        return (ano + 99) / 100;
    if (nome == QLatin1String("HH24"))
        return t.hour();
    // On the 12-hour clock both hour 0 and hour 12 print as 12.
    if (nome == QLatin1String("HH12") || nome == QLatin1String("HH"))
        return t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    if (nome == QLatin1String("DDD"))
        return d.dayOfYear();
    if (nome == QLatin1String("DD"))
        return d.day();
    if (nome == QLatin1String("D"))
        return d.dayOfWeek() % 7 + 1; // Sunday is 1
    if (nome == QLatin1String("MM"))
        return d.month();
    if (nome == QLatin1String("MI"))
        return t.minute();
    if (nome == QLatin1String("SS"))
        return t.second();
    if (nome == QLatin1String("J"))
        return d.toJulianDay();
    if (nome == QLatin1String("Q"))
        return (d.month() - 1) / 3 + 1;
    // WW counts 7-day blocks from 1 January, not calendar weeks: day 8 of the year is week 2. W
    // does the same within the month.
    if (nome == QLatin1String("WW"))
        return (d.dayOfYear() - 1) / 7 + 1;
    return (d.day() - 1) / 7 + 1; // W
}

// The first match in table order wins, so the table's longest-first order is what makes HH24 win
// over HH.
const ElementoData *elementoEm(const QString &maiusculo, qsizetype i)
{
    const QStringView resto = QStringView(maiusculo).mid(i);
    for (const auto &e : kElementosData) {
        const QLatin1String nome(e.nome);
        if (!resto.startsWith(nome))
            continue;
        // "DSP" and "DSS" read as D spelled and D then SS, not DS.
        if (nome == QLatin1String("DS") && resto.size() > 2
            && (resto.at(2) == QLatin1Char('P') || resto.at(2) == QLatin1Char('S')))
            continue;
        return &e;
    }
    return nullptr;
}

QString formataDataModelo(const QDateTime &valor, const QString &modelo, const NomesIdioma &nomes,
                          const QString &modeloErro)
{
    const QDate d = valor.date();
    const QTime t = valor.time();
    const QString maiusculo = modelo.toUpper();
    QString texto;
    bool fm = false;
    qsizetype i = 0;
    // Walks the model as written, where each element's case is read, while matching on the
    // upper-cased copy at the same index.
    while (i < modelo.size()) {
        const QChar c = modelo.at(i);
        // Quoted text is copied without its quotes; an unclosed quote throws.
        if (c == QLatin1Char('"')) {
            const qsizetype fecha = modelo.indexOf(QLatin1Char('"'), i + 1);
            if (fecha < 0)
                modeloDataInvalido(modeloErro);
            texto += modelo.mid(i + 1, fecha - i - 1);
            i = fecha + 1;
            continue;
        }
        // These punctuation characters and the space are copied as they stand.
        if (QStringLiteral("-/,.;: ").contains(c)) {
            texto += c;
            ++i;
            continue;
        }
        const ElementoData *achado = elementoEm(maiusculo, i);
        if (!achado)
            modeloDataInvalido(modeloErro);
        const QString nome = QLatin1String(achado->nome);
        const Caixa caixa = caixaDoElemento(QStringView(modelo).mid(i, nome.size()));
        i += nome.size();
        const auto nomeNaCaixa = [&](const Nome &n) {
            const QString t = naCaixa(n.texto, caixa);
            // Names are padded to the longest of their list unless FM is on at this point of the
            // model.
            return fm ? t : t.leftJustified(n.largura, QLatin1Char(' '));
        };
        switch (achado->tipo) {
        case TipoData::FM:
            // FM toggles, so a second FM turns padding back on for the elements after it.
            fm = !fm;
            break;
        case TipoData::FX:
            break; // exact matching only matters when reading a date
        case TipoData::Numero:
        case TipoData::NumeroSinal: {
            const qint64 v = valorNumerico(nome, d, t);
            // Without FM a number is zero-padded to the element's width: MM in March gives "03",
            // and DDD on day 5 gives "005".
            QString numero = fm ? QString::number(v) : QString::number(v).rightJustified(achado->largura, QLatin1Char('0'));
            // Suffixes: TH ordinal, SP spelled out, SPTH/THSP both; in the element's case.
            const QStringView resto = QStringView(maiusculo).mid(i);
            // Suffixes are read straight after the element, and the spelled forms replace the
            // digits: DDSPTH on day 21 gives TWENTY-FIRST, in the element's case.
            if (resto.startsWith(u"SPTH") || resto.startsWith(u"THSP")) {
                numero = naCaixa(ordinalPorExtenso(v), caixa);
                i += 4;
            } else if (resto.startsWith(u"SP")) {
                numero = naCaixa(porExtenso(v), caixa);
                i += 2;
            } else if (resto.startsWith(u"TH")) {
                const QString sufixo = sufixoOrdinal(v);
                // TH stays upper case only after an all-upper element: DDTH gives "21ST", while
                // "Ddth" gives "21st".
                numero += caixa == Caixa::Alta ? sufixo : sufixo.toLower();
                i += 2;
            }
            // Signed elements put '-' before a negative year, and a blank before any other year
            // unless FM is on.
            if (achado->tipo == TipoData::NumeroSinal) {
                if (d.year() < 0)
                    numero.prepend(QLatin1Char('-'));
                else if (!fm)
                    numero.prepend(QLatin1Char(' '));
            }
            texto += numero;
            break;
        }
        case TipoData::Mes:
            texto += nomeNaCaixa(daLista(nomes.meses, 12, d.month() - 1));
            break;
        case TipoData::MesAbreviado:
            texto += nomeNaCaixa(daLista(nomes.mesesAbreviados, 12, d.month() - 1));
            break;
        case TipoData::Dia:
            // dayOfWeek runs 1 to 7 from Monday; % 7 turns Sunday into 0, matching the lists,
            // which start on Sunday.
            texto += nomeNaCaixa(daLista(nomes.dias, 7, d.dayOfWeek() % 7));
            break;
        case TipoData::DiaAbreviado:
            texto += nomeNaCaixa(daLista(nomes.diasAbreviados, 7, d.dayOfWeek() % 7));
            break;
        case TipoData::MesRomano:
            // A Roman month is padded to 4 characters, the length of VIII.
            texto += nomeNaCaixa({romano(d.month()), 4});
            break;
        case TipoData::Meridiano:
        case TipoData::Era: {
            // Either of the pair gives the one that applies; the periods stay as written.
            QString indicador;
            if (achado->tipo == TipoData::Meridiano)
                indicador = QLatin1String(t.hour() < 12 ? "AM" : "PM");
            else
                indicador = QLatin1String(d.year() > 0 ? "AD" : "BC");
            // The dotted forms keep their periods: AM becomes A.M. and AD becomes A.D.
            if (nome.contains(QLatin1Char('.')))
                indicador = indicador.left(1) + QLatin1Char('.') + indicador.mid(1) + QLatin1Char('.');
            texto += naCaixa(indicador, caixa);
            break;
        }
        case TipoData::AnoPorExtenso:
        case TipoData::AnoPorExtensoSinal: {
            QString ano = naCaixa(anoPorExtenso(std::abs(d.year())), caixa);
            if (achado->tipo == TipoData::AnoPorExtensoSinal) {
                if (d.year() < 0)
                    ano.prepend(QLatin1Char('-'));
                else if (!fm)
                    ano.prepend(QLatin1Char(' '));
            }
            texto += ano;
            break;
        }
        case TipoData::AnoComVirgula: {
            const int ano = std::abs(d.year());
            // Y,YYY puts a comma after the thousands: 2024 gives "2,024".
            texto += QString::number(ano / 1000) + QLatin1Char(',')
                     + QString::number(ano % 1000).rightJustified(3, QLatin1Char('0'));
            break;
        }
        case TipoData::Fracao:
            // Only milliseconds are available, so digits past the third are zeros: 45 ms with FF5
            // gives "04500".
            texto += (QString::number(t.msec()).rightJustified(3, QLatin1Char('0')) + QStringLiteral("000000"))
                         .left(achado->largura);
            break;
        case TipoData::Radix:
            // X prints the plant's decimal comma.
            texto += kSeparadorDecimal;
            break;
        case TipoData::Composto: {
            // The plant's short date, long date and short time.
            const char *composto = nome == QLatin1String("DS")   ? "DD/MM/YYYY"
                                   : nome == QLatin1String("TS") ? "HH24:MI:SS"
                                                                 : nomes.dataLonga;
            // A composite element is expanded by this same function, which starts with FM off
            // whatever the outer state; DL's own model begins with FM.
            texto += formataDataModelo(valor, QLatin1String(composto), nomes, modeloErro);
            break;
        }
        }
    }
    return texto;
}

} // namespace

QString formataData(const QDateTime &valor, const QString &modelo, int idioma)
{
    // A null or invalid date, like an empty model, prints nothing.
    if (modelo.isEmpty() || !valor.isValid())
        return {};
    // The model is passed a second time so that errors from nested composite expansions still
    // quote the caller's model.
    return formataDataModelo(valor, modelo, nomesDoIdioma(idioma), modelo);
}

} // namespace etiquetas
