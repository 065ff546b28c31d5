#include "transfer/TransferWorker.h"

#include "database/ConnectionNames.h"
#include "source/SourceDatabase.h"
#include "store/LocalStore.h"
#include "transfer/TransferSettings.h"

#include <QMutexLocker>

#include <atomic>

namespace {
// One transfer of the process at a time: a second would only wait for the first's store.
std::atomic<bool> transferRunning = false;
} // namespace

TransferWorker::TransferWorker(QObject *parent, const QString &sourceConnection)
    : QThread(parent),
      m_sourceConnection(sourceConnection.isEmpty() ? QString(ConnectionNames::cnSource)
                                                    : sourceConnection),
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

TransferRun::Summary TransferWorker::settledResult() const
{
    if (isFinished())
        return result();
    QMutexLocker lock(&m_mutex);
    if (m_running)
        return m_running->stoppedResult();
    TransferRun::Summary cancelled;
    cancelled.outcome = TransferRun::Outcome::Cancelled;
    return cancelled;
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

TransferRun::Summary TransferWorker::result() const
{
    QMutexLocker lock(&m_mutex);
    return m_result;
}

void TransferWorker::run()
{
    TransferRun::Summary result;
    bool idle = false;
    if (!transferRunning.compare_exchange_strong(idle, true)) {
        result.error = QStringLiteral("Another transfer is running: wait until it has ended.");
    } else {
        result = transfer();
        transferRunning = false;
    }
    QMutexLocker lock(&m_mutex);
    m_result = result;
}

TransferRun::Summary TransferWorker::transfer()
{
    TransferRun::Summary result;
    // The store first: one that cannot be opened is refused before the source is asked.
    const Result<ScopedConnection> local = LocalStore::openScoped(u"transferLocal");
    if (!local) {
        result.error = local.error();
        return result;
    }
    const Result<ScopedConnection> source =
        SourceDatabase::openClone(m_sourceConnection, u"transferSource");
    if (!source) {
        result.error = source.error();
        return result;
    }
    TransferRun run(source->name(), local->name());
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
        if (m_cancelled) {
            result.outcome = TransferRun::Outcome::Cancelled;
            return result;
        }
        m_running = &run;
    }
    result = run.run();
    QMutexLocker lock(&m_mutex);
    m_running = nullptr;
    return result;
}
