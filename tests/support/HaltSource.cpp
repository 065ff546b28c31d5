#include "tests/support/HaltSource.h"

#include "source/SourceDatabase.h"
#include "tests/support/FixtureStatements.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/StandIn.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <mutex>

namespace {
const QString lockConnection = QStringLiteral("haltSourceLock");
const QString watchConnection = QStringLiteral("haltSourceWatch");
// Longer than any test waits, shorter than the tests' own timeout.
constexpr auto continueAtTheLatest = std::chrono::seconds(60);
} // namespace

// The stopped sessions, shared with the deadline thread.
struct HaltSource::Stopped
{
    std::mutex mutex;
    std::condition_variable done;
    bool ending = false;
    QList<qint64> pids;

    void continueAll()
    {
        std::lock_guard lock(mutex);
        for (const qint64 pid : std::as_const(pids))
            ::kill(pid_t(pid), SIGCONT);
        pids.clear();
    }
};

HaltSource::HaltSource() : m_stopped(std::make_shared<Stopped>())
{
    m_deadline = std::thread([stopped = m_stopped] {
        std::unique_lock lock(stopped->mutex);
        stopped->done.wait_for(lock, continueAtTheLatest, [&] { return stopped->ending; });
        lock.unlock();
        stopped->continueAll();
    });
    const Result<> opened = SourceDatabase::open(watchConnection, connectionString());
    EXPECT_OK(opened);
}

HaltSource::~HaltSource()
{
    continueStopped();
    release();
    SourceDatabase::close(watchConnection);
    {
        std::lock_guard lock(m_stopped->mutex);
        m_stopped->ending = true;
    }
    m_stopped->done.notify_all();
    m_deadline.join();
}

QString HaltSource::connectionString()
{
    return StandIn::connectionStringOf(QStringLiteral("halt"));
}

Result<> HaltSource::lock(const QString &table)
{
    return SourceDatabase::open(lockConnection, connectionString()).and_then([&]() -> Result<> {
        QSqlDatabase db = QSqlDatabase::database(lockConnection, false);
        if (!db.transaction())
            return Failure{QStringLiteral("begin: ") + db.lastError().text()};
        // The table name is the test's own constant, never outside input.
        return FixtureStatements::run(
            db, {QStringLiteral("lock table %1 in access exclusive mode").arg(table)});
    });
}

void HaltSource::release()
{
    if (QSqlDatabase::contains(lockConnection))
        QSqlDatabase::database(lockConnection, false).rollback();
    SourceDatabase::close(lockConnection);
}

QList<qint64> HaltSource::lockWaiters() const
{
    QSqlQuery query(QSqlDatabase::database(watchConnection, false));
    QList<qint64> pids;
    if (!query.exec(QStringLiteral("select pid from pg_stat_activity where datname = "
                                   "current_database() and wait_event_type = 'Lock' "
                                   "order by backend_start desc")))
        return pids;
    // Only a server process's own id: kill() of 0 or less would reach the test's processes.
    while (query.next()) {
        if (const qint64 pid = query.value(0).toLongLong(); pid > 0)
            pids << pid;
    }
    return pids;
}

bool HaltSource::waitForLockWaiters(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return lockWaiters().size() >= count; }, timeoutMs);
}

bool HaltSource::stopOneWaiter()
{
    const QList<qint64> waiters = lockWaiters();
    if (waiters.isEmpty())
        return false;
    std::lock_guard lock(m_stopped->mutex);
    if (::kill(pid_t(waiters.first()), SIGSTOP) != 0)
        return false;
    m_stopped->pids << waiters.first();
    return true;
}

bool HaltSource::endOneWaiter()
{
    const QList<qint64> waiters = lockWaiters();
    if (waiters.isEmpty())
        return false;
    QSqlQuery query(QSqlDatabase::database(watchConnection, false));
    query.prepare(QStringLiteral("select pg_terminate_backend(?)"));
    query.addBindValue(waiters.first());
    return query.exec() && query.next() && query.value(0).toBool();
}

void HaltSource::continueStopped()
{
    m_stopped->continueAll();
}
