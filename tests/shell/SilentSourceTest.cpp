#include "database/ConnectionNames.h"
#include "database/OdbcNative.h"
#include "shell/LauncherWindow.h"
#include "shell/MainWindow.h"
#include "source/LogonState.h"
#include "source/SourceConnectionString.h"
#include "source/SourceDatabase.h"
#include "source/SourceLogon.h"
#include "tests/support/FindControl.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ProcessControl.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/SilentListener.h"
#include "tests/support/StandIn.h"
#include "tests/support/TempStore.h"
#include "transfer/TransferSettings.h"
#include "transfer/TransferWorker.h"
#include "transfer/ui/TransferScreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

// A source that takes the logon and never answers: the logon gives up at the timeout with its
// own message, and Cancel, closing its dialog and the signals end it at once, in the launcher,
// the transfer's own logon and the transfer command alike; a logon that answers hands over a
// connection that works as one opened directly.
namespace {

using namespace std::chrono_literals;

// Far less than a logon left to the driver would wait, far more than a prompt answer needs on
// a loaded machine.
constexpr qint64 promptMs = 8000;

QString silentConnectionString(const SilentListener &silent)
{
    return SourceConnectionString::build(StandIn::userId(), StandIn::password(), silent.socketDir(),
                                         false);
}

class SilentSource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (StandIn::dir().isEmpty())
            GTEST_SKIP() << "no source stand-in (TAVOVL_STANDIN_DIR): no driver registered";
        ASSERT_OK(listener->ready());
    }
    // The logons given up end once the listener's sessions close: none is left running when
    // the test's process ends.
    void TearDown() override
    {
        listener.reset();
        EXPECT_TRUE(QTest::qWaitFor([] { return SourceLogon::givenUpUnderWay() == 0; }, 30000));
    }

    std::unique_ptr<SilentListener> listener = std::make_unique<SilentListener>();
};

TEST_F(SilentSource, TheLogonGivesUpAtItsTimeoutAndCancelEndsItAtOnce)
{
    {
        QElapsedTimer clock;
        clock.start();
        SourceLogon logon(silentConnectionString(*listener), 2s);
        logon.waitUntilEnded({});
        const Result<SourceLogon::Taking> taken = logon.takeAs(QStringLiteral("silentLogon"));
        EXPECT_LT(clock.elapsed(), promptMs);
        EXPECT_GE(clock.elapsed(), 1900);
        EXPECT_EQ(taken.error(),
                  QStringLiteral("The source database did not answer the logon within 2 seconds."));
        EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("silentLogon")));
    }
    {
        SourceLogon logon(silentConnectionString(*listener), 0s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return listener->accepted() >= 2; }, promptMs));
        EXPECT_FALSE(logon.wait(300ms)) << "0 s waits for ever";
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(200, [&logon] { logon.cancel(); });
        logon.waitUntilEnded([] {
            QCoreApplication::processEvents();
            return false;
        });
        EXPECT_LT(clock.elapsed(), promptMs);
        const Result<SourceLogon::Taking> taken = logon.takeAs(QStringLiteral("silentLogon"));
        ASSERT_OK(taken) << "a cancelled logon is no failure";
        EXPECT_EQ(*taken, SourceLogon::Taking::GivenUp);
        EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("silentLogon")));
        EXPECT_GE(SourceLogon::givenUpUnderWay(), 1);
    }
}

// A transfer logs on on its own thread: the logon's timeout ends the run with the logon's own
// message, and a cancel gives the logon up at once.
TEST_F(SilentSource, TheTransfersLogonEndsAtItsTimeoutAndACancelEndsItAtOnce)
{
    const TempStore store;
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel" : "timeout");
        const int acceptedBefore = listener->accepted();
        TransferWorker worker({silentConnectionString(*listener), cancel ? 0s : 2s},
                              store.location());
        QElapsedTimer clock;
        clock.start();
        worker.start();
        if (cancel) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return listener->accepted() > acceptedBefore; }, promptMs));
            EXPECT_EQ(worker.latestProgress().describe().toStdString(),
                      "Logging on to the source database...");
            clock.restart();
            worker.cancel();
        }
        ASSERT_TRUE(worker.wait(promptMs)) << "still waiting for the source";
        EXPECT_LT(clock.elapsed(), promptMs);
        const Result<TransferRun::Ended> result = worker.result();
        if (cancel) {
            ASSERT_OK(result);
            EXPECT_EQ(result->ending, TransferRun::Ending::Cancelled);
            EXPECT_FALSE(worker.logonFailure());
        } else {
            EXPECT_FALSE(result.ok());
            EXPECT_EQ(worker.logonFailure().value_or(QString()).toStdString(),
                      "The source database did not answer the logon within 2 seconds.");
        }
    }
}

