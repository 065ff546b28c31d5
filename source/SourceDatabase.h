#pragma once

#include "database/ScopedConnection.h"
#include "util/Result.h"

#include <QString>
#include <QStringView>

// Opens ODBC connections to the source database. A connection belongs to the calling thread.
// A failure's message is the driver's text. The connection string holds the password: it is
// kept only inside the connection and never logged.
namespace SourceDatabase {

// Fails, saying why, for a connection string that no ODBC connection can carry.
Result<> carryable(const QString &connectionString);

// Replaces any connection of that name by a new one and opens it with the connection string.
Result<> open(const QString &connectionName, const QString &connectionString);
// The same under a name of its own, closed when the connection goes.
Result<ScopedConnection> openScoped(QStringView purpose, const QString &connectionString);

// Opens a further connection, on the calling thread, with the connection string of the open
// connection connectionName, which may belong to another thread.
Result<ScopedConnection> openClone(const QString &connectionName, QStringView purpose);

// Closes and removes the named connection if it exists.
void close(const QString &connectionName);

} // namespace SourceDatabase
