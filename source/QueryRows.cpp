/*
 * Chooses between two ways of reading a query and hides the choice from the caller. readRows()
 * executes, reads in blocks if BoundColumns can bind the result, and otherwise goes through Qt
 * value by value. A value that does not fit its buffer ends the block reading, and the query is
 * then executed and read afresh if mayStartAgain() permits. forEach() and read() differ in what
 * they do about rows already delivered by then.
 */
#include "source/QueryRows.h"

#include "database/OdbcNative.h"
#include "source/BoundColumns.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {
// Rows a block when every row is wanted; one when only the first is.
constexpr qsizetype rowsABlock = 1000;

enum class Ended {
    AllRows,
    Stopped,  // the taker wanted no more
    ValueCut, // a value did not fit its buffer
};

Failure failureOf(const QString &text)
{
    return Failure{text.isEmpty() ? QStringLiteral("The database did not answer.") : text};
}

Result<Ended> valueByValue(QSqlQuery &query, const QueryRows::RowHandler &take)
{
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << query.value(i);
        if (!take(std::move(row)))
            return Ended::Stopped;
    }
    // next() returns false both at the end and on an error, so the error is checked after the loop
    // to tell them apart.
    if (query.lastError().isValid())
        return failureOf(query.lastError().text().trimmed());
    return Ended::AllRows;
}

Result<Ended> inBlocks(QSqlQuery &query, BoundColumns &columns, const QueryRows::RowHandler &take)
{
    for (;;) {
        const BoundColumns::Fetch fetched = columns.fetch();
        if (fetched == BoundColumns::Fetch::End)
            return Ended::AllRows;
        if (fetched == BoundColumns::Fetch::Failed)
            return failureOf(
                OdbcNative::diagnostics(SQL_HANDLE_STMT, OdbcNative::statementHandle(query)));
        for (qsizetype i = 0; i < columns.rowCount(); ++i) {
            // Earlier rows of the block are already with the taker: a cut in row 3 comes after
            // rows 0 to 2 were handed over.
            if (!columns.rowIsWhole(i))
                return Ended::ValueCut;
            if (!take(columns.row(i)))
                return Ended::Stopped;
        }
    }
}

// Executes and reads; a value cut short makes the reading start again value by value, if
// mayStartAgain() allows it, and fails otherwise.
Result<bool> readRows(QSqlQuery &query, const QueryRows::Execute &execute,
                      const QueryRows::RowHandler &take, QueryRows::Reading reading,
                      qsizetype blockRows, const std::function<bool()> &mayStartAgain)
{
    if (const Result<> executed = execute(); !executed)
        return Failure{executed.error()};
    Result<Ended> ended = Ended::ValueCut;
    {
        // The inner scope destroys the bindings before query.finish(), so a second reading starts
        // with no buffers bound and a block size of one.
        const std::unique_ptr<BoundColumns> columns =
            reading == QueryRows::Reading::InBlocks
                ? BoundColumns::bind(OdbcNative::statementHandle(query), query.record(),
                                     query.numericalPrecisionPolicy() == QSql::HighPrecision,
                                     blockRows)
                : nullptr;
        ended = columns ? inBlocks(query, *columns, take) : valueByValue(query, take);
    }
    query.finish();
    if (ended && *ended == Ended::ValueCut) {
        if (!mayStartAgain())
            return Failure{QStringLiteral("The database sent a value longer than its column "
                                          "is declared.")};
        if (const Result<> executed = execute(); !executed)
            return Failure{executed.error()};
        // valueByValue() never answers ValueCut, so the reading starts again at most once.
        ended = valueByValue(query, take);
        query.finish();
    }
    if (!ended)
        return Failure{ended.error()};
    return *ended == Ended::AllRows;
}
} // namespace

Result<bool> QueryRows::forEach(QSqlQuery &query, const Execute &execute, const RowHandler &take,
                                const StartAgain &startAgain, Reading reading)
{
    bool handedOver = false;
    return readRows(
        query, execute,
        [&](QVariantList &&row) {
            // Set as soon as a row goes out; a cut in the very first row therefore starts again
            // without asking startAgain.
            handedOver = true;
            return take(std::move(row));
        },
        reading, rowsABlock, [&] { return !handedOver || (startAgain && startAgain()); });
}

Result<QueryRows::Rows> QueryRows::read(QSqlQuery &query, const Execute &execute, bool firstOnly,
                                        Reading reading)
{
    Rows rows;
    const auto executeAndCount = [&]() -> Result<> {
        Result<> executed = execute();
        // Counted after executing, so a result without rows still reports its columns.
        if (executed)
            rows.columns = query.record().count();
        return executed;
    };
    const Result<bool> read = readRows(
        query, executeAndCount,
        [&](QVariantList &&row) {
            rows.rows << std::move(row);
            // False after the first row ends the reading as Stopped, which read() treats as
            // success.
            return !firstOnly;
        },
        reading, firstOnly ? 1 : rowsABlock,
        [&] {
            // The second reading delivers from the first row again, so rows kept here would appear
            // twice.
            rows.rows.clear();
            return true;
        });
    if (!read)
        return Failure{read.error()};
    return rows;
}
