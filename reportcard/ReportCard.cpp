#include "reportcard/ReportCard.h"

#include "reportcard/ReportCardDefinition.h"
#include "reportcard/ReportCardFilling.h"
#include "reportcard/ReportCardQueries.h"
#include "store/StoreSnapshot.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

static_assert(std::size(ReportCardFilling::queries) ==
              std::tuple_size_v<decltype(ReportCard::Rows::firstRows)>);

Result<std::unique_ptr<ReportCard>> ReportCard::create(const QString &connection,
                                                       const QString &schoolCode)
{
    Result<Rows> rows = read(connection, schoolCode);
    if (!rows)
        return Failure{rows.error()};
    return make(*std::move(rows));
}

Result<ReportCard::Rows> ReportCard::read(const QString &connection, const QString &schoolCode)
{
    // The teachers and the school page come from one moment, even while a transfer commits.
    const StoreSnapshot snapshot(connection);
    Result<report::DetailRows> teacherRows = ReportCardQueries::teachers(connection, schoolCode);
    if (!teacherRows)
        return Failure{teacherRows.error()};
    Rows rows;
    rows.teachers = *std::move(teacherRows);
    if (Result<> filled = fillFromStore(connection, schoolCode, rows); !filled)
        return Failure{filled.error()};
    return rows;
}

std::unique_ptr<ReportCard> ReportCard::make(Rows rows)
{
    std::unique_ptr<ReportCard> report(new ReportCard());
    report::ReportDefinition card = ReportCardDefinition::definition();
    ReportCardFilling filling(card);
    for (const ReportCardFilling::Query query : ReportCardFilling::queries) {
        const std::optional<QSqlRecord> &row = rows.firstRows[size_t(query)];
        if (!row)
            continue;
        filling.assign(query, *row);
        if (query == ReportCardFilling::School)
            report->m_schoolFound = true;
    }
    report->m_document = std::make_shared<const report::ReportDocument>(
        std::move(card), std::move(rows.teachers), ReportCardDefinition::pageSetup());
    return report;
}

// A query without rows leaves its cells empty.
Result<> ReportCard::fillFromStore(const QString &connection, const QString &schoolCode,
                                   Rows &found)
{
    QSqlQuery rows(QSqlDatabase::database(connection, false));
    rows.setForwardOnly(true);
    for (const ReportCardFilling::Query query : ReportCardFilling::queries) {
        if (!rows.prepare(ReportCardFilling::statement(query)))
            return Failure{rows.lastError().text()};
        rows.addBindValue(schoolCode);
        if (!rows.exec())
            return Failure{rows.lastError().text()};
        if (rows.next())
            found.firstRows[size_t(query)] = rows.record();
        else if (rows.lastError().isValid())
            return Failure{rows.lastError().text()};
        rows.finish();
    }
    return success();
}
