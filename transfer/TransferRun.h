#pragma once

#include "SourceReader.h"
#include "StoreWriter.h"
#include "TransferProgress.h"

#include <QString>

#include <atomic>
#include <functional>

// One transfer from the source into the local store over two connections that are already
// open and belong to the calling thread. Everything, from emptying the three tables to the
// last teacher, happens in one transaction of the store: on failure or cancellation it is
// rolled back and the store holds exactly what it held before. run() is called once, on the
// connections' thread; cancel() may be called from any thread.
class TransferRun
{
public:
    enum class Outcome { Committed, Cancelled, Failed };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString error; // the database's own text when the outcome is Failed
        qint64 schools = 0;
        qint64 teachers = 0;
    };

    TransferRun(const QString &sourceConnection, const QString &localConnection);

    // Called on the run's thread after the school list is read and after every school.
    void setProgressHandler(std::function<void(const TransferProgress &)> handler);
    // Called on the run's thread after each school has been written (tests use it to break
    // the source connection part-way).
    void setSchoolWrittenHook(std::function<void(qint64 schoolNumber)> hook);

    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

    Result run();

    // What the source calls cost, for the benchmark.
    SourceReader::Statistics sourceStatistics() const { return m_sourceStatistics; }
    // Time spent writing the local store (the commit included), for the benchmark.
    qint64 storeNanoseconds() const { return m_storeNanoseconds; }

private:
    Result transfer(SourceReader &reader, StoreWriter &writer);
    void report(const TransferProgress &progress) const;

    QString m_sourceConnection;
    QString m_localConnection;
    std::function<void(const TransferProgress &)> m_progress;
    std::function<void(qint64)> m_schoolWritten;
    std::atomic<bool> m_cancelled = false;
    SourceReader::Statistics m_sourceStatistics;
    qint64 m_storeNanoseconds = 0;
};
