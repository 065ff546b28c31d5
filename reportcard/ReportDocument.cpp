#include "ReportDocument.h"

#include "ReportLayout.h"
#include "ReportPainter.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

ReportDocument::ReportDocument(ReportDefinition definition, DetailRows rows, PageSetup setup)
    : m_definition(std::move(definition)), m_rows(std::move(rows)), m_setup(std::move(setup))
{
}

const QList<ReportPage> &ReportDocument::pages(const QPaintDevice &device) const
{
    const QPair<int, int> resolution(device.logicalDpiX(), device.logicalDpiY());
    if (resolution != m_laidOutFor) {
        m_pages = ReportLayout::layout(m_definition, m_rows, m_setup, device);
        m_laidOutFor = resolution;
    }
    return m_pages;
}

void ReportDocument::paintPage(int index, QPainter &painter) const
{
    const QList<ReportPage> &laidOut = pages(*painter.device());
    if (index >= 0 && index < laidOut.size())
        ReportPainter::paint(laidOut.at(index), painter);
}

QString ReportDocument::print(QPagedPaintDevice &device) const
{
    // Our own margins: the painter's origin is the paper's corner.
    QPageLayout layout(m_setup.pageSize, QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("The output device could not be opened for painting.");
    const int count = pageCount(device);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            device.newPage();
        paintPage(i, painter);
    }
    painter.end();
    return QString();
}

QString ReportDocument::writePdf(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setTitle(m_definition.caption);
        writer.setCreator(QCoreApplication::applicationName());
        const QString error = print(writer);
        if (!error.isEmpty()) {
            file.cancelWriting();
            return QStringLiteral("The file %1 cannot be written: %2").arg(path, error);
        }
    }
    if (!file.commit())
        return QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString());
    return QString();
}
