#pragma once

#include "files/StagedFile.h"
#include "report/PageSetup.h"
#include "util/Result.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;

namespace report {

// One PDF file painted by several jobs at once: the parts handed over in order (a report each)
// are laid out and painted by whichever job is free, each job on a PDF of its own in an unnamed
// temporary file beside the chosen one; commit() joins their pages in the order the parts were
// handed over (PdfPartJoin) and puts the file under its name. Each job's file embeds its fonts
// once, so the joined file holds a copy of each font a job. At most a few parts a job wait to be painted,
// so memory does not grow with the number of parts. Cancel, a failure of any job or
// destruction leaves nothing behind: the temporary files have no name, the joined one is a
// StagedFile. Owned and driven by one thread (parts are made there, e.g. from the store
// connection of that thread); the jobs are threads of its own.
class ParallelPdfWriter
{
public:
    // Paints one part on a job's device and painter, its first page on a new sheet when
    // afterOtherPages; gives the number of pages painted. Runs on a job's thread, with the
    // texts and fonts of that thread.
    using Part = std::function<Result<int>(QPagedPaintDevice &device, QPainter &painter,
                                           bool afterOtherPages)>;

    ParallelPdfWriter(const QString &path, int jobs, PageSetup paper);
    ~ParallelPdfWriter();
    ParallelPdfWriter(const ParallelPdfWriter &) = delete;
    ParallelPdfWriter &operator=(const ParallelPdfWriter &) = delete;

    // Creates the file's staged copy and starts the jobs. A failure's message names the file.
    Result<> open(const QString &title);
    // Hands over the next part; waits while every job has parts waiting. Fails (and cancels)
    // when a job has failed.
    Result<> add(Part part);

    int partsPainted() const;
    int pagesPainted() const;

    // A check the joining makes as it writes: the run is cancelled when it turns true.
    void setStopCheck(std::function<bool()> stopCheck) { m_stopCheck = std::move(stopCheck); }

    // Waits until every part is painted, joins the pages in the order of the parts and puts the
    // file in place; gives the number of pages. On failure nothing is left.
    Result<int> commit();
    void cancel();

private:
    struct Jobs;

    Failure fail(const QString &why);

    QString m_path;
    int m_jobCount;
    PageSetup m_paper;
    std::optional<StagedFile> m_file;
    std::unique_ptr<Jobs> m_jobs;
    std::function<bool()> m_stopCheck;
};

} // namespace report
