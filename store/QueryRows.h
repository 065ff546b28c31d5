#pragma once

#include "util/Result.h"

#include <QList>
#include <QSqlQuery>
#include <QVariantList>

// The rows of an executed forward-only query, read in one go. Through an ODBC driver the values
// arrive a block of rows per driver call, into buffers bound to the columns, because a call a
// value costs far more than the value itself; other drivers, and columns that cannot be bound,
// are read value by value through Qt. Either way a value is what QSqlQuery::value() gives for
// it. Stateless; called by the thread that owns the query's connection.
class QueryRows
{
public:
    struct Rows
    {
        int columns = 0;
        QList<QVariantList> rows;
    };

    // Every row of the query, or only the first when firstOnly; the query's cursor is closed
    // afterwards, so the prepared statement can be executed again. Fails with the driver's text.
    [[nodiscard]] static Result<Rows> read(QSqlQuery &query, bool firstOnly = false);
};
