#pragma once

#include "util/Result.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

// The stand-in's "halt" source, for tests that hold its tables locked and stop its sessions as a
// source that stops answering would. What it locked is released and every session it stopped
// is continued when it goes, and at the latest after a deadline, so that nothing stays stopped
// even when a test hangs. Tests holding it run one at a time (their RESOURCE_LOCK). Test thread.
class HaltSource
{
public:
    HaltSource();
    ~HaltSource();
    HaltSource(const HaltSource &) = delete;
    HaltSource &operator=(const HaltSource &) = delete;

    // The logon's connection string of the "halt" source.
    static QString connectionString();

    // Holds the table locked (access exclusive) until release(), for ASSERT_OK: otherwise why
    // not, with the database's text.
    Result<> lock(const QString &table);
    void release();
    // Waits until at least count sessions wait for a lock; false after timeoutMs.
    bool waitForLockWaiters(int count, int timeoutMs) const;
    // Stops (SIGSTOP) one session that waits for a lock; false when there is none.
    bool stopOneWaiter();
    // Ends one session that waits for a lock, as a server that drops it would: its statement
    // fails with the server's text. False when there is none.
    bool endOneWaiter();
    // Continues every session stopped so far.
    void continueStopped();

private:
    QList<qint64> lockWaiters() const;

    struct Stopped;
    std::shared_ptr<Stopped> m_stopped;
    std::thread m_deadline;
};
