/*
 * Presents the rows of a Query as a read-only table. Each view column maps to a result field index
 * in m_fields, which reset() rebuilds whenever the column list changes or the dataset opens or
 * closes. Cells are read straight from the query on each request, so rowCount follows its record
 * count. With refresh in place on, keepRows copies every cell's server text at aboutToClose,
 * closedNow postpones the reset, and openedNow compares the reopened rows with that copy and emits
 * dataChanged for each changed row. It falls back to a full reset when the shape differs or the
 * dataset stays closed.
 */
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
    // These three signals drive refresh in place: aboutToClose snapshots the rows while the
    // dataset can still be read, closed performs or defers the reset, and opened compares or
    // resets. The reset() below builds the first column mapping.
    connect(query, &Query::opened, this, &QueryModel::openedNow);
    connect(query, &Query::aboutToClose, this, &QueryModel::keepRows);
    connect(query, &Query::closed, this, &QueryModel::closedNow);
    reset();
}

void QueryModel::keepRows()
{
    // Snapshots are taken only in refresh-in-place mode; otherwise closedNow resets at once and
    // nothing is compared.
    if (!m_refreshInPlace || !m_query)
        return;
    const int nf = m_query->fieldCount();
    m_keptNames.clear();
    for (int f = 0; f < nf; ++f)
        m_keptNames << m_query->fieldName(f);
    m_keptRows = m_query->recordCount();
    // Row-major layout: with 3 rows and 4 fields the vector holds 12 entries, and cell (2, 1) sits
    // at 2 * 4 + 1 = 9.
    m_kept.resize(qsizetype(m_keptRows) * nf);
    for (int r = 0; r < m_keptRows; ++r)
        for (int f = 0; f < nf; ++f)
            m_kept[qsizetype(r) * nf + f] = m_query->text(r, f).toByteArray();
}

void QueryModel::closedNow()
{
    if (!m_refreshInPlace) {
        reset();
        return;
    }
    // The view keeps the old rows until the reopen, which normally follows at once; a dataset
    // left closed empties the grid before anything is painted.
    m_refreshPending = true;
    // Queued, so a reopen emitted right after the close runs openedNow first, which clears
    // m_refreshPending and turns this call into a no-op.
    QMetaObject::invokeMethod(this, [this] {
        if (m_refreshPending && !(m_query && m_query->isActive())) {
            m_refreshPending = false;
            m_kept.clear();
            reset();
        }
    }, Qt::QueuedConnection);
}

void QueryModel::openedNow()
{
    const bool refresh = m_refreshPending;
    m_refreshPending = false;
    const int nf = m_query ? m_query->fieldCount() : 0;
    // Only a pending refresh with the same row count and the same field names in the same order is
    // compared; 10 kept rows against 11 new ones resets instead.
    bool same = refresh && m_query && m_query->recordCount() == m_keptRows && nf == m_keptNames.size();
    for (int f = 0; same && f < nf; ++f)
        same = m_query->fieldName(f) == m_keptNames.at(f);
    if (!same) {
        m_kept.clear();
        reset();
        return;
    }
    const int columns = columnCount();
    for (int r = 0; r < m_keptRows; ++r) {
        bool changed = false;
        for (int f = 0; !changed && f < nf; ++f) {
            const QByteArrayView agora = m_query->text(r, f);
            const QByteArray &antes = m_kept.at(qsizetype(r) * nf + f);
            // Null-ness is compared apart from the bytes, so a NULL that became an empty string,
            // or the reverse, counts as a change.
            changed = agora.isNull() != antes.isNull() || agora != antes;
        }
        // Cell by cell: a view repaints a single changed cell alone, a range possibly whole.
        // Every cell of the row, as a row's colours may follow any of its fields.
        for (int c = 0; changed && c < columns; ++c)
            emit dataChanged(index(r, c), index(r, c));
    }
    m_kept.clear();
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
    // An inactive dataset leaves the mapping empty, so fieldOf returns -1 and data yields nothing,
    // even when a column list gives columnCount a size.
    if (m_query && m_query->isActive()) {
        if (m_columns.isEmpty()) {
            for (int i = 0; i < m_query->fieldCount(); ++i)
                m_fields << i;
        } else {
            // Each listed column maps to whatever fieldIndex returns for its field name; data
            // treats any negative index as an empty cell.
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
        // Integral doubles print without decimals, so 3.0 gives "3"; others take the shortest
        // round-trip text, so 2.5 gives "2.5".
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
        // A column's own format is used only for columns in the list that have one; every other
        // cell goes through defaultText.
        if (index.column() < m_columns.size() && m_columns.at(index.column()).format)
            return m_columns.at(index.column()).format(v);
        return defaultText(v);
    }
    if (role == Qt::EditRole)
        return v;
    // Numbers, which fromServerText turns into doubles, are right-aligned.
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
