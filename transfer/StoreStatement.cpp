#include "StoreStatement.h"

#include "QtStoreStatement.h"
#include "SqliteStoreStatement.h"

#include <QSqlDatabase>

std::unique_ptr<StoreStatement> StoreStatement::prepare(const QSqlDatabase &db, const QString &text,
                                                        QString *error)
{
    if (sqlite3 *handle = SqliteStoreStatement::handleOf(db)) {
        auto statement = std::make_unique<SqliteStoreStatement>(handle);
        if (statement->prepare(text))
            return statement;
        *error = statement->lastError();
        return nullptr;
    }
    auto statement = std::make_unique<QtStoreStatement>(db);
    if (statement->prepare(text))
        return statement;
    *error = statement->lastError();
    return nullptr;
}
