#pragma once

#include <QString>

// Opens ODBC connections to the source database under a connection name. The connection
// belongs to the calling thread.
namespace SourceDatabase {

// Replaces any connection of that name by a new one and opens it with the connection string.
// Returns an empty string on success, otherwise the driver's text. The connection string holds
// the password: it is kept only inside the connection and never logged.
QString open(const QString &connectionName, const QString &connectionString);

// Opens a further connection cloneName, on the calling thread, with the connection string of
// the open connection connectionName, which may belong to another thread. Returns an empty
// string on success, otherwise the driver's text.
QString openClone(const QString &connectionName, const QString &cloneName);

// Closes and removes the named connection if it exists.
void close(const QString &connectionName);

} // namespace SourceDatabase
