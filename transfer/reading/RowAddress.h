#pragma once

#include <QSqlDriver>
#include <QString>

// The name a source database gives the address of a table's row: ROWID on Oracle, ctid on
// PostgreSQL. Neither engine promises an order without ORDER BY, but a scan of one table
// (through an index, for equal keys, or straight through the table) returns rows in the order
// of their addresses, so ordering a school's rows by the addresses of the tables they come from
// gives every plan of a step's query, the school's own and the batched, the same order. Any
// thread.
namespace RowAddress {

// Empty for an engine whose row addresses the program does not know.
QString of(QSqlDriver::DbmsType engine);

} // namespace RowAddress
