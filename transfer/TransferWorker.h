#pragma once

#include "transfer/TransferProgress.h"
#include "transfer/TransferRun.h"
#include "util/Result.h"

#include <QMutex>
#include <QThread>

#include <functional>
#include <optional>

// Runs one transfer on a thread of its own, so the window stays responsive. It is given how to
// reach the source and the store; the run's threads open their own connections with them and
// close them again when they end (see TransferRun). Only one transfer of the process runs at a
// time.
// Created, started and read by the GUI thread (or a command's); cancel(), isSettled() and
// latestProgress() from any thread. A cancelled run is settled, its store rolled back, even
// while a source read that cannot be woken keeps the thread: read settledResult() then, and
// let the thread end by itself (it deletes nothing of the caller's). Otherwise connect to
// finished() and read result() after it.
class TransferWorker : public QThread
{
    Q_OBJECT
public:
    // Source connections, schools a query and timeout come from the settings.
    TransferWorker(const SourceAddress &source, const StoreLocation &store,
                   QObject *parent = nullptr);
    ~TransferWorker() override;

    // Set before start().
    void setSourceConnections(int connections) { m_sourceConnections = connections; }
    void setSchoolsPerQuery(int schools) { m_schoolsPerQuery = schools; }
    void setSourceTimeout(int seconds) { m_sourceTimeoutSeconds = seconds; }
    // See TransferRun::setEmptySchoolListAllowed().
    void setEmptySchoolListAllowed(bool allowed) { m_emptyListAllowed = allowed; }
    // Also told every progress, on the worker's thread.
    void setProgressHandler(std::function<void(const TransferProgress &)> handler);

    // Never waits on the source.
    void cancel();
    // The store can change no more: the thread has finished, or the run was cancelled (or
    // timed out) and its transaction is rolled back.
    bool isSettled() const;
    // The outcome once settled: result() when finished, else the stopped run's.
    Result<TransferRun::Ended> settledResult() const;
    // Whether a transfer of the process still runs, a released worker's included.
    static bool anyRunning();
    TransferProgress latestProgress() const;
    // How the transfer ended (TransferRun::run()); valid once the thread has finished.
    Result<TransferRun::Ended> result() const;
    // See TransferRun::logonFailure(); once the thread has finished.
    std::optional<QString> logonFailure() const;

protected:
    void run() override;

private:
    Result<TransferRun::Ended> transfer();

    SourceAddress m_source;
    StoreLocation m_store;
    int m_sourceConnections;
    int m_schoolsPerQuery;
    int m_sourceTimeoutSeconds;
    bool m_emptyListAllowed = false;
    std::function<void(const TransferProgress &)> m_progressHandler;
    mutable QMutex m_mutex;
    bool m_cancelled = false;         // under m_mutex
    TransferRun *m_running = nullptr; // under m_mutex: the run in progress on the thread
    TransferProgress m_progress;
    Result<TransferRun::Ended> m_result = Failure{QStringLiteral("The transfer has not ended.")};
    std::optional<QString> m_logonFailure; // under m_mutex
};
