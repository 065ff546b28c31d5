/*
 * Turns schools into records by running each step's query on one named connection and adding what
 * comes back to the records. Step statements come from a cache keyed by their text. Reading per
 * school and reading per batch both go through send(), which looks for a cancel, counts the query
 * and registers it with the canceller. A batch is read step by step into all its records; when a
 * row arrives under a code that was not asked for, the batch is dropped and read again school by
 * school. A record knows its steps by position only, so they must be added in the order of
 * m_steps.
 */
#include "transfer/reading/SourceReader.h"

#include "database/StatementCanceller.h"
#include "source/QueryRows.h"
#include "transfer/reading/BatchRows.h"
#include "transfer/reading/FreePages.h"
#include "transfer/reading/RowAddress.h"
#include "transfer/reading/RowsBySchool.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace {
// Times one source call into the reader's statistics.
class SourceTimer
{
public:
    // The destructor adds the time, so a call that returns early with a failure is counted too.
    // Two of these must not overlap, or the same time is counted twice.
    explicit SourceTimer(SourceReader::Statistics &statistics) : m_statistics(statistics)
    {
        m_timer.start();
    }
    ~SourceTimer() { m_statistics.nanoseconds += m_timer.nsecsElapsed(); }

private:
    SourceReader::Statistics &m_statistics;
    QElapsedTimer m_timer;
};

} // namespace

SourceReader::SourceReader(const QString &connectionName, const QList<TransferStep> &steps,
                           int schoolsPerQuery)
    : m_connectionName(connectionName), m_steps(steps), m_schoolsPerQuery(qMax(schoolsPerQuery, 1))
{
    // The false keeps Qt from opening a closed connection here. Without a driver m_rowAddress
    // stays empty, which batched() takes into account.
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (db.driver())
        m_rowAddress = RowAddress::of(db.driver()->dbmsType());
}

bool SourceReader::batched(const TransferStep &step) const
{
    // prepare() and readBatch() both ask here, so the query prepared ahead is the one run later.
    // With 20 schools a query and no row address, a step whose row order matters gives false and
    // the others true.
    return m_schoolsPerQuery > 1 && (!step.rowOrderMatters() || !m_rowAddress.isEmpty());
}

SourceReader::~SourceReader() = default;

QSqlQuery SourceReader::newQuery() const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Both settings must be made before the statement is prepared and run. HighPrecision keeps
    // digits that a conversion to double would lose.
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return query;
}

Failure SourceReader::failure(const QSqlQuery &query) const
{
    // The fixed sentence stands in when the driver gives no text or only blanks, so that a failure
    // always carries a message.
    const QString text = query.lastError().text().trimmed();
    return Failure{text.isEmpty() ? QStringLiteral("The source database did not answer.") : text};
}

Result<QSqlQuery *> SourceReader::prepared(const QString &text)
{
    // The pointer handed out stays valid as long as the reader: the map owns the query and no
    // entry is removed or replaced.
    auto known = m_queries.find(text);
    if (known != m_queries.end())
        return known->second.get();
    auto query = std::make_unique<QSqlQuery>(newQuery());
    SourceTimer timer(m_statistics);
    // A statement that fails here is not kept, so the next call with the same text prepares it
    // again.
    if (!query->prepare(text))
        return failure(*query);
    return m_queries.emplace(text, std::move(query)).first->second.get();
}

Result<> SourceReader::prepare()
{
    for (const TransferStep &step : std::as_const(m_steps)) {
        // A shorter last batch is not covered here. With 45 schools and 20 a query, readStep()
        // asks for the query of the last 5 itself, and it is prepared at that point.
        const Result<QSqlQuery *> query =
            prepared(batched(step) ? step.batchQuery(m_schoolsPerQuery, m_rowAddress)
                                   : step.sourceQuery(m_rowAddress));
        if (!query)
            return Failure{query.error()};
    }
    return success();
}

Result<> SourceReader::execute(QSqlQuery &query, const QString &wait)
{
    SourceTimer timer(m_statistics);
    return send(query, wait);
}

Result<> SourceReader::send(QSqlQuery &query, const QString &wait)
{
    // A statement held back by a cancel is not counted as a query; one that the source refuses is.
    if (m_canceller && m_canceller->isCancelled())
        return Failure{QStringLiteral("The transfer was cancelled.")};
    ++m_statistics.queries;
    // The object needs its name: it keeps the statement registered until the return, while an
    // unnamed one would be gone before exec().
    const StatementCanceller::InFlight inFlight(m_canceller, query, wait);
    if (!query.exec())
        return failure(query);
    return success();
}

Result<QueryRows::Rows> SourceReader::fetch(QSqlQuery &query, bool everyRow, const QString &wait)
{
    // Covers execution and fetching together, so the callback uses the untimed send(); a timed
    // call inside would count the execution twice.
    SourceTimer timer(m_statistics);
    return QueryRows::read(
        query, [&] { return send(query, wait); }, !everyRow);
}

Result<QList<SchoolRow>> SourceReader::readSchools(const std::function<bool()> &stop)
{
    // A local query outside m_queries, so it ends with this call instead of being held as long as
    // the reader.
    QSqlQuery query = newQuery();
    {
        SourceTimer timer(m_statistics);
        if (!query.prepare(SchoolRow::query()))
            return failure(query);
    }
    QList<SchoolRow> schools;
    // The source's time is the reading's, less what the schools' rows take here.
    QElapsedTimer reading;
    reading.start();
    qint64 ownWork = 0;
    const Result<bool> read = QueryRows::forEach(
        query, [&] { return send(query, QStringLiteral("the list of schools")); },
        [&](QVariantList &&row) {
            QElapsedTimer own;
            own.start();
            schools << SchoolRow::fromSource(row);
            // Asked after the row is added, so a stop keeps the row just read. An empty function
            // lets the reading run to its end.
            const bool more = !(stop && stop());
            ownWork += own.nsecsElapsed();
            return more;
        });
    // If the reading takes 900 ms and the callbacks 200 ms of it, 700 ms are counted. This comes
    // before the check for a failure, so a failed reading is counted too.
    m_statistics.nanoseconds += reading.nsecsElapsed() - ownWork;
    if (!read)
        return Failure{read.error()};
    return schools;
}

