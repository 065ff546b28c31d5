/*
 * Passes records between threads through a map keyed by place in the list, under one mutex.
 * Claiming moves m_nextClaim forward, held back by the window; taking moves m_nextTake and wakes
 * the claimers. Deliveries fill the places between the two in any order, and stop() and finish()
 * wake both sides.
 */
#include "transfer/records/OrderedRecords.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

// A window of 5 with a batch of 20 becomes 20. m_window is computed from m_batch, so m_batch must
// stay declared before it.
OrderedRecords::OrderedRecords(qsizetype schools, qsizetype batch, qsizetype window)
    : m_schools(schools), m_batch(qMax<qsizetype>(batch, 1)), m_window(qMax(window, m_batch))
{
}

std::optional<OrderedRecords::Batch> OrderedRecords::claim()
{
    QMutexLocker lock(&m_mutex);
    return claimLocked(m_batch);
}

std::optional<OrderedRecords::Batch> OrderedRecords::claimLocked(qsizetype most)
{
    // The school taken next is always claimable, so the readers can never all be waiting.
    while (!m_stopped && m_nextClaim < m_schools && m_nextClaim >= m_nextTake + m_window)
        m_claimable.wait(&m_mutex);
    if (m_stopped || m_nextClaim >= m_schools)
        return std::nullopt;
    // Only the start of a batch is held to the window. With window 40 and batch 20, the claim of
    // 40 to 59 succeeds once school 0 is taken, so 59 schools can be under way.
    const Batch batch{m_nextClaim, qMin(most, m_schools - m_nextClaim)};
    m_nextClaim += batch.count;
    return batch;
}

bool OrderedRecords::deliver(qsizetype index, SchoolRecord record)
{
    QMutexLocker lock(&m_mutex);
    return deliverLocked(index, std::move(record));
}

bool OrderedRecords::deliverLocked(qsizetype index, SchoolRecord &&record)
{
    if (m_stopped)
        return false;
    m_waiting.emplace(index, std::move(record));
    // The taker waits for this one place, so other deliveries need not wake it.
    if (index == m_nextTake)
        m_delivered.wakeAll();
    return true;
}

bool OrderedRecords::push(SchoolRecord record)
{
    QMutexLocker lock(&m_mutex);
    // One school at a time, whatever the batch, so that the window bounds the records queued.
    const std::optional<Batch> place = claimLocked(1);
    return place && deliverLocked(place->first, std::move(record));
}

void OrderedRecords::finish()
{
    QMutexLocker lock(&m_mutex);
    // Shortening the list to what is claimed ends both sides: after 7 pushes the taker gets places
    // 0 to 6, then nothing.
    m_schools = m_nextClaim;
    m_claimable.wakeAll();
    m_delivered.wakeAll();
}

std::optional<SchoolRecord> OrderedRecords::takeNext(int timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    // Fixed once, so that repeated wakes do not lengthen the timeout.
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                : QDeadlineTimer(timeoutMs));
    auto next = m_waiting.find(m_nextTake);
    while (!m_stopped && m_nextTake < m_schools && next == m_waiting.end()) {
        if (!m_delivered.wait(&m_mutex, deadline))
            return std::nullopt;
        // The mutex was released during the wait and the map may have changed, so the earlier
        // result no longer counts.
        next = m_waiting.find(m_nextTake);
    }
    if (m_stopped || next == m_waiting.end())
        return std::nullopt;
    SchoolRecord record = std::move(next->second);
    m_waiting.erase(next);
    ++m_nextTake;
    m_claimable.wakeAll();
    return record;
}

void OrderedRecords::stop(const QString &error)
{
    QMutexLocker lock(&m_mutex);
    // The first call decides even when its text is empty: an error given after a plain stop() is
    // dropped.
    if (!m_stopped)
        m_error = error;
    m_stopped = true;
    m_waiting.clear();
    m_claimable.wakeAll();
    m_delivered.wakeAll();
}

bool OrderedRecords::isStopped() const
{
    QMutexLocker lock(&m_mutex);
    return m_stopped;
}

QString OrderedRecords::error() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}
