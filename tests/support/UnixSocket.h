#pragma once

#include "util/Result.h"

#include <QString>

// The unix-socket plumbing of the tests' stand-in servers (a listener that never answers, a
// gate in front of the stand-in): a PostgreSQL server's socket name and listening or
// connecting at a path. Plain functions, any thread; the caller closes what it is given.
namespace UnixSocket {

// The socket name of a PostgreSQL server on its default port, in the folder that the
// Database box names.
inline const QString postgresSocketName = QStringLiteral(".s.PGSQL.5432");

// A socket listening at path, or why there is none.
Result<int> listenAt(const QString &path);
// A socket connected to the one listening at path, or why there is none.
Result<int> connectTo(const QString &path);

} // namespace UnixSocket
