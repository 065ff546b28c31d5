#pragma once

#include "store/StoreSchema.h"
#include "util/Result.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

// An insert of many rows into a table of a PostgreSQL store that binds one value a column
// however many rows it carries: each column's values go as one array, which the server unnests
// into rows, in the arrays' order. Through ODBC each bound value costs the client and the
// driver far more than the server's reading of an array, and psqlODBC cannot describe a
// statement of more than about 7,500 parameters (libpq refuses the server's longer parameter
// description, "lost synchronization with server"), so a statement of values stays small and a
// store across a network pays a round trip for every few rows; this one holds thousands of rows
// and is prepared once. Values are bound as Qt's drivers bind them (Nulls, texts, whole
// numbers, Booleans as 1 and 0); a value of another kind is left to Qt. Owned by the store
// writer, on the thread of its connection.
class ColumnArraysInsert
{
public:
    // The insert into every column of table prepared on db; nullptr when db is not a
    // PostgreSQL store's connection, or refuses the statement (Qt's own insert then says why).
    static std::unique_ptr<ColumnArraysInsert> prepare(const QSqlDatabase &db,
                                                       const StoreSchema::Table &table);
    ColumnArraysInsert(const ColumnArraysInsert &) = delete;
    ColumnArraysInsert &operator=(const ColumnArraysInsert &) = delete;

    // Inserts the first `count` rows, each with a value per column in order. False (nothing
    // run) when a value is of a kind this does not bind; fails with the database's message.
    Result<bool> execute(const QList<QVariantList> &rows, qsizetype count);

    // The array literals of those rows, one a column ("{"a","b",NULL}"); empty when a value is
    // of a kind left to Qt.
    static QStringList arrays(qsizetype columns, const QList<QVariantList> &rows, qsizetype count);

private:
    ColumnArraysInsert(const QSqlDatabase &db, qsizetype columns);

    qsizetype m_columns;
    QSqlQuery m_query;
};
