#include "db/QueryModel.h"

#include "db/Query.h"
#include "db/Values.h"

#include <QDate>
#include <QDateTime>

namespace db {

QueryModel::QueryModel(Query *query, QObject *parent)
    : QAbstractTableModel(parent)
    , m_query(query)
{
    connect(query, &Query::opened, this, &QueryModel::reset);
    connect(query, &Query::closed, this, &QueryModel::reset);
    reset();
}

void QueryModel::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    reset();
}

void QueryModel::reset()
{
    beginResetModel();
    m_fields.clear();
    if (m_query && m_query->isActive()) {
        if (m_columns.isEmpty()) {
            for (int i = 0; i < m_query->fieldCount(); ++i)
                m_fields << i;
        } else {
            for (const Column &c : std::as_const(m_columns))
                m_fields << m_query->fieldIndex(c.field);
        }
    }
    endResetModel();
}

int QueryModel::fieldOf(int column) const
{
    return column >= 0 && column < m_fields.size() ? m_fields.at(column) : -1;
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_query ? 0 : m_query->recordCount();
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_columns.isEmpty() ? int(m_fields.size()) : int(m_columns.size());
}

QString QueryModel::defaultText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        return d == qint64(d) ? QString::number(qint64(d)) : shortestNumber(d);
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    default:
        return v.toString();
    }
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!m_query || !index.isValid())
        return {};
    const int field = fieldOf(index.column());
    if (field < 0)
        return {};
    const QVariant v = m_query->value(index.row(), field);
    if (role == Qt::DisplayRole) {
        if (index.column() < m_columns.size() && m_columns.at(index.column()).format)
            return m_columns.at(index.column()).format(v);
        return defaultText(v);
    }
    if (role == Qt::EditRole)
        return v;
    if (role == Qt::TextAlignmentRole && v.typeId() == QMetaType::Double)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (!m_columns.isEmpty())
        return section < m_columns.size() ? m_columns.at(section).title : QString();
    return m_query ? m_query->fieldName(fieldOf(section)) : QString();
}

} // namespace db