// While the transfer logs on, its screen says so, with the bar only busy; Cancel ends it.
TEST_F(SilentSource, TheTransferScreenSaysThatTheTransferLogsOn)
{
    const TempStore store;
    MessageRecorder messages;
    LogonState::current().setSourceAddress({silentConnectionString(*listener), 0s});
    {
        TransferScreen screen;
        screen.show();
        findControl<QPushButton>(&screen, "Command1")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return listener->accepted() >= 1; }, promptMs));
        // A tick of the screen's timer shows the run's own progress; a loaded machine may be late.
        const QLabel *progress = findControl<QLabel>(&screen, "lblProgress");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return progress->text() == QStringLiteral("Logging on to the source database...");
            },
            promptMs))
            << progress->text().toStdString();
        EXPECT_EQ(findControl<QProgressBar>(&screen, "progressBar")->maximum(), 0);
        findControl<QPushButton>(&screen, "cmdCancel")->click();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return findControl<QPushButton>(&screen, "Command1")->isEnabled(); }, promptMs));
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("cancelled")))
            << messages.last().text.toStdString();
    }
    LogonState::current().setSourceAddress({});
}

TEST_F(SilentSource, ALogonThatAnswersHandsOverAWorkingConnection)
{
    SourceLogon logon(StandIn::connectionString(), 30s);
    logon.waitUntilEnded({});
    const Result<std::optional<ScopedConnection>> answered = logon.takeScoped(u"answeredLogon");
    ASSERT_OK(answered);
    ASSERT_TRUE(answered->has_value()) << "not given up";
    const ScopedConnection &taken = **answered;
    QSqlQuery query(taken.database());
    ASSERT_TRUE(query.exec(QStringLiteral("select count(*) from zodez_master")));
    EXPECT_TRUE(query.next());
    EXPECT_NE(OdbcNative::connectionHandle(taken.name()), nullptr);
    // A further connection like it, from the settings the handed-over connection keeps.
    const Result<ScopedConnection> clone = SourceDatabase::openClone(taken.name(), u"clone");
    ASSERT_OK(clone);
    EXPECT_TRUE(clone->database().isOpen());

    SourceLogon wrong(StandIn::connectionString(QStringLiteral("not the password")), 30s);
    wrong.waitUntilEnded({});
    const Result<SourceLogon::Taking> refused = wrong.takeAs(QStringLiteral("wrongLogon"));
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error().isEmpty()) << "the driver's text";
}

// The transfer command: the timeout ends it with its message and status 1; a signal during the
// logon cancels it as afterwards; after the line that says it logs on, one line and the
// signal's status.
struct CommandCase
{
    const char *name;
    int signal; // 0: none, the timeout ends it
    int exitStatus;
    const char *lastLine;
};

void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.name;
}

class SilentSourceCommand : public SilentSource, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(SilentSourceCommand, EndsPromptlyWithItsStatusAndOneLine)
{
    const CommandCase &c = GetParam();
    TempStore store;
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(TAVOVL_BINARY),
                  {QStringLiteral("transfer"), QStringLiteral("--user"), StandIn::userId(),
                   QStringLiteral("--database"), listener->socketDir(),
                   QStringLiteral("--password-stdin"), QStringLiteral("--yes"),
                   QStringLiteral("--source-timeout"),
                   c.signal ? QStringLiteral("600") : QStringLiteral("2"),
                   QStringLiteral("--store"), store.path()});
    ASSERT_TRUE(process.waitForStarted(30000));
    process.write(StandIn::password().toUtf8() + '\n');
    process.closeWriteChannel();
    if (c.signal) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return listener->accepted() >= 1; }, 30000));
        clock.restart();
        ASSERT_TRUE(ProcessControl::signalRunning(process, c.signal));
    }
    const bool ended = process.waitForFinished(int(promptMs));
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    ASSERT_TRUE(ended) << "still waiting for the source";
    EXPECT_LT(clock.elapsed(), promptMs);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.exitStatus);
    const QStringList lines =
        QString::fromLocal8Bit(process.readAllStandardError()).trimmed().split(u'\n');
    EXPECT_EQ(lines.constFirst().toStdString(),
              "tavovl transfer: Logging on to the source database...");
    EXPECT_EQ(lines.constLast(), QString::fromLatin1(c.lastLine));
    EXPECT_EQ(lines.filter(QStringLiteral("cancelled")).size(), c.signal ? 1 : 0);
}

