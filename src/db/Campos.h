#pragma once

#include "db/Query.h"

#include <QString>
#include <QVariant>

// How the controllers read fields and bind numbers, the same everywhere.
namespace db {

// A number field as a double; null counts as 0 wherever checks compare it.
inline double numero(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// A text field; null reads as empty.
inline QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// 12 rather than 12.000000 in SQL keys and messages.
inline QString inteiro(double v)
{
    return QString::number(v, 'f', 0);
}

// Binds a number as a Float parameter; a null stays null.
inline void defineFloat(Query &q, const QString &nome, const QVariant &valor)
{
    Param &p = q.paramByName(nome);
    p.setDataType(ParamType::Float);
    p.setValue(valor.isNull() ? QVariant() : QVariant(valor.toDouble()));
}

} // namespace db
