#pragma once

#include "report/PageSetup.h"
#include "report/ReportDefinition.h"
#include "reportcard/CardCell.h"

#include <QList>

// The School Report Card's definition as data: its sections and their controls with the card's
// names, positions and sizes (twips), fonts, borders, alignment and captions. Value cells start
// empty; ReportCard fills them. Any thread.
class ReportCardDefinition
{
public:
    // The whole card, sections in print order.
    static report::ReportDefinition definition();
    // A4 portrait. The school page with the page footer fills the sheet, so the page header
    // (the teacher table's heading) is printed from the second page on.
    static report::PageSetup pageSetup();
    // Every value cell of the card (the school page's and the teacher heading's) and how each
    // takes its text from the school's store rows; built once.
    static const QList<CardCell> &cells();

    // The report header, the school page, is ReportCardSchoolPage.
    static report::ReportSection teacherHeading(); // the page header
    static report::ReportSection teacherBand();    // the detail band, a teacher a row
    static report::ReportSection pageFooter();
    static report::ReportSection signatures(); // the report footer
};
