#include "reportcard/ReportCardSettings.h"
#include "reportcard/ReportCardsCommand.h"
#include "reportcard/ui/PrintAllRun.h"
#include "reportcard/ui/ReportCardSelectionScreen.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/reportcard/ListChoice.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfText.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace CardFixture;
using namespace ListChoice;

namespace {

struct Card
{
    const char *code;
    int pages;
};

// "code k of n" for every page of a PDF: whose card the page belongs to, by the school code of
// its school page or page header, and the page number and count printed in its footer.
QStringList pageLabels(const QString &pdf)
{
    static const QRegularExpression code(
        QStringLiteral("(?:School Code :|ZORUD Code :)\\s+([A-Z0-9]{11})"));
    static const QRegularExpression number(QStringLiteral("(\\d+)\\s+of\\s+(\\d+)"));
    QStringList labels;
    for (const QString &page : PdfText::pages(pdf)) {
        QRegularExpressionMatch footer;
        for (const QRegularExpressionMatch &m : number.globalMatch(page))
            footer = m;
        labels << QStringLiteral("%1 %2 of %3")
                      .arg(code.match(page).captured(1), footer.captured(1), footer.captured(2));
    }
    return labels;
}

QStringList expectedLabels(const QList<Card> &cards)
{
    QStringList labels;
    for (const Card &card : cards) {
        for (int page = 1; page <= card.pages; ++page)
            labels << QStringLiteral("%1 %2 of %3").arg(card.code).arg(page).arg(card.pages);
    }
    return labels;
}

// Three schools of Block A, stored out of code order, with cards of 2, 4 and 3 pages (23
// teachers fit a page); one school of Block B.
class PrintAll : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PdfText::available())
            GTEST_SKIP() << "poppler-utils is not installed";
        QStringList rows{insert("master", school("A0000000003", "Block A", "Government")),
                         insert("master", school("A0000000001", "Block A", "Aided")),
                         insert("master", school("A0000000002", "Block A", "Government")),
                         insert("master", school("B0000000001", "Block B", "Aided"))};
        rows << teachers("A0000000003", 25) << teachers("A0000000001", 2)
             << teachers("A0000000002", 50) << teachers("B0000000001", 1);
        ASSERT_OK(store.exec(rows));
    }
    void TearDown() override
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int command(const QStringList &options) const
    {
        return runReportCardsCommand(QStringList{"tavovl", "report-cards"} + options +
                                     QStringList{"--store", store.path()});
    }
    ReportCardSelectionScreen *openScreen()
    {
        auto *screen = new ReportCardSelectionScreen();
        screen->show();
        return screen;
    }
    static bool waitForEnd(const ReportCardSelectionScreen *screen)
    {
        return QTest::qWaitFor([screen] { return !screen->printAllRun(); }, 30000);
    }
    QString pdf(const QString &name) const { return dir.filePath(name); }

    TempStore store;
    QTemporaryDir dir;
    MessageRecorder messages;
};

} // namespace

TEST_F(PrintAll, CommandWritesTheCardsOfTheSelectionInCodeOrderEachNumberedFromOne)
{
    const struct
    {
        const char *name;
        QStringList options;
        QList<Card> cards;
    } cases[] = {
        {"block",
         {"--block", "Block A"},
         {{"A0000000001", 2}, {"A0000000002", 4}, {"A0000000003", 3}}},
        {"block and management",
         {"--block", "Block A", "--management", "Government"},
         {{"A0000000002", 4}, {"A0000000003", 3}}},
        {"management alone", {"--management", "Aided"}, {{"A0000000001", 2}, {"B0000000001", 2}}},
        {"whole store",
         {},
         {{"A0000000001", 2}, {"A0000000002", 4}, {"A0000000003", 3}, {"B0000000001", 2}}},
    };
    for (const auto &c : cases) {
        const QString file = pdf(QStringLiteral("%1.pdf").arg(c.name));
        ASSERT_EQ(command(c.options + QStringList{"--output", file}), 0) << c.name;
        EXPECT_EQ(pageLabels(file), expectedLabels(c.cards)) << c.name;
    }
}

