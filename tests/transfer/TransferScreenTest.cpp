#include "transfer/ui/TransferScreen.h"
#include "database/ConnectionNames.h"
#include "source/LogonState.h"
#include "source/SourceLogon.h"
#include "tests/support/FindControl.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/StandIn.h"
#include "tests/support/TempStore.h"
#include "tests/transfer/TransferFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fixture has the same name as the window under test, so inside it the window must be written
// ::TransferScreen; the bare name means the fixture.
class TransferScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here still runs TearDown, which therefore has to cope with a screen that was
        // never made.
        if (StandIn::dir().isEmpty())
            GTEST_SKIP() << "no source stand-in (TAVOVL_STANDIN_DIR)";
        LogonState::current().setLogon(QStringLiteral("tavo"), QString(), QString());
        LogonState::current().setSourceAddress(StandIn::address());
        // The store gets its old content before the dump, so the baseline is not empty and a lost
        // or half-replaced store shows up as a difference.
        ASSERT_OK(store.exec(TransferFixture::previousContent()));
        const Result<QString> dumped = TransferFixture::dump(store.location());
        ASSERT_OK(dumped);
        before = *dumped;
        screen = std::make_unique<::TransferScreen>();
        // A child widget reports isVisible() as false while its window is hidden, so without this
        // the checks on fraProgress would prove nothing.
        screen->show();
        QApplication::setActiveWindow(screen.get());
    }
    void TearDown() override
    {
        // The window goes first, while the logon state and the store it worked with are still
        // there.
        screen.reset();
        LogonState::current().setSourceAddress({});
        // A logon that a cancel gave up ends on its own thread soon after.
        EXPECT_TRUE(QTest::qWaitFor([] { return SourceLogon::givenUpUnderWay() == 0; }, 60000));
    }
    // Presses TRANSFER and waits until the transfer has ended and said so.
    void transfer()
    {
        // With no answer queued, the tests that call this rely on the confirmation being taken as
        // Yes.
        control("Command1")->click();
        // The button is also enabled before a transfer starts, so this wait means something only
        // because the click has already disabled it on return; CancelAsksThenRollsBack asserts
        // that.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !transferring(); }, 60000));
    }

    MessageRecorder messages;
    TempStore store;
    QString before;
    // TRANSFER takes no press while a transfer runs.
    bool transferring() const { return !control("Command1")->isEnabled(); }
    // The screen's control of that object name.
    template <typename W = QPushButton> W *control(const char *name) const
    {
        return findControl<W>(screen.get(), name);
    }

    // Declared last so that it is destroyed first, before the store and the recorder, even if
    // TearDown did not reset it.
    std::unique_ptr<::TransferScreen> screen;
};

// The transfer opens connections of its own: the main window's store connection is not the
// screen's to open again.
TEST_F(TransferScreen, LoadsWithTheUserIdAsCaptionAndLeavesTheStoreConnectionsAlone)
{
    // The logon was set as "tavo" in lower case; the caption shows it in capitals.
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("TAVO"));
    EXPECT_FALSE(QSqlDatabase::contains(ConnectionNames::mainWindowStore));
    EXPECT_EQ(control("Command1")->text(), QStringLiteral("TRANSFER"));
    EXPECT_EQ(control("cmd_exit")->text(), QStringLiteral("E X I T"));
    EXPECT_EQ(control<QLabel>("Label1")->text(),
              QStringLiteral("Press \"TRANSFER\" Button to Transfer Data From"));
    EXPECT_EQ(control<QLabel>("Label2")->text(), QStringLiteral(" U-TAVO To My-TAVO"));
    EXPECT_FALSE(control<QGroupBox>("fraProgress")->isVisible());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(TransferScreen, NoAtTheConfirmationChangesNothing)
{
    messages.answerNext(QMessageBox::No);
    control("Command1")->click();
    // Fatal on purpose: last() below needs a recorded message.
    ASSERT_EQ(messages.shown().size(), 1);
    const MessageRequest question = messages.last();
    EXPECT_EQ(question.text, QStringLiteral("Do You Want To Transfer Data"));
    EXPECT_EQ(question.title, QStringLiteral("TAVO>>>TAVOVL"));
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_FALSE(transferring());
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

TEST_F(TransferScreen, YesRefillsTheStoreAndSaysSoAfterTheCommit)
{
    transfer();
    // Two messages: the confirmation, then the result.
    ASSERT_EQ(messages.shown().size(), 2);
    const MessageRequest done = messages.last();
    EXPECT_EQ(done.text, QStringLiteral(" Transfered Successfully"));
    EXPECT_EQ(done.title, QStringLiteral("TAVOVL"));
    EXPECT_EQ(done.icon, QMessageBox::NoIcon);
    EXPECT_EQ(done.buttons, QMessageBox::Ok);
    const Result<QString> after = TransferFixture::dump(store.location());
    ASSERT_OK(after);
    // The old content's marker must be gone, which shows the store was refilled and not merely
    // added to.
    EXPECT_FALSE(after->contains(QStringLiteral("OLD00000001")));
    EXPECT_EQ(after->count(QStringLiteral("master:")), 9);
    EXPECT_TRUE(control("Command1")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>("fraProgress")->isVisible());
    // Qt moves the focus off a button that gets disabled, so it has to be back on TRANSFER once
    // the run ends.
    EXPECT_EQ(screen->focusWidget(), control("Command1")) << "Enter would ask to exit";
}

// A source that lists no school empties the store only when the operator says so.
TEST_F(TransferScreen, ASourceWithoutSchoolsAsksBeforeEmptyingTheStore)
{
    LogonState::current().setSourceAddress(
        StandIn::address(StandIn::connectionStringOf(QStringLiteral("closed"))));
    const QString emptyQuestion = QStringLiteral(
        "The source database lists no operational school. Do You Want To Empty The Local Store?");
    // Answers are used in order: Yes starts the transfer, No refuses the emptying. The third
    // message then reports that the store was kept.
    messages.answerNext(QMessageBox::Yes);
    messages.answerNext(QMessageBox::No);
    transfer();
    ASSERT_EQ(messages.shown().size(), 3);
    EXPECT_EQ(messages.shown().at(1).text, emptyQuestion);
    EXPECT_EQ(messages.shown().at(1).title, QStringLiteral("TAVO>>>TAVOVL"));
    EXPECT_EQ(messages.shown().at(1).buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(messages.shown().at(1).defaultButton, QMessageBox::No) << "Enter keeps the store";
    EXPECT_EQ(messages.last().text,
              QStringLiteral("The local store holds the data it held before."));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);

    // Clearing the recorder restarts the count, so the second run's question is again at position
    // 1.
    messages.clear();
    messages.answerNext(QMessageBox::Yes);
    messages.answerNext(QMessageBox::Yes);
    control("Command1")->click();
    // Agreeing to empty the store ends without a further message, so the question stays the last
    // of two. The count is checked again after the transfer has ended, to catch a late message.
    EXPECT_TRUE(QTest::qWaitFor([this] { return messages.shown().size() == 2; }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !transferring(); }, 60000));
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last().text, emptyQuestion);
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), QString());
}

