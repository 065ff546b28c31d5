#pragma once

#include "transfer/reading/SourceReader.h"

#include <QtGlobal>

// What a test or a benchmark may watch of a transfer while it runs: each school as it is read,
// what the source calls cost and how long the store's writer spent in its statements. The
// program's own transfers watch nothing. Given to a TransferRun (setObserver()), which passes it
// on to its writer; owned by the caller and outlives the run. Each function says which thread
// calls it; the defaults do nothing.
class TransferObserver
{
public:
    virtual ~TransferObserver() = default;

    // After a school has been read from the source and handed to the store's writer (from 1, in
    // list order). On the run's thread, which waits meanwhile.
    virtual void schoolRead([[maybe_unused]] qint64 schoolNumber) {}
    // Once, when the reading has ended: the source calls of every reader; with several, their
    // times add up to more than the run's. On the run's thread.
    virtual void sourceCalls([[maybe_unused]] const SourceReader::Statistics &statistics) {}
    // Each time the store's writer has run statements (an insert, the commit): how long they
    // took, which overlaps with the reading. On the writer's thread.
    virtual void storeStatementsRan([[maybe_unused]] qint64 nanoseconds) {}
};
