#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

namespace db {

class Query;

// Read-only table model over a dataset, for grids. Columns are either every field of the
// result or a chosen list with titles; it follows the dataset's open and close.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        std::function<QString(const QVariant &)> format = {}; // display text; default below
    };

    explicit QueryModel(Query *query, QObject *parent = nullptr);

    void setColumns(const QList<Column> &columns);
    Query *query() const { return m_query; }
    // Source field of a view column; -1 when the field is not in the result.
    int fieldOf(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // "dd/mm/yyyy" dates, numbers without needless decimals.
    static QString defaultText(const QVariant &v);

private:
    void reset();

    QPointer<Query> m_query;
    QList<Column> m_columns;
    QVector<int> m_fields;
};

} // namespace db
