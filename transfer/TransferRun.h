#pragma once

#include "database/StatementCanceller.h"
#include "transfer/SourceReader.h"
#include "transfer/TransferProgress.h"
#include "transfer/TransferSettings.h"

#include <QString>

#include <QMutex>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

class OrderedRecords;
class StoreWriterThread;
class TransferObserver;

// One transfer from the source into the local store, given two connections that are already
// open and belong to the calling thread. The calling thread reads the list of schools; then
// either it reads the schools one after the other, or several reader threads, each with a
// connection of its own, read different schools at the same time. A writer thread with its own
// connection to the same store writes the records as they come, always in the order of the
// school list, so the store's content is the same however many connections read.
// Everything, from emptying the three tables to the last teacher, happens in one transaction
// of the store: on failure or cancellation it is rolled back and the store holds exactly what
// it held before. The source is read only once the store is this transfer's: while another
// transfer writes it, the run waits (its progress says so) and can be cancelled. run() is called
// once, on the connections' thread; cancel() from any thread.
// Cancelling, or a source that sends nothing for the source timeout, cancels the statements in
// flight and rolls the store back at once, without waiting for the source: once isSettled(),
// the store is as it was, even while a source read that cannot be woken is still under way
// (run() returns when that read does).
class TransferRun
{
public:
    enum class Outcome { Committed, Cancelled, Failed };

    // How a run ended: its outcome, what it read, and, when it failed, why.
    struct Summary
    {
        Outcome outcome = Outcome::Failed;
        QString error; // the database's own text when the outcome is Failed
        qint64 schools = 0;
        qint64 teachers = 0;
        QString notice; // why fewer source connections read than were asked for
        // Where a failure in reading a school stopped the run: its number in the school list
        // (from 1; 0 when the run stopped elsewhere), the list's length and the school's code.
        qint64 failedSchool = 0;
        qint64 schoolCount = 0;
        QString failedSchoolCode;
        // Failed because the source listed no school and an empty list may not empty the store.
        bool noSchools = false;
    };

    TransferRun(const QString &sourceConnection, const QString &localConnection);

    // How many source connections read the schools (1: the run's own, school after school);
    // the default is TransferSettings::defaultSourceConnections.
    void setSourceConnections(int connections);
    // How many schools one source query reads (1: each school its own queries); the default is
    // TransferSettings::defaultSchoolsPerQuery.
    void setSchoolsPerQuery(int schools);

    // Called on the run's thread after the school list is read and after every school.
    void setProgressHandler(std::function<void(const TransferProgress &)> handler);
    // Told of each school read, of the source calls and of the store's time (tests and
    // benchmarks); none by default. Set before run().
    void setObserver(TransferObserver *observer) { m_observer = observer; }

    // Whether a source that lists no operational school empties the store. By default such a
    // run fails (noSchools) and the store keeps what it holds: a wrong database, or a source
    // being reloaded, must not wipe a full store.
    void setEmptySchoolListAllowed(bool allowed) { m_emptyListAllowed = allowed; }

    // How long a source statement, or a call on the store, may send nothing before the run
    // ends; 0 s: for ever.
    void setSourceTimeout(std::chrono::seconds timeout);

    // Stops the run: the statements in flight are cancelled and the store's transaction rolled
    // back. Never waits on the source.
    void cancel();
    // Cancelled, or stopped by the source's or the store's timeout.
    bool isCancelled() const
    {
        return m_cancelled || m_canceller.isCancelled() || m_storeCanceller.isCancelled();
    }
    // True once the store can change no more: run() has returned, or the run was stopped and
    // its transaction rolled back, or given up before its commit while the store keeps one of
    // the writer's calls waiting (the writer then never commits, and rolls back once the store
    // answers). Any thread.
    bool isSettled() const
    {
        return m_finished ||
               (isCancelled() && (m_storeReleased || (m_writerGivenUp && storeKeepsWriter())));
    }
    // What run() will answer once the stuck read returns, for a run that is settled but not
    // finished: cancelled, or failed naming the wait that passed the source timeout.
    Summary stoppedResult() const;
    // The source statement in flight the longest, for a progress display. Any thread.
    StatementCanceller::Wait longestSourceWait() const { return m_canceller.longestWait(); }

    Summary run();

private:
    // A call of the writer has waited on the store for longer than a call takes.
    bool storeKeepsWriter() const;
    Summary runOnce();
    // Waits until the store is this run's; the run's end when it cannot go on instead.
    std::optional<Summary> waitForStore(StoreWriterThread &writer, OrderedRecords &queue);
    Summary read(SourceReader &reader, OrderedRecords &queue);
    void report(const TransferProgress &progress) const;
    Summary cancelledOrFailed(const QString &error) const;
    Summary writerStopped() const;
    void stop();
    void setQueue(OrderedRecords *queue, StoreWriterThread *writer);

    QString m_sourceConnection;
    QString m_localConnection;
    std::function<void(const TransferProgress &)> m_progress;
    TransferObserver *m_observer = nullptr;
    int m_sourceConnections;
    int m_schoolsPerQuery;
    bool m_emptyListAllowed = false;
    std::atomic<bool> m_cancelled = false;
    std::atomic<bool> m_storeReleased = false;
    std::atomic<bool> m_finished = false;
    std::chrono::seconds m_sourceTimeout{0};
    StatementCanceller m_canceller;
    // Watches the store writer's calls; its timeout stops the run as the source's does.
    StatementCanceller m_storeCanceller;
    std::atomic<bool> m_writerGivenUp = false;
    QMutex m_queueMutex;
    OrderedRecords *m_queue = nullptr;     // under m_queueMutex, while run() writes
    StoreWriterThread *m_writer = nullptr; // under m_queueMutex, while run() writes
    SourceReader::Statistics m_parallelStatistics;
};
