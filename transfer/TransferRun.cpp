#include "transfer/TransferRun.h"

#include "source/SourceLogon.h"
#include "transfer/TransferFailureText.h"
#include "transfer/TransferObserver.h"
#include "transfer/reading/ParallelSourceReaders.h"
#include "transfer/records/OrderedRecords.h"
#include "transfer/steps/TransferSteps.h"
#include "transfer/writing/StoreWriterThread.h"

#include <QElapsedTimer>

#include <optional>
#include <variant>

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

// A run's failure in the words the operator reads.
Failure failed(const QString &error)
{
    return Failure{transferFailureText(error)};
}

// Where the run stands before it has counted anything.
TransferProgress inPhase(TransferProgress::Phase phase)
{
    TransferProgress progress;
    progress.phase = phase;
    return progress;
}
} // namespace

TransferRun::TransferRun(const SourceAddress &source, const StoreLocation &store)
    : m_source(source), m_store(store),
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

Result<TransferRun::Ended> TransferRun::stoppedResult() const
{
    if (const QString storeWait = m_storeCanceller.timedOutWait(); !storeWait.isEmpty()) {
        // failed() adds that the store holds what it held before: the writer never commits
        // once given up.
        return failed(QStringLiteral("The local store (%1) sent nothing for %2 seconds while "
                                     "the transfer waited for it to %3. The transfer was "
                                     "stopped.")
                          .arg(m_store.describe())
                          .arg(m_sourceTimeout.count())
                          .arg(storeWait));
    }
    const QString wait = m_canceller.timedOutWait();
    if (wait.isEmpty())
        return Ended{Ending::Cancelled, 0, 0, QString()};
    // failed() adds that the store holds what it held before.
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

Result<TransferRun::Ended> TransferRun::run()
{
    Result<Ended> result = runOnce();
    m_finished = true;
    return result;
}

Result<TransferRun::Ended> TransferRun::runOnce()
{
    if (m_source.isEmpty())
        return failed(QStringLiteral("The source database is not connected: log on first."));

    // The run pushes the records in list order; the writer takes them as they come.
    OrderedRecords queue(OrderedRecords::untilFinished, 1, recordsInFlight);
    StoreWriterThread writer(m_store, queue);
    writer.setWatch(&m_storeCanceller);
    writer.setObserver(m_observer);
    // Once a stopped run's writer has rolled back, the run is settled, whatever the readers do.
    QObject::connect(&writer, &QThread::finished, [this] { m_storeReleased = true; });
    setQueue(&queue, &writer);
    writer.start();
    const std::optional<ReadingEnd> notReady = waitForStore(writer, queue);
    const ReadingEnd reading = notReady ? *notReady : logOnAndRead(queue);
    if (std::holds_alternative<HandedOver>(reading))
        queue.finish();
    else
        queue.stop();
    writer.wait();
    setQueue(nullptr, nullptr);

    const StoreWriterThread::Written written = writer.result();
    return ended(reading, written.stored, written.committed);
}

Result<TransferRun::Ended> TransferRun::ended(const ReadingEnd &reading, const Result<> &stored,
                                              bool committed) const
{
    // A store that passed the timeout is why the run stopped, whatever its writer met later.
    if (!m_storeCanceller.timedOutWait().isEmpty())
        return stoppedResult();
    // A failing store stops the reading too: its error is the one that counts.
    if (!stored)
        return failed(stored.error());
    if (const HandedOver *handed = std::get_if<HandedOver>(&reading)) {
        if (!committed)
            return failed(QStringLiteral("The local store could not be saved."));
        return Ended{Ending::Committed, handed->schools, handed->teachers, handed->notice};
    }
    // A writer that ended without a word of its own; one that the run stopped leaves the run
    // stopped.
    if (std::holds_alternative<WriterEnded>(reading))
        return cancelledOr(failed(QStringLiteral("The local store could not be saved.")));
    return std::get<Result<Ended>>(reading);
}

std::optional<TransferRun::ReadingEnd> TransferRun::waitForStore(StoreWriterThread &writer,
                                                                 OrderedRecords &queue)
{
    bool saidWaiting = false;
    for (;;) {
        const StoreWriterThread::StoreState state = writer.waitForStore(100);
        if (state == StoreWriterThread::StoreState::Ready)
            return std::nullopt;
        if (state == StoreWriterThread::StoreState::Stopped)
            return WriterEnded{};
        if (state == StoreWriterThread::StoreState::Waiting && !saidWaiting) {
            saidWaiting = true;
            TransferProgress waiting;
            waiting.phase = TransferProgress::Phase::WaitingForStore;
            waiting.lockHolder = writer.lockHolder();
            report(waiting);
        }
        if (isCancelled()) {
            queue.stop();
            return ReadingEnd{stoppedResult()};
        }
    }
}

// The source is asked only once the store is this run's and may be written, so a store that
// refuses the transfer never has the password tried.
TransferRun::ReadingEnd TransferRun::logOnAndRead(OrderedRecords &queue)
{
    report(inPhase(TransferProgress::Phase::LoggingOn));
    SourceLogon logon(m_source);
    logon.waitUntilEnded([this] { return isCancelled(); });
    const Result<std::optional<ScopedConnection>> source = logon.takeScoped(u"transferSource");
    if (!source) {
        if (isCancelled())
            return stoppedResult();
        m_logonFailure = source.error();
        return Result<Ended>(failed(source.error()));
    }
    if (!*source) // given up on the run's cancel
        return stoppedResult();
    SourceReader reader((*source)->name(), TransferSteps::all(), m_schoolsPerQuery);
    reader.setCanceller(&m_canceller);
    ReadingEnd reading = read(reader, queue);
    if (m_observer) {
        SourceReader::Statistics sourceCalls = reader.statistics();
        sourceCalls += m_parallelStatistics;
        m_observer->sourceCalls(sourceCalls);
    }
    return reading;
}

// A statement that failed because the run was stopped is no failure of its own.
Result<TransferRun::Ended> TransferRun::cancelledOr(const Failure &failure) const
{
    if (isCancelled())
        return stoppedResult();
    return failure;
}

TransferRun::ReadingEnd TransferRun::read(SourceReader &reader, OrderedRecords &queue)
{
    report(inPhase(TransferProgress::Phase::ReadingSchools));
    Result<QList<SchoolRow>> listed = reader.readSchools([this] { return isCancelled(); });
    if (!listed)
        return cancelledOr(failed(listed.error()));
    if (isCancelled())
        return stoppedResult();
    const QList<SchoolRow> schools = std::move(*listed);
    if (schools.isEmpty() && !m_emptyListAllowed)
        return Result<Ended>(Ended{Ending::NoSchoolListed, 0, 0, QString()});

    // With one connection, or when the source accepts no further one, the run's own connection
    // reads the schools one after the other.
    std::optional<ParallelSourceReaders> readers;
    if (m_sourceConnections > 1 && schools.size() > 1)
        readers.emplace(m_source, schools, m_sourceConnections, m_schoolsPerQuery, &m_canceller);
    // A cancel while the readers logged on gave their logons up: nothing more to say.
    if (isCancelled())
        return stoppedResult();
    const bool parallel = readers && readers->count() > 0;
    if (!parallel) {
        if (const Result<> prepared = reader.prepare(); !prepared)
            return Result<Ended>(failed(prepared.error()));
    }

    TransferProgress progress;
    progress.phase = TransferProgress::Phase::Transferring;
    progress.total = schools.size();
    progress.notice = readers ? readers->notice() : QString();
    report(progress);
    QElapsedTimer clock;
    clock.start();

    HandedOver result;
    result.notice = progress.notice;
    const auto cancelled = [this] { return isCancelled(); };
    SequentialRecords ownConnection(reader, schools, m_schoolsPerQuery);
    for (const SchoolRow &school : std::as_const(schools)) {
        if (isCancelled())
            return stoppedResult();
        SchoolRecord record;
        const Result<> taken =
            parallel ? readers->takeNext(&record, cancelled) : ownConnection.takeNext(&record);
        if (!taken)
            return cancelledOr(Failure{transferFailureText(taken.error(), result.schools + 1,
                                                           schools.size(), school.schoolCode())});
        ++result.schools;
        result.teachers += record.steps.listCount(TransferSteps::teachersStep());
        if (!queue.push(std::move(record)))
            return WriterEnded{};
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
