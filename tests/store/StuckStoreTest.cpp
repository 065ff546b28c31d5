#include "store/LocalStore.h"
#include "tests/support/FixtureStatements.h"
#include "tests/support/ProcessControl.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/StandIn.h"
#include "tests/support/StoreBackendStore.h"
#include "tests/transfer/TransferFixture.h"
#include "transfer/TransferWorker.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// The shared store's server stops answering part-way through a transfer (the writer's session
// stopped, as a hung server or a dead link would leave it): Cancel, a signal and the timeout
// end the run at once with the store as it was; and a program killed while its writer waits
// loses its session, and the office's transfer lock with it. Each test holds the store's
// master table locked from a session of its own until the transfer's writer waits for it,
// stops that writer's server process, and lets the table go; the process is continued when
// the test ends, and at the latest after a deadline.
namespace {

// Far more than a settled run needs, far less than a run waiting for the store would take.
constexpr int settleMs = 10000;
constexpr auto continueAtTheLatest = std::chrono::seconds(90);

// The store session that holds master locked and watches the others.
class StoreBlocker
{
public:
    explicit StoreBlocker(const StoreLocation &store)
    {
        Result<ScopedConnection> opened =
            LocalStore::openScoped(u"storeBlocker", store, LocalStore::Access::SetUp);
        EXPECT_OK(opened);
        if (opened)
            m_connection.emplace(std::move(*opened));
    }
    ~StoreBlocker()
    {
        if (m_connection)
            m_connection->database().rollback();
    }

    Result<> lockMaster()
    {
        if (!m_connection)
            return Failure{QStringLiteral("the blocker has no connection to the store")};
        QSqlDatabase db = m_connection->database();
        if (!db.transaction())
            return Failure{QStringLiteral("begin: ") + db.lastError().text()};
        // Readers go on (the program checks the store's columns first); writers wait.
        return FixtureStatements::run(db, {QStringLiteral("lock table master in share mode")});
    }
    void release() { m_connection->database().rollback(); }

    // The server process of a transfer's writer (it holds the transfer lock) that waits for
    // master; 0 when none does in time.
    qint64 waiterOfMaster(int timeoutMs) const
    {
        qint64 pid = 0;
        (void)QTest::qWaitFor(
            [&] {
                QSqlQuery query(m_connection->database());
                if (query.exec(QStringLiteral(
                        "select w.pid from pg_locks w where not w.granted and w.relation = "
                        "'master'::regclass and exists (select 1 from pg_locks a where a.pid = "
                        "w.pid and a.locktype = 'advisory' and a.granted)")) &&
                    query.next())
                    pid = query.value(0).toLongLong();
                return pid != 0;
            },
            timeoutMs);
        return pid;
    }
    // How many sessions hold the transfer lock: its key is "TAVOVL" in ASCII, whose halves an
    // advisory lock shows as classid and objid. Other advisory locks of the cluster (the
    // stand-in's, while a test makes a role) do not count.
    int transferLockHolders() const
    {
        constexpr qint64 transferLockKey = 0x54'41'56'4F'56'4CLL;
        QSqlQuery query(m_connection->database());
        query.prepare(QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' "
                                     "and granted and objsubid = 1 and classid::bigint = ? "
                                     "and objid::bigint = ?"));
        query.addBindValue(transferLockKey >> 32);
        query.addBindValue(transferLockKey & 0xFFFFFFFFLL);
        if (!query.exec() || !query.next())
            return -1;
        return query.value(0).toInt();
    }

private:
    std::optional<ScopedConnection> m_connection;
};

// Stops a server process and continues it when it goes, at the latest after a deadline, so
// that nothing stays stopped even when a test fails or hangs.
class StoppedProcess
{
public:
    explicit StoppedProcess(qint64 pid) : m_shared(std::make_shared<Shared>())
    {
        m_shared->pid = pid;
        ::kill(pid_t(pid), SIGSTOP);
        m_deadline = std::thread([shared = m_shared] {
            std::unique_lock lock(shared->mutex);
            shared->done.wait_for(lock, continueAtTheLatest, [&] { return shared->ending; });
            ::kill(pid_t(shared->pid), SIGCONT);
        });
    }
    ~StoppedProcess()
    {
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->ending = true;
        }
        m_shared->done.notify_all();
        m_deadline.join();
    }
    StoppedProcess(const StoppedProcess &) = delete;
    StoppedProcess &operator=(const StoppedProcess &) = delete;

private:
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable done;
        bool ending = false;
        qint64 pid = 0;
    };
    std::shared_ptr<Shared> m_shared;
    std::thread m_deadline;
};

class StuckStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (StandIn::dir().isEmpty())
            GTEST_SKIP() << "no source stand-in (TAVOVL_STANDIN_DIR)";
        if (!store.ready())
            GTEST_SKIP() << store.ready().error().toStdString();
        ASSERT_OK(store.dropTables());
        ASSERT_OK(store.init());
        ASSERT_OK(store.exec(TransferFixture::previousContent()));
        const Result<QString> dumped = TransferFixture::dump(store.location());
        ASSERT_OK(dumped);
        before = *dumped;
        blocker = std::make_unique<StoreBlocker>(store.location());
        ASSERT_OK(blocker->lockMaster());
    }
    void TearDown() override
    {
        stopped.reset();
        blocker.reset();
    }

    // Once the transfer's writer waits for master: its server process stopped, master let go.
    void stopTheWriter()
    {
        const qint64 pid = blocker->waiterOfMaster(30000);
        ASSERT_GT(pid, 0) << "no writer waits for the store";
        stopped = std::make_unique<StoppedProcess>(pid);
        blocker->release();
    }

    StoreBackendStore store{StoreBackend::PostgreSql};
    QString before;
    std::unique_ptr<StoreBlocker> blocker;
    std::unique_ptr<StoppedProcess> stopped;
};

enum class End { Cancel, Timeout };

class StuckStoreRun : public StuckStore, public ::testing::WithParamInterface<End>
{
};

TEST_P(StuckStoreRun, EndsAtOnceWithTheStoreAsItWas)
{
    TransferWorker worker(StandIn::address(), store.location());
    worker.setSourceTimeout(GetParam() == End::Timeout ? 2 : 600);
    worker.start();
    ASSERT_NO_FATAL_FAILURE(stopTheWriter());

    QElapsedTimer clock;
    clock.start();
    if (GetParam() == End::Cancel)
        worker.cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return worker.isSettled(); }, 2000 + settleMs));
    EXPECT_LT(clock.elapsed(), 2000 + settleMs);
    // Settled while the store still keeps the writer's statement.
    EXPECT_FALSE(worker.isFinished());
    const Result<TransferRun::Ended> settled = worker.settledResult();
    if (GetParam() == End::Cancel) {
        EXPECT_OK(TransferFixture::endedAs(settled, TransferRun::Ending::Cancelled));
    } else {
        EXPECT_FALSE(settled.ok());
        EXPECT_EQ(settled.error(),
                  QStringLiteral("The local store (ODBC data source \"TAVOVL\") sent nothing for "
                                 "2 seconds while the transfer waited for it to check that it "
                                 "can be written. The transfer was stopped.\n"
                                 "The local store holds the data it held before."));
    }

    // Once the store answers again, the writer rolls back and ends.
    stopped.reset();
    ASSERT_TRUE(worker.wait(60000));
    EXPECT_FALSE(TransferFixture::committed(worker.result()).ok());
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

INSTANTIATE_TEST_SUITE_P(Store, StuckStoreRun, ::testing::Values(End::Cancel, End::Timeout),
                         [](const auto &info) {
                             return std::string(info.param == End::Cancel ? "Cancel" : "Timeout");
                         });

QProcess *startTransferCommand(QProcess &process)
{
    process.start(QStringLiteral(TAVOVL_BINARY),
                  {QStringLiteral("transfer"), QStringLiteral("--user"), StandIn::userId(),
                   QStringLiteral("--database"), StandIn::socketDir(),
                   QStringLiteral("--password-stdin"), QStringLiteral("--yes")});
    if (!process.waitForStarted(30000))
        return nullptr;
    process.write(StandIn::password().toUtf8() + '\n');
    process.closeWriteChannel();
    return &process;
}

// SIGTERM while the store keeps the command's writer: the one line and 143, at once.
TEST_F(StuckStore, TheCommandEndsAtTheFirstSignal)
{
    QProcess process;
    ASSERT_TRUE(startTransferCommand(process));
    ASSERT_NO_FATAL_FAILURE(stopTheWriter());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ProcessControl::signalRunning(process, SIGTERM));
    const bool ended = process.waitForFinished(settleMs);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the first signal did not end the command";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 143);
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError())
                    .trimmed()
                    .endsWith(QStringLiteral(
                        "tavovl transfer: cancelled: the local store holds what it held before")));
    stopped.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return blocker->transferLockHolders() == 0; }, 30000));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

// A program killed while its writer waits for the store: the server ends the session, and the
// transfer lock with it, while the table it waited for is still held.
TEST_F(StuckStore, AKilledProgramLeavesNoTransferLockBehind)
{
    QProcess process;
    ASSERT_TRUE(startTransferCommand(process));
    ASSERT_NE(blocker->waiterOfMaster(30000), 0) << "no writer waits for the store";
    EXPECT_EQ(blocker->transferLockHolders(), 1);
    process.kill();
    process.waitForFinished();
    EXPECT_TRUE(QTest::qWaitFor([&] { return blocker->transferLockHolders() == 0; }, 30000))
        << "the killed program's session still holds the transfer lock";
    blocker->release();
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

} // namespace
