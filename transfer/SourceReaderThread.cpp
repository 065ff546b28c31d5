#include "transfer/SourceReaderThread.h"

#include "source/SourceDatabase.h"
#include "transfer/OrderedRecords.h"
#include "transfer/steps/TransferSteps.h"

#include <QMutexLocker>

SourceReaderThread::SourceReaderThread(const QString &sourceConnection,
                                       const QList<SchoolRow> &schools, int schoolsPerQuery,
                                       OrderedRecords &records, StatementCanceller *canceller)
    : m_sourceConnection(sourceConnection), m_schools(schools), m_schoolsPerQuery(schoolsPerQuery),
      m_records(records), m_canceller(canceller)
{
}

SourceReaderThread::~SourceReaderThread()
{
    wait();
}

Result<> SourceReaderThread::waitUntilOpened()
{
    QMutexLocker lock(&m_mutex);
    while (!m_opened)
        m_openedCondition.wait(&m_mutex);
    return m_connected;
}

void SourceReaderThread::opened(Result<> connected)
{
    QMutexLocker lock(&m_mutex);
    m_opened = true;
    m_connected = std::move(connected);
    m_openedCondition.wakeAll();
}

void SourceReaderThread::run()
{
    // The clone is made on this thread, so the connection belongs to it.
    const Result<ScopedConnection> connection =
        SourceDatabase::openClone(m_sourceConnection, u"transferReader");
    opened(connection.transform([](const ScopedConnection &) {}));
    if (connection)
        readSchools(connection->name());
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
        records[i].steps.squeeze();
        if (!m_records.deliver(first + i, std::move(records[i])))
            return false;
    }
    return true;
}
