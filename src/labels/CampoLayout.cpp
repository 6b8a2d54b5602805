/*
 * Matches the layout's fields to the columns of the opened data query and turns each fetched value
 * into the field's text on the client. MontaExpressaoCampo classifies a field as a constant or a
 * column, finds that column and its server type, and builds a quoted select item under a unique
 * alias. ExpressaoCampo::texto later formats the value with formataNumero, formataData or plain
 * text conversion, then pads or trims it as the field's line asks.
 */
#include "labels/CampoLayout.h"

#include "db/Query.h"
#include "db/Values.h"
#include "labels/FormatoOracle.h"
#include "labels/PreenchimentoZPL.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

#include <cmath>

namespace etiquetas {

TipoColuna tipoColuna(unsigned oidServidor)
{
    switch (oidServidor) {
    case db::oid::Int2:
    case db::oid::Int4:
    case db::oid::Int8:
    case db::oid::Float4:
    case db::oid::Float8:
    case db::oid::Numeric:
        return TipoColuna::Numero;
    case db::oid::Date:
    case db::oid::Timestamp:
    case db::oid::TimestampTz:
        return TipoColuna::Data;
    case 1042: // char(n)
    case db::oid::Varchar:
    case db::oid::Text:
        return TipoColuna::Texto;
    default:
        return TipoColuna::Outro;
    }
}

QString rpadOracle(const QString &texto, const QVariant &tamanho)
{
    if (texto.isEmpty() || !tamanho.isValid() || tamanho.isNull())
        return {};
    bool ok = false;
    const double d = tamanho.toDouble(&ok);
    // The negated comparison also turns away NaN, for which every comparison is false.
    if (!ok || !(d >= 1))
        return {};
    // The width is truncated (3.9 gives 3) and capped at 100000 characters; "AB" with width 5
    // gives "AB   ", and "ABCDEF" with 3 gives "ABC".
    const qsizetype largura = qsizetype(std::min(std::trunc(d), 100000.0));
    if (texto.size() >= largura)
        return texto.left(largura);
    return texto + QString(largura - texto.size(), QLatin1Char(' '));
}

QString trimOracle(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

namespace {

QString identificadorCitado(const QString &nome)
{
    QString n = nome;
    // Embedded double quotes are doubled, so the name stays a single identifier: a"b becomes
    // "a""b".
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

int colunaDoCampo(const db::Query &dados, const QString &nome)
{
    const int n = dados.fieldCount();
    // The exact pass runs first, so when two columns differ only in case, each field still finds
    // its own column.
    for (int i = 0; i < n; ++i) {
        if (dados.fieldName(i) == nome)
            return i;
    }
    for (int i = 0; i < n; ++i) {
        if (dados.fieldName(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool nulo(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

ExpressaoCampo MontaExpressaoCampo(const CampoLayout &campo, const db::Query &dados, int posicao)
{
    ExpressaoCampo e;
    e.campo = campo;
    e.unicode = campo.tipo == QLatin1String("U");
    const bool variavel = e.unicode || campo.tipo == QLatin1String("V");
    e.alias = QStringLiteral("X%1_%2").arg(qint64(campo.ordemRegistro)).arg(posicao);
    if (e.unicode)
        e.alias += QStringLiteral("UNICODE");
    // Any tipo other than V or U is a constant: it reads no column and is always included.
    if (!variavel) {
        e.constante = true;
        e.incluido = true;
        return e;
    }
    const int coluna = colunaDoCampo(dados, campo.conteudo);
    if (coluna < 0)
        throw ErroEtiqueta(QCoreApplication::translate("labels", "Campo %1 não encontrado no SQL do Layout.")
                               .arg(campo.conteudo));
    e.tipo = tipoColuna(dados.fieldType(coluna));
    // A column of an unsupported type is not an error: the field stays out of the label (incluido
    // false) and gets no select item.
    if (e.tipo == TipoColuna::Outro)
        return e;
    e.incluido = true;
    e.expressao = identificadorCitado(dados.fieldName(coluna)) + QStringLiteral(" AS ") + identificadorCitado(e.alias);
    return e;
}

QString ExpressaoCampo::texto(const QVariant &valor) const
{
    const bool elimina = campo.eliminaEspacoVazio;
    // Padding and trimming exclude each other, and trimming wins when both flags are set.
    const bool preenche = campo.fixo && !elimina;
    QString t;
    if (constante) {
        t = campo.conteudo;
    } else if (nulo(valor)) {
        return {};
    } else if (tipo == TipoColuna::Numero) {
        t = formataNumero(valor.toDouble(), campo.formato);
        // A fixed line trims the number before padding it; a free one keeps its sign blank.
        if (preenche)
            t = trimOracle(t);
    } else if (tipo == TipoColuna::Data) {
        // A date-only value is taken at midnight, so time elements in the model print zeros.
        const QDateTime d = valor.typeId() == QMetaType::QDate ? valor.toDate().startOfDay() : valor.toDateTime();
        t = formataData(d, campo.formato, idiomaNomes);
    } else {
        t = TextoValorColuna(valor);
    }
    if (preenche)
        return rpadOracle(t, campo.tamanho);
    if (elimina)
        return trimOracle(t);
    return t;
}

} // namespace etiquetas
