#pragma once

#include "source/SourceAddress.h"
#include "transfer/reading/SourceReader.h"
#include "transfer/records/SchoolRow.h"
#include "util/Result.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

class OrderedRecords;
class StatementCanceller;

// One of the source readers of a parallel transfer: a thread that opens its own source
// connection with the transfer's logon, closed when the thread ends, and claims batches of schools
// from the shared hand-over, reads each batch with its own prepared statements and delivers the
// records. A failing statement stops the whole hand-over with the source's text. Created, started
// and waited for by the transfer's thread; the school list and the hand-over outlive it.
class SourceReaderThread : public QThread
{
public:
    // The reader's statements register with canceller, which outlives the thread.
    // A cancel of canceller also gives up the logon of the reader's connection.
    SourceReaderThread(const SourceAddress &source, const QList<SchoolRow> &schools,
                       int schoolsPerQuery, OrderedRecords &records, StatementCanceller *canceller);
    ~SourceReaderThread() override;

    // Waits until the thread has tried to open its connection: true once it is open; false when
    // its logon was given up on a cancel; a failure with the source's text when the source
    // refused it or did not answer the logon in time. Unless open, the thread then ends without
    // reading.
    Result<bool> waitUntilOpened();
    // What the thread's source calls cost; once the thread has finished.
    SourceReader::Statistics statistics() const { return m_statistics; }

protected:
    void run() override;

private:
    void opened(Result<bool> connected);
    void readSchools(const QString &connection);
    bool deliver(qsizetype first, QList<SchoolRecord> records);

    SourceAddress m_source;
    const QList<SchoolRow> &m_schools;
    const int m_schoolsPerQuery;
    OrderedRecords &m_records;
    StatementCanceller *m_canceller;
    QMutex m_mutex;
    QWaitCondition m_openedCondition;
    bool m_opened = false;
    Result<bool> m_connected = false;
    SourceReader::Statistics m_statistics;
};
