#include "labels/zpl/ParserZPL.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace etiquetas::zpl {

namespace {

bool ehDadoDeCampo(const QByteArray &nome)
{
    return nome == "FD" || nome == "FV" || nome == "FX";
}

int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool soDigitos(const QByteArray &t)
{
    for (const char c : t)
        if (c < '0' || c > '9')
            return false;
    return !t.isEmpty();
}

// Windows-1252 from 0x80 to 0x9F; the unassigned bytes keep their own code point.
constexpr std::array<char16_t, 32> cp1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// GS1 identifiers: how many digits the identifier has, by its first two.
int digitosIdentificador(int dois)
{
    if (dois <= 22 || dois == 30 || dois == 37 || dois >= 90)
        return 2;
    if (dois == 23 || dois == 24 || dois == 25 || (dois >= 40 && dois <= 42) || dois == 71)
        return 3;
    return 4;
}

// The predefined total length (identifier and data) of the fixed-length elements; 0: variable.
int comprimentoPredefinido(int dois)
{
    switch (dois) {
    case 0:
        return 20;
    case 1:
    case 2:
    case 3:
        return 16;
    case 4:
        return 18;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
        return 8;
    case 20:
        return 4;
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
        return 10;
    case 41:
        return 16;
    default:
        return 0;
    }
}

} // namespace

QList<Comando> separaComandos(const QByteArray &zpl)
{
    QByteArray texto = zpl;
    texto.replace('\r', QByteArray()).replace('\n', QByteArray());
    QList<Comando> comandos;
    qsizetype i = texto.indexOf('^');
    const qsizetype til = texto.indexOf('~');
    if (til >= 0 && (i < 0 || til < i))
        i = til;
    while (i >= 0 && i < texto.size()) {
        Comando c;
        c.prefixo = texto.at(i);
        c.posicao = i;
        c.nome = texto.mid(i + 1, 2).toUpper();
        qsizetype fim = i + 1 + c.nome.size();
        const bool dado = c.prefixo == '^' && ehDadoDeCampo(c.nome);
        qsizetype proximo = fim;
        while (proximo < texto.size() && texto.at(proximo) != '^' && (dado || texto.at(proximo) != '~'))
            ++proximo;
        c.parametros = texto.mid(fim, proximo - fim);
        comandos.append(std::move(c));
        i = proximo;
    }
    return comandos;
}

QByteArray parametro(const QByteArray &parametros, int indice)
{
    qsizetype inicio = 0;
    for (int n = 0; n < indice; ++n) {
        const qsizetype virgula = parametros.indexOf(',', inicio);
        if (virgula < 0)
            return {};
        inicio = virgula + 1;
    }
    qsizetype fim = parametros.indexOf(',', inicio);
    if (fim < 0)
        fim = parametros.size();
    return parametros.mid(inicio, fim - inicio).trimmed();
}

int parametroInt(const QByteArray &parametros, int indice, int padrao)
{
    bool ok = false;
    const QByteArray p = parametro(parametros, indice);
    const double v = p.toDouble(&ok);
    if (!ok || v != v || v > 1e6 || v < -1e6)
        return padrao;
    return int(v);
}

QByteArray aplicaHex(const QByteArray &dados, char indicador)
{
    QByteArray saida;
    saida.reserve(dados.size());
    for (qsizetype i = 0; i < dados.size(); ++i) {
        if (dados.at(i) == indicador && i + 2 < dados.size() && valorHex(dados.at(i + 1)) >= 0
            && valorHex(dados.at(i + 2)) >= 0) {
            saida += char(valorHex(dados.at(i + 1)) * 16 + valorHex(dados.at(i + 2)));
            i += 2;
            continue;
        }
        saida += dados.at(i);
    }
    return saida;
}

bool codigoCaracteresConhecido(int ci)
{
    return (ci >= 0 && ci <= 13) || ci == 27 || ci == 28;
}

