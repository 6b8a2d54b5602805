#pragma once

// The operator messages of label layouts, translated when composed. A layout's number is
// written without decimals.

#include <QList>
#include <QPair>
#include <QString>

namespace etiquetas::mensagens {

QString numeroLayout(double idLayout);

QString layoutInexistente(double idLayout);
QString layoutInativo(double idLayout);
QString layoutNaoLocalizado(double idLayout);
QString sqlLayoutVazio(double idLayout);
// `dpi` is "203", "300" or "600".
QString zplLayoutVazio(const QString &dpi, double idLayout);
QString parametroNaoPrevisto(const QString &nomeParametro, double idLayout);
QString problemaParametro(const QString &nomeParametro, const QString &valor, int tipoDados);
// `parametros`: each parameter of the data query with its value as text. `original`: the
// system's own text, as a box's cancellation stores it, instead of the operator's language.
QString etiquetaNaoImpressa(double idLayout, const QList<QPair<QString, QString>> &parametros,
                            bool original = false);
QString erroImprimirEtiqueta(const QString &idLayout, const QString &descricao, const QString &erro,
                             bool original = false);
// The reason of a box whose label could not be sent, after "04-"; never translated.
QString falhaImpressao();
// The error's text of a label given up on purpose (inactive layout, no free file name).
QString operacaoAbortada(bool original = false);

} // namespace etiquetas::mensagens
