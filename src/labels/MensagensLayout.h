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
// `parametros`: each parameter of the data query with its value as text.
QString etiquetaNaoImpressa(double idLayout, const QList<QPair<QString, QString>> &parametros);
QString erroImprimirEtiqueta(const QString &idLayout, const QString &descricao, const QString &erro);
// The error's text of a label given up on purpose (inactive layout, no free file name).
QString operacaoAbortada();

} // namespace etiquetas::mensagens
