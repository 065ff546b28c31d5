#include "browser/ui/SchemaBrowserWindow.h"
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
#include "widgets/Twips.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

// Each window on the screen it opens on, whatever its size and scale factor (ctest runs these
// tests on a 1366 x 768 and a 1920 x 1080 screen at 100%, 150% and 200%): all of it on the
// screen, title bar included, and every control within reach.
namespace {

using namespace CardFixture;
using namespace ListChoice;

std::string describe(const QWidget *window)
{
    const QScreen *screen = window->screen();
    return QStringLiteral("%1 on a %2x%3 screen at %4")
        .arg(window->objectName())
        .arg(qRound(screen->geometry().width() * screen->devicePixelRatio()))
        .arg(qRound(screen->geometry().height() * screen->devicePixelRatio()))
        .arg(screen->devicePixelRatio())
        .toStdString();
}

// What a control shows of itself inside window, everything that clips it taken into account.
QRect shownPart(const QWidget *control, const QWidget *window)
{
    QRect shown(control->mapTo(window, QPoint(0, 0)), control->size());
    for (const QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
        shown &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return shown & window->rect();
}

bool isControl(const QWidget *widget, const QWidget *window)
{
    // The parts Qt makes a list, a spin box or a grid of belong to them.
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(up) ||
            qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up))
            return false;
    }
    if (widget->objectName().startsWith(QLatin1StringView("qt_")) ||
        qobject_cast<const QHeaderView *>(widget))
        return false;
    return qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) ||
           qobject_cast<const QProgressBar *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QGroupBox *>(widget) ||
           (qobject_cast<const QLabel *>(widget) &&
            !static_cast<const QLabel *>(widget)->text().isEmpty());
}

// The window lies on its screen's free area, frame and all.
void expectOnScreen(const QWidget *window)
{
    const QRect free = window->screen()->availableGeometry();
    EXPECT_TRUE(free.contains(window->frameGeometry()))
        << describe(window) << ": frame " << window->frameGeometry().x() << ","
        << window->frameGeometry().y() << " " << window->frameGeometry().width() << "x"
        << window->frameGeometry().height() << " on " << free.width() << "x" << free.height();
}

// The scroll area of the surface a control stands on, or nullptr.
QScrollArea *areaOf(const QWidget *control, const QWidget *window)
{
    for (QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up);
            area && area->widget() && area->widget()->isAncestorOf(control))
            return area;
    }
    return nullptr;
}

// Every control shown in window can be brought into sight: it is in sight, or the scroll area
// it stands in brings it there. A control larger than the area is reached part by part: the
// area's scroll bars then reach all of the surface. What a design puts beyond its own edge
// (a label wider than its window) is left out, as the design leaves it out.
void expectEveryControlInReach(QWidget *window)
{
    int controls = 0;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!isControl(control, window) || !control->isVisibleTo(window))
            continue;
        ++controls;
        const std::string what = describe(window) + ": " + control->objectName().toStdString() +
                                 " (" + control->metaObject()->className() + ")";
        QRect wanted(QPoint(0, 0), control->size());
        if (QScrollArea *area = areaOf(control, window)) {
            const QWidget *surface = area->widget();
            const QRect onSurface =
                QRect(control->mapTo(surface, QPoint(0, 0)), control->size()) & surface->rect();
            const QSize room = area->viewport()->size();
            if (onSurface.width() > room.width() || onSurface.height() > room.height()) {
                EXPECT_GE(area->horizontalScrollBar()->maximum(), surface->width() - room.width())
                    << what;
                EXPECT_GE(area->verticalScrollBar()->maximum(), surface->height() - room.height())
                    << what;
                continue;
            }
            area->ensureVisible(onSurface.center().x(), onSurface.center().y(),
                                onSurface.width() / 2 + 1, onSurface.height() / 2 + 1);
            wanted = onSurface.translated(-control->mapTo(surface, QPoint(0, 0)));
        }
        const QRect shown = shownPart(control, window);
        const QRect shownOfWanted = shown & wanted.translated(control->mapTo(window, QPoint(0, 0)));
        EXPECT_EQ(shownOfWanted.size(), wanted.size()) << what << " is out of reach";
    }
    EXPECT_GT(controls, 0) << describe(window);
}

class WindowsOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_OK(store.exec({insert("master", school("A0000000001", "Block A", "Government")),
                              insert("master", school("A0000000002", "Block A", "Government"))}));
        ASSERT_OK(store.exec(teachers("A0000000001", 12)));
    }
    void TearDown() override
    {
        if (MainWindow *main = MainWindow::instance())
            main->close();
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows window as the program does and lets the window system place it.
    static void settle(QWidget *window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    TempStore store;
    MessageRecorder messages;
};

} // namespace

