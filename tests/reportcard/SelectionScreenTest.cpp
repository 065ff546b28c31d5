/*
 * Drives the selection screen through its lists and buttons: a block narrows the managements, a
 * management narrows the schools, and the chosen school opens in a preview window. Messages are
 * collected by a recorder, so the tests can check their text, title and icon. Card windows are
 * found among the application's top-level widgets, which is why each test must end with all
 * windows closed and deleted. The last test gives the lists and the card different stores to show
 * which connection each of them reads.
 */
#include "database/ConnectionNames.h"
#include "report/ReportDocument.h"
#include "reportcard/ui/ReportCardSelectionScreen.h"
#include "reportcard/ui/ReportPreviewWindow.h"
#include "store/LocalStore.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/reportcard/ListChoice.h"
#include "tests/support/FindControl.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace CardFixture;
using namespace ListChoice;

namespace {

// Returns the visible previews among the top-level widgets. Qt promises no order for that list, so
// callers sort what they read from it or pick a window by its content.
QList<ReportPreviewWindow *> cardWindows()
{
    QList<ReportPreviewWindow *> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *card = qobject_cast<ReportPreviewWindow *>(w); card && card->isVisible())
            windows << card;
    }
    return windows;
}

// Starts each test with four schools in two blocks and a screen already shown. The screen is held
// by a QPointer, which turns null when the widget is deleted.
class SelectionScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStringList rows{
            insert("master", school("A0000000001", "Block A", "Government")),
            insert("master", school("A0000000002", "Block A", "")),
            insert("master", school("B0000000001", "Block B", "Aided")),
        };
        QVariantMap shortCode = school("0201", "Block A", "Government");
        // Without a village the school's entry ends in "()".
        shortCode["village"] = QVariant();
        // 2 and 30 teachers give cards of different length, by which a test can tell their windows
        // apart.
        rows << insert("master", shortCode) << teachers("0201", 2) << teachers("A0000000001", 30);
        ASSERT_OK(store.exec(rows));
        screen = new ReportCardSelectionScreen();
        screen->show();
    }
    void TearDown() override
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        // No event loop runs between tests, so widgets waiting for deletion are deleted here,
        // while the store still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempStore store;
    MessageRecorder messages;
    QPointer<ReportCardSelectionScreen> screen;
};

} // namespace

