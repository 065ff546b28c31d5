#include "transfer/reading/ParallelSourceReaders.h"

#include "transfer/reading/SourceReaderThread.h"

#include <optional>

namespace {
// How far the readers may run ahead of the store, per reader, when each reads a school at a
// time: enough that a slow school does not hold the others up, few enough to keep memory flat.
// Batches of schools give each reader a batch in hand.
constexpr qsizetype schoolsAheadPerReader = 4;
constexpr qsizetype schoolsAheadAtLeast = 16;

qsizetype window(int connections, int schoolsPerQuery)
{
    const qsizetype readers = qMax(connections, 1);
    if (schoolsPerQuery <= 1)
        return qMax(schoolsAheadAtLeast, schoolsAheadPerReader * readers);
    return readers * schoolsPerQuery;
}
// How often a wait for the next record looks at the cancel flag.
constexpr int cancelCheckMs = 50;
} // namespace

ParallelSourceReaders::ParallelSourceReaders(const SourceAddress &source,
                                             const QList<SchoolRow> &schools, int connections,
                                             int schoolsPerQuery, StatementCanceller *canceller)
    : m_records(schools.size(), schoolsPerQuery, window(connections, schoolsPerQuery))
{
    std::vector<std::unique_ptr<SourceReaderThread>> started;
    for (int i = 0; i < connections; ++i) {
        started.push_back(std::make_unique<SourceReaderThread>(source, schools, schoolsPerQuery,
                                                               m_records, canceller));
        started.back()->start();
    }
    // The connections are opened side by side; those the source refused, and those whose logon
    // a cancel gave up, end by themselves.
    std::optional<QString> refusal;
    for (std::unique_ptr<SourceReaderThread> &reader : started) {
        const Result<bool> opened = reader->waitUntilOpened();
        if (opened && *opened)
            m_readers.push_back(std::move(reader));
        else if (opened)
            continue;
        else if (!refusal)
            refusal = opened.error().simplified();
    }
    if (refusal)
        m_notice = QStringLiteral("The source accepted %1 of %2 connections (%3); the transfer "
                                  "reads over %4.")
                       .arg(count())
                       .arg(connections)
                       .arg(*refusal)
                       .arg(count() > 1    ? QStringLiteral("%1 connections").arg(count())
                            : count() == 1 ? QStringLiteral("one connection")
                                           : QStringLiteral("the logon's connection"));
}

ParallelSourceReaders::~ParallelSourceReaders()
{
    stop();
}

Result<> ParallelSourceReaders::takeNext(SchoolRecord *record,
                                         const std::function<bool()> &cancelled)
{
    for (;;) {
        if (cancelled && cancelled())
            return Failure{QStringLiteral("The transfer was cancelled.")};
        std::optional<SchoolRecord> next = m_records.takeNext(cancelCheckMs);
        if (next) {
            *record = std::move(*next);
            return success();
        }
        if (m_records.isStopped())
            return Failure{m_records.error()};
    }
}

void ParallelSourceReaders::stop()
{
    m_records.stop();
    m_statistics = {};
    for (std::unique_ptr<SourceReaderThread> &reader : m_readers) {
        reader->wait();
        m_statistics += reader->statistics();
    }
}
