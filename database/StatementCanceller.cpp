#include "database/StatementCanceller.h"

#include "database/OdbcNative.h"

#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include <sql.h>

namespace {
// How often the canceller looks at the statements in flight, and how often it asks again for
// a statement that a cancel request did not end (a request may come before the statement is
// on its way to the source).
constexpr auto tick = std::chrono::milliseconds(100);
constexpr auto askAgain = std::chrono::milliseconds(500);

} // namespace

StatementCanceller::StatementCanceller() : m_thread([this] { watch(); }) {}

StatementCanceller::~StatementCanceller()
{
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void StatementCanceller::setTimeout(std::chrono::seconds timeout, TimeoutHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_timeout = timeout;
    m_onTimeout = std::move(handler);
}

void StatementCanceller::cancel()
{
    m_cancelled = true;
    m_wake.notify_all();
}

bool StatementCanceller::isCancelled() const
{
    return m_cancelled;
}

QString StatementCanceller::timedOutWait() const
{
    std::lock_guard lock(m_mutex);
    return m_timedOutWait;
}

StatementCanceller::Wait StatementCanceller::longestWait() const
{
    std::lock_guard lock(m_mutex);
    const Statement *oldest = nullptr;
    for (const auto &[id, statement] : m_inFlight) {
        if (!oldest || statement.started < oldest->started)
            oldest = &statement;
    }
    if (!oldest)
        return {};
    return {oldest->wait,
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - oldest->started)};
}

quint64 StatementCanceller::add(void *handle, const QString &wait)
{
    std::lock_guard lock(m_mutex);
    const quint64 id = m_nextId++;
    m_inFlight.emplace(id, Statement{handle, wait, Clock::now(), Clock::time_point()});
    if (m_cancelled)
        m_wake.notify_all();
    return id;
}

void StatementCanceller::remove(quint64 id)
{
    // Waits while a cancel request for this statement is on its way: the handle stays valid.
    std::lock_guard lock(m_mutex);
    m_inFlight.erase(id);
}

// Under m_mutex. The driver is asked to cancel each statement in flight; the statement's own
// thread, returning, waits in remove() until the request is out.
void StatementCanceller::cancelInFlight(Clock::time_point now)
{
    for (auto &[id, statement] : m_inFlight) {
        if (now - statement.lastCancel < askAgain)
            continue;
        statement.lastCancel = now;
        if (statement.handle)
            SQLCancel(statement.handle);
    }
}

void StatementCanceller::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_ending) {
        m_wake.wait_for(lock, tick);
        if (m_ending)
            break;
        const Clock::time_point now = Clock::now();
        if (!m_cancelled && m_timeout.count() > 0) {
            for (const auto &[id, statement] : m_inFlight) {
                if (now - statement.started < m_timeout)
                    continue;
                // The wait is known before anyone can see the run cancelled.
                m_timedOutWait = statement.wait;
                m_cancelled = true;
                if (m_onTimeout) {
                    const TimeoutHandler handler = m_onTimeout;
                    const QString wait = m_timedOutWait;
                    lock.unlock();
                    handler(wait);
                    lock.lock();
                }
                break;
            }
        }
        if (m_cancelled)
            cancelInFlight(now);
    }
}

StatementCanceller::InFlight::InFlight(StatementCanceller *canceller, const QSqlQuery &query,
                                       const QString &wait)
    : m_canceller(canceller)
{
    if (m_canceller)
        m_id = m_canceller->add(OdbcNative::statementHandle(query), wait);
}

StatementCanceller::InFlight::InFlight(StatementCanceller *canceller, const QString &wait)
    : m_canceller(canceller)
{
    if (m_canceller)
        m_id = m_canceller->add(nullptr, wait);
}

StatementCanceller::InFlight::~InFlight()
{
    if (m_canceller)
        m_canceller->remove(m_id);
}
