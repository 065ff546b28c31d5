#include "bench/transfer/SetBasedFloor.h"

#include "bench/transfer/WholeSourceQuery.h"

#include "source/QueryRows.h"
#include "transfer/reading/BatchRows.h"
#include "transfer/reading/RowsBySchool.h"
#include "transfer/reading/SourceReader.h"
#include "transfer/steps/TransferSteps.h"
#include "transfer/writing/StoreWriter.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace SetBasedFloor {
namespace {

Failure failureOf(const QSqlQuery &query)
{
    const QString text = query.lastError().text().trimmed();
    return Failure{text.isEmpty() ? QStringLiteral("The source database did not answer.") : text};
}

// Executes one step's query over the whole source, its filters bound, and hands each row to
// take as it arrives, as the transfer's readers read a batch.
Result<> readWholeSource(const QString &sourceConnection, const TransferStep &step,
                         const QueryRows::RowHandler &take, const QueryRows::StartAgain &startAgain,
                         int &columns, Timing &timing)
{
    QElapsedTimer clock;
    clock.start();
    QSqlQuery query(QSqlDatabase::database(sourceConnection, false));
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // Each school's rows in the order the transfer gives them (the stand-in's row addresses).
    if (!query.prepare(WholeSourceQuery::of(step, QStringLiteral("ctid"))))
        return failureOf(query);
    for (const QVariant &parameter : step.sourceParameters)
        query.addBindValue(parameter);
    const Result<bool> read = QueryRows::forEach(
        query,
        [&]() -> Result<> {
            if (!query.exec())
                return failureOf(query);
            columns = query.record().count();
            return success();
        },
        [&](QVariantList &&row) {
            ++timing.rows;
            return take(std::move(row));
        },
        startAgain);
    timing.readSeconds += clock.nsecsElapsed() / 1e9;
    if (!read)
        return Failure{read.error()};
    return success();
}

// Every school's record, each step's rows gathered under the schools as they arrive (the rows of
// schools not listed left out) and turned into the step's values.
Result<QList<SchoolRecord>> readRecords(const QString &sourceConnection, Timing &timing)
{
    const QList<TransferStep> &steps = TransferSteps::all();
    SourceReader reader(sourceConnection, steps);
    QElapsedTimer clock;
    clock.start();
    const Result<QList<SchoolRow>> schools = reader.readSchools({});
    if (!schools)
        return Failure{schools.error()};
    timing.listSeconds = clock.nsecsElapsed() / 1e9;
    QList<SchoolRecord> records;
    QStringList codes;
    records.reserve(schools->size());
    codes.reserve(schools->size());
    for (qsizetype i = 0; i < schools->size(); ++i) {
        records << SchoolRecord::of(schools->at(i), i + 1, steps.size());
        codes << records.last().school.code;
    }
    for (const TransferStep &step : steps) {
        RowsBySchool grouped(codes);
        int columns = 0;
        const Result<> read = readWholeSource(
            sourceConnection, step,
            [&](QVariantList &&row) {
                // A row of a school not listed is left out.
                grouped.add(std::move(row));
                return true;
            },
            [&] {
                grouped.clear();
                return true;
            },
            columns, timing);
        if (!read)
            return Failure{read.error()};
        for (qsizetype i = 0; i < records.size(); ++i)
            records[i].steps << BatchRows::stepValues(step, records.at(i).school, grouped.rowsOf(i),
                                                      columns - 1);
    }
    return records;
}

Result<> write(const QString &localConnection, const QList<SchoolRecord> &records)
{
    QSqlDatabase store = QSqlDatabase::database(localConnection, false);
    if (!store.transaction())
        return Failure{store.lastError().text()};
    Result<> written = success();
    {
        StoreWriter writer(localConnection, TransferSteps::all());
        written = writer.clear();
        if (written)
            written = writer.prepare();
        for (qsizetype i = 0; written && i < records.size(); ++i)
            written = writer.write(records.at(i));
        if (written)
            written = writer.finish();
    }
    if (written && !store.commit())
        written = Failure{store.lastError().text()};
    if (!written)
        store.rollback();
    return written;
}

} // namespace

Result<Timing> bulkRead(const QString &sourceConnection)
{
    Timing timing;
    QElapsedTimer clock;
    clock.start();
    for (const TransferStep &step : TransferSteps::all()) {
        int columns = 0;
        const Result<> read = readWholeSource(
            sourceConnection, step, [](QVariantList &&) { return true; }, [] { return true; },
            columns, timing);
        if (!read)
            return Failure{read.error()};
    }
    timing.seconds = clock.nsecsElapsed() / 1e9;
    return timing;
}

Result<Timing> transfer(const QString &sourceConnection, const QString &localConnection)
{
    Timing timing;
    QElapsedTimer clock;
    clock.start();
    const Result<QList<SchoolRecord>> records = readRecords(sourceConnection, timing);
    if (!records)
        return Failure{records.error()};
    const qint64 writeStart = clock.nsecsElapsed();
    if (const Result<> written = write(localConnection, *records); !written)
        return Failure{written.error()};
    timing.seconds = clock.nsecsElapsed() / 1e9;
    timing.writeSeconds = timing.seconds - writeStart / 1e9;
    return timing;
}

} // namespace SetBasedFloor
