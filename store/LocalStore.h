#pragma once

#include "database/ScopedConnection.h"
#include "store/StoreLocation.h"
#include "store/StoreSchema.h"
#include "util/Result.h"

#include <QString>
#include <QStringList>

class QSqlDatabase;

// Opens connections to the local store (three tables: master, enrolment, teachers). Stateless:
// the connections are Qt's named ones, owned by whoever opened them. A connection belongs to the
// thread that opened it; each thread opens its own by name.
class LocalStore
{
public:
    // What a connection may do. A reader's connection changes nothing in the store, not even
    // its journal mode, so a store in a read-only folder or on a read-only mount can be read;
    // a missing SQLite file is then refused, not created. The operator's set-up step opens the
    // store without looking at its tables and creates none (it makes them itself).
    enum class Access { ReadWrite, ReadOnly, SetUp };

    // Opens (replacing any earlier connection of that name) the store at location. A missing
    // SQLite file is created with the schema; an existing file or data source is never altered.
    // A failure's message names the store, says what is wrong and gives the database's text.
    static Result<> open(const QString &connectionName,
                         const StoreLocation &location = StoreLocation::current(),
                         Access access = Access::ReadWrite);
    // The same under a name of its own, closed when the connection goes.
    static Result<ScopedConnection>
    openScoped(QStringView purpose, const StoreLocation &location = StoreLocation::current(),
               Access access = Access::ReadWrite);

    // The columns of a table of the open store in their order, with what each holds; the
    // database's text when it has no such table (or cannot read it).
    static Result<QList<StoreSchema::FoundColumn>> foundColumns(const QSqlDatabase &db,
                                                                const QString &table);

    // Closes and removes the named connection if it exists.
    static void close(const QString &connectionName);

    // The statements that create the schema in a new SQLite file, in order.
    static QStringList schemaStatements();

    // The columns of a store table in their order, as the schema file defines them.
    static QStringList columnNames(const QString &table);
};
