#include "report/ReportDocument.h"

#include "report/PdfFile.h"
#include "report/internal/ReportLayout.h"
#include "report/internal/ReportPage.h"
#include "report/internal/ReportPainter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace report {

// The pages as laid out for one resolution, kept by the document until a device of another
// resolution asks for them; the document's thread only.
struct ReportDocument::LaidOut
{
    QPair<int, int> resolution; // the logical resolution the pages were laid out for
    QList<ReportPage> pages;
};

ReportDocument::ReportDocument(ReportDefinition definition, DetailRows rows, PageSetup setup)
    : m_definition(std::move(definition)), m_rows(std::move(rows)), m_setup(std::move(setup))
{
}

ReportDocument::~ReportDocument() = default;

const ReportDocument::LaidOut &ReportDocument::laidOutFor(const QPaintDevice &device) const
{
    const QPair<int, int> resolution(device.logicalDpiX(), device.logicalDpiY());
    if (!m_laidOut || m_laidOut->resolution != resolution) {
        m_laidOut = std::make_unique<LaidOut>(
            LaidOut{resolution, ReportLayout::layout(m_definition, m_rows, m_setup, device)});
    }
    return *m_laidOut;
}

int ReportDocument::pageCount(const QPaintDevice &device) const
{
    return int(laidOutFor(device).pages.size());
}

void ReportDocument::paintPage(int index, QPainter &painter) const
{
    const QList<ReportPage> &pages = laidOutFor(*painter.device()).pages;
    if (index >= 0 && index < pages.size())
        ReportPainter::paint(pages.at(index), painter);
}

Result<> ReportDocument::print(QPagedPaintDevice &device) const
{
    setPaper(device, m_setup);
    QPainter painter;
    if (!painter.begin(&device))
        return Failure{QStringLiteral("The output device could not be opened for painting.")};
    paintPages(device, painter, false);
    painter.end();
    return success();
}

void ReportDocument::setPaper(QPagedPaintDevice &device, const PageSetup &setup)
{
    // Our own margins: the painter's origin is the paper's corner.
    QPageLayout layout(setup.pageSize, QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
}

int ReportDocument::paintPages(QPagedPaintDevice &device, QPainter &painter,
                               bool afterOtherPages) const
{
    const int count = pageCount(device);
    for (int i = 0; i < count; ++i) {
        if (i > 0 || afterOtherPages)
            device.newPage();
        paintPage(i, painter);
    }
    return count;
}

Result<> ReportDocument::writePdf(const QString &path) const
{
    PdfFile file(path);
    if (Result<> opened = file.open(m_definition.caption); !opened)
        return opened;
    if (Result<> painted = print(file.writer()); !painted)
        return file.failure(painted.error());
    return file.commit();
}

} // namespace report
