#include "source/BoundColumns.h"

#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <QTime>

#include <sqlext.h>

#include <algorithm>
#include <cstring>

namespace {
// The buffers of a block take about this much, so a block holds many rows of narrow columns
// and still a few of the widest.
constexpr qsizetype blockBytes = 512 * 1024;
// Texts declared wider than this are long data, read value by value.
constexpr int widestBoundText = 4000;
// The driver's text of a numeric: its digits, a sign and a point, with room for a
// declared precision the values do not keep to.
constexpr SQLLEN decimalTextBytes(int precision)
{
    return std::clamp<SQLLEN>(SQLLEN(precision) + 3, 40, 256) + 1;
}

template <typename T> T cell(const std::vector<char> &buffer, qsizetype row)
{
    T value;
    std::memcpy(&value, buffer.data() + row * qsizetype(sizeof(T)), sizeof(T));
    return value;
}

// One statement attribute, a pointer or a number passed as one; false when the driver refuses it.
bool setAttribute(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value)
{
    return SQL_SUCCEEDED(SQLSetStmtAttr(statement, attribute, value, 0));
}
} // namespace

std::optional<BoundColumns::Column> BoundColumns::columnFor(const QSqlField &field,
                                                            bool numericsAsText)
{
    switch (field.metaType().id()) {
    case QMetaType::QString:
        // A character of the declared width may take two UTF-16 units.
        if (field.length() <= 0 || field.length() > widestBoundText)
            return std::nullopt;
        return Column{Kind::Text, SQL_C_WCHAR, SQLLEN(2 * field.length() + 1) * 2, {}, {}};
    case QMetaType::Double:
        if (!numericsAsText)
            return std::nullopt;
        return Column{Kind::DecimalText, SQL_C_CHAR, decimalTextBytes(field.length()), {}, {}};
    case QMetaType::Int:
        return Column{Kind::Int32, SQL_C_SLONG, sizeof(SQLINTEGER), {}, {}};
    case QMetaType::UInt:
        return Column{Kind::UInt32, SQL_C_ULONG, sizeof(SQLUINTEGER), {}, {}};
    case QMetaType::LongLong:
        return Column{Kind::Int64, SQL_C_SBIGINT, sizeof(SQLBIGINT), {}, {}};
    case QMetaType::ULongLong:
        return Column{Kind::UInt64, SQL_C_UBIGINT, sizeof(SQLUBIGINT), {}, {}};
    case QMetaType::QDate:
        return Column{Kind::Date, SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT), {}, {}};
    case QMetaType::QDateTime:
        return Column{Kind::DateTime, SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT), {}, {}};
    default:
        return std::nullopt;
    }
}

std::unique_ptr<BoundColumns> BoundColumns::bind(SQLHSTMT statement, const QSqlRecord &record,
                                                 bool numericsAsText, qsizetype maximumRows)
{
    if (!statement || record.isEmpty())
        return nullptr;
    std::unique_ptr<BoundColumns> columns(new BoundColumns(statement));
    qsizetype rowBytes = 0;
    for (int i = 0; i < record.count(); ++i) {
        std::optional<Column> column = columnFor(record.field(i), numericsAsText);
        if (!column)
            return nullptr;
        rowBytes += column->width + qsizetype(sizeof(SQLLEN));
        columns->m_columns.push_back(std::move(*column));
    }
    const qsizetype rows = std::clamp<qsizetype>(blockBytes / rowBytes, 1, qMax(maximumRows, 1));
    if (!columns->bindBuffers(rows))
        return nullptr;
    return columns;
}

bool BoundColumns::bindBuffers(qsizetype rows)
{
    m_status.assign(rows, SQL_ROW_NOROW);
    // A driver that does not count the rows of a block into m_fetched would have every block
    // read as empty: its statement is read through Qt instead.
    if (!setAttribute(m_statement, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN)) ||
        !setAttribute(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(SQLULEN(rows))) ||
        !setAttribute(m_statement, SQL_ATTR_ROW_STATUS_PTR, m_status.data()) ||
        !setAttribute(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched))
        return false;
    for (qsizetype i = 0; i < qsizetype(m_columns.size()); ++i) {
        Column &column = m_columns[i];
        column.buffer.assign(column.width * rows, 0);
        column.indicators.assign(rows, 0);
        if (!SQL_SUCCEEDED(SQLBindCol(m_statement, SQLUSMALLINT(i + 1), column.cType,
                                      column.buffer.data(), column.width,
                                      column.indicators.data())))
            return false;
    }
    return true;
}

