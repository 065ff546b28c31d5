#include "bench/transfer/StoreDigest.h"

#include <QCryptographicHash>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace StoreDigest {

namespace {
// A row as text, a Null written <NULL>, whatever type its driver hands the numbers back as.
QByteArray rowText(const QSqlQuery &query, int columns)
{
    QByteArray row;
    for (int i = 0; i < columns; ++i)
        row += (query.value(i).isNull() ? QStringLiteral("<NULL>") : query.value(i).toString())
                   .toUtf8() +
               '|';
    return row;
}
} // namespace

Result<QByteArray> of(const QSqlDatabase &store, RowOrder order)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char *table : {"master", "enrolment", "teachers"}) {
        QSqlQuery query(store);
        query.setForwardOnly(true);
        const char *const text =
            order == RowOrder::AsStored ? "select * from %1 order by rowid" : "select * from %1";
        if (!query.exec(QString::fromLatin1(text).arg(QLatin1StringView(table))))
            return Failure{query.lastError().text()};
        const int columns = query.record().count();
        QList<QByteArray> rows;
        while (query.next()) {
            if (order == RowOrder::AsStored)
                hash.addData(rowText(query, columns) + '\n');
            else
                rows << rowText(query, columns);
        }
        if (query.lastError().isValid())
            return Failure{query.lastError().text()};
        if (order == RowOrder::Sorted) {
            std::sort(rows.begin(), rows.end());
            hash.addData(table);
            for (const QByteArray &row : std::as_const(rows))
                hash.addData(row + '\n');
        }
    }
    return hash.result().toHex().left(12);
}

} // namespace StoreDigest
