#include "browser/ui/SchemaBrowserWindow.h"
#include "reportcard/ui/PrintAllRun.h"
#include "reportcard/ui/ReportCardSelectionScreen.h"
#include "reportcard/ui/ReportPreviewWindow.h"
#include "shell/AboutBox.h"
#include "shell/LauncherWindow.h"
#include "shell/MainWindow.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/reportcard/ListChoice.h"
#include "tests/support/FindControl.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"
#include "transfer/ui/TransferScreen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// What a screen reader announces, read through the accessibility interfaces Qt gives it.
namespace {

using namespace CardFixture;
using namespace ListChoice;

QString nameOf(QWidget *control)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(control);
    return reader ? reader->text(QAccessible::Name) : QString();
}

QString valueOf(QWidget *control)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(control);
    return reader ? reader->text(QAccessible::Value) : QString();
}

// The caption a reader relates to the control as its label.
QString labelOf(QWidget *control)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(control);
    if (!reader)
        return QString();
    for (const auto &[other, relation] : reader->relations(QAccessible::Label))
        return other->text(QAccessible::Name);
    return QString();
}

// Every control of window that the operator works with or reads has a name. Qt's own parts of
// a list, a spin box or a grid are named through them.
void expectEveryControlNamed(QWidget *window)
{
    for (QWidget *control : window->findChildren<QWidget *>()) {
        bool part = control->objectName().startsWith(QLatin1StringView("qt_")) ||
                    qobject_cast<QHeaderView *>(control);
        for (QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
            part = part || qobject_cast<QAbstractItemView *>(up) ||
                   qobject_cast<QAbstractSpinBox *>(up) || qobject_cast<QComboBox *>(up);
        const bool interactive =
            qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control) ||
            qobject_cast<QComboBox *>(control) || qobject_cast<QAbstractItemView *>(control) ||
            qobject_cast<QProgressBar *>(control) || qobject_cast<QAbstractSpinBox *>(control) ||
            qobject_cast<QGraphicsView *>(control);
        if (part || !interactive)
            continue;
        EXPECT_FALSE(nameOf(control).trimmed().isEmpty())
            << window->objectName().toStdString() << ": " << control->objectName().toStdString()
            << " (" << control->metaObject()->className() << ") has no name";
    }
}

class AccessibleNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_OK(store.exec({insert("master", school("A0000000001", "Block A", "Government"))}));
        ASSERT_OK(store.exec(teachers("A0000000001", 3)));
    }
    void TearDown() override
    {
        if (MainWindow *main = MainWindow::instance())
            main->close();
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempStore store;
    MessageRecorder messages;
};

} // namespace

TEST_F(AccessibleNames, TheLauncherBoxesAreNamedByTheirCaptions)
{
    auto *launcher = new LauncherWindow();
    launcher->show();
    const struct
    {
        const char *box;
        const char *name;
        const char *caption;
    } boxes[] = {{"txtUserId", "User ID", "User ID :"},
                 {"txtPassword", "Password", "Password :"},
                 {"txtDatabase", "Database", "Database :"}};
    for (const auto &box : boxes) {
        auto *control = findControl<QLineEdit>(launcher, box.box);
        EXPECT_EQ(nameOf(control), box.name);
        EXPECT_EQ(labelOf(control), box.caption) << box.box;
    }
    EXPECT_EQ(nameOf(findControl(launcher, "cmdtrans")), "Data Transmission");
    expectEveryControlNamed(launcher);

    findControl(launcher, "cmd_about")->click();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<AboutBox *>(window))
            expectEveryControlNamed(window);
    }
}

TEST_F(AccessibleNames, TheSelectionListsAreAnnouncedByTheirCaptionsWithTheEntryAsValue)
{
    auto *screen = new ReportCardSelectionScreen();
    screen->show();
    const struct
    {
        const char *list;
        const char *name;
    } lists[] = {
        {"cmb_peblk", "PE Block"}, {"cmb_mgt", "Management"}, {"cmb_schools", "Select School"}};
    for (const auto &l : lists) {
        EXPECT_EQ(nameOf(list(screen, l.list)), l.name);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(list(screen, l.list))->role(),
                  QAccessible::ComboBox);
    }
    choose(list(screen, "cmb_peblk"), "Block A");
    choose(list(screen, "cmb_mgt"), "Government");
    chooseIndex(list(screen, "cmb_schools"), 1);
    EXPECT_EQ(nameOf(list(screen, "cmb_peblk")), "PE Block") << "the name stays";
    EXPECT_EQ(valueOf(list(screen, "cmb_peblk")), "Block A");
    EXPECT_EQ(valueOf(list(screen, "cmb_schools")),
              "A0000000001 - School A0000000001 (Village A0000000001)");
    EXPECT_EQ(labelOf(list(screen, "cmb_mgt")), "Management :");
    // The list's entries are still there for the reader to go through.
    QAccessibleInterface *schools =
        QAccessible::queryAccessibleInterface(list(screen, "cmb_schools"));
    ASSERT_EQ(schools->childCount(), 1);
    EXPECT_EQ(schools->child(0)->childCount(), 2);
    expectEveryControlNamed(screen);

    QTemporaryDir folder;
    screen->printAllToPdf(folder.filePath(QStringLiteral("cards.pdf")));
    ASSERT_TRUE(screen->printAllRun() && screen->printAllRun()->progress());
    EXPECT_EQ(nameOf(screen->printAllRun()->progress()->findChild<QProgressBar *>()),
              "Print All progress");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->printAllRun(); }, 60000));
    messages.clear();

    button(screen, "cmd_rptcard")->click();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *card = qobject_cast<ReportPreviewWindow *>(window)) {
            EXPECT_EQ(nameOf(card->findChild<QAbstractSpinBox *>("page")), "Page");
            expectEveryControlNamed(card);
        }
    }
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(AccessibleNames, ProgressBarTreeAndGridSayWhatTheyAre)
{
    const Result<MainWindow *> loaded = MainWindow::load();
    ASSERT_OK(loaded);
    MainWindow *main = *loaded;
    auto *transfer = new TransferScreen();
    main->showChild(transfer);
    auto *browser = new SchemaBrowserWindow(); // no source: its tree stays empty
    main->showChild(browser);
    EXPECT_EQ(nameOf(findControl<QProgressBar>(transfer, "progressBar")), "Transfer progress");
    EXPECT_EQ(nameOf(findControl(transfer, "cmd_exit")), "Exit");
    EXPECT_EQ(nameOf(findControl<QWidget>(browser, "tv")), "Tables, views and procedures");
    EXPECT_EQ(nameOf(findControl<QWidget>(browser, "fg")), "Rows of the chosen object");
    EXPECT_EQ(nameOf(findControl(browser, "cmdExit")), "EXIT");
    expectEveryControlNamed(main);
}
