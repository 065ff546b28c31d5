#include "database/ConnectionNames.h"
#include "shell/LauncherWindow.h"
#include "shell/MainWindow.h"
#include "tests/support/FindControl.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TempStore.h"
#include "transfer/ui/TransferScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>

#include <gtest/gtest.h>

#include "widgets/ExitConfirmation.h"

namespace {

class LogonToStandIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        launcher = new LauncherWindow();
        launcher->show();
    }
    void TearDown() override
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        QApplication::processEvents();
    }
    void logOn(const QString &password, QPushButton *button)
    {
        control<QLineEdit>("txtUserId")->setText(StandIn::userId());
        control<QLineEdit>("txtPassword")->setText(password);
        control<QLineEdit>("txtDatabase")->setText(StandIn::socketDir());
        button->click();
    }
    QStringList childNames() const
    {
        QStringList names;
        for (QMdiSubWindow *window :
             findControl<QMdiArea>(MainWindow::instance(), "mdiArea")->subWindowList())
            names << window->widget()->objectName();
        return names;
    }

    TempStore store;
    MessageRecorder messages;
    // The launcher's control of that object name.
    template <typename W = QPushButton> W *control(const char *name) const
    {
        return findControl<W>(launcher.data(), name);
    }

    QPointer<LauncherWindow> launcher;
};

TEST_F(LogonToStandIn, RightPasswordOpensTheChosenScreenInsideTheMainWindow)
{
    logOn(StandIn::password(), control("cmdtrans"));
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.last().text.toStdString();
    ASSERT_NE(MainWindow::instance(), nullptr);
    EXPECT_EQ(MainWindow::instance()->windowTitle(), QStringLiteral("KEP - Veldra"));
    EXPECT_EQ(childNames(), QStringList{QStringLiteral("frmtransfer")});
    EXPECT_TRUE(QSqlDatabase::database(ConnectionNames::loggedOnSource, false).isOpen());
    EXPECT_TRUE(launcher->isVisible()) << "the launcher stays behind the main window";

    // A second logon from the launcher adds a further child to the same main window.
    logOn(StandIn::password(), control("cmdview"));
    EXPECT_EQ(childNames(),
              (QStringList{QStringLiteral("frmtransfer"), QStringLiteral("TableView")}));

    // The exit confirmation closes the main window and its connections; the boxes stay filled.
    QWidget *child =
        findControl<QMdiArea>(MainWindow::instance(), "mdiArea")->subWindowList().first()->widget();
    EXPECT_TRUE(confirmExitAndCloseMain(child));
    EXPECT_EQ(messages.last().text, QStringLiteral("Want To Exit"));
    EXPECT_EQ(messages.last().title, QStringLiteral("KEP-Veldra"));
    EXPECT_EQ(MainWindow::instance(), nullptr);
    EXPECT_FALSE(QSqlDatabase::contains(ConnectionNames::loggedOnSource));
    EXPECT_FALSE(QSqlDatabase::contains(ConnectionNames::mainWindowStore));
    EXPECT_EQ(control<QLineEdit>("txtUserId")->text(), StandIn::userId());
}

// The transfer screen the logon opens transfers with the logon's values, over connections of its
// own; once the schema browser has closed the logon's connection, a transfer needs a new logon.
TEST_F(LogonToStandIn, TheTransferScreenTransfersWithTheLogonUntilItsConnectionIsClosed)
{
    logOn(StandIn::password(), control("cmdtrans"));
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.last().text.toStdString();
    auto *area = findControl<QMdiArea>(MainWindow::instance(), "mdiArea");
    auto *screen = qobject_cast<TransferScreen *>(area->subWindowList().first()->widget());
    ASSERT_NE(screen, nullptr);
    const auto transfer = [&] {
        messages.clear();
        findControl<QPushButton>(screen, "Command1")->click();
        return QTest::qWaitFor(
            [&] { return findControl<QPushButton>(screen, "Command1")->isEnabled(); }, 60000);
    };
    ASSERT_TRUE(transfer());
    EXPECT_EQ(messages.last().text.toStdString(), " Transfered Successfully");

    logOn(StandIn::password(), control("cmdview"));
    ASSERT_EQ(childNames().constLast(), QStringLiteral("TableView"));
    area->subWindowList().constLast()->close();
    EXPECT_FALSE(QSqlDatabase::contains(ConnectionNames::loggedOnSource));
    ASSERT_TRUE(transfer());
    EXPECT_EQ(messages.last().text.toStdString(),
              "The source database is not connected: log on first.\n"
              "The local store holds the data it held before.");
}

TEST_F(LogonToStandIn, WrongPasswordShowsTheDriversText)
{
    logOn(QStringLiteral("not-the-password"), control("cmdtrans"));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().icon, QMessageBox::Critical);
    EXPECT_EQ(messages.last().title, QStringLiteral("TAVOVL"));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("password authentication failed")))
        << messages.last().text.toStdString();
    EXPECT_FALSE(messages.last().text.contains(QStringLiteral("not-the-password")));
    EXPECT_TRUE(control<QLineEdit>("txtUserId")->text().isEmpty());
    EXPECT_EQ(MainWindow::instance(), nullptr);
}

} // namespace