TEST_F(SelectionScreen, LoadsWithTheBlocksAndTheDesignsLook)
{
    // The three schools of Block A give one entry, and the empty entry in front stands for no
    // choice.
    EXPECT_EQ(entries(list(screen, "cmb_peblk")), QStringList({"", "Block A", "Block B"}));
    EXPECT_EQ(list(screen, "cmb_peblk")->currentText(), "");
    EXPECT_EQ(list(screen, "cmb_mgt")->count(), 0);
    EXPECT_EQ(list(screen, "cmb_schools")->count(), 0);
    EXPECT_FALSE(button(screen, "cmd_Print")->isEnabled());
    EXPECT_EQ(button(screen, "cmd_Print")->text(), "Print All ");
    EXPECT_EQ(screen->windowTitle(), "Print School Report Card");
    // The geometry is given in twips, 1440 to the inch, and converted by the same helper for
    // comparison.
    EXPECT_EQ(list(screen, "cmb_schools")->geometry(), Twips::rect(1920, 1680, 10935, 360));
    EXPECT_EQ(button(screen, "cmd_rptcard")->geometry(), Twips::rect(10440, 480, 2415, 375));
    EXPECT_EQ(screen->palette().color(QPalette::Window), QColor(224, 224, 224));
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(SelectionScreen, ListsNarrowFromBlockToManagementToSchool)
{
    choose(list(screen, "cmb_peblk"), "Block A");
    EXPECT_EQ(entries(list(screen, "cmb_mgt")), QStringList({"", "", "Government"}))
        << "the empty management is an entry of its own";
    EXPECT_EQ(list(screen, "cmb_schools")->count(), 0);

    // Chosen by index because two entries have the same empty text: 0 is no choice, 1 is the
    // management stored as empty.
    chooseIndex(list(screen, "cmb_mgt"), 1);
    EXPECT_EQ(entries(list(screen, "cmb_schools")),
              QStringList({"", "A0000000002 - School A0000000002 (Village A0000000002)"}));

    choose(list(screen, "cmb_mgt"), "Government");
    EXPECT_EQ(entries(list(screen, "cmb_schools")),
              QStringList({"", "0201 - School 0201 ()",
                           "A0000000001 - School A0000000001 (Village A0000000001)"}));
    // The code is kept as the entry's data, so it need not be cut out of the shown text.
    EXPECT_EQ(list(screen, "cmb_schools")->itemData(1).toString(), "0201");

    // Going back to no choice must empty the school list, or a school of the former management
    // could still be picked.
    chooseIndex(list(screen, "cmb_mgt"), 0);
    EXPECT_EQ(list(screen, "cmb_schools")->count(), 0);

    choose(list(screen, "cmb_peblk"), "Block B");
    EXPECT_EQ(entries(list(screen, "cmb_mgt")), QStringList({"", "Aided"}));
    EXPECT_EQ(list(screen, "cmb_schools")->count(), 0);
}

TEST_F(SelectionScreen, BlanksAroundAStoredBlockOrManagementDoNotHideItsSchools)
{
    ASSERT_OK(store.exec({insert("master", school("C0000000001", "  Block C ", "Aided ")),
                          insert("master", school("C0000000002", "Block C", "Aided"))}));
    // The open screen listed its blocks before the new rows were added, so a new one is needed to
    // show them.
    screen->close();
    screen = new ReportCardSelectionScreen();
    screen->show();
    EXPECT_EQ(entries(list(screen, "cmb_peblk")),
              QStringList({"", "  Block C ", "Block A", "Block B", "Block C"}))
        << "names are listed as stored";
    const QStringList bothSchools{"", "C0000000001 - School C0000000001 (Village C0000000001)",
                                  "C0000000002 - School C0000000002 (Village C0000000002)"};
    for (const char *block : {"  Block C ", "Block C"}) {
        choose(list(screen, "cmb_peblk"), block);
        // "Aided " and "Aided" count as one management: the empty entry and one more make 2. The
        // check is fatal because index 1 is chosen next.
        ASSERT_EQ(list(screen, "cmb_mgt")->count(), 2) << block;
        chooseIndex(list(screen, "cmb_mgt"), 1);
        EXPECT_EQ(entries(list(screen, "cmb_schools")), bothSchools) << block;
    }
}

TEST_F(SelectionScreen, FieldRequiredWhenBlockOrSchoolIsMissing)
{
    const struct
    {
        const char *block;
        // When true, a school is picked and the block changed afterwards. The earlier pick must
        // not survive, so the same message is due as with no school.
        bool pickSchoolThenOtherBlock;
        const char *message;
    } cases[] = {
        {"", false, "Select PE Block Please"},
        {"Block A", false, "Select School Please"},
        {"Block A", true, "Select School Please"},
    };
    for (const auto &c : cases) {
        // The recorder keeps adding to its list, so it is emptied to let each case expect exactly
        // one message.
        messages.clear();
        choose(list(screen, "cmb_peblk"), c.block);
        if (c.pickSchoolThenOtherBlock) {
            choose(list(screen, "cmb_mgt"), "Government");
            chooseIndex(list(screen, "cmb_schools"), 1);
            choose(list(screen, "cmb_peblk"), "Block B");
        }
        button(screen, "cmd_rptcard")->click();
        ASSERT_EQ(messages.shown().size(), 1) << c.message;
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_EQ(messages.last().title, "Field Required");
        EXPECT_EQ(messages.last().icon, QMessageBox::Information);
        EXPECT_EQ(messages.last().buttons, QMessageBox::Ok);
        EXPECT_TRUE(cardWindows().isEmpty());
        // Closes a list that may still be open, so that the next case does not start under it.
        list(screen, "cmb_peblk")->hidePopup();
        list(screen, "cmb_schools")->hidePopup();
    }
}

TEST_F(SelectionScreen, ShowReportCardOpensTheCardOfTheChosenEntry)
{
    choose(list(screen, "cmb_peblk"), "Block A");
    choose(list(screen, "cmb_mgt"), "Government");
    choose(list(screen, "cmb_schools"), "0201 - School 0201 ()");
    button(screen, "cmd_rptcard")->click();
    choose(list(screen, "cmb_schools"), "A0000000001 - School A0000000001 (Village A0000000001)");
    button(screen, "cmd_rptcard")->click();
    EXPECT_TRUE(messages.shown().isEmpty());

    const QList<ReportPreviewWindow *> windows = cardWindows();
    ASSERT_EQ(windows.size(), 2) << "a second click opens a second card";
    QStringList codes;
    for (const ReportPreviewWindow *window : windows) {
        EXPECT_EQ(window->windowTitle(), "School Report Card");
        codes << window->document().definition().captionOf("Section4", "txt_schcode");
    }
    // Sorted because the windows come in no fixed order.
    codes.sort();
    EXPECT_EQ(codes, QStringList({"0201", "A0000000001"}));
    for (ReportPreviewWindow *window : windows) {
        // Lays the pages out now, so that the count read next is up to date.
        findControl<QPrintPreviewWidget>(window, "preview")->updatePreview();
        // With 23 teachers to a page, 30 take two pages after the school's, 3 in all; 2 teachers
        // take one, which makes 2.
        const bool manyTeachers = window->document().rows().count() == 30;
        EXPECT_EQ(findControl<QPrintPreviewWidget>(window, "preview")->pageCount(),
                  manyTeachers ? 3 : 2);
    }
    // The operator pages through the card with the window's own controls.
    ReportPreviewWindow *many =
        windows.first()->document().rows().count() == 30 ? windows.first() : windows.last();
    // Finds the action by its text, as the operator would, and does nothing if there is none. The
    // page checks that follow would then fail.
    const auto trigger = [many](const char *text) {
        for (QAction *action : many->findChildren<QAction *>()) {
            if (action->text() == QLatin1StringView(text))
                action->trigger();
        }
    };
    trigger("Next");
    EXPECT_EQ(findControl<QPrintPreviewWidget>(many, "preview")->currentPage(), 2);
    EXPECT_EQ(findControl<QSpinBox>(many, "page")->value(), 2);
    trigger("Last");
    // Next on the last page must stay there: the box shows 3, not 4.
    trigger("Next");
    EXPECT_EQ(findControl<QSpinBox>(many, "page")->value(), 3);
    trigger("First");
    EXPECT_EQ(findControl<QSpinBox>(many, "page")->value(), 1);

    // Closing a card ends it and leaves the screen.
    QPointer<ReportPreviewWindow> first = windows.first();
    first->close();
    // Carries out the deletion that close() leaves pending; without it the QPointer would not yet
    // be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(SelectionScreen, EachCardWindowOpensWhereTheEarlierOnesStayInSight)
{
    choose(list(screen, "cmb_peblk"), "Block A");
    choose(list(screen, "cmb_mgt"), "Government");
    chooseIndex(list(screen, "cmb_schools"), 1);
    // Shows one more card; returns its window.
    const auto showCard = [this]() -> ReportPreviewWindow * {
        const QList<ReportPreviewWindow *> before = cardWindows();
        button(screen, "cmd_rptcard")->click();
        for (ReportPreviewWindow *window : cardWindows()) {
            if (!before.contains(window))
                return window;
        }
        return nullptr;
    };
    QList<ReportPreviewWindow *> windows;
    for (int i = 0; i < 3; ++i) {
        windows << showCard();
        ASSERT_TRUE(windows.last());
    }
    const QRect screenArea = windows.first()->screen()->availableGeometry();
    // The first card takes the top left corner of the area left free by panels and task bars.
    EXPECT_EQ(windows.first()->pos(), screenArea.topLeft());
    for (int i = 1; i < windows.size(); ++i) {
        const QPoint step = windows[i]->pos() - windows[i - 1]->pos();
        // The step to the right is what keeps the earlier windows in reach; the step down may be
        // 0.
        EXPECT_GT(step.x(), 20) << "each window shows the left edge of the one before";
        EXPECT_GE(step.y(), 0);
    }
    for (const ReportPreviewWindow *window : windows)
        EXPECT_TRUE(screenArea.contains(window->geometry())) << "on the screen";

    // A closed window's place is taken by the next one.
    const QPoint freed = windows[1]->pos();
    windows[1]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const ReportPreviewWindow *next = showCard();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->pos(), freed);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(SelectionScreen, SaveAsPdfSaysWhereTheCardWasSaved)
{
    choose(list(screen, "cmb_peblk"), "Block A");
    choose(list(screen, "cmb_mgt"), "Government");
    chooseIndex(list(screen, "cmb_schools"), 1);
    button(screen, "cmd_rptcard")->click();
    ASSERT_EQ(cardWindows().size(), 1);
    ReportPreviewWindow *window = cardWindows().first();
    QTemporaryDir dir;

    const QString saved = dir.filePath("card.pdf");
    // Given the path directly, so no file dialog has to be answered.
    window->saveAsPdf(saved);
    EXPECT_TRUE(QFile::exists(saved));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text,
              "School Report Card saved in " + QDir::toNativeSeparators(saved));
    EXPECT_EQ(messages.last().title, "School Report Card");
    EXPECT_EQ(messages.last().icon, QMessageBox::Information);

    messages.clear();
    // The folder "missing" does not exist, so the file cannot be created. The failure must give
    // one critical message and no word of a saved card.
    const QString unwritable = dir.filePath("missing/card.pdf");
    window->saveAsPdf(unwritable);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().icon, QMessageBox::Critical);
    EXPECT_FALSE(messages.last().text.contains("saved in"));
}

