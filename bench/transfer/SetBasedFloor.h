#pragma once

#include "util/Result.h"

#include <QString>

// The set-based floor of a transfer, the same work done with as few source calls as there are
// steps: the school list as the transfer reads it, then each step's query once over the whole
// source (its batched form without the list of codes), read through the same row reader as the
// transfer's, the rows handed to each school as a batch hands them out, and every school's
// record written through the same store writer in one transaction. Its store is the transfer's,
// cell by cell. Used by the benchmark's thread, which owns both connections.
namespace SetBasedFloor {

struct Timing
{
    double seconds = 0;      // the whole floor, from the school list to the commit
    double listSeconds = 0;  // reading the school list
    double readSeconds = 0;  // executing and reading the step queries, rows gathered by school
    double writeSeconds = 0; // the store writer, commit included
    qint64 rows = 0;         // source rows of the step queries
};

// Every step's whole-source query executed and read, nothing kept or written.
Result<Timing> bulkRead(const QString &sourceConnection);
// The whole transfer, set-based, into the open (new) store of localConnection.
Result<Timing> transfer(const QString &sourceConnection, const QString &localConnection);

} // namespace SetBasedFloor