BoundColumns::~BoundColumns()
{
    SQLFreeStmt(m_statement, SQL_UNBIND);
    SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(SQLULEN(1)), 0);
    setAttribute(m_statement, SQL_ATTR_ROW_STATUS_PTR, nullptr);
    setAttribute(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr);
}

BoundColumns::Fetch BoundColumns::fetch()
{
    m_fetched = 0;
    const SQLRETURN rc = SQLFetchScroll(m_statement, SQL_FETCH_NEXT, 0);
    if (rc == SQL_NO_DATA)
        return Fetch::End;
    return SQL_SUCCEEDED(rc) ? Fetch::Rows : Fetch::Failed;
}

bool BoundColumns::rowIsWhole(qsizetype row) const
{
    if (m_status[row] != SQL_ROW_SUCCESS && m_status[row] != SQL_ROW_SUCCESS_WITH_INFO)
        return false;
    for (const Column &column : m_columns) {
        if (column.kind != Kind::Text && column.kind != Kind::DecimalText)
            continue;
        const SQLLEN length = column.indicators[row];
        const SQLLEN terminator = column.kind == Kind::Text ? SQLLEN(sizeof(SQLWCHAR)) : 1;
        if (length == SQL_NO_TOTAL || length > column.width - terminator)
            return false;
    }
    return true;
}

QVariantList BoundColumns::row(qsizetype row) const
{
    QVariantList values;
    values.reserve(qsizetype(m_columns.size()));
    for (const Column &column : m_columns)
        values << value(column, row);
    return values;
}

QVariant BoundColumns::value(const Column &column, qsizetype row) const
{
    const bool null = column.indicators[row] == SQL_NULL_DATA;
    const char *data = column.buffer.data() + row * column.width;
    switch (column.kind) {
    case Kind::Text: {
        if (null)
            return QVariant(QMetaType::fromType<QString>());
        qsizetype units = column.indicators[row] / qsizetype(sizeof(SQLWCHAR));
        const auto *text = reinterpret_cast<const char16_t *>(data);
        // Some drivers count a terminating zero of their own.
        if (units > 0 && text[units - 1] == 0)
            --units;
        return QString::fromUtf16(text, units);
    }
    case Kind::DecimalText:
        // Qt's driver gives an invalid value for a Null numeric.
        if (null)
            return QVariant();
        return QString::fromUtf8(data, column.indicators[row]);
    case Kind::Int32:
        return null ? QVariant(QMetaType::fromType<int>())
                    : QVariant(int(cell<SQLINTEGER>(column.buffer, row)));
    case Kind::UInt32:
        return null ? QVariant(QMetaType::fromType<int>())
                    : QVariant(uint(cell<SQLUINTEGER>(column.buffer, row)));
    case Kind::Int64:
        return null ? QVariant(QMetaType::fromType<qlonglong>())
                    : QVariant(qlonglong(cell<SQLBIGINT>(column.buffer, row)));
    case Kind::UInt64:
        return null ? QVariant(QMetaType::fromType<qlonglong>())
                    : QVariant(qulonglong(cell<SQLUBIGINT>(column.buffer, row)));
    case Kind::Date: {
        if (null)
            return QVariant(QMetaType::fromType<QDate>());
        const auto date = cell<SQL_DATE_STRUCT>(column.buffer, row);
        return QDate(date.year, date.month, date.day);
    }
    case Kind::DateTime: {
        if (null)
            return QVariant(QMetaType::fromType<QDateTime>());
        const auto time = cell<SQL_TIMESTAMP_STRUCT>(column.buffer, row);
        return QDateTime(QDate(time.year, time.month, time.day),
                         QTime(time.hour, time.minute, time.second, int(time.fraction / 1000000)));
    }
    }
    return {};
}
