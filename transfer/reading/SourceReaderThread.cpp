/*
 * Runs one reader on its own thread: it logs on, reports the outcome to whoever waits in
 * waitUntilOpened(), then claims, reads and delivers batches until none is left or something
 * fails. The mutex guards only the outcome of the logon. The statistics are written without it
 * when the reading ends, so they may be read only once the thread has finished.
 */
#include "transfer/reading/SourceReaderThread.h"

#include "database/StatementCanceller.h"
#include "source/SourceLogon.h"
#include "transfer/records/OrderedRecords.h"
#include "transfer/steps/TransferSteps.h"

#include <QMutexLocker>

SourceReaderThread::SourceReaderThread(const SourceAddress &source, const QList<SchoolRow> &schools,
                                       int schoolsPerQuery, OrderedRecords &records,
                                       StatementCanceller *canceller)
    : m_source(source), m_schools(schools), m_schoolsPerQuery(schoolsPerQuery), m_records(records),
      m_canceller(canceller)
{
}

SourceReaderThread::~SourceReaderThread()
{
    // run() uses the members, so the thread must have ended before they are destroyed.
    wait();
}

Result<bool> SourceReaderThread::waitUntilOpened()
{
    QMutexLocker lock(&m_mutex);
    // The flag covers an outcome reported before this call, and the loop covers a wake without a
    // cause.
    while (!m_opened)
        m_openedCondition.wait(&m_mutex);
    return m_connected;
}

void SourceReaderThread::opened(Result<bool> connected)
{
    QMutexLocker lock(&m_mutex);
    m_opened = true;
    m_connected = std::move(connected);
    m_openedCondition.wakeAll();
}

void SourceReaderThread::run()
{
    // The logon hands its connection to this thread, which owns it from then on.
    SourceLogon logon(m_source);
    logon.waitUntilEnded([this] { return m_canceller && m_canceller->isCancelled(); });
    const Result<std::optional<ScopedConnection>> connection = logon.takeScoped(u"transferReader");
    // Reported after a failure too, or the waiting thread would never wake. An empty optional
    // becomes false; an error passes through unchanged.
    opened(connection.transform(
        [](const std::optional<ScopedConnection> &taken) { return taken.has_value(); }));
    // The connection outlasts the call, so the reader's queries are gone before it closes.
    if (connection && *connection)
        readSchools((*connection)->name());
}

void SourceReaderThread::readSchools(const QString &connection)
{
    SourceReader reader(connection, TransferSteps::all(), m_schoolsPerQuery);
    reader.setCanceller(m_canceller);
    if (const Result<> prepared = reader.prepare(); !prepared) {
        m_records.stop(prepared.error());
    } else {
        while (const std::optional<OrderedRecords::Batch> batch = m_records.claim()) {
            Result<QList<SchoolRecord>> records =
                reader.readBatch(m_schools, batch->first, batch->count);
            if (!records) {
                m_records.stop(records.error());
                break;
            }
            if (!deliver(batch->first, std::move(*records)))
                break;
        }
    }
    m_statistics = reader.statistics();
}

bool SourceReaderThread::deliver(qsizetype first, QList<SchoolRecord> records)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        // The record may wait long for its turn, so its spare room is freed first.
        records[i].steps.squeeze();
        if (!m_records.deliver(first + i, std::move(records[i])))
            return false;
    }
    return true;
}
