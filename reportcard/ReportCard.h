#pragma once

#include "report/ReportDocument.h"
#include "util/Result.h"

#include <QSqlRecord>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// The School Report Card of one school: the card's definition with its value cells filled from
// the local store and its detail band bound to the school's teacher rows. Created per card by
// Show Report Card or the report-card command; its document is shared with the card's window.
// The thread of the connection it reads.
//
//   rpt_reportCard          ReportCard (its window: ReportPreviewWindow)
//   DataReport_Initialize   fillFromStore()
//   rsteachers              the detail rows, read by ReportCardQueries::teachers()
class ReportCard
{
public:
    // What a card reads from the store: the first row of each of its queries, when there is
    // one, and the teacher rows. Read on the store connection's thread; the card is then made
    // from it on any thread. Value type.
    struct Rows
    {
        // By ReportCardFilling::Query: the school, its grants, its facilities, its enrolment.
        std::array<std::optional<QSqlRecord>, 4> firstRows;
        report::DetailRows teachers;
    };

    // Reads the school's teacher rows and fills the card; a failure's message is the
    // database's text. An unknown school gives a card with empty cells and schoolFound() false.
    static Result<std::unique_ptr<ReportCard>> create(const QString &connection,
                                                      const QString &schoolCode);
    // The two halves of create(): the reading, on the connection's thread, and the making of
    // the card from what was read, on any thread.
    static Result<Rows> read(const QString &connection, const QString &schoolCode);
    static std::unique_ptr<ReportCard> make(Rows rows);

    bool schoolFound() const { return m_schoolFound; }
    std::shared_ptr<const report::ReportDocument> document() const { return m_document; }
    const report::ReportDefinition &definition() const { return m_document->definition(); }

private:
    ReportCard() = default;
    // What making the card does before any page is laid out: the school's four queries, each
    // keeping its first row, whose cells the card then assigns.
    static Result<> fillFromStore(const QString &connection, const QString &schoolCode, Rows &rows);

    bool m_schoolFound = false;
    std::shared_ptr<const report::ReportDocument> m_document;
};
