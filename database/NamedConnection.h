#pragma once

#include <QString>

// Named QSqlDatabase connections are closed and removed the same way wherever they were opened.
// Call on the thread that owns the connection.
namespace NamedConnection {
// Closes and removes the named connection if it exists; every handle to it must be gone after.
void remove(const QString &connectionName);
} // namespace NamedConnection