TEST_F(PrintAll, CommandRefusesASelectionWithoutSchoolsAndWritesNothing)
{
    const QStringList selections[] = {
        {"--block", "Block Z"},
        {"--block", "Block B", "--management", "Government"},
    };
    for (const QStringList &selection : selections) {
        EXPECT_EQ(command(selection + QStringList{"--output", pdf("none.pdf")}), 1)
            << selection.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(pdf("none.pdf")));
    }
    EXPECT_EQ(command({"--block", "Block A"}), 2) << "--output is needed";
}

TEST_F(PrintAll, BlanksAroundAStoredBlockOrManagementDoNotHideItsSchools)
{
    ASSERT_OK(store.exec({insert("master", school("D0000000001", " Block D  ", " Aided")),
                          insert("master", school("D0000000002", "Block D", "Aided"))}));
    const QList<Card> both{{"D0000000001", 2}, {"D0000000002", 2}};
    const struct
    {
        const char *name;
        QStringList options;
    } cases[] = {
        {"as stored", {"--block", " Block D  "}},
        {"without blanks", {"--block", "Block D"}},
        {"with a management", {"--block", "Block D ", "--management", "Aided"}},
    };
    for (const auto &c : cases) {
        const QString file = pdf(QStringLiteral("%1.pdf").arg(c.name));
        ASSERT_EQ(command(c.options + QStringList{"--output", file}), 0) << c.name;
        EXPECT_EQ(pageLabels(file), expectedLabels(both)) << c.name;
    }

    ReportCardSelectionScreen *screen = openScreen();
    choose(list(screen, "cmb_peblk"), " Block D  ");
    EXPECT_EQ(entries(list(screen, "cmb_mgt")), QStringList({"", " Aided"}));
    choose(list(screen, "cmb_mgt"), " Aided");
    screen->printAllToPdf(pdf("screen.pdf"));
    ASSERT_TRUE(waitForEnd(screen));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("2 report cards (4 pages) saved in "))
        << messages.last().text.toStdString();
    EXPECT_EQ(pageLabels(pdf("screen.pdf")), expectedLabels(both));
}

TEST_F(PrintAll, ButtonFollowsTheBlockList)
{
    ReportCardSelectionScreen *screen = openScreen();
    EXPECT_FALSE(button(screen, "cmd_Print")->isEnabled());
    choose(list(screen, "cmb_peblk"), "Block A");
    EXPECT_TRUE(button(screen, "cmd_Print")->isEnabled());
    choose(list(screen, "cmb_mgt"), "Government");
    EXPECT_TRUE(button(screen, "cmd_Print")->isEnabled())
        << "a management narrows, it is not needed";
    chooseIndex(list(screen, "cmb_peblk"), 0);
    EXPECT_FALSE(button(screen, "cmd_Print")->isEnabled());
    choose(list(screen, "cmb_peblk"), "Block B");
    EXPECT_TRUE(button(screen, "cmd_Print")->isEnabled());
}

TEST_F(PrintAll, ScreenPrintsTheBlockOrOnlyTheChosenManagement)
{
    const struct
    {
        const char *management; // nullptr: the list's empty first entry
        QList<Card> cards;
        const char *message;
    } cases[] = {
        {nullptr,
         {{"A0000000001", 2}, {"A0000000002", 4}, {"A0000000003", 3}},
         "3 report cards (9 pages) saved in "},
        {"Government",
         {{"A0000000002", 4}, {"A0000000003", 3}},
         "2 report cards (7 pages) saved in "},
    };
    ReportCardSelectionScreen *screen = openScreen();
    for (const auto &c : cases) {
        messages.clear();
        choose(list(screen, "cmb_peblk"), "Block A");
        if (c.management)
            choose(list(screen, "cmb_mgt"), c.management);
        const QString file = pdf(QStringLiteral("screen-%1.pdf").arg(c.management));
        screen->printAllToPdf(file);
        ASSERT_TRUE(waitForEnd(screen));
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text, c.message + QDir::toNativeSeparators(file));
        EXPECT_EQ(messages.last().title, "Print All");
        EXPECT_EQ(pageLabels(file), expectedLabels(c.cards));
    }
}

