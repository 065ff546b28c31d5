#pragma once

#include "report/internal/InternalHeader.h"

#include "report/internal/ReportPage.h"

#include <QList>

class QPaintDevice;

namespace report {

class DetailRows;
struct PageSetup;
struct ReportDefinition;

// Lays a report out on pages, apart from painting: the report header, one detail band per row
// and the report footer flow down the pages; a band that does not fit starts a new page under
// the page header; every page ends with the page footer; "%p" and "%P" are replaced once the
// number of pages is known. Text is measured with the font metrics of metricsDevice; the pages
// are painted by ReportPainter on any device of that resolution. The thread rules of ReportText
// apply. The pages point into definition, which must outlive them: a temporary does not compile.
class ReportLayout
{
public:
    static QList<ReportPage> layout(const ReportDefinition &definition, const DetailRows &rows,
                                    const PageSetup &setup, const QPaintDevice &metricsDevice);
    static QList<ReportPage> layout(ReportDefinition &&definition, const DetailRows &rows,
                                    const PageSetup &setup,
                                    const QPaintDevice &metricsDevice) = delete;
};

} // namespace report
