#pragma once

#include "TransferStep.h"

#include <QString>

#include <memory>

class QSqlDatabase;

// One store statement prepared once and run again for every value list. On a SQLite store it
// runs on the connection's own sqlite3 handle (Qt's binding costs as much as SQLite's work
// for the many short statements of a transfer); on any other store through QSqlQuery.
// Belongs to the thread of its connection; must go before the connection closes.
class StoreStatement
{
public:
    virtual ~StoreStatement() = default;

    // Prepares text on db; nullptr with the database's text in *error on failure.
    static std::unique_ptr<StoreStatement> prepare(const QSqlDatabase &db, const QString &text,
                                                   QString *error);

    // Binds values to the placeholders in order and runs the statement.
    virtual bool run(const StoreValues &values) = 0;
    virtual QString lastError() const = 0;
};
