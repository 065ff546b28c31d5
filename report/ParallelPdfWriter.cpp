#include "report/ParallelPdfWriter.h"

#include "report/ReportDocument.h"
#include "report/internal/PdfPartJoin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace report {

namespace {

// Parts waiting for a job, for each job: enough that no job waits for the next part, few
// enough that memory holds only the parts in flight.
constexpr int partsWaitingPerJob = 2;

// Where a part's pages are: in which job's file, from which page, how many.
struct Placement
{
    int job = -1;
    int firstPage = 0;
    int pages = 0;
};

// A file with no name in folder, open for reading and writing: nothing is left of it however
// the process ends. Gives the descriptor, or -1.
int unnamedFile(const QString &folder)
{
    QByteArray pattern = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".tavovl-XXXXXX")));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(pattern.constData());
    return fd;
}

} // namespace

// What the writer's thread and its jobs share: the jobs' threads and files, the queue of parts
// waiting to be painted and where each painted part's pages are. Owned by the writer, which
// destroys it last: its destructor stops and joins every job. The fields the mutex guards are
// read and written under it, from the writer's thread and the jobs' alike.
struct ParallelPdfWriter::Jobs
{
    // One job: a thread painting parts into its own PDF.
    struct Job
    {
        int fd = -1;
        std::thread thread;
    };

    std::vector<Job> jobs;
    std::mutex mutex;
    std::condition_variable partWaiting; // a part to paint, or the end
    std::condition_variable partPainted; // room in the queue, or a job ended
    std::deque<std::pair<int, Part>> queue;
    std::vector<Placement> placements; // by part
    int added = 0;
    std::atomic<int> painted = 0;
    std::atomic<int> pages = 0;
    int running = 0;
    bool closing = false;           // no more parts come
    std::atomic<bool> stop = false; // cancelled, or a job failed
    Result<> jobsEnd;               // the first job's failure, once one failed

    ~Jobs()
    {
        {
            std::lock_guard lock(mutex);
            stop = true;
            queue.clear();
        }
        partWaiting.notify_all();
        for (Job &job : jobs) {
            if (job.thread.joinable())
                job.thread.join();
            if (job.fd >= 0)
                ::close(job.fd);
        }
    }

    void fail(const QString &why)
    {
        {
            std::lock_guard lock(mutex);
            if (jobsEnd)
                jobsEnd = Failure{why};
            stop = true;
        }
        partWaiting.notify_all();
        partPainted.notify_all();
    }

