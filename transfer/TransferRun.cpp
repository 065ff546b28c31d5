#include "transfer/TransferRun.h"

#include "store/StoreLocation.h"
#include "transfer/OrderedRecords.h"
#include "transfer/ParallelSourceReaders.h"
#include "transfer/StoreWriterThread.h"
#include "transfer/TransferObserver.h"
#include "transfer/steps/TransferSteps.h"

#include <QElapsedTimer>
#include <QSqlDatabase>

#include <optional>

namespace {
// Schools read ahead of the writer at most: enough to keep both sides busy, few enough to keep
// memory flat.
constexpr qsizetype recordsInFlight = 16;

// The records of the schools in list order, read on the run's own connection a batch at a time.
class SequentialRecords
{
public:
    SequentialRecords(SourceReader &reader, const QList<SchoolRow> &schools, int schoolsPerQuery)
        : m_reader(reader), m_schools(schools), m_schoolsPerQuery(schoolsPerQuery)
    {
    }

    Result<> takeNext(SchoolRecord *record)
    {
        if (m_inBatch == m_batch.size()) {
            const qsizetype count = qMin<qsizetype>(m_schoolsPerQuery, m_schools.size() - m_next);
            Result<QList<SchoolRecord>> read = m_reader.readBatch(m_schools, m_next, count);
            if (!read)
                return Failure{read.error()};
            m_batch = std::move(*read);
            m_inBatch = 0;
            m_next += count;
        }
        *record = std::move(m_batch[m_inBatch++]);
        record->steps.squeeze();
        return success();
    }

private:
    SourceReader &m_reader;
    const QList<SchoolRow> &m_schools;
    const int m_schoolsPerQuery;
    QList<SchoolRecord> m_batch;
    qsizetype m_inBatch = 0;
    qsizetype m_next = 0;
};

TransferRun::Summary failed(const QString &error)
{
    TransferRun::Summary result;
    result.error = error;
    return result;
}

// A run whose reading went through: what it read, to be committed.
TransferRun::Summary committed()
{
    TransferRun::Summary result;
    result.outcome = TransferRun::Outcome::Committed;
    return result;
}
} // namespace

TransferRun::TransferRun(const QString &sourceConnection, const QString &localConnection)
    : m_sourceConnection(sourceConnection), m_localConnection(localConnection),
      m_sourceConnections(TransferSettings::defaultSourceConnections),
      m_schoolsPerQuery(TransferSettings::defaultSchoolsPerQuery)
{
}

void TransferRun::setSchoolsPerQuery(int schools)
{
    m_schoolsPerQuery = qBound(1, schools, TransferSettings::maximumSchoolsPerQuery);
}

void TransferRun::setSourceTimeout(std::chrono::seconds timeout)
{
    m_sourceTimeout = timeout;
    m_canceller.setTimeout(timeout, [this](const QString &) { stop(); });
    m_storeCanceller.setTimeout(timeout, [this](const QString &) { stop(); });
}

void TransferRun::cancel()
{
    // The run is cancelled before its readers can fail on a cancelled statement.
    m_cancelled = true;
    m_canceller.cancel();
    stop();
}

// The store is let go at once: the writer rolls back and ends, whatever the readers do; a
// writer whose statement the store keeps waiting is given up, so it never commits.
void TransferRun::stop()
{
    m_cancelled = true;
    QMutexLocker lock(&m_queueMutex);
    if (m_queue)
        m_queue->stop();
    if (m_writer && m_writer->giveUp())
        m_writerGivenUp = true;
}

bool TransferRun::storeKeepsWriter() const
{
    // Any statement of a store that answers ends well within this; a writer that is idle, or
    // whose call is about to end, rolls back at once instead.
    constexpr std::chrono::seconds stuck{1};
    return m_storeCanceller.longestWait().lasted >= stuck;
}

