#pragma once

#include "source/SourceAddress.h"
#include "transfer/reading/SourceReader.h"
#include "transfer/records/OrderedRecords.h"
#include "transfer/records/SchoolRow.h"
#include "util/Result.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class SourceReaderThread;
class StatementCanceller;

// The source readers of a transfer that reads several schools at a time: up to `connections`
// threads, each on a connection of its own that it opens with the transfer's logon, read
// the schools of the list a batch of `schoolsPerQuery` at a time and hand the records back in
// list order, holding about connections x schoolsPerQuery records at most. The transfer's own
// connection only read the list. A source that refuses some of the connections is read over
// those it accepted, and notice() says so. Destroying it stops the readers and waits for every
// one of them. Owned and used by the transfer's thread.
class ParallelSourceReaders
{
public:
    // The readers' statements register with canceller, which outlives them.
    ParallelSourceReaders(const SourceAddress &source, const QList<SchoolRow> &schools,
                          int connections, int schoolsPerQuery, StatementCanceller *canceller);
    ~ParallelSourceReaders();

    // Readers whose connection the source accepted; 0 means the schools must be read on the
    // transfer's own connection.
    int count() const { return int(m_readers.size()); }
    // Empty, or why fewer connections read than were asked for.
    QString notice() const { return m_notice; }

    // The next school's record in list order. Fails when the reading stopped: on a reader's
    // failure with its text, or because cancelled() said so meanwhile ("The transfer was
    // cancelled.", which the run's own ending replaces).
    Result<> takeNext(SchoolRecord *record, const std::function<bool()> &cancelled);

    // Stops the readers and waits for them; the statistics are those of every reader.
    void stop();
    SourceReader::Statistics statistics() const { return m_statistics; }

private:
    OrderedRecords m_records;
    std::vector<std::unique_ptr<SourceReaderThread>> m_readers;
    QString m_notice;
    SourceReader::Statistics m_statistics;
};