TEST_F(PrintAll, CancelledRunLeavesNoFileAndAnEarlierFileUnchanged)
{
    // Enough cards that the run is still going when Cancel is pressed.
    QStringList rows;
    for (int i = 0; i < 60; ++i) {
        const QString code = QStringLiteral("C%1").arg(i, 10, 10, QChar(u'0'));
        rows << insert("master", school(code, "Block C", "Government")) << teachers(code, 25);
    }
    ASSERT_OK(store.exec(rows));
    ReportCardSelectionScreen *screen = openScreen();
    choose(list(screen, "cmb_peblk"), "Block C");
    for (const bool earlierFile : {false, true}) {
        const QString file = pdf("cancelled.pdf");
        if (earlierFile) {
            QFile earlier(file);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier cards");
        }
        messages.clear();
        screen->printAllToPdf(file);
        PrintAllRun *run = screen->printAllRun();
        ASSERT_TRUE(run);
        ASSERT_TRUE(QTest::qWaitFor([run] { return run->cards() > 0; }, 30000));
        ASSERT_LT(run->cards(), run->count()) << "the run ended before it could be cancelled";
        QPushButton *cancel = run->progress()->findChild<QPushButton *>();
        ASSERT_TRUE(cancel);
        cancel->click();
        EXPECT_EQ(run->outcome(), PrintAllRun::Outcome::Cancelled);
        const int painted = run->cards();
        ASSERT_TRUE(waitForEnd(screen));
        ASSERT_EQ(messages.shown().size(), 1) << "the operator is told of the cancel";
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Print All stopped after %1 report card%2 of 60; no PDF file was "
                                 "saved.%3")
                      .arg(painted)
                      .arg(painted == 1 ? "" : "s")
                      .arg(earlierFile ? QStringLiteral(" The earlier %1 is unchanged.")
                                             .arg(QDir::toNativeSeparators(file))
                                       : QString()));
        EXPECT_EQ(messages.last().title, "Print All");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  earlierFile ? QStringList{"cancelled.pdf"} : QStringList{})
            << "no temporary file is left either";
        if (earlierFile) {
            QFile earlier(file);
            ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
            EXPECT_EQ(earlier.readAll(), "earlier cards");
        }
    }
}

namespace {

// With the setting of two jobs, a block of 120 schools is painted by two threads: the file the
// screen saves holds every card in code order, each numbered from 1.
TEST_F(PrintAll, ScreenPaintsABlockWithTheJobsOfTheSetting)
{
    QSettings().setValue(ReportCardSettings::jobsKey(), 2);
    ASSERT_EQ(ReportCardSettings::jobsFor(120, ReportCardSettings::jobs()), 2);
    QStringList rows;
    QStringList expected;
    for (int i = 0; i < 120; ++i) {
        const QString code = QStringLiteral("D%1").arg(i, 10, 10, QChar(u'0'));
        // One teacher makes two pages, thirty make three.
        rows << insert("master", school(code, "Block D", "Government"))
             << teachers(code, i % 2 == 0 ? 1 : 30);
        const int pages = i % 2 == 0 ? 2 : 3;
        for (int page = 1; page <= pages; ++page)
            expected << QStringLiteral("%1 %2 of %3").arg(code).arg(page).arg(pages);
    }
    ASSERT_OK(store.exec(rows));
    ReportCardSelectionScreen *screen = openScreen();
    choose(list(screen, "cmb_peblk"), "Block D");
    const QString file = pdf(QStringLiteral("block-d.pdf"));
    screen->printAllToPdf(file);
    const bool ended = waitForEnd(screen);
    QSettings().remove(ReportCardSettings::jobsKey());
    ASSERT_TRUE(ended);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("120 report cards (300 pages) saved in ") +
                                        QDir::toNativeSeparators(file));
    EXPECT_EQ(pageLabels(file), expected);
}

} // namespace