void TransferRun::setQueue(OrderedRecords *queue, StoreWriterThread *writer)
{
    QMutexLocker lock(&m_queueMutex);
    m_queue = queue;
    m_writer = writer;
    if (m_queue && m_cancelled)
        m_queue->stop();
    if (m_writer && m_cancelled && m_writer->giveUp())
        m_writerGivenUp = true;
}

TransferRun::Summary TransferRun::stoppedResult() const
{
    if (const QString storeWait = m_storeCanceller.timedOutWait(); !storeWait.isEmpty()) {
        // The failure's message adds that the store holds what it held before: the writer
        // never commits once given up.
        return failed(QStringLiteral("The local store (%1) sent nothing for %2 seconds while "
                                     "the transfer waited for it to %3. The transfer was "
                                     "stopped.")
                          .arg(StoreLocation::current().describe())
                          .arg(m_sourceTimeout.count())
                          .arg(storeWait));
    }
    const QString wait = m_canceller.timedOutWait();
    if (wait.isEmpty()) {
        Summary cancelled;
        cancelled.outcome = Outcome::Cancelled;
        return cancelled;
    }
    // The failure's message adds that the store holds what it held before.
    return failed(QStringLiteral("The source database sent nothing for %1 seconds while the "
                                 "transfer waited for %2. The transfer was stopped.")
                      .arg(m_sourceTimeout.count())
                      .arg(wait));
}

void TransferRun::setSourceConnections(int connections)
{
    m_sourceConnections = qBound(1, connections, TransferSettings::maximumSourceConnections);
}

void TransferRun::setProgressHandler(std::function<void(const TransferProgress &)> handler)
{
    m_progress = std::move(handler);
}

void TransferRun::report(const TransferProgress &progress) const
{
    if (m_progress)
        m_progress(progress);
}

TransferRun::Summary TransferRun::run()
{
    const Summary result = runOnce();
    m_finished = true;
    return result;
}

TransferRun::Summary TransferRun::runOnce()
{
    if (!QSqlDatabase::database(m_localConnection, false).isOpen())
        return failed(QStringLiteral("The local store is not open."));
    if (!QSqlDatabase::database(m_sourceConnection, false).isOpen())
        return failed(QStringLiteral("The source database is not open."));

    // The run pushes the records in list order; the writer takes them as they come.
    OrderedRecords queue(OrderedRecords::untilFinished, 1, recordsInFlight);
    StoreWriterThread writer(m_localConnection, queue);
    writer.setWatch(&m_storeCanceller);
    writer.setObserver(m_observer);
    // Once a stopped run's writer has rolled back, the run is settled, whatever the readers do.
    QObject::connect(&writer, &QThread::finished, [this] { m_storeReleased = true; });
    setQueue(&queue, &writer);
    writer.start();
    SourceReader reader(m_sourceConnection, TransferSteps::all(), m_schoolsPerQuery);
    reader.setCanceller(&m_canceller);
    const std::optional<Summary> notReady = waitForStore(writer, queue);
    const Summary result = notReady ? *notReady : read(reader, queue);
    if (result.outcome == Outcome::Committed)
        queue.finish();
    else
        queue.stop();
    writer.wait();
    setQueue(nullptr, nullptr);
    if (m_observer) {
        SourceReader::Statistics sourceCalls = reader.statistics();
        sourceCalls += m_parallelStatistics;
        m_observer->sourceCalls(sourceCalls);
    }

    const StoreWriterThread::Written written = writer.result();
    // A store that passed the timeout is why the run stopped, whatever its writer met later.
    if (!m_storeCanceller.timedOutWait().isEmpty())
        return stoppedResult();
    // A failing store stops the reading too: its error is the one that counts.
    if (!written.stored)
        return failed(written.stored.error());
    if (result.outcome == Outcome::Committed && !written.committed)
        return failed(QStringLiteral("The local store could not be saved."));
    return result;
}

