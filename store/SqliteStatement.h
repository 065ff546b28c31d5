#pragma once

#include "util/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <memory>

struct sqlite3_stmt;

// A statement of an SQLite store run through SQLite's own interface on the connection beneath
// Qt's, for inserts of many values: Qt formats a placeholder name for every value it binds, which
// costs the store writer as much as SQLite's own work. Values are bound as Qt's SQLite driver
// binds them (Nulls, texts, whole numbers, doubles); a value of another kind is left to Qt.
// Owned by the store writer, on the thread of its connection; destroyed before the connection's
// transaction ends.
class SqliteStatement
{
public:
    // The statement prepared on db's SQLite connection; nullptr for a connection of another
    // driver, or a text SQLite refuses (Qt then reports why).
    static std::unique_ptr<SqliteStatement> prepare(const QSqlDatabase &db, const QString &text);
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    ~SqliteStatement();

    // Binds the values of the first `count` rows in order and runs the statement once. False
    // (nothing run) when a value is of a kind this does not bind; fails with SQLite's message.
    Result<bool> execute(const QList<QVariantList> &rows, qsizetype count);

private:
    explicit SqliteStatement(sqlite3_stmt *statement) : m_statement(statement) {}
    // SQLite's result code of binding value at position (from 1), or -1 for a kind left to Qt.
    int bind(int position, const QVariant &value);

    sqlite3_stmt *m_statement;
};