QString decodificaTexto(const QByteArray &bytes, int ci, bool *aproximado)
{
    if (ci == 28)
        return QString::fromUtf8(bytes);
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            texto += QChar(b);
        } else if (ci == 27) {
            texto += b <= 0x9F ? QChar(cp1252[b - 0x80]) : QChar(b);
        } else {
            texto += QChar(b);
            if (aproximado)
                *aproximado = true;
        }
    }
    return texto;
}

std::optional<QByteArray> decodificaGrafico(const QByteArray &dadosBrutos, int total, int bytesPorLinha)
{
    if (total <= 0 || bytesPorLinha <= 0 || total > (1 << 24) || total % bytesPorLinha != 0)
        return std::nullopt;
    const QByteArray dados = dadosBrutos.trimmed();
    if (dados.startsWith(":Z64:") || dados.startsWith(":B64:")) {
        const qsizetype fim = dados.indexOf(':', 5);
        const QByteArray base64 = dados.mid(5, fim < 0 ? -1 : fim - 5);
        const auto decodificado = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decodificado)
            return std::nullopt;
        QByteArray bytes = *decodificado;
        if (dados.startsWith(":Z64:")) {
            // The stream is zlib's; the length header is the one Qt's inflater expects.
            QByteArray comTamanho(4, '\0');
            qToBigEndian<quint32>(quint32(total), comTamanho.data());
            bytes = qUncompress(comTamanho + bytes);
            if (bytes.isEmpty())
                return std::nullopt;
        }
        if (bytes.size() > total)
            return std::nullopt;
        bytes.append(total - bytes.size(), '\0');
        return bytes;
    }

    // Nibbles, a row at a time.
    const qsizetype nibblesLinha = qsizetype(bytesPorLinha) * 2;
    const qsizetype nibblesTotal = qsizetype(total) * 2;
    QByteArray nibbles;
    nibbles.reserve(nibblesTotal);
    // A run counts only up to the field's declared end: a long string of repeat letters
    // neither grows the buffer past the field nor overflows the count.
    qsizetype repeticao = 0;
    const auto somaRepeticao = [&](qsizetype n) { repeticao = std::min(repeticao + n, nibblesTotal - nibbles.size()); };
    // At a row's start the whole row.
    const auto fimDaLinha = [&](char valor) { nibbles.append(nibblesLinha - nibbles.size() % nibblesLinha, valor); };
    for (const char c : dados) {
        if (nibbles.size() >= nibblesTotal)
            break;
        if (c >= 'G' && c <= 'Y') {
            somaRepeticao(c - 'G' + 1);
        } else if (c >= 'g' && c <= 'z') {
            somaRepeticao((c - 'g' + 1) * 20);
        } else if (valorHex(c) >= 0) {
            nibbles.append(std::max<qsizetype>(repeticao, 1), char(valorHex(c)));
            repeticao = 0;
        } else if (c == ',' || c == '!') {
            fimDaLinha(c == ',' ? char(0) : char(15));
            repeticao = 0;
        } else if (c == ':') {
            if (nibbles.size() % nibblesLinha != 0)
                return std::nullopt;
            const QByteArray anterior = nibbles.size() >= nibblesLinha ? nibbles.right(nibblesLinha)
                                                                       : QByteArray(nibblesLinha, char(0));
            nibbles += anterior;
            repeticao = 0;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        } else {
            return std::nullopt;
        }
    }
    nibbles.truncate(nibblesTotal);
    nibbles.append(nibblesTotal - nibbles.size(), char(0));
    QByteArray bytes(total, '\0');
    for (int b = 0; b < total; ++b)
        bytes[b] = char((nibbles.at(2 * b) << 4) | nibbles.at(2 * b + 1));
    return bytes;
}