// What one transfer sets for the whole process (the one-transfer-at-a-time flag, its named
// connections) is gone once it has ended: each test runs in a process of its own, so
// only a second transfer in the same process shows what the first left behind.
TEST_F(TransferScreen, ASecondTransferRunsAsTheFirstAndLeavesNothingSet)
{
    const QStringList connections = QSqlDatabase::connectionNames();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        messages.clear();
        transfer();
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.last().text.toStdString(), " Transfered Successfully");
        QStringList now = QSqlDatabase::connectionNames();
        // connectionNames() promises no order, so both lists are sorted before they are compared.
        now.sort();
        QStringList expected = connections;
        expected.sort();
        EXPECT_EQ(now, expected);
    }
    const Result<QString> after = TransferFixture::dump(store.location());
    ASSERT_OK(after);
    EXPECT_EQ(after->count(QStringLiteral("master:")), 9);
}

TEST_F(TransferScreen, CancelAsksThenRollsBack)
{
    control("Command1")->click();
    // The click returns with the transfer still under way, and no events are processed here before
    // Cancel is pressed, so the transfer cannot be seen to finish first.
    ASSERT_TRUE(transferring());
    EXPECT_TRUE(control<QGroupBox>("fraProgress")->isVisible());
    EXPECT_FALSE(control("Command1")->isEnabled());
    control("cmdCancel")->click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !transferring(); }, 60000));

    // Three messages: the confirmation at 0, the cancel question at 1 and the closing notice at 2.
    ASSERT_EQ(messages.shown().size(), 3);
    EXPECT_EQ(messages.shown().at(1).icon, QMessageBox::Question);
    EXPECT_EQ(messages.shown().at(1).title, QStringLiteral("TAVO>>>TAVOVL"));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("cancelled")));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

TEST_F(TransferScreen, AFailureShowsTheDriversTextAndLeavesTheStore)
{
    // A logon the server refuses when the transfer logs on.
    LogonState::current().setSourceAddress(
        StandIn::address(StandIn::connectionString(QStringLiteral("not-the-password"))));
    transfer();
    ASSERT_EQ(messages.shown().size(), 2);
    const MessageRequest failure = messages.last();
    EXPECT_EQ(failure.icon, QMessageBox::Critical);
    EXPECT_EQ(failure.title, QStringLiteral("TAVOVL"));
    EXPECT_TRUE(failure.text.contains(QStringLiteral("password"))) << failure.text.toStdString();
    EXPECT_TRUE(
        failure.text.endsWith(QStringLiteral("\nThe local store holds the data it held before.")))
        << failure.text.toStdString();
    // No line of the message may consist of a lone semicolon, as joining an empty error text to
    // another could leave.
    EXPECT_FALSE(failure.text.contains(QStringLiteral("\n;\n")));
    // The driver's text is shown to the operator, but the password that was tried must not appear
    // in it.
    EXPECT_FALSE(failure.text.contains(QStringLiteral("not-the-password")));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

// Once the logon's connection is closed (the schema browser's closing, a failed logon), a
// transfer needs a new logon.
TEST_F(TransferScreen, WithoutALogonTheTransferAsksForOneAndLeavesTheStore)
{
    // Cleared after the window was built, so the address has to be read when the transfer starts.
    // The confirmation still comes first, hence two messages.
    LogonState::current().setSourceAddress({});
    transfer();
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last().icon, QMessageBox::Critical);
    EXPECT_EQ(messages.last().text.toStdString(),
              "The source database is not connected: log on first.\n"
              "The local store holds the data it held before.");
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

} // namespace
