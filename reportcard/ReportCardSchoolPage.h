#pragma once

#include "report/ReportSection.h"
#include "reportcard/CardCell.h"

#include <QList>

// The report card's school page (the report header) as data: the school's identity,
// posts, grants, facilities, rooms, enrolment and bank accounts, one table of controls per block
// of the page, each value cell beside how its text is made. Value cells start empty; ReportCard
// fills them. Any thread.
class ReportCardSchoolPage
{
public:
    // The page, which forces a page break after itself.
    static report::ReportSection section();
    // Its value cells and how each takes its text from the school's rows.
    static QList<CardCell> cells();
};
