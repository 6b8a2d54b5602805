#include "labels/PreenchimentoZPL.h"

#include "db/SqlText.h"
#include "host/TextoHex.h"
#include "labels/MensagensLayout.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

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

// Where "<<" begins in the text, each place (also overlapping ones), in order.
using InicioMarcas = std::vector<qsizetype>;
void iniciosMarca(QStringView texto, InicioMarcas &inicios)
{
    inicios.clear();
    for (qsizetype i = texto.indexOf(u'<'); i >= 0 && i + 1 < texto.size(); i = texto.indexOf(u'<', i + 1)) {
        if (texto[i + 1] == u'<')
            inicios.push_back(i);
    }
}

// As texto.contains(marca) and then texto.replace(marca, valor(), Qt::CaseInsensitive), where
// marca is "<<" + prefixo + nome + ">>": every occurrence ignoring case (left to right, not
// overlapping), when the text holds it in its exact case at least once. A placeholder begins
// with "<<" and ends with ">>" (no other case), so only the places in `inicios` are compared;
// a replacement keeps them up to date.
template<typename Valor>
void substituiMarca(QString &texto, InicioMarcas &inicios, QStringView prefixo, QStringView nome, Valor valor)
{
    const qsizetype tamanho = 4 + prefixo.size() + nome.size();
    QVarLengthArray<qsizetype, 8> achadas;
    qsizetype livre = 0;
    bool exata = false;
    for (const qsizetype i : std::as_const(inicios)) {
        if (i + tamanho > texto.size())
            break;
        if (texto.at(i + tamanho - 1) != u'>' || texto.at(i + tamanho - 2) != u'>')
            continue;
        const QStringView p = QStringView(texto).mid(i + 2, prefixo.size());
        const QStringView n = QStringView(texto).mid(i + 2 + prefixo.size(), nome.size());
        if ((!prefixo.isEmpty() && p.compare(prefixo, Qt::CaseInsensitive) != 0)
            || n.compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        exata = exata || (p == prefixo && n == nome);
        if (i >= livre) {
            achadas.append(i);
            livre = i + tamanho;
        }
    }
    if (!exata)
        return;
    const QString novo = valor();
    QString r(texto.size() + achadas.size() * (novo.size() - tamanho), Qt::Uninitialized);
    QChar *saida = r.data();
    qsizetype de = 0;
    for (const qsizetype i : std::as_const(achadas)) {
        saida = std::copy(texto.constData() + de, texto.constData() + i, saida);
        saida = std::copy(novo.constData(), novo.constData() + novo.size(), saida);
        de = i + tamanho;
    }
    std::copy(texto.constData() + de, texto.constData() + texto.size(), saida);

    // The starts of the new text: those of the untouched stretches, moved, and those found
    // where a value went in (inside it and across its two edges).
    InicioMarcas novos;
    novos.reserve(inicios.size() + 8);
    qsizetype proximo = 0; // no start below this is recorded again
    const auto anota = [&novos, &proximo](qsizetype p) {
        if (p >= proximo) {
            novos.push_back(p);
            proximo = p + 1;
        }
    };
    size_t k = 0;
    qsizetype trecho = 0; // where the untouched stretch begins, in the old text
    qsizetype desvio = 0; // new position minus old, in that stretch
    for (const qsizetype i : std::as_const(achadas)) {
        for (; k < inicios.size() && inicios[k] < i; ++k) {
            if (inicios[k] >= trecho && inicios[k] + 1 < i)
                anota(inicios[k] + desvio);
        }
        const qsizetype ni = i + desvio;
        for (qsizetype p = std::max<qsizetype>(ni - 1, 0); p < ni + novo.size() && p + 1 < r.size(); ++p) {
            if (r.at(p) == u'<' && r.at(p + 1) == u'<')
                anota(p);
        }
        desvio += novo.size() - tamanho;
        trecho = i + tamanho;
    }
    for (; k < inicios.size(); ++k) {
        if (inicios[k] >= trecho)
            anota(inicios[k] + desvio);
    }
    texto = std::move(r);
    inicios.swap(novos);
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
    InicioMarcas inicios;
    iniciosMarca(texto, inicios);
    for (const auto &coluna : linha) {
        substituiMarca(texto, inicios, {}, coluna.nome, [&coluna] { return TextoValorColuna(coluna.valor); });
        // The hexadecimal text is read one byte per character.
        substituiMarca(texto, inicios, u"UNICODE ", coluna.nome, [&coluna] {
            return HexParaTexto(QString::fromLatin1(TextoValorColuna(coluna.valor).toLatin1()));
        });
    }
    return texto;
}

} // namespace etiquetas
