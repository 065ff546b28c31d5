#pragma once

#include "source/QueryRows.h"
#include "transfer/records/SchoolRecord.h"
#include "transfer/records/SchoolRow.h"
#include "transfer/records/TransferStep.h"
#include "util/Result.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class StatementCanceller;

// Reads what the transfer needs from the source over one open connection: the school list,
// then the schools' rows for every step, a batch of schools at a time. With one school a query
// each step runs its school's own query; with more, its batched query for the whole batch, and
// the rows are handed to each school as its own query would have returned them. Where the order
// of a school's rows matters, both queries order them by the source's row addresses
// (RowAddress), whatever plan the source picks; on a source whose row addresses are unknown,
// such a step runs each school's own query even in a batch. Each query is
// prepared once and executed again for every school or batch (forward only, numerics as the
// driver's text). Keeps no SQL in what it hands back. Used by the thread that owns the
// connection.
class SourceReader
{
public:
    // Where the time of a run went: source queries executed and the time spent in them
    // (execution and fetching).
    struct Statistics
    {
        qint64 queries = 0;
        qint64 nanoseconds = 0;

        Statistics &operator+=(const Statistics &other)
        {
            queries += other.queries;
            nanoseconds += other.nanoseconds;
            return *this;
        }
    };

    // schoolsPerQuery: 1 reads each school with its own queries.
    SourceReader(const QString &connectionName, const QList<TransferStep> &steps,
                 int schoolsPerQuery = 1);
    ~SourceReader();

    int schoolsPerQuery() const { return m_schoolsPerQuery; }

    // Prepares the step queries of a full batch; fails with the source's text when the source
    // refuses one.
    Result<> prepare();
    // The operational schools in the order the source returns them. Stops early (with the
    // schools so far) when stop() says so between rows.
    Result<QList<SchoolRow>> readSchools(const std::function<bool()> &stop);
    // The records of the schools first to first + count - 1 of the list (count at most
    // schoolsPerQuery()), numbered from first + 1, in list order.
    Result<QList<SchoolRecord>> readBatch(const QList<SchoolRow> &schools, qsizetype first,
                                          qsizetype count);

    // Statements register with the canceller while they execute, so that another thread can
    // cancel them and a source that stops answering is noticed. Set before reading.
    void setCanceller(StatementCanceller *canceller) { m_canceller = canceller; }

    Statistics statistics() const { return m_statistics; }

private:
    Result<QList<SchoolRecord>> readEach(const QList<SchoolRow> &schools, qsizetype first,
                                         qsizetype count);
    // The step's rows for the record's school, by the school's own query.
    Result<> readOwn(const TransferStep &step, SchoolRecord &record);
    // Whether the step is read a batch of schools a query.
    bool batched(const TransferStep &step) const;
    // The step's rows for every school of the records; false when the batch must be read
    // school by school after all.
    Result<bool> readStep(const TransferStep &step, QList<SchoolRecord> &records);
    // Runs a prepared statement on the source: the one place where this reader sends one.
    // wait says what the run waits for meanwhile.
    Result<> execute(QSqlQuery &query, const QString &wait);
    // The same, untimed, for callers that time more than the execution.
    Result<> send(QSqlQuery &query, const QString &wait);
    // A statement's rows (the first only unless everyRow) and the number of its columns.
    Result<QueryRows::Rows> fetch(QSqlQuery &query, bool everyRow, const QString &wait);
    Result<QSqlQuery *> prepared(const QString &text);
    Failure failure(const QSqlQuery &query) const;
    QSqlQuery newQuery() const;

    QString m_connectionName;
    QList<TransferStep> m_steps;
    int m_schoolsPerQuery;
    // The source's name for a row's address, or empty when the program knows none.
    QString m_rowAddress;
    // One prepared query per distinct query text.
    std::map<QString, std::unique_ptr<QSqlQuery>> m_queries;
    Statistics m_statistics;
    StatementCanceller *m_canceller = nullptr;
};
