#pragma once

#include <QList>
#include <QSqlRecord>
#include <QVariantList>

#include <sql.h>

#include <memory>
#include <optional>
#include <vector>

// The result columns of an executed ODBC statement bound to buffers of a block of rows, and
// the values of a fetched block turned into what Qt's ODBC driver gives for them (texts as
// QString, numerics as the driver's decimal text, whole numbers as int or qint64, dates). Made
// and used by one read of one statement, on the thread that owns the statement; the bindings
// and the block size are undone when it is destroyed, so the statement can run again.
class BoundColumns
{
public:
    // Binds every column of record (as the QODBC driver described it), or nothing when a
    // column is of a kind kept out of blocks (long data, binary, times, numerics read as
    // numbers); rows is the block size, at least 1.
    static std::unique_ptr<BoundColumns> bind(SQLHSTMT statement, const QSqlRecord &record,
                                              bool numericsAsText, qsizetype maximumRows);
    BoundColumns(const BoundColumns &) = delete;
    BoundColumns &operator=(const BoundColumns &) = delete;
    ~BoundColumns();

    enum class Fetch { Rows, End, Failed };
    // The next block of rows; its rows are then rowCount() and row().
    Fetch fetch();
    qsizetype rowCount() const { return qsizetype(m_fetched); }
    // False when a value of a row did not fit its buffer (it must then be read another way)
    // or the driver marked the row as failed.
    bool rowIsWhole(qsizetype row) const;
    QVariantList row(qsizetype row) const;

private:
    enum class Kind { Text, DecimalText, Int32, UInt32, Int64, UInt64, Date, DateTime };
    struct Column
    {
        Kind kind;
        SQLSMALLINT cType;
        SQLLEN width; // bytes a value
        std::vector<char> buffer;
        std::vector<SQLLEN> indicators;
    };
    static std::optional<Column> columnFor(const QSqlField &field, bool numericsAsText);
    QVariant value(const Column &column, qsizetype row) const;

    explicit BoundColumns(SQLHSTMT statement) : m_statement(statement) {}
    bool bindBuffers(qsizetype rows);

    SQLHSTMT m_statement = nullptr;
    std::vector<Column> m_columns;
    std::vector<SQLUSMALLINT> m_status;
    SQLULEN m_fetched = 0;
};
