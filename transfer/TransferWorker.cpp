#include "transfer/TransferWorker.h"

#include "transfer/TransferFailureText.h"
#include "transfer/TransferSettings.h"

#include <QMutexLocker>

#include <atomic>

namespace {
// One transfer of the process at a time: a second would only wait for the first's store.
std::atomic<bool> transferRunning = false;
} // namespace

TransferWorker::TransferWorker(const SourceAddress &source, const StoreLocation &store,
                               QObject *parent)
    : QThread(parent), m_source(source), m_store(store),
      m_sourceConnections(TransferSettings::sourceConnections()),
      m_schoolsPerQuery(TransferSettings::schoolsPerQuery()),
      m_sourceTimeoutSeconds(TransferSettings::sourceTimeoutSeconds())
{
}

bool TransferWorker::anyRunning()
{
    return transferRunning;
}

void TransferWorker::setProgressHandler(std::function<void(const TransferProgress &)> handler)
{
    m_progressHandler = std::move(handler);
}

bool TransferWorker::isSettled() const
{
    if (isFinished())
        return true;
    QMutexLocker lock(&m_mutex);
    if (m_running)
        return m_running->isSettled();
    // Cancelled before the run began (or after it ended), nothing of the store is held.
    return m_cancelled;
}

Result<TransferRun::Ended> TransferWorker::settledResult() const
{
    if (isFinished())
        return result();
    QMutexLocker lock(&m_mutex);
    if (m_running)
        return m_running->stoppedResult();
    return TransferRun::Ended{TransferRun::Ending::Cancelled, 0, 0, QString()};
}

TransferWorker::~TransferWorker()
{
    cancel();
    wait();
}

void TransferWorker::cancel()
{
    QMutexLocker lock(&m_mutex);
    m_cancelled = true;
    if (m_running)
        m_running->cancel();
}

TransferProgress TransferWorker::latestProgress() const
{
    QMutexLocker lock(&m_mutex);
    TransferProgress progress = m_progress;
    if (m_running) {
        const StatementCanceller::Wait wait = m_running->longestSourceWait();
        progress.sourceWait = wait.what;
        progress.sourceWaitMs = wait.lasted.count();
    }
    return progress;
}

Result<TransferRun::Ended> TransferWorker::result() const
{
    QMutexLocker lock(&m_mutex);
    return m_result;
}

std::optional<QString> TransferWorker::logonFailure() const
{
    QMutexLocker lock(&m_mutex);
    return m_logonFailure;
}

void TransferWorker::run()
{
    bool idle = false;
    if (!transferRunning.compare_exchange_strong(idle, true)) {
        QMutexLocker lock(&m_mutex);
        m_result = Failure{transferFailureText(
            QStringLiteral("Another transfer is running: wait until it has ended."))};
        return;
    }
    Result<TransferRun::Ended> result = transfer();
    transferRunning = false;
    QMutexLocker lock(&m_mutex);
    m_result = std::move(result);
}

Result<TransferRun::Ended> TransferWorker::transfer()
{
    TransferRun run(m_source, m_store);
    run.setSourceConnections(m_sourceConnections);
    run.setSchoolsPerQuery(m_schoolsPerQuery);
    run.setSourceTimeout(std::chrono::seconds(m_sourceTimeoutSeconds));
    run.setEmptySchoolListAllowed(m_emptyListAllowed);
    run.setProgressHandler([this](const TransferProgress &progress) {
        {
            QMutexLocker lock(&m_mutex);
            m_progress = progress;
        }
        if (m_progressHandler)
            m_progressHandler(progress);
    });
    {
        QMutexLocker lock(&m_mutex);
        if (m_cancelled)
            return TransferRun::Ended{TransferRun::Ending::Cancelled, 0, 0, QString()};
        m_running = &run;
    }
    Result<TransferRun::Ended> result = run.run();
    QMutexLocker lock(&m_mutex);
    m_running = nullptr;
    m_logonFailure = run.logonFailure();
    return result;
}
