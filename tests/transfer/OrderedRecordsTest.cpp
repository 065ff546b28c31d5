#include "transfer/records/OrderedRecords.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

SchoolRecord recordOf(qsizetype index)
{
    SchoolRecord record;
    record.school.number = index + 1;
    return record;
}

using Batch = OrderedRecords::Batch;

TEST(OrderedRecords, GivesRecordsBackInListOrderAndHoldsReadersWithinTheWindow)
{
    // Five schools in batches of two, at most two schools ahead of the one taken next.
    OrderedRecords records(5, 2, 2);
    EXPECT_EQ(records.claim(), (Batch{0, 2}));
    // The second batch would start beyond the window until school 0 is taken.
    std::optional<Batch> second;
    std::unique_ptr<QThread> claimer(QThread::create([&] { second = records.claim(); }));
    claimer->start();
    EXPECT_FALSE(claimer->wait(100));

    ASSERT_TRUE(records.deliver(1, recordOf(1)));
    EXPECT_FALSE(records.takeNext(10)) << "school 0 is not delivered yet";
    ASSERT_TRUE(records.deliver(0, recordOf(0)));
    EXPECT_EQ(records.takeNext(10)->school.number, 1);
    EXPECT_TRUE(claimer->wait(5000));
    EXPECT_EQ(second, (Batch{2, 2}));
    EXPECT_EQ(records.takeNext(10)->school.number, 2);

    // The last batch holds what is left.
    OrderedRecords wide(5, 2, 10);
    EXPECT_EQ(wide.claim(), (Batch{0, 2}));
    EXPECT_EQ(wide.claim(), (Batch{2, 2}));
    EXPECT_EQ(wide.claim(), (Batch{4, 1}));
    EXPECT_FALSE(wide.claim());
}

TEST(OrderedRecords, StoppingWakesEverySideAndKeepsTheFirstError)
{
    OrderedRecords records(3, 1, 1);
    EXPECT_EQ(records.claim(), (Batch{0, 1}));
    std::optional<Batch> blocked = Batch{99, 1};
    std::unique_ptr<QThread> claimer(QThread::create([&] { blocked = records.claim(); }));
    claimer->start();
    records.stop(QStringLiteral("the source went away"));
    records.stop(QStringLiteral("a later error"));
    EXPECT_TRUE(claimer->wait(5000));
    EXPECT_FALSE(blocked);
    EXPECT_FALSE(records.deliver(0, recordOf(0)));
    EXPECT_FALSE(records.takeNext(1000));
    EXPECT_EQ(records.error(), QStringLiteral("the source went away"));
}

TEST(OrderedRecords, PushedRecordsWaitForRoomAndFinishingLetsTheLastOnesThrough)
{
    // One thread pushes in list order, at most two records ahead of the taker; the length is
    // known only when it finishes.
    OrderedRecords records(OrderedRecords::untilFinished, 1, 2);
    ASSERT_TRUE(records.push(recordOf(0)));
    ASSERT_TRUE(records.push(recordOf(1)));
    bool pushed = false;
    std::unique_ptr<QThread> pusher(QThread::create([&] { pushed = records.push(recordOf(2)); }));
    pusher->start();
    EXPECT_FALSE(pusher->wait(100)) << "the window is full";
    EXPECT_EQ(records.takeNext(10)->school.number, 1);
    EXPECT_TRUE(pusher->wait(5000));
    EXPECT_TRUE(pushed);

    // The taker waiting for more is woken by the finish and still gets what was pushed.
    std::optional<qint64> last;
    std::unique_ptr<QThread> taker(QThread::create([&] {
        records.takeNext();
        if (const std::optional<SchoolRecord> third = records.takeNext())
            last = third->school.number;
        if (records.takeNext())
            last = -1;
    }));
    taker->start();
    EXPECT_FALSE(taker->wait(100)) << "the hand-over is not finished yet";
    records.finish();
    EXPECT_TRUE(taker->wait(5000));
    EXPECT_EQ(last, 3);
    EXPECT_FALSE(records.push(recordOf(3))) << "nothing is claimed once finished";
    EXPECT_FALSE(records.isStopped());

    // Stopping wakes a pusher waiting for room.
    OrderedRecords full(OrderedRecords::untilFinished, 1, 1);
    ASSERT_TRUE(full.push(recordOf(0)));
    pushed = true;
    pusher.reset(QThread::create([&] { pushed = full.push(recordOf(1)); }));
    pusher->start();
    full.stop();
    EXPECT_TRUE(pusher->wait(5000));
    EXPECT_FALSE(pushed);
    EXPECT_FALSE(full.takeNext());
}

} // namespace
