#pragma once

#include "transfer/SchoolRow.h"
#include "transfer/SourceReader.h"
#include "util/Result.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

class OrderedRecords;
class StatementCanceller;

// One of the source readers of a parallel transfer: a thread with its own source connection, a
// clone of the transfer's, that claims batches of schools from the shared hand-over, reads
// each batch with its own prepared statements and delivers the records. A failing statement stops
// the whole hand-over with the source's text. Created, started and waited for by the transfer's
// thread; the school list and the hand-over outlive it.
class SourceReaderThread : public QThread
{
public:
    // The reader's statements register with canceller, which outlives the thread.
    SourceReaderThread(const QString &sourceConnection, const QList<SchoolRow> &schools,
                       int schoolsPerQuery, OrderedRecords &records, StatementCanceller *canceller);
    ~SourceReaderThread() override;

    // Waits until the thread has tried to open its connection; fails with the source's text
    // when the source refused it (the thread then ends without reading).
    Result<> waitUntilOpened();
    // What the thread's source calls cost; once the thread has finished.
    SourceReader::Statistics statistics() const { return m_statistics; }

protected:
    void run() override;

private:
    void opened(Result<> connected);
    void readSchools(const QString &connection);
    bool deliver(qsizetype first, QList<SchoolRecord> records);

    QString m_sourceConnection;
    const QList<SchoolRow> &m_schools;
    const int m_schoolsPerQuery;
    OrderedRecords &m_records;
    StatementCanceller *m_canceller;
    QMutex m_mutex;
    QWaitCondition m_openedCondition;
    bool m_opened = false;
    Result<> m_connected;
    SourceReader::Statistics m_statistics;
};
