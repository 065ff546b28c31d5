#include "reportcard/ReportCardBatch.h"

#include "report/ParallelPdfWriter.h"
#include "report/PdfFile.h"
#include "report/ReportDocument.h"
#include "reportcard/ReportCard.h"
#include "reportcard/ReportCardDefinition.h"
#include "reportcard/ReportCardReader.h"

#include <QPagedPaintDevice>
#include <QPdfWriter>

namespace {

const QString title = QStringLiteral("School Report Cards");

} // namespace

ReportCardBatch::ReportCardBatch(QString connection, QStringList schoolCodes, int jobs)
    : m_connection(std::move(connection)), m_codes(std::move(schoolCodes)),
      m_jobs(std::max(1, jobs))
{
}

ReportCardBatch::~ReportCardBatch()
{
    cancel();
}

int ReportCardBatch::pages() const
{
    return m_parallel ? m_parallel->pagesPainted() : m_pages;
}

Result<> ReportCardBatch::startPdf(const QString &path)
{
    if (m_codes.isEmpty())
        return fail(QStringLiteral("There is no school to print."));
    if (m_jobs > 1) {
        auto parallel = std::make_unique<report::ParallelPdfWriter>(
            path, m_jobs, ReportCardDefinition::pageSetup());
        if (Result<> opened = parallel->open(title); !opened)
            return opened;
        parallel->setStopCheck(m_stopCheck);
        m_parallel = std::move(parallel);
        m_reader = std::make_unique<ReportCardReader>(m_connection, m_codes);
        return success();
    }
    auto pdf = std::make_unique<report::PdfFile>(path);
    if (Result<> opened = pdf->open(title); !opened)
        return opened;
    m_pdf = std::move(pdf);
    return begin(m_pdf->writer());
}

Result<> ReportCardBatch::start(QPagedPaintDevice &device)
{
    return begin(device);
}

Result<> ReportCardBatch::begin(QPagedPaintDevice &device)
{
    if (m_codes.isEmpty())
        return fail(QStringLiteral("There is no school to print."));
    report::ReportDocument::setPaper(device, ReportCardDefinition::pageSetup());
    if (!m_painter.begin(&device))
        return fail(QStringLiteral("The output device could not be opened for painting."));
    m_device = &device;
    m_reader = std::make_unique<ReportCardReader>(m_connection, m_codes);
    return success();
}

Result<> ReportCardBatch::renderNext()
{
    if ((!m_device && !m_parallel) || atEnd())
        return success();
    const QString code = m_codes.at(m_done);
    Result<ReportCardRows> rows = m_reader->rowsOf(code);
    if (!rows)
        return fail(rows.error());
    // The list was read moments ago; a school gone since (a transfer refilling the store) would
    // print as an empty card.
    if (!rows->master)
        return fail(QStringLiteral("The school %1 is no longer in the local store.").arg(code));
    if (m_parallel) {
        // Only the reading is done here: a job makes the card, lays it out and paints it, with
        // the fonts of its thread.
        auto read = std::make_shared<ReportCardRows>(*std::move(rows));
        const Result<> added = m_parallel->add([read](QPagedPaintDevice &device, QPainter &painter,
                                                      bool afterOtherPages) -> Result<int> {
            const Result<std::unique_ptr<ReportCard>> card = ReportCard::create(std::move(*read));
            if (!card)
                return Failure{card.error()};
            return (*card)->document()->paintPages(device, painter, afterOtherPages);
        });
        if (!added)
            return fail(added.error());
    } else {
        const Result<std::unique_ptr<ReportCard>> card = ReportCard::create(*std::move(rows));
        if (!card)
            return fail(card.error());
        m_pages += (*card)->document()->paintPages(*m_device, m_painter, m_done > 0);
    }
    ++m_done;
    return success();
}

Result<> ReportCardBatch::finish()
{
    if (m_parallel) {
        m_reader.reset();
        const Result<int> committed = m_parallel->commit();
        m_parallel.reset();
        if (!committed)
            return Failure{committed.error()};
        m_pages = *committed;
        return success();
    }
    if (!m_device)
        return success();
    m_painter.end();
    m_device = nullptr;
    m_reader.reset();
    if (!m_pdf)
        return success();
    const Result<> committed = m_pdf->commit();
    m_pdf.reset();
    return committed;
}

void ReportCardBatch::cancel()
{
    if (m_painter.isActive())
        m_painter.end();
    m_device = nullptr;
    m_reader.reset();
    m_pdf.reset();
    m_parallel.reset();
}

Failure ReportCardBatch::fail(const QString &error)
{
    cancel();
    return Failure{error};
}