Result<QList<SchoolRecord>> SourceReader::readEach(const QList<SchoolRow> &schools, qsizetype first,
                                                   qsizetype count)
{
    // Starts from new records, so it can also follow a batch given up after some steps were added.
    QList<SchoolRecord> records;
    records.reserve(count);
    for (qsizetype i = first; i < first + count; ++i) {
        SchoolRecord record = SchoolRecord::of(schools.at(i), i + 1, m_steps.size());
        for (const TransferStep &step : std::as_const(m_steps)) {
            if (const Result<> read = readOwn(step, record); !read)
                return Failure{read.error()};
        }
        records << std::move(record);
    }
    return records;
}

Result<> SourceReader::readOwn(const TransferStep &step, SchoolRecord &record)
{
    const Result<QSqlQuery *> query = prepared(step.sourceQuery(m_rowAddress));
    if (!query)
        return Failure{query.error()};
    // Values are bound by position: the query must take the step's own parameters first and the
    // school's code last.
    for (const QVariant &parameter : step.sourceParameters)
        (*query)->addBindValue(parameter);
    (*query)->addBindValue(record.school.code);
    const Result<QueryRows::Rows> rows = fetch(
        **query, step.everyRow, QStringLiteral("the rows of school %1").arg(record.school.code));
    if (!rows)
        return Failure{rows.error()};
    // A school without rows still gets an entry, an empty one. Leaving it out would move every
    // later step of the record one place forward.
    record.steps << (rows->rows.isEmpty() ? QList<StoreValues>()
                                          : step.storeValues(record.school, rows->rows));
    return success();
}

Result<bool> SourceReader::readStep(const TransferStep &step, QList<SchoolRecord> &records)
{
    const Result<QSqlQuery *> prepared_ =
        prepared(step.batchQuery(int(records.size()), m_rowAddress));
    if (!prepared_)
        return Failure{prepared_.error()};
    QSqlQuery &query = **prepared_;
    QStringList codes;
    codes.reserve(records.size());
    // Same order of binding as in readOwn(), with one code a record. The codes list follows the
    // records, so index i means the same school in both.
    for (const QVariant &parameter : step.sourceParameters)
        query.addBindValue(parameter);
    for (const SchoolRecord &record : std::as_const(records)) {
        query.addBindValue(record.school.code);
        codes << record.school.code;
    }
    // Needs at least one record, since first() and last() are read.
    const QString wait = QStringLiteral("the rows of schools %1 to %2")
                             .arg(records.first().school.code, records.last().school.code);
    // Each row goes straight to its school, so the batch's rows are held once.
    RowsBySchool grouped(codes);
    bool refused = false;
    int columns = 0;
    {
        SourceTimer timer(m_statistics);
        const Result<bool> read = QueryRows::forEach(
            query,
            [&] {
                Result<> sent = send(query, wait);
                // Taken right after the execution, so the count is known even when no row follows.
                // The school code in front is subtracted below: 5 columns leave 4.
                columns = query.record().count();
                return sent;
            },
            [&](QVariantList &&row) {
                // Returning false ends the reading at the first row that belongs to none of the
                // schools.
                refused = !grouped.add(std::move(row));
                return !refused;
            },
            [&] {
                // Rows gathered before this call must not stay beside those that follow it, or a
                // school would get them twice.
                grouped.clear();
                return true;
            });
        if (!read)
            return Failure{read.error()};
    }
    // Not a failure: the caller reads the schools one by one instead. No record has this step yet,
    // but the earlier steps are already in them.
    if (refused)
        return false;
    for (qsizetype i = 0; i < records.size(); ++i)
        records[i].steps << BatchRows::stepValues(step, records.at(i).school, grouped.rowsOf(i),
                                                  columns - 1);
    return true;
}

Result<QList<SchoolRecord>> SourceReader::readBatch(const QList<SchoolRow> &schools,
                                                    qsizetype first, qsizetype count)
{
    if (m_schoolsPerQuery == 1)
        return readEach(schools, first, count);
    QList<SchoolRecord> records;
    records.reserve(count);
    for (qsizetype i = first; i < first + count; ++i)
        records << SchoolRecord::of(schools.at(i), i + 1, m_steps.size());
    // Finishes one step for all records before the next begins, so each record still gets its
    // steps in the order of m_steps.
    for (const TransferStep &step : std::as_const(m_steps)) {
        if (!batched(step)) {
            // A source whose row addresses are unknown reads such a step school by school.
            for (SchoolRecord &record : records) {
                if (const Result<> read = readOwn(step, record); !read)
                    return Failure{read.error()};
            }
            continue;
        }
        const Result<bool> handedOut = readStep(step, records);
        if (!handedOut)
            return Failure{handedOut.error()};
        // Asked for "ab1", a source that ignores case may return the row under "AB1", which
        // matches no code as exact text. A school's own query needs no such matching, so the whole
        // batch is read that way, into new records.
        if (!*handedOut)
            return readEach(schools, first, count);
        // The step's rows, as the driver and the reader held them, are gone.
        FreePages::release();
    }
    return records;
}
