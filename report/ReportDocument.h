#pragma once

#include "report/DetailRows.h"
#include "report/PageSetup.h"
#include "report/ReportDefinition.h"
#include "util/Result.h"

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace report {

// A report ready to render: its definition (captions assigned), its detail rows and its paper.
// One paintPage() serves the preview, the printer and PDF files; the pages are laid out for a
// device's resolution on first use and kept. Use from one thread at a time.
class ReportDocument
{
public:
    ReportDocument(ReportDefinition definition, DetailRows rows, PageSetup setup);
    ~ReportDocument();
    // The laid-out pages point into the document's own definition: it stays where it is.
    ReportDocument(const ReportDocument &) = delete;
    ReportDocument &operator=(const ReportDocument &) = delete;

    const ReportDefinition &definition() const { return m_definition; }
    const DetailRows &rows() const { return m_rows; }
    const PageSetup &pageSetup() const { return m_setup; }

    // The number of pages as laid out with the font metrics of device.
    int pageCount(const QPaintDevice &device) const;

    // Paints page index (from 0) with the painter's origin at the paper's top-left corner.
    void paintPage(int index, QPainter &painter) const;

    // Paints every page on a printer or PDF writer, one sheet a page, after setting its paper.
    Result<> print(QPagedPaintDevice &device) const;

    // Sets a printer or PDF writer to a report's paper, painted from its corner; before
    // painting on it begins.
    static void setPaper(QPagedPaintDevice &device, const PageSetup &setup);
    // Paints every page with a painter already active on device, one sheet a page; the first
    // page takes a new sheet when afterOtherPages. Returns the number of pages.
    int paintPages(QPagedPaintDevice &device, QPainter &painter, bool afterOtherPages) const;

    // Writes the report as a PDF file (fonts embedded); nothing is left at path on failure.
    // A failure's message names the file.
    Result<> writePdf(const QString &path) const;

private:
    struct LaidOut;

    const LaidOut &laidOutFor(const QPaintDevice &device) const;

    ReportDefinition m_definition;
    DetailRows m_rows;
    PageSetup m_setup;
    mutable std::unique_ptr<LaidOut> m_laidOut; // the pages of the last device's resolution
};

} // namespace report
