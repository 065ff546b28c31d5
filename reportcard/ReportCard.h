#pragma once

#include "report/ReportDocument.h"
#include "reportcard/ReportCardReader.h"
#include "reportcard/ReportCardRows.h"
#include "util/Result.h"

#include <QString>

#include <memory>

// The School Report Card of one school: the card's definition with its value cells filled from
// the local store and its detail band bound to the school's teacher rows. Created per card by
// Show Report Card or the report-card command; its document is shared with the card's window.
// The thread of the connection it reads. Its window's header, ReportPreviewWindow.h, maps the
// names the card was designed under.
class ReportCard
{
public:
    // Reads the school's rows and fills the card; a failure's message is the database's text.
    // An unknown school gives a card with empty cells and schoolFound() false.
    static Result<std::unique_ptr<ReportCard>> create(const QString &connection,
                                                      const QString &schoolCode);
    // The same through a reader of many cards, which reads the schools after it along.
    static Result<std::unique_ptr<ReportCard>> create(ReportCardReader &reader,
                                                      const QString &schoolCode);
    // The card of rows already read; fails only when a value cell names no control of the card.
    static Result<std::unique_ptr<ReportCard>> create(ReportCardRows rows);

    bool schoolFound() const { return m_schoolFound; }
    std::shared_ptr<const report::ReportDocument> document() const { return m_document; }
    const report::ReportDefinition &definition() const { return m_document->definition(); }

private:
    ReportCard() = default;
    // What making the card does before any page is laid out: each value cell's text made from
    // the school's row it reads; a cell whose row the store does not hold stays empty.
    Result<> fill(const ReportCardRows &rows, report::ReportDefinition &card);

    bool m_schoolFound = false;
    std::shared_ptr<const report::ReportDocument> m_document;
};
