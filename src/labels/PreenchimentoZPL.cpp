#include "labels/PreenchimentoZPL.h"

#include "db/SqlText.h"
#include "host/TextoHex.h"
#include "labels/MensagensLayout.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace etiquetas {

namespace {

QString textoNumero(double v)
{
    if (v == 0)
        return QStringLiteral("0"); // also -0
    QString t = QString::number(v, 'f', QLocale::FloatingPointShortest);
    const QString separador = QLocale().decimalPoint();
    if (separador != QLatin1String("."))
        t.replace(QLatin1Char('.'), separador);
    return t;
}

QString textoDataHora(const QDate &d, const QTime &t)
{
    QString texto = d.toString(QStringLiteral("dd/MM/yyyy"));
    if (t.isValid() && t != QTime(0, 0))
        texto += QLatin1Char(' ') + t.toString(QStringLiteral("hh:mm:ss"));
    return texto;
}

} // namespace

QString TextoValorColuna(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return textoNumero(valor.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return valor.toString();
    case QMetaType::QDate:
        return textoDataHora(valor.toDate(), QTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        return textoDataHora(dt.date(), dt.time());
    }
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromLatin1(valor.toByteArray());
    default:
        return valor.toString();
    }
}

QString ModeloDaResolucao(const LayoutZPL &layout, const QString &resolucao)
{
    if (layout.sql.trimmed().isEmpty())
        throw ErroEtiqueta(mensagens::sqlLayoutVazio(layout.id));
    const QString *modelo = nullptr;
    QString dpi;
    if (resolucao == QLatin1String("1")) {
        modelo = &layout.zpl203;
        dpi = QStringLiteral("203");
    } else if (resolucao == QLatin1String("2")) {
        modelo = &layout.zpl300;
        dpi = QStringLiteral("300");
    } else if (resolucao == QLatin1String("3")) {
        modelo = &layout.zpl600;
        dpi = QStringLiteral("600");
    } else {
        return {};
    }
    if (modelo->trimmed().isEmpty())
        throw ErroEtiqueta(mensagens::zplLayoutVazio(dpi, layout.id));
    return *modelo;
}

void VerificaParametrosDeclarados(const QString &sqlDados, const TParametrosEtiquetaList &parametros,
                                  double idLayout)
{
    VerificaParametrosDeclarados(db::parseNamedParameters(sqlDados).names, parametros, idLayout);
}

void VerificaParametrosDeclarados(const QStringList &nomes, const TParametrosEtiquetaList &parametros,
                                  double idLayout)
{
    for (const QString &nome : nomes) {
        if (!parametros.GetParam(nome))
            throw ErroEtiqueta(mensagens::parametroNaoPrevisto(nome, idLayout));
    }
}

QString PreencheModeloZPL(const QString &modelo, const LinhaEtiqueta &linha)
{
    QString texto = modelo;
    for (const auto &coluna : linha) {
        const QString marca = QStringLiteral("<<") + coluna.nome + QStringLiteral(">>");
        if (texto.contains(marca, Qt::CaseSensitive))
            texto.replace(marca, TextoValorColuna(coluna.valor), Qt::CaseInsensitive);
        const QString marcaUnicode = QStringLiteral("<<UNICODE ") + coluna.nome + QStringLiteral(">>");
        if (texto.contains(marcaUnicode, Qt::CaseSensitive)) {
            // The hexadecimal text is read one byte per character.
            const QString hex = QString::fromLatin1(TextoValorColuna(coluna.valor).toLatin1());
            texto.replace(marcaUnicode, HexParaTexto(hex), Qt::CaseInsensitive);
        }
    }
    return texto;
}

} // namespace etiquetas
