#include "labels/FormatoOracle.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace etiquetas {

namespace {

const QChar kSeparadorMilhar = QLatin1Char('.'); // G under NLS_NUMERIC_CHARACTERS ',.'
const QChar kSeparadorDecimal = QLatin1Char(','); // D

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

enum class Sinal { Flutuante, SInicial, SFinal, MI, PR };

struct ModeloNumero {
    bool fm = false;
    Sinal sinal = Sinal::Flutuante;
    QString corpo; // 9, 0, G, ',', D, '.' in upper case
    int digitosInteiros = 0;
    int digitosDecimais = 0;
    int primeiroZero = -1; // integer slot (from the left) where forced zeros start
    qsizetype posDecimal = -1;
};

ModeloNumero leModeloNumero(const QString &original)
{
    ModeloNumero m;
    QString resto = original.toUpper();
    if (resto.startsWith(QLatin1String("FM"))) {
        m.fm = true;
        resto.remove(0, 2);
    }
    if (resto.startsWith(QLatin1Char('S'))) {
        m.sinal = Sinal::SInicial;
        resto.remove(0, 1);
    } else if (resto.endsWith(QLatin1String("MI"))) {
        m.sinal = Sinal::MI;
        resto.chop(2);
    } else if (resto.endsWith(QLatin1String("PR"))) {
        m.sinal = Sinal::PR;
        resto.chop(2);
    } else if (resto.endsWith(QLatin1Char('S'))) {
        m.sinal = Sinal::SFinal;
        resto.chop(1);
    }
    for (qsizetype i = 0; i < resto.size(); ++i) {
        const QChar c = resto.at(i);
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            if (m.posDecimal < 0) {
                if (c == QLatin1Char('0') && m.primeiroZero < 0)
                    m.primeiroZero = m.digitosInteiros;
                ++m.digitosInteiros;
            } else {
                ++m.digitosDecimais;
            }
        } else if (c == QLatin1Char('G') || c == QLatin1Char(',')) {
            // A group separator neither starts the model nor follows the decimal character.
            if (m.posDecimal >= 0 || m.digitosInteiros == 0)
                modeloNumericoInvalido(original);
        } else if (c == QLatin1Char('D') || c == QLatin1Char('.')) {
            if (m.posDecimal >= 0)
                modeloNumericoInvalido(original);
            m.posDecimal = i;
        } else {
            modeloNumericoInvalido(original);
        }
    }
    if (m.digitosInteiros + m.digitosDecimais == 0)
        modeloNumericoInvalido(original);
    m.corpo = resto;
    return m;
}

// |valor| rounded half away from zero to `casas` decimals, on the decimal digits the value
// was written with (2.675 is 2.68, as the server's decimal numbers give).
void arredonda(double valor, int casas, QString &inteiros, QString &decimais)
{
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
        if (i < 0)
            digitos.prepend(QLatin1Char('1'));
    }
    inteiros = digitos.left(digitos.size() - casas);
    decimais = digitos.right(casas);
    while (!inteiros.isEmpty() && inteiros.at(0) == QLatin1Char('0'))
        inteiros.remove(0, 1);
}

qsizetype larguraSinal(Sinal s)
{
    return s == Sinal::PR ? 2 : 1;
}

} // namespace

