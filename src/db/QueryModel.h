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
    // A dataset closed and opened again in one go (a refresh) signals only the rows whose values
    // changed, when it comes back with the same fields and number of rows; otherwise, and when
    // it stays closed, the model resets. Spares a grid's full relayout and repaint per refresh.
    void setRefreshInPlace(bool on) { m_refreshInPlace = on; }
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
    void keepRows();
    void closedNow();
    void openedNow();

    QPointer<Query> m_query;
    QList<Column> m_columns;
    QVector<int> m_fields;
    bool m_refreshInPlace = false;
    bool m_refreshPending = false;
    QStringList m_keptNames;
    int m_keptRows = 0;
    QVector<QByteArray> m_kept; // row-major, the server's text of every field before the close
};

} // namespace db
