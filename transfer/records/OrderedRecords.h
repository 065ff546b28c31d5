#pragma once

#include "transfer/records/SchoolRecord.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <limits>
#include <map>
#include <optional>

// Hands the school records of one transfer from the threads that read them to the thread that
// takes them, in the order of the school list, whatever order they are delivered in. Two uses:
// several source readers share the schools out, claiming the next batch, reading it and
// delivering its records; or one thread pushes the records one after the other (to the store's
// writer) until finish(). A place is claimed only when it lies less than `window` schools ahead
// of the school taken next, so the transfer holds only about `window` records at a time however
// many schools there are. Any thread; one instance per hand-over, owned by the transfer's thread.
class OrderedRecords
{
public:
    // Schools first to first + count - 1 of the list (from 0).
    struct Batch
    {
        qsizetype first = 0;
        qsizetype count = 0;
        bool operator==(const Batch &) const = default;
    };

    // For `schools`: a hand-over whose length is known only once finish() is called.
    static constexpr qsizetype untilFinished = std::numeric_limits<qsizetype>::max();

    // batch: schools a claim hands out (the last claim may get fewer); window at least batch.
    OrderedRecords(qsizetype schools, qsizetype batch, qsizetype window);

    // The next batch to read; waits while it starts beyond the window. Nothing once every
    // school is claimed, the hand-over is finished or it is stopped.
    std::optional<Batch> claim();
    // The record of a claimed school. False once the hand-over is stopped.
    bool deliver(qsizetype index, SchoolRecord record);
    // Claims the next school and delivers its record at once, for a single thread that hands
    // the records over in list order; waits while the window is full. False once the hand-over
    // is stopped.
    bool push(SchoolRecord record);
    // No school is claimed any more: the taker still gets every record of a school claimed
    // before, then nothing.
    void finish();

    // The record of the next school in list order, waiting for it at most timeoutMs (for ever
    // when negative). Nothing on a timeout, once the hand-over is stopped or when every record
    // has been taken.
    std::optional<SchoolRecord> takeNext(int timeoutMs = -1);

    // Ends the hand-over: claims and deliveries fail from now on, what waits is dropped and
    // every waiting side wakes. The first error given is kept (a reader's failure); later ones
    // are dropped.
    void stop(const QString &error = QString());
    bool isStopped() const;
    QString error() const;

private:
    // Both with m_mutex held.
    std::optional<Batch> claimLocked(qsizetype most);
    bool deliverLocked(qsizetype index, SchoolRecord &&record);

    qsizetype m_schools;
    const qsizetype m_batch;
    const qsizetype m_window;
    mutable QMutex m_mutex;
    QWaitCondition m_claimable;
    QWaitCondition m_delivered;
    std::map<qsizetype, SchoolRecord> m_waiting; // delivered, not yet taken
    qsizetype m_nextClaim = 0;
    qsizetype m_nextTake = 0;
    bool m_stopped = false;
    QString m_error;
};