    // A job's thread: paints the parts it takes until there are no more.
    void run(int index, const PageSetup &paper, const QString &title)
    {
        ::pthread_setname_np(::pthread_self(), "tavovl-paint");
        QFile file;
        if (!file.open(jobs[size_t(index)].fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return fail(file.errorString());
        {
            QPdfWriter writer(&file);
            writer.setTitle(title);
            writer.setCreator(QCoreApplication::applicationName());
            ReportDocument::setPaper(writer, paper);
            QPainter painter;
            if (!painter.begin(&writer))
                return fail(QStringLiteral("a PDF could not be opened for painting"));
            int jobPages = 0;
            for (;;) {
                std::pair<int, Part> next;
                {
                    std::unique_lock lock(mutex);
                    partWaiting.wait(lock, [&] { return stop || closing || !queue.empty(); });
                    if (stop || queue.empty())
                        break;
                    next = std::move(queue.front());
                    queue.pop_front();
                }
                partPainted.notify_one();
                const Result<int> paintedPages = next.second(writer, painter, jobPages > 0);
                // The part (and the report it holds) goes on this thread, with its texts.
                next.second = nullptr;
                if (!paintedPages)
                    return fail(paintedPages.error());
                if (file.error() != QFileDevice::NoError)
                    return fail(file.errorString());
                {
                    std::lock_guard lock(mutex);
                    placements[size_t(next.first)] = {index, jobPages, *paintedPages};
                }
                jobPages += *paintedPages;
                pages += *paintedPages;
                ++painted;
                partPainted.notify_all();
            }
            painter.end();
        }
        if (!file.flush() || file.error() != QFileDevice::NoError)
            return fail(file.errorString());
        {
            std::lock_guard lock(mutex);
            --running;
        }
        partPainted.notify_all();
    }
};

ParallelPdfWriter::ParallelPdfWriter(const QString &path, int jobs, PageSetup paper)
    : m_path(path), m_jobCount(std::max(1, jobs)), m_paper(std::move(paper))
{
}

ParallelPdfWriter::~ParallelPdfWriter()
{
    cancel();
}

Result<> ParallelPdfWriter::open(const QString &title)
{
    Result<StagedFile> file = StagedFile::create(m_path);
    if (!file)
        return Failure{file.error()};
    m_file.emplace(*std::move(file));
    m_jobs = std::make_unique<Jobs>();
    m_jobs->jobs.resize(size_t(m_jobCount));
    for (Jobs::Job &job : m_jobs->jobs) {
        job.fd = unnamedFile(m_file->folder());
        if (job.fd < 0)
            return fail(qt_error_string(errno));
    }
    m_jobs->running = m_jobCount;
    for (int i = 0; i < m_jobCount; ++i)
        m_jobs->jobs[size_t(i)].thread = std::thread(
            [jobs = m_jobs.get(), i, paper = m_paper, title] { jobs->run(i, paper, title); });
    return success();
}

Result<> ParallelPdfWriter::add(Part part)
{
    if (!m_jobs)
        return Failure{
            QStringLiteral("The file %1 is not open.").arg(QDir::toNativeSeparators(m_path))};
    {
        std::unique_lock lock(m_jobs->mutex);
        m_jobs->partPainted.wait(lock, [&] {
            return m_jobs->stop || m_jobs->queue.size() < size_t(partsWaitingPerJob * m_jobCount);
        });
        if (m_jobs->stop) {
            const QString why = m_jobs->jobsEnd.error();
            lock.unlock();
            return fail(why);
        }
        m_jobs->placements.emplace_back();
        m_jobs->queue.emplace_back(m_jobs->added++, std::move(part));
    }
    m_jobs->partWaiting.notify_one();
    return success();
}

int ParallelPdfWriter::partsPainted() const
{
    return m_jobs ? m_jobs->painted.load() : 0;
}

int ParallelPdfWriter::pagesPainted() const
{
    return m_jobs ? m_jobs->pages.load() : 0;
}

Result<int> ParallelPdfWriter::commit()
{
    if (!m_jobs)
        return Failure{
            QStringLiteral("The file %1 is not open.").arg(QDir::toNativeSeparators(m_path))};
    {
        std::unique_lock lock(m_jobs->mutex);
        m_jobs->closing = true;
        m_jobs->partWaiting.notify_all();
        m_jobs->partPainted.wait(lock, [&] { return m_jobs->stop || m_jobs->running == 0; });
        if (m_jobs->stop) {
            const QString why = m_jobs->jobsEnd.error();
            lock.unlock();
            return fail(why);
        }
    }
    for (Jobs::Job &job : m_jobs->jobs)
        job.thread.join();

    // A job that painted nothing (fewer parts than jobs) adds nothing.
    std::vector<bool> used(size_t(m_jobCount), false);
    for (const Placement &placement : m_jobs->placements)
        used[size_t(placement.job)] = true;
    PdfPartJoin join;
    std::vector<int> partOfJob(size_t(m_jobCount), -1);
    for (int i = 0; i < m_jobCount; ++i) {
        if (!used[size_t(i)])
            continue;
        const Result<int> part = join.addPart(
            m_jobs->jobs[size_t(i)].fd, QStringLiteral("%1 (part %2)").arg(m_path).arg(i + 1));
        if (!part)
            return fail(part.error());
        partOfJob[size_t(i)] = *part;
    }
    for (const Placement &placement : m_jobs->placements) {
        for (int page = 0; page < placement.pages; ++page) {
            if (Result<> appended =
                    join.appendPage(partOfJob[size_t(placement.job)], placement.firstPage + page);
                !appended)
                return fail(appended.error());
        }
    }
    // Asked as the joined file is written, so that a signal stops a long join.
    const std::function<bool()> stopped = [this] {
        return m_jobs->stop.load() || (m_stopCheck && m_stopCheck());
    };
    if (Result<> written = join.write(m_file->device(), stopped); !written)
        return fail(written.error());
    const int pages = m_jobs->pages;
    const Result<> committed = m_file->commit();
    m_file.reset();
    m_jobs.reset();
    if (!committed)
        return Failure{committed.error()};
    return pages;
}

void ParallelPdfWriter::cancel()
{
    m_jobs.reset();
    if (m_file)
        m_file->cancel();
    m_file.reset();
}

Failure ParallelPdfWriter::fail(const QString &why)
{
    const bool full = m_file && m_file->folderIsFull();
    cancel();
    return Failure{QStringLiteral("The file %1 cannot be written: %2")
                       .arg(QDir::toNativeSeparators(m_path),
                            full ? QStringLiteral("the disk is full") : why)};
}

} // namespace report
