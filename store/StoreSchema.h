#pragma once

#include "store/StoreEngine.h"
#include "util/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// The store's three tables, their columns in order with the kind of value each holds, and
// their indexes, read once from the schema file (store/schema.sql), which is the one place
// they are written down. From it come the statements that create the tables on each engine
// and the check of an existing store's tables. Immutable after the first call; any thread.
namespace StoreSchema {

enum class Kind {
    WholeNumber, // counts and running numbers, summed by the readers
    Text,        // display texts, codes and plain decimal text of source numbers
};

// A column of a table as the schema file writes it.
struct Column
{
    QString name;
    Kind kind;
};

// A column as a store has it: its name, what its type holds as far as the engine tells, and
// the engine's name of that type for messages.
struct FoundColumn
{
    enum class Holds {
        WholeNumbers,
        Text,
        Anything, // an SQLite column of no declared type keeps each value as it is given
        Other,    // decimals, dates, binary data, ...
    };
    QString name;
    Holds holds = Holds::Anything;
    QString type;
};

// A table as the schema file writes it: its columns in order.
struct Table
{
    QString name;
    QList<Column> columns;

    QStringList columnNames() const;
};

// An index of a table as the schema file writes it.
struct Index
{
    QString name;
    QString table;
    QStringList columns;
};

// master, enrolment, teachers, in this order.
const QList<Table> &tables();
const QList<Index> &indexes();
// The table of that name, or nullptr.
const Table *table(const QString &name);

// The engine's column type for a kind: 64-bit whole numbers, text without a length limit.
// Empty for an engine the program cannot create tables on.
QString columnType(StoreEngine::Type engine, Kind kind);
// CREATE TABLE for one table on the engine, and CREATE INDEX for each of its indexes.
QStringList createStatements(const Table &table, StoreEngine::Type engine);

// What a column of SQLite's declared type holds, by SQLite's rules of type affinity: a type
// naming INT holds whole numbers, one naming CHAR, CLOB or TEXT holds text.
FoundColumn::Holds sqliteHolds(const QString &declaredType);

// Whether columns found in a store fit the table's: their names match in order (case does not
// count: some engines fold it) and each column holds the kind of value the table's does.
// Otherwise fails with how they differ, for the operator, for example "its column 5 is
// \"school\" where the store needs \"schname\" ...", "it lacks the column \"library_yn\"" or
// "its column 1 \"id\" holds text (text) where the store needs whole numbers".
Result<> columnsFit(const Table &table, const QList<FoundColumn> &foundColumns);

} // namespace StoreSchema
