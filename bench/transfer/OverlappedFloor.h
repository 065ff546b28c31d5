#pragma once

#include "util/Result.h"

#include <QString>

// The physical floor of a transfer whose reading and writing overlap: every row the transfer
// needs read over the whole source by PostgreSQL's COPY through libpq, the queries shared among
// several sessions, while the rows of a finished store are written into a new SQLite file
// through SQLite's C interface in one transaction. Each side is timed alone, then both at once;
// a transfer cannot be quicker than the two at once. Used by the benchmark's main thread, which
// starts a thread a session.
namespace OverlappedFloor {

struct Source
{
    QString socketDir;
    QString role;     // the login role (the stand-in's has a leading blank)
    QString password; // kept in memory only
};

struct Timing
{
    double readSeconds = 0;    // the COPY reads alone
    double writeSeconds = 0;   // the SQLite write alone
    double bothSeconds = 0;    // both at once: the floor
    qint64 rows = 0;           // rows read
    qint64 bytes = 0;          // bytes of COPY text read
    qint64 rowsWritten = 0;    // rows written
};

// finishedStore: a SQLite store of the same source written by a transfer; folder takes the new
// files.
Result<Timing> measure(const Source &source, int sessions, const QString &finishedStore,
                       const QString &folder);

} // namespace OverlappedFloor
