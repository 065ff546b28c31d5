#include "store/QueryRows.h"

#include "store/BoundColumns.h"
#include "store/OdbcNative.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {
// Rows a block when every row is wanted; one when only the first is.
constexpr qsizetype rowsABlock = 1000;

Failure failureOf(const QSqlQuery &query)
{
    const QString text = query.lastError().text().trimmed();
    return Failure{text.isEmpty() ? QStringLiteral("The database did not answer.") : text};
}

Result<QueryRows::Rows> valueByValue(QSqlQuery &query, bool firstOnly)
{
    QueryRows::Rows rows;
    rows.columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(rows.columns);
        for (int i = 0; i < rows.columns; ++i)
            row << query.value(i);
        rows.rows << std::move(row);
        if (firstOnly)
            break;
    }
    if (query.lastError().isValid())
        return failureOf(query);
    query.finish();
    return rows;
}

// The rows read in blocks; nothing when a value did not fit its buffer, so that the query
// must be read again another way.
std::optional<Result<QueryRows::Rows>> inBlocks(QSqlQuery &query, BoundColumns &columns,
                                                bool firstOnly)
{
    QueryRows::Rows rows;
    rows.columns = query.record().count();
    for (;;) {
        const BoundColumns::Fetch fetched = columns.fetch();
        if (fetched == BoundColumns::Fetch::End)
            break;
        if (fetched == BoundColumns::Fetch::Failed) {
            const QString text =
                OdbcNative::diagnostics(SQL_HANDLE_STMT, OdbcNative::statementHandle(query));
            return Result<QueryRows::Rows>(
                Failure{text.isEmpty() ? QStringLiteral("The database did not answer.") : text});
        }
        for (qsizetype i = 0; i < columns.rowCount(); ++i) {
            if (!columns.rowIsWhole(i))
                return std::nullopt;
            rows.rows << columns.row(i);
            if (firstOnly)
                return Result<QueryRows::Rows>(std::move(rows));
        }
    }
    return Result<QueryRows::Rows>(std::move(rows));
}
} // namespace

Result<QueryRows::Rows> QueryRows::read(QSqlQuery &query, const Execute &execute, bool firstOnly,
                                        Reading reading)
{
    if (const Result<> executed = execute(); !executed)
        return Failure{executed.error()};
    if (reading == Reading::ValueByValue)
        return valueByValue(query, firstOnly);
    std::optional<Result<Rows>> rows;
    {
        const std::unique_ptr<BoundColumns> columns = BoundColumns::bind(
            OdbcNative::statementHandle(query), query.record(),
            query.numericalPrecisionPolicy() == QSql::HighPrecision, firstOnly ? 1 : rowsABlock);
        if (!columns)
            return valueByValue(query, firstOnly);
        rows = inBlocks(query, *columns, firstOnly);
    }
    query.finish();
    if (rows)
        return std::move(*rows);
    if (const Result<> executed = execute(); !executed)
        return Failure{executed.error()};
    return valueByValue(query, firstOnly);
}
