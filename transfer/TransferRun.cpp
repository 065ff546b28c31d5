#include "TransferRun.h"

#include "RecordQueue.h"
#include "StoreWriterThread.h"
#include "TransferSteps.h"

#include <QElapsedTimer>
#include <QSqlDatabase>

namespace {
// Schools read ahead of the writer at most: enough to keep both sides busy, few enough to keep
// memory flat.
constexpr qsizetype recordsInFlight = 16;

TransferRun::Result failed(const QString &error)
{
    return {TransferRun::Outcome::Failed, error, 0, 0};
}
} // namespace

TransferRun::TransferRun(const QString &sourceConnection, const QString &localConnection)
    : m_sourceConnection(sourceConnection), m_localConnection(localConnection)
{
}

void TransferRun::setProgressHandler(std::function<void(const TransferProgress &)> handler)
{
    m_progress = std::move(handler);
}

void TransferRun::setSchoolReadHook(std::function<void(qint64)> hook)
{
    m_schoolRead = std::move(hook);
}

void TransferRun::report(const TransferProgress &progress) const
{
    if (m_progress)
        m_progress(progress);
}

TransferRun::Result TransferRun::run()
{
    if (!QSqlDatabase::database(m_localConnection, false).isOpen())
        return failed(QStringLiteral("The local store is not open."));
    if (!QSqlDatabase::database(m_sourceConnection, false).isOpen())
        return failed(QStringLiteral("The source database is not open."));

    RecordQueue queue(recordsInFlight);
    StoreWriterThread writer(m_localConnection, queue);
    writer.start();
    SourceReader reader(m_sourceConnection, TransferSteps::all());
    Result result = read(reader, queue);
    if (result.outcome == Outcome::Committed)
        queue.finish();
    else
        queue.abort();
    writer.wait();
    m_sourceStatistics = reader.statistics();

    const StoreWriterThread::Result written = writer.result();
    m_storeNanoseconds = written.nanoseconds;
    // A failing store stops the reading too: its error is the one that counts.
    if (!written.error.isEmpty())
        return failed(written.error);
    if (result.outcome == Outcome::Committed && !written.committed)
        return failed(QStringLiteral("The local store could not be saved."));
    return result;
}

TransferRun::Result TransferRun::read(SourceReader &reader, RecordQueue &queue)
{
    const Result cancelled{Outcome::Cancelled, QString(), 0, 0};
    report({});
    QList<SchoolRow> schools;
    if (!reader.prepare() || !reader.readSchools(&schools, [this] { return isCancelled(); }))
        return failed(reader.lastError());

    TransferProgress progress;
    progress.phase = TransferProgress::Phase::Transferring;
    progress.total = schools.size();
    report(progress);
    QElapsedTimer clock;
    clock.start();

    Result result{Outcome::Committed, QString(), 0, 0};
    for (const SchoolRow &school : std::as_const(schools)) {
        if (isCancelled())
            return cancelled;
        SchoolRecord record;
        if (!reader.readSchool(school, result.schools + 1, &record))
            return failed(reader.lastError());
        ++result.schools;
        result.teachers += record.steps.value(TransferSteps::teachersStep()).size();
        if (!queue.push(std::move(record)))
            return failed(QString()); // the writer stopped; its error tells why
        if (m_schoolRead)
            m_schoolRead(result.schools);

        progress.done = result.schools;
        progress.schoolCode = school.schoolCode;
        progress.elapsedMs = clock.elapsed();
        report(progress);
    }
    if (isCancelled())
        return cancelled;
    progress.phase = TransferProgress::Phase::Committing;
    report(progress);
    return result;
}
