#include "source/LogonState.h"
#include "tests/support/HaltSource.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ProcessControl.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/StandIn.h"
#include "tests/support/TempStore.h"
#include "tests/transfer/TransferFixture.h"
#include "transfer/TransferWorker.h"
#include "transfer/ui/TransferScreen.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>

// A source session that stops answering part-way through a transfer (its server process
// stopped, as a hung server or a dead network would leave it): Cancel, Close, a signal and the
// source timeout end the run promptly with the store as it was, without waiting for the source.
// Each test stops one session of the stand-in's "halt" source while it waits for a table lock,
// then lets the others go on; the stopped session is continued when the test ends.
namespace {

// The teachers' table: every school's last step reads it.
const QString lockedTable = QStringLiteral("zodez_teacher");
// Far more than a settled run needs, far less than a run waiting for the source would take.
constexpr int settleMs = 10000;

class StuckSource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (StandIn::dir().isEmpty())
            GTEST_SKIP() << "no source stand-in (TAVOVL_STANDIN_DIR)";
        ASSERT_OK(store.exec(TransferFixture::previousContent()));
        const Result<QString> dumped = TransferFixture::dump(store.location());
        ASSERT_OK(dumped);
        before = *dumped;
        source = std::make_unique<HaltSource>();
        ASSERT_OK(source->lock(lockedTable));
    }
    void TearDown() override { source.reset(); }

    // Whether a writer could take the store now: no transaction of the transfer holds it.
    bool storeIsFree() const
    {
        const QString name = QStringLiteral("stuckSourceStoreCheck");
        bool free = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(store.path());
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QSqlQuery query(db);
            free = db.open() && query.exec(QStringLiteral("begin immediate")) &&
                   query.exec(QStringLiteral("rollback"));
        }
        QSqlDatabase::removeDatabase(name);
        return free;
    }

    // Once the transfer's sessions wait for the lock: one of them stopped, the others let go.
    void stopOneSession()
    {
        ASSERT_TRUE(source->waitForLockWaiters(1, 60000))
            << "no session of the transfer waits for " << lockedTable.toStdString();
        ASSERT_TRUE(source->stopOneWaiter());
        source->release();
    }
    // The same with one of them ended by the server instead: the run fails at that school.
    void endOneSession()
    {
        ASSERT_TRUE(source->waitForLockWaiters(1, 60000))
            << "no session of the transfer waits for " << lockedTable.toStdString();
        ASSERT_TRUE(source->endOneWaiter());
        source->release();
    }

    TempStore store;
    QString before;
    std::unique_ptr<HaltSource> source;
};

class StuckSourceRun : public StuckSource, public ::testing::WithParamInterface<int>
{
};

TEST_P(StuckSourceRun, CancelRollsBackAtOnceAndTheStuckReadEndsByItself)
{
    TransferWorker worker(StandIn::address(HaltSource::connectionString()), store.location());
    worker.setSourceConnections(GetParam());
    // On a failed assertion the source answers again before the worker's destructor waits.
    const auto letTheSourceGo = qScopeGuard([this] { source.reset(); });
    worker.start();
    ASSERT_NO_FATAL_FAILURE(stopOneSession());

    worker.cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return worker.isSettled(); }, settleMs));
    // Settled while the stopped session still holds the read: the run did not wait for it.
    EXPECT_FALSE(worker.isFinished());
    EXPECT_OK(TransferFixture::endedAs(worker.settledResult(), TransferRun::Ending::Cancelled));
    EXPECT_TRUE(storeIsFree());
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);

    source->continueStopped();
    ASSERT_TRUE(worker.wait(60000));
    EXPECT_OK(TransferFixture::endedAs(worker.result(), TransferRun::Ending::Cancelled));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

INSTANTIATE_TEST_SUITE_P(Connections, StuckSourceRun, ::testing::Values(1, 4));