QString formataNumero(double valor, const QString &modelo)
{
    if (modelo.isEmpty())
        return {};
    const ModeloNumero m = leModeloNumero(modelo);
    const qsizetype largura = m.corpo.size() + larguraSinal(m.sinal);
    const QString cerquilhas(largura, QLatin1Char('#'));
    if (!std::isfinite(valor))
        return cerquilhas;

    QString inteiros, decimais;
    arredonda(valor, m.digitosDecimais, inteiros, decimais);
    if (inteiros.size() > m.digitosInteiros)
        return cerquilhas;
    const bool negativo =
        valor < 0 && (!inteiros.isEmpty() || decimais.count(QLatin1Char('0')) != decimais.size());

    // Integer slots print the digit, a forced zero (from the first 0 of the model on) or
    // nothing; with FM the 9s after the decimal character drop their trailing zeros.
    QList<bool> slotImpresso(m.digitosInteiros, false);
    QString digitoSlot(m.digitosInteiros, QLatin1Char(' '));
    for (int j = 0; j < m.digitosInteiros; ++j) {
        const qsizetype k = m.digitosInteiros - 1 - j;
        if (k < inteiros.size()) {
            digitoSlot[j] = inteiros.at(inteiros.size() - 1 - k);
            slotImpresso[j] = true;
        } else if (m.primeiroZero >= 0 && j >= m.primeiroZero) {
            digitoSlot[j] = QLatin1Char('0');
            slotImpresso[j] = true;
        }
    }
    qsizetype decimaisImpressos = m.digitosDecimais;
    if (m.fm) {
        const QString fracao = m.corpo.mid(m.posDecimal + 1);
        while (decimaisImpressos > 0 && fracao.at(decimaisImpressos - 1) == QLatin1Char('9')
               && decimais.at(decimaisImpressos - 1) == QLatin1Char('0'))
            --decimaisImpressos;
    }
    // Zero shows as a 0 in the last integer slot when no other digit would be printed.
    if (m.digitosInteiros > 0 && decimaisImpressos == 0 && !slotImpresso.contains(true)) {
        digitoSlot[m.digitosInteiros - 1] = QLatin1Char('0');
        slotImpresso[m.digitosInteiros - 1] = true;
    }

    QString corpo;
    qsizetype brancos = -1; // blanks before the first printed character
    int slot = 0;
    int slotDecimal = 0;
    bool depoisDecimal = false;
    const auto imprime = [&](QChar c) {
        if (brancos < 0)
            brancos = corpo.size();
        corpo += c;
    };
    for (const QChar c : m.corpo) {
        if (!depoisDecimal && (c == QLatin1Char('9') || c == QLatin1Char('0'))) {
            if (slotImpresso[slot])
                imprime(digitoSlot.at(slot));
            else
                corpo += QLatin1Char(' ');
            ++slot;
        } else if (c == QLatin1Char('G') || c == QLatin1Char(',')) {
            if (slotImpresso[slot - 1])
                imprime(c == QLatin1Char('G') ? kSeparadorMilhar : QLatin1Char(','));
            else
                corpo += QLatin1Char(' ');
        } else if (c == QLatin1Char('D') || c == QLatin1Char('.')) {
            imprime(c == QLatin1Char('D') ? kSeparadorDecimal : QLatin1Char('.'));
            depoisDecimal = true;
        } else {
            if (slotDecimal < decimaisImpressos)
                imprime(decimais.at(slotDecimal));
            ++slotDecimal;
        }
    }
    if (brancos < 0)
        brancos = corpo.size();
    const QString espacos = corpo.left(brancos);
    const QString impresso = corpo.mid(brancos);

    QString texto;
    switch (m.sinal) {
    case Sinal::Flutuante:
        texto = espacos + (negativo ? QLatin1Char('-') : QLatin1Char(' ')) + impresso;
        break;
    case Sinal::SInicial:
        texto = espacos + (negativo ? QLatin1Char('-') : QLatin1Char('+')) + impresso;
        break;
    case Sinal::SFinal:
        texto = espacos + impresso + (negativo ? QLatin1Char('-') : QLatin1Char('+'));
        break;
    case Sinal::MI:
        texto = espacos + impresso + (negativo ? QLatin1Char('-') : QLatin1Char(' '));
        break;
    case Sinal::PR:
        texto = negativo ? espacos + QLatin1Char('<') + impresso + QLatin1Char('>')
                         : espacos + QLatin1Char(' ') + impresso + QLatin1Char(' ');
        break;
    }
    if (m.fm) {
        qsizetype ini = 0, fim = texto.size();
        while (ini < fim && texto.at(ini) == QLatin1Char(' '))
            ++ini;
        while (fim > ini && texto.at(fim - 1) == QLatin1Char(' '))
            --fim;
        texto = texto.mid(ini, fim - ini);
    }
    return texto;
}

