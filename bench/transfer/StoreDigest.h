#pragma once

#include <QByteArray>
#include <QSqlDatabase>

// One short digest of every row of the store's three tables, so that the benchmarks can say
// whether two runs wrote the same store. Called on the thread of the store's connection.
namespace StoreDigest {

enum class RowOrder {
    AsStored, // SQLite's rowid order: the order the transfer inserted the rows
    Sorted,   // independent of the engine's row order, for stores on different engines
};

QByteArray of(const QSqlDatabase &store, RowOrder order);

} // namespace StoreDigest
