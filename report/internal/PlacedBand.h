#pragma once

#include "report/internal/InternalHeader.h"

#include "report/ReportSection.h"
#include "report/internal/PlacedControl.h"

#include <QList>
#include <QRectF>

namespace report {

// One printed instance of a section, its controls placed. Value type, as PlacedControl.
struct PlacedBand
{
    const ReportSection *section = nullptr;
    int row = -1;     // the detail row it shows, or -1
    QRectF rect;      // twips on the page
    double scale = 1; // below 1 when the band was shrunk to fit an empty page
    QList<PlacedControl> controls;
};

} // namespace report
