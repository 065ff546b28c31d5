#pragma once

#include "transfer/TransferObserver.h"

#include <atomic>

// What one transfer cost, as the benchmarks print it: the source calls of every reader and the
// writer thread's time running statements, commit included. Given to the run; read once the
// run has returned (the writer's thread has ended by then).
class TransferTimes : public TransferObserver
{
public:
    void sourceCalls(const SourceReader::Statistics &statistics) override
    {
        m_sourceCalls = statistics;
    }
    void storeStatementsRan(qint64 nanoseconds) override { m_storeNanoseconds += nanoseconds; }

    SourceReader::Statistics sourceStatistics() const { return m_sourceCalls; }
    qint64 storeNanoseconds() const { return m_storeNanoseconds; }

private:
    SourceReader::Statistics m_sourceCalls;
    std::atomic<qint64> m_storeNanoseconds = 0;
};
