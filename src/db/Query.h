#pragma once

#include "db/Result.h"
#include "db/SqlText.h"

#include <QByteArrayView>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace db {

class Database;

// How a parameter is typed for the server; Unknown lets the server infer it from the
// statement, which suits almost every use. InferredText is a value the caller only knows as
// text (a layout's text parameter compared with a numeric or date column): the server infers
// its type from the statement, and one the statement leaves without a type (":x is null",
// an overloaded function) is sent again as text, the others still inferred.
enum class ParamType { Unknown, Float, Integer, String, Date, DateTime, Bytes, Boolean, InferredText };

class Param {
public:
    explicit Param(const QString &name = {}) : m_name(name) {}
    const QString &name() const { return m_name; }
    void setValue(const QVariant &v) { m_value = v; }
    void clear() { m_value = QVariant(); }
    const QVariant &value() const { return m_value; }
    bool isNull() const { return !m_value.isValid() || m_value.isNull(); }
    void setDataType(ParamType t) { m_type = t; }
    ParamType dataType() const { return m_type; }

private:
    QString m_name;
    QVariant m_value;
    ParamType m_type = ParamType::Unknown;
};

// A dataset: SQL kept as lines of text, named parameters bound by name, a result with a
// current row. Reopening the same text reuses the server's prepared statement.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr, const QString &databaseName = QStringLiteral("Data_Base"));
    ~Query() override;

    void setDatabaseName(const QString &name);
    QString databaseName() const { return m_databaseName; }

    // The SQL lines. The non-const accessor lets callers edit lines in place; the text is
    // parsed again before the next run.
    QStringList &sql();
    const QStringList &sql() const { return m_sql; }
    void setSql(const QStringList &lines);
    void setSql(const QString &text);
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }

    Param &paramByName(const QString &name); // throws DatabaseError when not in the SQL
    bool hasParam(const QString &name);
    QStringList paramNames();
    // One-shot statements (text built per call) skip the prepared statement cache.
    void setReusePrepared(bool on) { m_reuse = on; }

    void open();
    void close();
    void execSql();
    bool isActive() const { return bool(m_result); }
    int rowsAffected() const { return m_rowsAffected; }

    int recordCount() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }
    int row() const { return m_row; }        // 0-based, -1 when empty
    int recNo() const { return m_row + 1; }  // 1-based
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);
    bool locate(const QString &field, const QVariant &value, bool caseInsensitive = false);

    int fieldCount() const;
    QString fieldName(int column) const;
    // The server's type id of a result column (PQftype); 0 when closed or out of range.
    unsigned fieldType(int column) const;
    int fieldIndex(const QString &name) const; // -1 when absent
    QVariant fieldByName(const QString &name) const; // current row; throws when absent
    QVariant field(int column) const;
    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const;
    // The server's text of a cell, unconverted; valid while the dataset stays open. A null
    // cell is a null view.
    QByteArrayView text(int row, int column) const;

    // Called after the current row changes, after open included.
    std::function<void(Query &)> afterScroll;

signals:
    void opened();
    void aboutToClose(); // the rows are still readable
    void closed();
    void scrolled(int row);

private:
    void ensureParsed();
    Result run();
    void setRow(int row);
    Database &database();

    QString m_databaseName;
    QStringList m_sql;
    bool m_dirty = true;
    ParsedSql m_parsed;
    QVector<Param> m_params;
    bool m_reuse = true;
    QVector<bool> m_inferidoComoTexto; // per parameter: this SQL left it untyped once
    Database *m_db = nullptr;     // while open
    Database *m_lastDb = nullptr; // of the last run
    Result m_result;
    QByteArray m_dateStyle;
    mutable QHash<QString, int> m_fieldIndex; // lower-case name -> column, made when first asked
    int m_rows = 0;
    int m_row = -1;
    bool m_eof = true;
    bool m_bof = true;
    int m_rowsAffected = 0;
};

} // namespace db
