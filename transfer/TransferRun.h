#pragma once

#include "database/StatementCanceller.h"
#include "source/SourceAddress.h"
#include "store/StoreLocation.h"
#include "transfer/TransferProgress.h"
#include "transfer/TransferSettings.h"
#include "transfer/reading/SourceReader.h"
#include "util/Result.h"

#include <QString>

#include <QMutex>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <variant>

class OrderedRecords;
class StoreWriterThread;
class TransferObserver;

// One transfer from the source into the local store, given how to reach each. Every thread of
// the run opens, owns and closes its own connection: a writer thread the store's, and once the
// store is this transfer's, the calling thread logs on to the source (a logon that a cancel
// gives up at once, bounded by the source's logon timeout) and reads the list of schools; then
// either it reads the schools one after the other, or several reader threads, each logged on
// with a connection of its own, read different schools at the same time. The writer writes the
// records as they come, always in the order of the school list, so the store's content is the
// same however many connections read.
// Everything, from emptying the three tables to the last teacher, happens in one transaction
// of the store: on failure or cancellation it is rolled back and the store holds exactly what
// it held before. The source is read only once the store is this transfer's: while another
// transfer writes it, the run waits (its progress says so) and can be cancelled. run() is called
// once, on the run's own thread; cancel() from any thread.
// Cancelling, or a source that sends nothing for the source timeout, cancels the statements in
// flight and rolls the store back at once, without waiting for the source: once isSettled(),
// the store is as it was, even while a source read that cannot be woken is still under way
// (run() returns when that read does).
class TransferRun
{
public:
    // How a run that did not fail ended. A cancel is no failure; neither is a source that lists
    // no operational school while an empty list may not empty the store.
    enum class Ending {
        Committed,      // the store holds what the source listed
        Cancelled,      // stopped on request: the store holds what it held before
        NoSchoolListed, // the source lists no operational school: the store was kept
    };

    // A run that did not fail: how it ended, and what it read (nothing unless it committed).
    struct Ended
    {
        Ending ending = Ending::Committed;
        qint64 schools = 0;
        qint64 teachers = 0;
        QString notice; // why fewer source connections read than were asked for
    };

    TransferRun(const SourceAddress &source, const StoreLocation &store);

    // How many source connections read the schools (1: the run's own, school after school);
    // the default is TransferSettings::defaultSourceConnections.
    void setSourceConnections(int connections);
    // How many schools one source query reads (1: each school its own queries); the default is
    // TransferSettings::defaultSchoolsPerQuery.
    void setSchoolsPerQuery(int schools);

    // Called on the run's thread as the run comes to each phase, and after every school.
    void setProgressHandler(std::function<void(const TransferProgress &)> handler);
    // Told of each school read, of the source calls and of the store's time (tests and
    // benchmarks); none by default. Set before run().
    void setObserver(TransferObserver *observer) { m_observer = observer; }

    // Whether a source that lists no operational school empties the store. By default such a
    // run ends NoSchoolListed and the store keeps what it holds: a wrong database, or a source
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
    Result<Ended> stoppedResult() const;
    // The source statement in flight the longest, for a progress display. Any thread.
    StatementCanceller::Wait longestSourceWait() const { return m_canceller.longestWait(); }

    // How the run ended. A failure's text is the whole message for the operator: the
    // database's own words on their lines, where the run stopped when a school's reading
    // failed, and that the store holds what it held before (transferFailureText()).
    Result<Ended> run();
    // When the run ended at its logon to the source, which the source refused or did not
    // answer in time (a logon given up on a cancel is the run's cancel): the logon's own text,
    // without what run()'s failure adds. Once run() has returned.
    const std::optional<QString> &logonFailure() const { return m_logonFailure; }

private:
    // A call of the writer has waited on the store for longer than a call takes.
    bool storeKeepsWriter() const;
    // Every school of the list was handed to the writer, to be committed.
    struct HandedOver
    {
        qint64 schools = 0;
        qint64 teachers = 0;
        QString notice;
    };
    // The writer ended before the run asked it to: its own end says why.
    struct WriterEnded
    {
    };
    // How the reading ended: everything handed over, the writer gone, or the run's end short of
    // a commit (stopped, no school listed, or a failure of the source).
    using ReadingEnd = std::variant<HandedOver, WriterEnded, Result<Ended>>;

    Result<Ended> runOnce();
    // Logs on with the run's own source connection, then reads over it.
    ReadingEnd logOnAndRead(OrderedRecords &queue);
    // The reading's end before it began when the store does not become this run's (the run
    // stopped, or the writer ended); nothing once it is.
    std::optional<ReadingEnd> waitForStore(StoreWriterThread &writer, OrderedRecords &queue);
    ReadingEnd read(SourceReader &reader, OrderedRecords &queue);
    // The run's end once the writer has ended, given how the reading ended and what the writer
    // stored and committed.
    Result<Ended> ended(const ReadingEnd &reading, const Result<> &stored, bool committed) const;
    void report(const TransferProgress &progress) const;
    // The stopped run's end when the run was stopped, else the failure.
    Result<Ended> cancelledOr(const Failure &failure) const;
    void stop();
    void setQueue(OrderedRecords *queue, StoreWriterThread *writer);

    SourceAddress m_source;
    StoreLocation m_store;
    std::optional<QString> m_logonFailure;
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
