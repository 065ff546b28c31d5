#pragma once

#include "util/Result.h"

#include <QPainter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace report {
class ParallelPdfWriter;
class PdfFile;
} // namespace report
class QPagedPaintDevice;
class ReportCardReader;

// The School Report Cards of many schools, one after another on one device: a PDF file or a
// printer. Each card is filled from the store, laid out for the device, painted page by page
// and dropped before the next, so memory does not grow with the number of cards; each card
// numbers its own pages from 1. Driven card by card with renderNext() by the report-cards
// command and the selection screen's Print All; one thread, the store connection's, reads every
// card. A PDF of more than one job is laid out and painted by that many threads, the cards
// still read in order on the store's thread and the file the same page for page; a printer
// takes its cards on the store's thread, as one job.
class ReportCardBatch
{
public:
    // schoolCodes in print order, not empty; jobs: the threads that paint a PDF (1 paints it
    // on this thread).
    ReportCardBatch(QString connection, QStringList schoolCodes, int jobs = 1);
    // An unfinished run is cancelled.
    ~ReportCardBatch();
    ReportCardBatch(const ReportCardBatch &) = delete;
    ReportCardBatch &operator=(const ReportCardBatch &) = delete;

    // Begins a PDF file; it is written beside path and takes its place only when finish()
    // succeeds. A failure's message names the file.
    Result<> startPdf(const QString &path);
    // Begins on a printer (or another paged device) that the caller keeps until the end.
    Result<> start(QPagedPaintDevice &device);

    int count() const { return int(m_codes.size()); }
    // Cards read so far (with more than one job, some of them may still be being painted).
    int done() const { return m_done; }
    // Pages painted so far; every page of the run once finish() has succeeded.
    int pages() const;
    int jobs() const { return m_jobs; }
    // Asked while a PDF of several jobs is put together: the run stops when it turns true.
    void setStopCheck(std::function<bool()> stopCheck) { m_stopCheck = std::move(stopCheck); }
    bool atEnd() const { return m_done >= count(); }
    // The school whose card renderNext() paints.
    QString nextSchool() const { return atEnd() ? QString() : m_codes.at(m_done); }

    // Paints the next school's card; on failure the run is cancelled.
    Result<> renderNext();
    // Ends the run after the last card; a PDF file is put in place. On failure a PDF leaves no
    // file.
    Result<> finish();
    // Ends the run early; a PDF leaves no file under its name and an earlier file unchanged.
    void cancel();

private:
    Result<> begin(QPagedPaintDevice &device);
    Failure fail(const QString &error);

    QString m_connection;
    QStringList m_codes;
    int m_jobs = 1;
    int m_done = 0;
    int m_pages = 0;
    std::function<bool()> m_stopCheck;
    std::unique_ptr<report::PdfFile> m_pdf;
    std::unique_ptr<report::ParallelPdfWriter> m_parallel;
    QPagedPaintDevice *m_device = nullptr;
    QPainter m_painter;
    // The cards' rows, read many schools a statement; every card of the run reads the store as
    // it was when the run began.
    std::unique_ptr<ReportCardReader> m_reader;
};