namespace {

struct ElementoData {
    const char *nome;
    int largura; // zero-padded width without FM; 0 = not a number
};

// Longest names first, so HH24 is not read as HH and 24.
const ElementoData kElementosData[] = {
    {"SSSSS", 5}, {"HH24", 2}, {"HH12", 2}, {"YYYY", 4}, {"RRRR", 4}, {"A.M.", 0}, {"P.M.", 0},
    {"YYY", 3}, {"DDD", 3}, {"YY", 2}, {"RR", 2}, {"MM", 2}, {"DD", 2}, {"HH", 2}, {"MI", 2},
    {"SS", 2}, {"AM", 0}, {"PM", 0}, {"Y", 1},
};

int valorElemento(const QString &nome, const QDate &d, const QTime &t)
{
    if (nome == QLatin1String("SSSSS"))
        return t.msecsSinceStartOfDay() / 1000;
    if (nome == QLatin1String("HH24"))
        return t.hour();
    if (nome == QLatin1String("HH12") || nome == QLatin1String("HH"))
        return t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    if (nome.startsWith(QLatin1Char('Y')) || nome.startsWith(QLatin1Char('R'))) {
        int modulo = 1;
        for (qsizetype i = 0; i < nome.size(); ++i)
            modulo *= 10;
        return std::abs(d.year()) % modulo;
    }
    if (nome == QLatin1String("DDD"))
        return d.dayOfYear();
    if (nome == QLatin1String("MM"))
        return d.month();
    if (nome == QLatin1String("DD"))
        return d.day();
    if (nome == QLatin1String("MI"))
        return t.minute();
    return t.second(); // SS
}

} // namespace

QString formataData(const QDateTime &valor, const QString &modelo)
{
    if (modelo.isEmpty() || !valor.isValid())
        return {};
    const QDate d = valor.date();
    const QTime t = valor.time();
    const QString maiusculo = modelo.toUpper();
    QString texto;
    bool fm = false;
    qsizetype i = 0;
    while (i < modelo.size()) {
        const QChar c = modelo.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype fecha = modelo.indexOf(QLatin1Char('"'), i + 1);
            if (fecha < 0)
                modeloDataInvalido(modelo);
            texto += modelo.mid(i + 1, fecha - i - 1);
            i = fecha + 1;
            continue;
        }
        if (QStringLiteral("-/,.;: ").contains(c)) {
            texto += c;
            ++i;
            continue;
        }
        if (maiusculo.mid(i, 2) == QLatin1String("FM")) {
            fm = !fm;
            i += 2;
            continue;
        }
        const ElementoData *achado = nullptr;
        for (const auto &e : kElementosData) {
            if (maiusculo.mid(i).startsWith(QLatin1String(e.nome))) {
                achado = &e;
                break;
            }
        }
        if (!achado)
            modeloDataInvalido(modelo);
        const QString nome = QLatin1String(achado->nome);
        if (achado->largura == 0) {
            // The meridian indicator follows the case of the model's first letter.
            QString indicador = QLatin1String(t.hour() < 12 ? "AM" : "PM");
            if (nome.contains(QLatin1Char('.')))
                indicador = indicador.left(1) + QLatin1Char('.') + indicador.mid(1) + QLatin1Char('.');
            texto += c.isLower() ? indicador.toLower() : indicador;
        } else {
            const int v = valorElemento(nome, d, t);
            texto += fm ? QString::number(v) : QString::number(v).rightJustified(achado->largura, QLatin1Char('0'));
        }
        i += nome.size();
    }
    return texto;
}

} // namespace etiquetas