const CommandCase commandCases[] = {
    {"Timeout", 0, 1,
     "tavovl transfer: The source database did not answer the logon within 2 seconds."},
    {"Interrupted", SIGINT, 130,
     "tavovl transfer: cancelled: the local store holds what it held before"},
    {"Terminated", SIGTERM, 143,
     "tavovl transfer: cancelled: the local store holds what it held before"},
};

INSTANTIATE_TEST_SUITE_P(Logon, SilentSourceCommand, ::testing::ValuesIn(commandCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The launcher: a dialog says how long the logon has waited; Cancel and closing it give the
// logon up with nothing said and the boxes as typed; the timeout gives the failure message.
enum class LauncherEnd { Cancel, Close, Timeout };

class SilentSourceLauncher : public SilentSource, public ::testing::WithParamInterface<LauncherEnd>
{
protected:
    void TearDown() override
    {
        QSettings().remove(TransferSettings::sourceTimeoutKey());
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        QApplication::processEvents();
        SilentSource::TearDown();
    }
    TempStore store;
    MessageRecorder messages;
};

TEST_P(SilentSourceLauncher, ShowsTheWaitAndEndsItAsAsked)
{
    const LauncherEnd end = GetParam();
    QSettings().setValue(TransferSettings::sourceTimeoutKey(),
                         end == LauncherEnd::Timeout ? 3 : 600);
    LauncherWindow launcher;
    launcher.show();
    findControl<QLineEdit>(&launcher, "txtUserId")->setText(StandIn::userId());
    findControl<QLineEdit>(&launcher, "txtPassword")->setText(StandIn::password());
    findControl<QLineEdit>(&launcher, "txtDatabase")->setText(listener->socketDir());

    QString waitingText;
    QElapsedTimer clock;
    // Looks at the dialog once it shows, then ends the wait as the case asks.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QStringLiteral("logonWait") || !dialog->isVisible())
            return;
        waitingText = dialog->labelText();
        if (end == LauncherEnd::Timeout || !waitingText.contains(QStringLiteral(": 1 s")))
            return;
        watch.stop();
        clock.start();
        if (end == LauncherEnd::Cancel)
            dialog->findChild<QPushButton *>()->click();
        else
            dialog->close();
    });
    watch.start(50);
    QElapsedTimer whole;
    whole.start();
    findControl<QPushButton>(&launcher, "cmdtrans")->click();
    watch.stop();

    EXPECT_TRUE(waitingText.startsWith(
        QStringLiteral("Waiting for the source database to answer the logon: ")))
        << waitingText.toStdString();
    EXPECT_EQ(MainWindow::instance(), nullptr) << "no screen opens";
    EXPECT_FALSE(QSqlDatabase::database(ConnectionNames::loggedOnSource, false).isOpen());
    if (end == LauncherEnd::Timeout) {
        EXPECT_LT(whole.elapsed(), 3000 + promptMs);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("The source database did not answer the logon within 3 seconds."));
        EXPECT_TRUE(findControl<QLineEdit>(&launcher, "txtUserId")->text().isEmpty());
        EXPECT_TRUE(waitingText.endsWith(QStringLiteral("(it gives up after 3 s).")));
    } else {
        EXPECT_LT(clock.elapsed(), promptMs);
        EXPECT_TRUE(messages.shown().isEmpty()) << messages.last().text.toStdString();
        EXPECT_EQ(findControl<QLineEdit>(&launcher, "txtUserId")->text(), StandIn::userId());
    }
}

INSTANTIATE_TEST_SUITE_P(Launcher, SilentSourceLauncher,
                         ::testing::Values(LauncherEnd::Cancel, LauncherEnd::Close,
                                           LauncherEnd::Timeout),
                         [](const auto &info) {
                             switch (info.param) {
                             case LauncherEnd::Cancel:
                                 return std::string("Cancel");
                             case LauncherEnd::Close:
                                 return std::string("Close");
                             case LauncherEnd::Timeout:
                                 return std::string("Timeout");
                             }
                             return std::string();
                         });

} // namespace
