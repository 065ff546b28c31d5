#include "transfer/TransferProgress.h"

#include <gtest/gtest.h>

namespace {

TEST(TransferProgress, TellsTheSchoolTheRateAndTheTimeLeft)
{
    using Phase = TransferProgress::Phase;
    const struct
    {
        TransferProgress progress;
        const char *text;
    } cases[] = {
        {{Phase::LoggingOn, 0, 0, QString(), 0, {}, {}, 0, {}},
         "Logging on to the source database..."},
        {{Phase::ReadingSchools, 0, 0, QString(), 0, {}, {}, 0, {}},
         "Reading the list of schools..."},
        {{Phase::Transferring, 0, 400, QString(), 0, {}, {}, 0, {}}, "400 schools to transfer..."},
        {{Phase::Transferring, 100, 400, QStringLiteral("01010100101"), 10000, {}, {}, 0, {}},
         "School 100 of 400 (01010100101): 10 schools a second, 0:30 left"},
        {{Phase::Transferring, 10, 40000, QStringLiteral("0101"), 1000, {}, {}, 0, {}},
         "School 10 of 40000 (0101): 10 schools a second, 1:06:39 left"},
        {{Phase::Committing, 400, 400, QString(), 40000, {}, {}, 0, {}},
         "400 schools written; saving the local store..."},
        {{Phase::WaitingForStore, 0, 0, QString(), 0, {}, {}, 0, {}},
         "Another transfer is writing the local store; waiting for it to end..."},
        {{Phase::WaitingForStore,
          0,
          0,
          QString(),
          0,
          {},
          {},
          0,
          QStringLiteral("the desktop at 192.168.10.23, since 14:02:11")},
         "Another transfer is writing the local store (the desktop at 192.168.10.23, since "
         "14:02:11); waiting for it to end..."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.progress.describe().toStdString(), c.text);
}

// A source statement is named once it has kept the run waiting for a while.
TEST(TransferProgress, SaysWhatTheSourceKeepsWaitingAndForHowLong)
{
    const struct
    {
        const char *wait;
        qint64 ms;
        const char *text;
    } cases[] = {
        {"", 0, ""},
        {"the list of schools", 2999, ""},
        {"the list of schools", 3000,
         "Waiting for the source database for 0:03: the list of "
         "schools."},
        {"the rows of schools 0101 to 0199", 3725000,
         "Waiting for the source database for 1:02:05: the rows of schools 0101 to 0199."},
    };
    for (const auto &c : cases) {
        TransferProgress progress;
        progress.sourceWait = QString::fromLatin1(c.wait);
        progress.sourceWaitMs = c.ms;
        EXPECT_EQ(progress.waitingText().toStdString(), c.text);
    }
}

} // namespace
