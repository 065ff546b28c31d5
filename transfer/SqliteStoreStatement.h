#pragma once

#include "StoreStatement.h"

struct sqlite3;
struct sqlite3_stmt;

// A store statement run directly on the sqlite3 handle of a Qt SQLite connection, inside the
// transaction Qt began on it. Text values are bound without copying: they live in the caller's
// value list until run() returns.
class SqliteStoreStatement : public StoreStatement
{
public:
    explicit SqliteStoreStatement(sqlite3 *db) : m_db(db) {}
    ~SqliteStoreStatement() override;

    // The sqlite3 handle of a connection of Qt's SQLite driver, or nullptr for another driver.
    static sqlite3 *handleOf(const QSqlDatabase &db);

    bool prepare(const QString &text);
    bool run(const StoreValues &values) override;
    QString lastError() const override { return m_lastError; }

private:
    bool fail();

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
    QString m_lastError;
};