// A session that waits (for a lock here, as for a slow query) is woken by the cancel request
// and the whole run ends, its readers included, while the lock is still held.
TEST_P(StuckSourceRun, CancelWakesTheStatementsInFlight)
{
    TransferWorker worker(StandIn::address(HaltSource::connectionString()), store.location());
    worker.setSourceConnections(GetParam());
    // On a failed assertion the source answers again before the worker's destructor waits.
    const auto letTheSourceGo = qScopeGuard([this] { source.reset(); });
    worker.start();
    ASSERT_TRUE(source->waitForLockWaiters(1, 60000))
        << "no session of the transfer waits for " << lockedTable.toStdString();

    worker.cancel();
    ASSERT_TRUE(worker.wait(settleMs))
        << "the run still waits for the locked table " << settleMs << " ms after the cancel";
    EXPECT_OK(TransferFixture::endedAs(worker.result(), TransferRun::Ending::Cancelled));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

// How a command's run ends: a session stopped and then the source timeout or a signal, or a
// session ended by the server.
enum class Ending { Timeout, Signal, SessionEnded };

struct CommandCase
{
    const char *name;
    QStringList options;
    Ending ending;
    int signal;
    int exitStatus;
    const char *line; // the start of a line of standard error
    const char *lastLine;
};

void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.name;
}

const char *const storeKept = "tavovl transfer: The local store holds the data it held before.";

const CommandCase commandCases[] = {
    {"TheSourceTimeoutEndsTheRunNamingTheWait",
     {"--source-timeout", "2"},
     Ending::Timeout,
     0,
     1,
     "tavovl transfer: The source database sent nothing for 2 seconds while the transfer waited "
     "for the rows of school",
     storeKept},
    {"SigintCancelsTheRun",
     {},
     Ending::Signal,
     SIGINT,
     130,
     "tavovl transfer: cancelled: the local store holds what it held before",
     "tavovl transfer: cancelled: the local store holds what it held before"},
    // The screen's message, line by line.
    {"ASessionEndedPartWaySaysWhereTheRunStopped",
     {},
     Ending::SessionEnded,
     0,
     1,
     "tavovl transfer: The transfer stopped at school ",
     storeKept},
};

class StuckSourceCommand : public StuckSource, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(StuckSourceCommand, EndsWithTheStoreAsItWas)
{
    const CommandCase &c = GetParam();
    QProcess process;
    process.start(QStringLiteral(TAVOVL_BINARY),
                  QStringList{QStringLiteral("transfer"), QStringLiteral("--user"),
                              QStringLiteral("halt"), QStringLiteral("--database"),
                              StandIn::socketDir(), QStringLiteral("--password-stdin"),
                              QStringLiteral("--yes"), QStringLiteral("--store"), store.path()} +
                      c.options);
    ASSERT_TRUE(process.waitForStarted(30000));
    process.write(StandIn::password().toUtf8() + '\n');
    process.closeWriteChannel();
    // A command that ends before its sessions wait for the lock fails here, at once.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return source->waitForLockWaiters(1, 0) || process.state() != QProcess::Running; },
        60000))
        << "no session of the transfer waits for " << lockedTable.toStdString();
    ASSERT_EQ(process.state(), QProcess::Running)
        << "ended (exit status " << process.exitCode() << ") before its sessions waited: "
        << QString::fromLocal8Bit(process.readAllStandardError()).toStdString();
    if (c.ending == Ending::SessionEnded) {
        ASSERT_NO_FATAL_FAILURE(endOneSession());
    } else {
        ASSERT_NO_FATAL_FAILURE(stopOneSession());
    }
    if (c.ending == Ending::Signal) {
        ASSERT_TRUE(ProcessControl::signalRunning(process, c.signal))
            << QString::fromLocal8Bit(process.readAllStandardError()).toStdString();
    }

    ASSERT_TRUE(process.waitForFinished(settleMs))
        << "still running " << settleMs << " ms after its session stopped";
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(process.exitCode(), c.exitStatus) << errors.toStdString();
    const QStringList lines = errors.trimmed().split(u'\n');
    for (const QString &line : lines)
        EXPECT_TRUE(line.startsWith(QLatin1StringView("tavovl transfer: "))) << line.toStdString();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&c](const QString &line) {
        return line.startsWith(QString::fromUtf8(c.line));
    })) << errors.toStdString();
    EXPECT_EQ(lines.constLast().toStdString(), c.lastLine) << errors.toStdString();
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

INSTANTIATE_TEST_SUITE_P(Command, StuckSourceCommand, ::testing::ValuesIn(commandCases),
                         [](const ::testing::TestParamInfo<CommandCase> &info) {
                             return std::string(info.param.name);
                         });

