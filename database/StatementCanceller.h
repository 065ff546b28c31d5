#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class QSqlQuery;

// Cancels the statements of one run on one database (the source, or the store) from another
// thread, and ends a wait on that database that lasts too long. Readers register each statement for
// the time it executes (InFlight); cancel() asks the driver to cancel every statement in flight
// (SQLCancel) and every one that registers later. The requests go out from a thread of the
// canceller's own, so whoever cancels (the GUI thread, a signal watcher) never waits on the source.
// A statement in flight longer than the timeout is cancelled the same way, and the timeout handler
// is told what the run was waiting for. Owned by the run; statements register from the run's
// threads, which end before it goes.
class StatementCanceller
{
public:
    // Told once, on the canceller's thread, what the statement that passed the timeout waited for.
    using TimeoutHandler = std::function<void(const QString &wait)>;

    StatementCanceller();
    ~StatementCanceller();
    StatementCanceller(const StatementCanceller &) = delete;
    StatementCanceller &operator=(const StatementCanceller &) = delete;

    // 0 seconds: no timeout. Set before the first statement registers.
    void setTimeout(std::chrono::seconds timeout, TimeoutHandler handler);

    void cancel();
    bool isCancelled() const;
    // What the statement that passed the timeout waited for; empty when none did.
    QString timedOutWait() const;

    // The statement in flight the longest: what the run waits for and for how long.
    struct Wait
    {
        QString what;
        std::chrono::milliseconds lasted{0};
    };
    // No statement in flight: an empty what.
    Wait longestWait() const;

    // One statement executing on a prepared query: registered while the object lives. wait says
    // what the run waits for meanwhile ("the list of schools").
    class InFlight
    {
    public:
        InFlight(StatementCanceller *canceller, const QSqlQuery &query, const QString &wait);
        // A call that no cancel request reaches (a connection's logon or commit, a statement of
        // a driver that cannot be cancelled): only its time is watched.
        InFlight(StatementCanceller *canceller, const QString &wait);
        ~InFlight();
        InFlight(const InFlight &) = delete;
        InFlight &operator=(const InFlight &) = delete;

    private:
        StatementCanceller *m_canceller;
        quint64 m_id = 0;
    };

private:
    struct Statement
    {
        void *handle = nullptr; // the driver's statement handle
        QString wait;
        std::chrono::steady_clock::time_point started;
        std::chrono::steady_clock::time_point lastCancel;
    };
    using Clock = std::chrono::steady_clock;

    quint64 add(void *handle, const QString &wait);
    void remove(quint64 id);
    void watch();
    void cancelInFlight(Clock::time_point now);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<quint64, Statement> m_inFlight;
    quint64 m_nextId = 1;
    // Set without the mutex, which a cancel request on its way holds: cancel() never waits.
    std::atomic<bool> m_cancelled = false;
    bool m_ending = false;
    std::chrono::seconds m_timeout{0};
    TimeoutHandler m_onTimeout;
    QString m_timedOutWait;
    std::thread m_thread;
};
