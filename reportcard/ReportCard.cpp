#include "reportcard/ReportCard.h"

#include "reportcard/ReportCardDefinition.h"

Result<std::unique_ptr<ReportCard>> ReportCard::create(const QString &connection,
                                                       const QString &schoolCode)
{
    ReportCardReader reader(connection);
    return create(reader, schoolCode);
}

Result<std::unique_ptr<ReportCard>> ReportCard::create(ReportCardReader &reader,
                                                       const QString &schoolCode)
{
    Result<ReportCardRows> rows = reader.rowsOf(schoolCode);
    if (!rows)
        return Failure{rows.error()};
    return create(*std::move(rows));
}

Result<std::unique_ptr<ReportCard>> ReportCard::create(ReportCardRows rows)
{
    std::unique_ptr<ReportCard> report(new ReportCard());
    report::ReportDefinition card = ReportCardDefinition::definition();
    if (const Result<> filled = report->fill(rows, card); !filled)
        return Failure{filled.error()};
    report->m_document = std::make_shared<const report::ReportDocument>(
        std::move(card), std::move(rows.teachers), ReportCardDefinition::pageSetup());
    return report;
}

Result<> ReportCard::fill(const ReportCardRows &rows, report::ReportDefinition &card)
{
    m_schoolFound = rows.master.has_value();
    for (const CardCell &cell : ReportCardDefinition::cells()) {
        const std::optional<QSqlRecord> &row =
            cell.row == CardCell::Row::Enrolment ? rows.enrolment : rows.master;
        if (!row)
            continue;
        if (const Result<> set = card.setCaption(cell.section, cell.name, cell.text(*row)); !set)
            return set;
    }
    return success();
}
