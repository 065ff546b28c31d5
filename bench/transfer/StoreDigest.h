#pragma once

#include "util/Result.h"

#include <QByteArray>
#include <QSqlDatabase>

// One short digest of every row of the store's three tables, so that the benchmarks can say
// whether two runs wrote the same store. Called on the thread of the store's connection.
namespace StoreDigest {

enum class RowOrder {
    AsStored, // SQLite's rowid order: the order the transfer inserted the rows
    Sorted,   // independent of the engine's row order, for stores on different engines
};

// Fails with the database's text when a table cannot be read (rows not read would otherwise
// make two unreadable stores look the same).
Result<QByteArray> of(const QSqlDatabase &store, RowOrder order);

} // namespace StoreDigest