class StuckSourceScreen : public StuckSource
{
protected:
    void SetUp() override
    {
        StuckSource::SetUp();
        if (IsSkipped())
            return;
        LogonState::current().setLogon(QStringLiteral("halt"), QString(), QString());
        LogonState::current().setSourceAddress(StandIn::address(HaltSource::connectionString()));
        screen = std::make_unique<::TransferScreen>();
        screen->show();
        QApplication::setActiveWindow(screen.get());
        screen->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        ASSERT_TRUE(transferring());
    }
    void TearDown() override
    {
        screen.reset();
        LogonState::current().setSourceAddress({});
        StuckSource::TearDown();
        // The released worker deletes itself once the stopped session has answered.
        EXPECT_TRUE(QTest::qWaitFor([] { return !TransferWorker::anyRunning(); }, 60000));
        QTest::qWait(100);
    }

    // TRANSFER takes no press while a transfer runs.
    bool transferring() const
    {
        return !screen->findChild<QPushButton *>(QStringLiteral("Command1"))->isEnabled();
    }

    MessageRecorder messages;
    std::unique_ptr<::TransferScreen> screen;
};

TEST_F(StuckSourceScreen, CancelShowsTheCancelWithTheStoreAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(stopOneSession());
    screen->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !transferring(); }, settleMs));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("cancelled")))
        << messages.last().text.toStdString();
    EXPECT_TRUE(storeIsFree());
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

TEST_F(StuckSourceScreen, CloseDoesNotWaitForTheSource)
{
    ASSERT_NO_FATAL_FAILURE(stopOneSession());
    // Close returns while the session is still stopped; the store is then rolled back.
    EXPECT_TRUE(screen->close());
    EXPECT_TRUE(QTest::qWaitFor([this] { return storeIsFree(); }, settleMs));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

TEST_F(StuckSourceScreen, ASessionEndedPartWaySaysWhereTheRunStoppedAsTheCommandDoes)
{
    ASSERT_NO_FATAL_FAILURE(endOneSession());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !transferring(); }, settleMs));
    const QString text = messages.last().text;
    EXPECT_EQ(messages.last().icon, QMessageBox::Critical);
    EXPECT_TRUE(
        text.contains(QStringLiteral("terminating connection due to administrator command")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("\nThe transfer stopped at school [0-9]+ of [0-9,]+, [0-9]+\\.\n"))))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nThe local store holds the data it held before.")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("\n;\n")));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

} // namespace

namespace {

// A source that keeps the run waiting (its tables locked) is named below the bar, with the time
// waited so far, while the run goes on waiting.
TEST_F(StuckSourceScreen, SaysThatItWaitsForTheSourceAndForHowLong)
{
    auto *notice = screen->findChild<QLabel *>(QStringLiteral("lblNotice"));
    ASSERT_NE(notice, nullptr);
    const QRegularExpression waiting(QStringLiteral(
        "^Waiting for the source database for 0:0[3-9]: the rows of schools? [^ ]+"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return notice->isVisible() && notice->text().contains(waiting); }, 30000))
        << notice->text().toStdString();
    EXPECT_TRUE(transferring());
}

// The command says so too, with the time waited, and a signal still ends it as always.
TEST_F(StuckSource, TheCommandSaysThatItWaitsForTheSource)
{
    QProcess process;
    QString errors;
    QObject::connect(&process, &QProcess::readyReadStandardError,
                     [&] { errors += QString::fromLocal8Bit(process.readAllStandardError()); });
    process.start(QStringLiteral(TAVOVL_BINARY),
                  {QStringLiteral("transfer"), QStringLiteral("--user"), QStringLiteral("halt"),
                   QStringLiteral("--database"), StandIn::socketDir(),
                   QStringLiteral("--password-stdin"), QStringLiteral("--yes"),
                   QStringLiteral("--store"), store.path()});
    process.write(StandIn::password().toUtf8() + '\n');
    process.closeWriteChannel();
    const QRegularExpression waiting(
        QStringLiteral("\ntavovl transfer: Waiting for the source database for 0:0[3-9]: the "
                       "rows of schools? [^ ]+"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return errors.contains(waiting); }, 30000))
        << errors.toStdString();
    ASSERT_TRUE(ProcessControl::signalRunning(process, SIGINT)) << errors.toStdString();
    ASSERT_TRUE(process.waitForFinished(settleMs));
    EXPECT_EQ(process.exitCode(), 130) << errors.toStdString();
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

} // namespace
