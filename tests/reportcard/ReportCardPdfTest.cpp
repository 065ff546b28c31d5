/*
 * Writes report cards to PDF and reads the pages back as text, first through the card's document
 * and then through the report-card command. Both tests share a store with one complete school and
 * 25 teachers, enough to push the teacher list onto a second page. The command is called as a
 * function in the test's own process, and its return value and the files it leaves are checked.
 */
#include "reportcard/ReportCard.h"
#include "reportcard/ReportCardCommand.h"
#include "store/StoreConnection.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace CardFixture;

namespace {

// SetUp fills the store before each test. A skip or fatal failure there also keeps the test body
// from running, so the bodies need no check for the PDF tools.
class ReportCardPdf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PdfText::available())
            GTEST_SKIP() << "poppler-utils is not installed";
        QStringList statements{insert("master", school("02010100101")),
                               insert("enrolment", enrolment("02010100101", 10, 20))};
        statements << teachers("02010100101", 25);
        ASSERT_OK(store.exec(statements));
    }
    QString pdf(const QString &name) const { return dir.filePath(name); }
    // Puts the program and command names in front and the fixture's store at the end. A test that
    // needs another store has to call runReportCardCommand itself.
    int command(const QStringList &options) const
    {
        return runReportCardCommand(QStringList{"tavovl", "report-card"} + options +
                                    QStringList{"--store", store.path()});
    }

    TempStore store;
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportCardPdf, SchoolPageThenTeacherPagesWithHeadingsAndPageNumbers)
{
    StoreConnection connection;
    const Result<QString> opened = connection.open();
    ASSERT_OK(opened);
    const QString name = opened.valueOr(QString());
    const Result<std::unique_ptr<ReportCard>> made = ReportCard::create(name, "02010100101");
    ASSERT_OK(made);
    const ReportCard *card = made->get();
    ASSERT_OK(card->document()->writePdf(pdf("card.pdf")));

    // 23 bands of 600 fit under a page header: 25 teachers take two pages after the school's.
    ASSERT_EQ(PdfText::pageCount(pdf("card.pdf")), 3);
    const QString first = PdfText::page(pdf("card.pdf"), 1);
    for (const char *text :
         {"School Report Card (based on ZORUD Data 2012-13)", "School Code :", "02010100101",
          "Pry-UP (1 to 8)", "5 - Male & 3 - Female SMC Members",
          "Telephone, Water, Electricity Bills etc.", "SMC's Accounts", "1 of 3"})
        EXPECT_TRUE(first.contains(QLatin1StringView(text))) << text;
    EXPECT_FALSE(first.contains("ZORUD Code :")) << "no teacher heading on the school page";
    // The blank after the number keeps "Teacher 10" and its like from matching.
    EXPECT_FALSE(first.contains("Teacher 1 "));

    const QString second = PdfText::page(pdf("card.pdf"), 2);
    const QString third = PdfText::page(pdf("card.pdf"), 3);
    for (const QString &page : {second, third}) {
        for (const char *text :
             {"Teacher's Detail", "ZORUD Code : 02010100101", "Mobile Number", "Class Taught"})
            EXPECT_TRUE(page.contains(QLatin1StringView(text))) << text;
    }
    // The page break must fall exactly between 23 and 24.
    EXPECT_TRUE(second.contains("Teacher 23") && !second.contains("Teacher 24"));
    EXPECT_TRUE(second.contains("2 of 3"));
    EXPECT_TRUE(third.contains("Teacher 25"));
    EXPECT_TRUE(third.contains("(Name & Signature of School Head)"));
    EXPECT_TRUE(third.contains("3 of 3"));
    EXPECT_FALSE(second.contains("(Name & Signature")) << "signatures after the last teacher";
}

TEST_F(ReportCardPdf, CommandWritesTheCardOfTheSchoolAndNothingForAnUnknownCode)
{
    EXPECT_EQ(command({"--school", "02010100101", "--output", pdf("command.pdf")}), 0);
    EXPECT_EQ(PdfText::pageCount(pdf("command.pdf")), 3);
    EXPECT_TRUE(PdfText::page(pdf("command.pdf"), 1).contains("School 02010100101"));

    // At the command an unknown school is a failure, though ReportCard::create accepts it, and no
    // empty PDF may be left behind.
    EXPECT_NE(command({"--school", "02010100199", "--output", pdf("unknown.pdf")}), 0);
    EXPECT_FALSE(QFile::exists(pdf("unknown.pdf")));

    // A missing --school gives 2, apart from the 1 for a store that cannot be read.
    EXPECT_EQ(command({"--output", pdf("nocode.pdf")}), 2);
    EXPECT_FALSE(QFile::exists(pdf("nocode.pdf")));

    // A store that is not there is not made by reading a card from it.
    const QString missing = dir.filePath("missing.sqlite");
    EXPECT_EQ(runReportCardCommand({"tavovl", "report-card", "--school", "02010100101", "--output",
                                    pdf("missing.pdf"), "--store", missing}),
              1);
    // SQLite by default creates a database file that does not exist when it is opened for writing,
    // so a mistyped path could leave an empty store behind.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(pdf("missing.pdf")));
}