TEST_F(WindowsOnScreen, TheLauncherAndTheAboutBoxKeepTheirDesignOnTheScreen)
{
    auto *launcher = new LauncherWindow();
    settle(launcher);
    expectOnScreen(launcher);
    expectEveryControlInReach(launcher);
    // The design is kept: each control at its designed place, in its designed size.
    EXPECT_EQ(findControl<QLineEdit>(launcher, "txtDatabase")->geometry(),
              Twips::rect(1680, 1440, 1815, 375));
    const QSize designed(Twips::toPixels(7560), Twips::toPixels(4215));
    const QRect free = launcher->screen()->availableGeometry();
    if (designed.width() + 40 < free.width() && designed.height() + 80 < free.height()) {
        EXPECT_EQ(launcher->size(), designed) << "where it fits, the launcher is as designed";
    }

    findControl(launcher, "cmd_about")->click();
    QPointer<QWidget> about;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<AboutBox *>(window))
            about = window;
    }
    ASSERT_TRUE(about);
    settle(about);
    expectOnScreen(about);
    expectEveryControlInReach(about);
}

TEST_F(WindowsOnScreen, TheSelectionScreenAndACardWindowFitTheScreen)
{
    auto *screen = new ReportCardSelectionScreen();
    settle(screen);
    expectOnScreen(screen);
    expectEveryControlInReach(screen);
    EXPECT_EQ(list(screen, "cmb_schools")->geometry(), Twips::rect(1920, 1680, 10935, 360));

    choose(list(screen, "cmb_peblk"), "Block A");
    choose(list(screen, "cmb_mgt"), "Government");
    chooseIndex(list(screen, "cmb_schools"), 1);
    button(screen, "cmd_rptcard")->click();
    ReportPreviewWindow *card = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<ReportPreviewWindow *>(window))
            card = found;
    }
    ASSERT_TRUE(card);
    settle(card);
    expectOnScreen(card);
    // No tool is hidden behind the end of its bar.
    for (QToolButton *tool : card->findChildren<QToolButton *>()) {
        if (tool->defaultAction()) {
            EXPECT_TRUE(tool->isVisible())
                << describe(card) << ": " << tool->text().toStdString() << " is hidden";
        }
    }
    expectEveryControlInReach(card);

    // Its dialogs, Qt's own, open no larger than the screen.
    for (const char *tool : {"print", "saveAsPdf"}) {
        bool seen = false;
        QTimer::singleShot(0, [&seen] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                seen = true;
                settle(dialog);
                expectOnScreen(dialog);
                expectEveryControlInReach(dialog);
                dialog->close();
            }
        });
        card->findChild<QAction *>(QLatin1StringView(tool))->trigger();
        EXPECT_TRUE(seen) << tool;
    }
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(WindowsOnScreen, TheMainWindowsScreensScrollToEveryControl)
{
    const Result<MainWindow *> loaded = MainWindow::load();
    ASSERT_OK(loaded);
    MainWindow *main = *loaded;
    auto *transfer = new TransferScreen();
    main->showChild(transfer);
    main->showChild(new SchemaBrowserWindow()); // no source: its tree stays empty
    settle(main);
    expectOnScreen(main);
    QMdiArea *area = findControl<QMdiArea>(main, "mdiArea");
    for (QMdiSubWindow *child : area->subWindowList()) {
        area->setActiveSubWindow(child);
        child->showMaximized();
        QApplication::processEvents();
        EXPECT_TRUE(area->viewport()->rect().contains(child->geometry()))
            << describe(main) << ": " << child->widget()->objectName().toStdString();
        expectEveryControlInReach(child->widget());
        EXPECT_TRUE(QRect(QPoint(0, 0), main->size())
                        .contains(QRect(child->widget()->mapTo(main, QPoint(0, 0)),
                                        child->widget()->size())))
            << describe(main) << ": " << child->widget()->objectName().toStdString();
    }
    EXPECT_EQ(findControl<QWidget>(main, "cmdExit")->geometry(), Twips::rect(720, 7320, 1890, 390));

    // The progress a transfer shows below the buttons is in reach too.
    area->setActiveSubWindow(area->subWindowList().first());
    findControl<QWidget>(transfer, "fraProgress")->show();
    QApplication::processEvents();
    expectEveryControlInReach(transfer);
    EXPECT_TRUE(findControl<QWidget>(transfer, "progressBar")->isVisibleTo(transfer));
}
