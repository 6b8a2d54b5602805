/*
 * Composes the operator messages of label layouts, writing each layout number without decimals.
 * Most messages are translated when built. etiquetaNaoImpressa, erroImprimirEtiqueta and
 * operacaoAbortada can instead return the Portuguese source text through texto(), and
 * falhaImpressao is never looked up for a translation.
 */
#include "labels/MensagensLayout.h"

#include <QCoreApplication>

namespace etiquetas::mensagens {

namespace {
// The system's own text (Portuguese, the source) or the operator's translation of it.
QString texto(const char *fonte, bool original)
{
    // QT_TRANSLATE_NOOP only marks the literals for extraction; the lookup happens here, so the
    // same literal serves both the stored and the shown version.
    return original ? QString::fromUtf8(fonte) : QCoreApplication::translate("labels", fonte);
}
} // namespace

QString numeroLayout(double idLayout)
{
    // Fixed notation with zero decimals rounds: 12 gives "12" and 12.6 gives "13".
    return QString::number(idLayout, 'f', 0);
}

QString layoutInexistente(double idLayout)
{
    return QCoreApplication::translate("labels", "Verifique a existência do Layout Informado(%1)!").arg(numeroLayout(idLayout));
}

QString layoutInativo(double idLayout)
{
    return QCoreApplication::translate("labels", "O Layout Informado(%1) encontra-se inativo! Por favor, verifique!")
        .arg(numeroLayout(idLayout));
}

QString layoutNaoLocalizado(double idLayout)
{
    return QCoreApplication::translate("labels", "Layout Etiqueta (%1) não localizado. Por favor verifique.")
        .arg(numeroLayout(idLayout));
}

QString sqlLayoutVazio(double idLayout)
{
    return QCoreApplication::translate("labels",
                                "O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.")
        .arg(numeroLayout(idLayout));
}

QString zplLayoutVazio(const QString &dpi, double idLayout)
{
    return QCoreApplication::translate("labels",
                                "O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está vazio. Por favor verifique.")
        .arg(dpi, numeroLayout(idLayout));
}

QString parametroNaoPrevisto(const QString &nomeParametro, double idLayout)
{
    return QCoreApplication::translate("labels", "Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não "
                                          "previsto na Rotina de Impressão")
        .arg(nomeParametro, numeroLayout(idLayout));
}

QString problemaParametro(const QString &nomeParametro, const QString &valor, int tipoDados)
{
    return QCoreApplication::translate("labels", "Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3")
        .arg(nomeParametro, valor, QString::number(tipoDados));
}

QString etiquetaNaoImpressa(double idLayout, const QList<QPair<QString, QString>> &parametros, bool original)
{
    // One "name = value" line per parameter. An empty list leaves only the heading and a total of
    // "0".
    QString lista;
    for (const auto &[nome, valor] : parametros)
        lista += nome + QStringLiteral(" = ") + valor + QLatin1Char('\n');
    return texto(QT_TRANSLATE_NOOP("labels", "Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: "),
                 original)
               .arg(numeroLayout(idLayout))
           + lista + texto(QT_TRANSLATE_NOOP("labels", "Total parametros: "), original)
           + QString::number(parametros.size());
}

QString erroImprimirEtiqueta(const QString &idLayout, const QString &descricao, const QString &erro, bool original)
{
    // The layout id and description follow on the next line, then a blank line and the error text.
    return texto(QT_TRANSLATE_NOOP("labels", "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !"), original)
           + QLatin1Char('\n') + idLayout + QStringLiteral(" - ") + descricao + QStringLiteral("!\n\n") + erro;
}

QString falhaImpressao()
{
    // Built from UTF-8 with no translation lookup, so the stored reason always stays in the source
    // language.
    return QString::fromUtf8("Falha na impressão");
}

QString operacaoAbortada(bool original)
{
    return texto(QT_TRANSLATE_NOOP("labels", "Operation aborted"), original);
}

} // namespace etiquetas::mensagens