DadosCode128 interpretaCode128(const QByteArray &dados, char modo)
{
    DadosCode128 r;
    if (modo == 'D') {
        // "(01)0789...(10)LOTE": every parenthesised identifier starts an element.
        QList<QByteArray> segmentos;
        QByteArray atual;
        for (qsizetype i = 0; i < dados.size(); ++i) {
            const char c = dados.at(i);
            if (c == '(') {
                const qsizetype fecha = dados.indexOf(')', i);
                if (fecha < 0) {
                    r.erro = QCoreApplication::translate("zpl", "parêntese sem fechar");
                    return r;
                }
                if (!atual.isEmpty())
                    segmentos.append(atual);
                atual = dados.mid(i + 1, fecha - i - 1);
                i = fecha;
            } else if (c != ' ') {
                atual += c;
            }
        }
        if (!atual.isEmpty())
            segmentos.append(atual);
        const auto elementos = elementosGS1(segmentos);
        if (!elementos) {
            r.erro = QCoreApplication::translate("zpl", "dados GS1 malformados");
            return r;
        }
        r.dados = *elementos;
        r.gs1 = true;
        return r;
    }

    QList<QByteArray> segmentos;
    QByteArray atual;
    bool inicio = true;
    for (qsizetype i = 0; i < dados.size(); ++i) {
        const char c = dados.at(i);
        if (c != '>' || modo == 'A') {
            atual += c;
            inicio = false;
            continue;
        }
        if (i + 1 >= dados.size()) {
            r.erro = QCoreApplication::translate("zpl", "código de invocação incompleto");
            return r;
        }
        const char cod = dados.at(++i);
        switch (cod) {
        case ';':
        case ':':
        case '9':
        case '5':
        case '6':
        case '7':
            break; // subsets: the encoder picks its own, the data stay the same
        case '8':
            if (inicio && !r.gs1) {
                r.gs1 = true;
            } else if (r.gs1) {
                segmentos.append(atual);
                atual.clear();
            } else {
                r.erro = QCoreApplication::translate("zpl", "FNC1 no meio dos dados");
                return r;
            }
            break;
        case '0':
            atual += '>';
            inicio = false;
            break;
        case '=':
            atual += '~';
            inicio = false;
            break;
        default:
            r.erro = QCoreApplication::translate("zpl", "código de invocação >%1").arg(QLatin1Char(cod));
            return r;
        }
    }
    if (!r.gs1) {
        r.dados = atual;
        return r;
    }
    segmentos.append(atual);
    const auto elementos = elementosGS1(segmentos);
    if (!elementos) {
        r.erro = QCoreApplication::translate("zpl", "dados GS1 malformados");
        return r;
    }
    r.dados = *elementos;
    return r;
}

std::optional<QByteArray> elementosGS1(const QList<QByteArray> &segmentos)
{
    QByteArray saida;
    for (const QByteArray &segmento : segmentos) {
        qsizetype p = 0;
        if (segmento.isEmpty())
            return std::nullopt;
        while (p < segmento.size()) {
            const QByteArray dois = segmento.mid(p, 2);
            if (dois.size() < 2 || !soDigitos(dois))
                return std::nullopt;
            const int prefixo = dois.toInt();
            const int digitos = digitosIdentificador(prefixo);
            const QByteArray identificador = segmento.mid(p, digitos);
            if (identificador.size() < digitos || !soDigitos(identificador))
                return std::nullopt;
            const int fixo = comprimentoPredefinido(prefixo);
            const qsizetype comprimento = fixo > 0 ? fixo : segmento.size() - p;
            if (p + comprimento > segmento.size() || comprimento <= digitos)
                return std::nullopt;
            saida += '[' + identificador + ']' + segmento.mid(p + digitos, comprimento - digitos);
            p += comprimento;
        }
    }
    if (saida.isEmpty())
        return std::nullopt;
    return saida;
}

QStringList quebraLinhas(const QString &texto, double largura, const std::function<double(const QString &)> &mede)
{
    QStringList linhas;
    for (const QString &paragrafo : texto.split(QStringLiteral("\\&"))) {
        QString linha;
        for (const QString &palavra : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString tentativa = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
            if (linha.isEmpty() || mede(tentativa) <= largura) {
                linha = tentativa;
                continue;
            }
            linhas.append(linha);
            linha = palavra;
        }
        linhas.append(linha);
    }
    return linhas;
}

} // namespace etiquetas::zpl
