#pragma once

#include "util/Result.h"

#include <QList>
#include <QSqlQuery>
#include <QVariantList>

#include <functional>

// Runs a prepared forward-only query and reads its rows in one go. Through an ODBC driver the
// values arrive a block of rows per driver call, into buffers bound to the columns, because the
// driver manager takes a process-wide lock on every call: one call a value makes readers on
// several connections wait for each other. Columns of a kind that cannot be bound are read
// value by value through Qt, as are queries of other drivers. Either way each value is what
// QSqlQuery::value() gives for it. Stateless; called by the thread that owns the query's
// connection.
class QueryRows
{
public:
    struct Rows
    {
        int columns = 0;
        QList<QVariantList> rows;
    };

    // Executes the query once (more only if a value did not fit its buffer, and the reading
    // starts again value by value); the caller's function, so that its statements are timed and
    // can be cancelled as it does.
    using Execute = std::function<Result<>()>;

    enum class Reading {
        InBlocks,    // a block of rows per driver call where the driver and columns allow it
        ValueByValue // a driver call a value, through Qt
    };

    // Takes each row in turn; false stops the reading there.
    using RowHandler = std::function<bool(QVariantList &&row)>;

    // Called when a value too long for its buffer turns up after rows were handed over: the
    // taker forgets those rows and answers true, and the query is read again value by value.
    using StartAgain = std::function<bool()>;

    // Executes the query and hands every row to take in order, without keeping them: true when
    // all were taken, false when take stopped. Without startAgain, a value too long for its
    // buffer after rows were handed over fails the reading.
    [[nodiscard]] static Result<bool> forEach(QSqlQuery &query, const Execute &execute,
                                              const RowHandler &take,
                                              const StartAgain &startAgain = {},
                                              Reading reading = Reading::InBlocks);

    // Every row of the query, or only the first when firstOnly; the query's cursor is closed
    // afterwards, so the prepared statement can be executed again. Fails with the driver's text.
    [[nodiscard]] static Result<Rows> read(QSqlQuery &query, const Execute &execute,
                                           bool firstOnly = false,
                                           Reading reading = Reading::InBlocks);
};
