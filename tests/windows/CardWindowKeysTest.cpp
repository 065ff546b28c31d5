#include "reportcard/ui/ReportCardSelectionScreen.h"
#include "reportcard/ui/ReportPreviewWindow.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/reportcard/ListChoice.h"
#include "tests/support/FindControl.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

// The card window from the keyboard alone.
namespace {

using namespace CardFixture;
using namespace ListChoice;

class CardWindowKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_OK(store.exec({insert("master", school("A0000000001", "Block A", "Government"))}));
        ASSERT_OK(
            store.exec(teachers("A0000000001", 30))); // a school page and two pages of teachers
        screen = new ReportCardSelectionScreen();
        screen->show();
        choose(list(screen, "cmb_peblk"), "Block A");
        choose(list(screen, "cmb_mgt"), "Government");
        chooseIndex(list(screen, "cmb_schools"), 1);
        button(screen, "cmd_rptcard")->click();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<ReportPreviewWindow *>(window))
                card = found;
        }
        ASSERT_TRUE(card);
        QApplication::setActiveWindow(card);
        findControl<QPrintPreviewWidget>(card, "preview")->updatePreview();
        QApplication::processEvents();
    }
    // The page the card's page box shows.
    int shownPage() const { return findControl<QSpinBox>(card, "page")->value(); }
    void TearDown() override
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void press(QKeySequence keys)
    {
        // The window manager gives the card the keyboard back when a dialog of its closes.
        QApplication::setActiveWindow(card);
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget()
                                                       : static_cast<QWidget *>(card),
                           keys);
        QApplication::processEvents();
    }
    // The window (or dialog) that a key opened, closed again as the operator would close it.
    QString dialogOpenedBy(QKeySequence keys)
    {
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(dialog->metaObject()->className());
                dialog->close();
            }
        });
        press(keys);
        return opened;
    }

    TempStore store;
    MessageRecorder messages;
    QPointer<ReportCardSelectionScreen> screen;
    QPointer<ReportPreviewWindow> card;
};

} // namespace

TEST_F(CardWindowKeys, TabReachesEveryToolThenThePages)
{
    const QStringList tools{"firstPage", "previousPage", "page",      "nextPage",
                            "lastPage",  "zoomIn",       "zoomOut",   "fitWidth",
                            "wholePage", "print",        "saveAsPdf", "close"};
    card->findChild<QWidget *>("firstPage")->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < tools.size() + 1; ++i) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        // The page box's editor has the focus for the box.
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        reached << (focus ? focus->objectName() : QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QStringList expected = tools;
    expected << "preview";
    EXPECT_EQ(reached, expected);
    for (QToolButton *tool : card->findChildren<QToolButton *>()) {
        if (tool->defaultAction() && !tool->defaultAction()->shortcuts().isEmpty()) {
            EXPECT_TRUE(tool->toolTip().contains(QLatin1Char('('))) << "its tip names its key";
        }
    }
}

TEST_F(CardWindowKeys, PageKeysTurnThePagesWhereverTheFocusIs)
{
    ASSERT_EQ(findControl<QPrintPreviewWidget>(card, "preview")->pageCount(), 3);
    for (const char *focus : {"preview", "page", "print"}) {
        card->findChild<QWidget *>(focus)->setFocus();
        card->goToPage(1);
        press(QKeySequence(Qt::Key_PageDown));
        EXPECT_EQ(shownPage(), 2) << focus;
        press(QKeySequence(Qt::Key_PageDown));
        press(QKeySequence(Qt::Key_PageDown));
        EXPECT_EQ(shownPage(), 3) << focus << ": the last page stays";
        press(QKeySequence(Qt::Key_PageUp));
        EXPECT_EQ(shownPage(), 2) << focus;
    }
    // Ctrl+Home and Ctrl+End go to the first and the last page; in the page box they move
    // its text cursor, as in any box.
    card->findChild<QWidget *>("preview")->setFocus();
    press(QKeySequence(Qt::CTRL | Qt::Key_Home));
    EXPECT_EQ(shownPage(), 1);
    press(QKeySequence(Qt::CTRL | Qt::Key_End));
    EXPECT_EQ(shownPage(), 3);
}

TEST_F(CardWindowKeys, CtrlPPrintsCtrlSSavesCtrlWAndEscClose)
{
    EXPECT_EQ(dialogOpenedBy(QKeySequence(Qt::CTRL | Qt::Key_P)), "QPrintDialog");
    EXPECT_EQ(dialogOpenedBy(QKeySequence(Qt::CTRL | Qt::Key_S)), "QFileDialog");
    EXPECT_TRUE(messages.shown().isEmpty()) << "a closed dialog prints and saves nothing";
    ASSERT_TRUE(card);

    for (QKeySequence closing :
         {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
        QPointer<ReportPreviewWindow> window = card;
        if (!window) {
            button(screen, "cmd_rptcard")->click();
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *found = qobject_cast<ReportPreviewWindow *>(w))
                    window = found;
            }
            ASSERT_TRUE(window);
            card = window;
            QApplication::setActiveWindow(card);
        }
        card->findChild<QWidget *>("preview")->setFocus();
        press(closing);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << closing.toString().toStdString() << " closes the card";
        EXPECT_TRUE(screen && screen->isVisible());
    }
}
