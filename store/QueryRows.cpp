#include "store/QueryRows.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {
QVariantList rowValues(const QSqlQuery &query, int columns)
{
    QVariantList row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row << query.value(i);
    return row;
}

Failure failureOf(const QSqlQuery &query)
{
    const QString text = query.lastError().text().trimmed();
    return Failure{text.isEmpty() ? QStringLiteral("The database did not answer.") : text};
}
} // namespace

Result<QueryRows::Rows> QueryRows::read(QSqlQuery &query, bool firstOnly)
{
    Rows rows;
    rows.columns = query.record().count();
    while (query.next()) {
        rows.rows << rowValues(query, rows.columns);
        if (firstOnly)
            break;
    }
    if (query.lastError().isValid())
        return failureOf(query);
    query.finish();
    return rows;
}