TEST_F(SelectionScreen, DatabaseErrorIsShownAndTheScreenStaysUsable)
{
    const QString name = QStringLiteral("selectionScreenSabotage");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(store.path());
        ASSERT_TRUE(db.open());
        // The screen has already listed its blocks, so the error first shows when a block is
        // chosen and the managements are read.
        QSqlQuery(db).exec(QStringLiteral("alter table master rename to master_gone"));
    }
    QSqlDatabase::removeDatabase(name);
    choose(list(screen, "cmb_peblk"), "Block A");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().icon, QMessageBox::Critical);
    EXPECT_TRUE(messages.last().text.contains("master")) << messages.last().text.toStdString();
    // The list stays empty after the error, without even the entry for no choice.
    EXPECT_EQ(list(screen, "cmb_mgt")->count(), 0);
    EXPECT_TRUE(screen->isVisible());
}

// While the main window holds them, the lists read through cnLocal and the card through
// Connection1, the second connection to the store: here the two lead to different stores.
TEST_F(SelectionScreen, TheCardReadsThroughConnection1WhileTheMainWindowHoldsIt)
{
    // The same school has 5 teachers here and 30 in the fixture's store, so the number of rows
    // tells which store the card came from.
    TempStore second;
    ASSERT_OK(
        second.exec(QStringList{insert("master", school("A0000000001", "Block A", "Government"))} +
                    teachers("A0000000001", 5)));
    ASSERT_OK(LocalStore::open(ConnectionNames::mainWindowStore, store.location()));
    ASSERT_OK(LocalStore::open(ConnectionNames::reportCardStore, second.location(),
                               LocalStore::Access::ReadOnly));
    choose(list(screen, "cmb_peblk"), "Block A");
    choose(list(screen, "cmb_mgt"), "Government");
    choose(list(screen, "cmb_schools"), "A0000000001 - School A0000000001 (Village A0000000001)");
    button(screen, "cmd_rptcard")->click();
    EXPECT_TRUE(messages.shown().isEmpty());
    const QList<ReportPreviewWindow *> windows = cardWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first()->document().rows().count(), 5);
    // Connections are registered by name for the whole process; left open, they would be found by
    // the tests that run later.
    LocalStore::close(ConnectionNames::reportCardStore);
    LocalStore::close(ConnectionNames::mainWindowStore);
}