std::optional<TransferRun::Summary> TransferRun::waitForStore(StoreWriterThread &writer,
                                                              OrderedRecords &queue)
{
    bool saidWaiting = false;
    for (;;) {
        const StoreWriterThread::StoreState state = writer.waitForStore(100);
        if (state == StoreWriterThread::StoreState::Ready)
            return std::nullopt;
        if (state == StoreWriterThread::StoreState::Stopped)
            return writerStopped();
        if (state == StoreWriterThread::StoreState::Waiting && !saidWaiting) {
            saidWaiting = true;
            TransferProgress waiting;
            waiting.phase = TransferProgress::Phase::WaitingForStore;
            waiting.lockHolder = writer.lockHolder();
            report(waiting);
        }
        if (isCancelled()) {
            queue.stop();
            return stoppedResult();
        }
    }
}

TransferRun::Summary TransferRun::cancelledOrFailed(const QString &error) const
{
    if (isCancelled())
        return stoppedResult();
    return failed(error);
}

// The writer ended before the run asked it to: the store's own error, which the run takes from
// the writer once it has ended, replaces this text; a writer that stopped because the run was
// cancelled leaves the run cancelled.
TransferRun::Summary TransferRun::writerStopped() const
{
    return cancelledOrFailed(QStringLiteral("The local store could not be saved."));
}

TransferRun::Summary TransferRun::read(SourceReader &reader, OrderedRecords &queue)
{
    report({});
    Result<QList<SchoolRow>> listed = reader.readSchools([this] { return isCancelled(); });
    if (!listed)
        return cancelledOrFailed(listed.error());
    if (isCancelled())
        return stoppedResult();
    const QList<SchoolRow> schools = std::move(*listed);
    if (schools.isEmpty() && !m_emptyListAllowed) {
        Summary none = failed(QStringLiteral("The source database lists no operational school, "
                                             "so the local store was not emptied."));
        none.noSchools = true;
        return none;
    }

    // With one connection, or when the source accepts no further one, the run's own connection
    // reads the schools one after the other.
    std::optional<ParallelSourceReaders> readers;
    if (m_sourceConnections > 1 && schools.size() > 1)
        readers.emplace(m_sourceConnection, schools, m_sourceConnections, m_schoolsPerQuery,
                        &m_canceller);
    const bool parallel = readers && readers->count() > 0;
    if (!parallel) {
        if (const Result<> prepared = reader.prepare(); !prepared)
            return failed(prepared.error());
    }

    TransferProgress progress;
    progress.phase = TransferProgress::Phase::Transferring;
    progress.total = schools.size();
    progress.notice = readers ? readers->notice() : QString();
    report(progress);
    QElapsedTimer clock;
    clock.start();

    Summary result = committed();
    result.notice = progress.notice;
    const auto cancelled = [this] { return isCancelled(); };
    SequentialRecords ownConnection(reader, schools, m_schoolsPerQuery);
    for (const SchoolRow &school : std::as_const(schools)) {
        if (isCancelled())
            return stoppedResult();
        SchoolRecord record;
        const Result<> taken =
            parallel ? readers->takeNext(&record, cancelled) : ownConnection.takeNext(&record);
        if (!taken) {
            Summary stopped = cancelledOrFailed(taken.error());
            if (stopped.outcome == Outcome::Failed) {
                stopped.failedSchool = result.schools + 1;
                stopped.schoolCount = schools.size();
                stopped.failedSchoolCode = school.schoolCode();
            }
            return stopped;
        }
        ++result.schools;
        result.teachers += record.steps.listCount(TransferSteps::teachersStep());
        if (!queue.push(std::move(record)))
            return writerStopped();
        if (m_observer)
            m_observer->schoolRead(result.schools);

        progress.done = result.schools;
        progress.schoolCode = school.schoolCode();
        progress.elapsedMs = clock.elapsed();
        report(progress);
    }
    if (readers) {
        readers->stop();
        m_parallelStatistics = readers->statistics();
    }
    if (isCancelled())
        return stoppedResult();
    progress.phase = TransferProgress::Phase::Committing;
    report(progress);
    return result;
}
