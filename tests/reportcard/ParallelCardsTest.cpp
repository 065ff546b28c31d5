#include "report/ParallelPdfWriter.h"
#include "report/PdfPartJoin.h"
#include "reportcard/ReportCardBatch.h"
#include "reportcard/ReportCardDefinition.h"
#include "store/StoreConnection.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/reportcard/PdfText.h"
#include "tests/support/TempStore.h"

#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>

#include <gtest/gtest.h>

namespace {

using CardFixture::insert;
using CardFixture::school;
using CardFixture::teachers;

// Everything in a folder, hidden files too: what a run left behind.
QStringList leftIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// What QPDF's own check says of a file's structure (its cross-references, objects and streams):
// empty when it finds nothing wrong or is not installed.
QString structureProblems(const QString &pdf)
{
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty())
        return {};
    QProcess check;
    check.start(qpdf, {QStringLiteral("--check"), pdf});
    if (!check.waitForFinished(60000))
        return QStringLiteral("qpdf --check did not finish");
    if (check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0)
        return {};
    return QString::fromLocal8Bit(check.readAllStandardOutput() + check.readAllStandardError());
}

// A store of schools with from 0 to 40 teachers, so that cards run to one, two or three pages.
class ParallelCards : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 24; ++i) {
            const QString code = QStringLiteral("B%1").arg(i + 1, 10, 10, QLatin1Char('0'));
            QStringList statements{insert(QStringLiteral("master"), school(code))};
            statements += teachers(code, (i * 7) % 41, QStringLiteral("Teacher of %1 no.").arg(i));
            store.exec(statements);
            codes << code;
        }
        const Result<QString> name = connection.open();
        ASSERT_TRUE(name) << name.error().toStdString();
        connectionName = *name;
    }

    // Writes the cards with the given jobs; gives the number of pages.
    int write(const QString &pdf, int jobs)
    {
        ReportCardBatch batch(connectionName, codes, jobs);
        EXPECT_TRUE(batch.startPdf(pdf));
        while (!batch.atEnd())
            EXPECT_TRUE(batch.renderNext());
        const Result<> finished = batch.finish();
        EXPECT_TRUE(finished) << finished.error().toStdString();
        return batch.pages();
    }

    TempStore store;
    StoreConnection connection;
    QString connectionName;
    QStringList codes;
    QTemporaryDir dir;
};

// The same cards with one job and with four: the same pages, each with the same text, so the
// same order and the same page numbers; each card numbers its own pages from 1.
TEST_F(ParallelCards, FourJobsWriteTheSamePagesAsOne)
{
    if (!PdfText::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString one = dir.filePath(QStringLiteral("one.pdf"));
    const QString four = dir.filePath(QStringLiteral("four.pdf"));
    const int pagesOne = write(one, 1);
    const int pagesFour = write(four, 4);
    EXPECT_EQ(pagesOne, pagesFour);
    EXPECT_EQ(structureProblems(four), QString());
    // More jobs than cards: the jobs that painted nothing add nothing.
    const QStringList allCodes = codes;
    codes = codes.mid(0, 2);
    const QString two = dir.filePath(QStringLiteral("two.pdf"));
    const int pagesTwo = write(two, 8);
    EXPECT_EQ(PdfText::pages(two), PdfText::pages(one).mid(0, pagesTwo));
    EXPECT_EQ(structureProblems(two), QString());
    codes = allCodes;
    const QStringList textOne = PdfText::pages(one);
    const QStringList textFour = PdfText::pages(four);
    ASSERT_EQ(textOne.size(), pagesOne);
    ASSERT_EQ(textFour.size(), pagesFour);
    for (int page = 0; page < pagesOne; ++page)
        EXPECT_EQ(textOne[page], textFour[page]) << "page " << page + 1;

    // Card by card, in school-code order: page 1 of n starts each card, numbered to n.
    const QRegularExpression numbering(QStringLiteral("(\\d+)\\s+of\\s+(\\d+)\\s*$"));
    int card = -1;
    int expectedPage = 1;
    int cardPages = 0;
    for (const QString &text : textFour) {
        const QRegularExpressionMatch match = numbering.match(text.trimmed());
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        const int page = match.captured(1).toInt();
        if (page == 1) {
            EXPECT_EQ(expectedPage, cardPages + 1) << "card " << card;
            ++card;
            ASSERT_LT(card, codes.size());
            EXPECT_TRUE(text.contains(codes[card])) << codes[card].toStdString();
            cardPages = match.captured(2).toInt();
            expectedPage = 1;
        }
        EXPECT_EQ(page, expectedPage);
        EXPECT_EQ(match.captured(2).toInt(), cardPages);
        ++expectedPage;
    }
    EXPECT_EQ(card, codes.size() - 1);
    // The same fonts, each embedded once by each job at most.
    QStringList fontsOne = PdfText::fonts(one);
    const QStringList fontsFour = PdfText::fonts(four);
    for (const QString &font : fontsOne)
        EXPECT_LE(fontsFour.count(font), 4) << font.toStdString();
    QStringList distinctFour = fontsFour;
    distinctFour.removeDuplicates();
    fontsOne.sort();
    distinctFour.sort();
    EXPECT_EQ(distinctFour, fontsOne);
}

// A cancel part way leaves neither the file nor the jobs' parts, and an earlier file as it was.
TEST_F(ParallelCards, ACancelPartWayLeavesNoFile)
{
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    ReportCardBatch batch(connectionName, codes, 4);
    ASSERT_TRUE(batch.startPdf(pdf));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(batch.renderNext());
    batch.cancel();
    EXPECT_EQ(leftIn(dir), QStringList{QStringLiteral("cards.pdf")});
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

// A stop asked for while the pages are joined (a signal) ends the run without a file.
TEST_F(ParallelCards, AStopWhileJoiningLeavesNoFile)
{
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    ReportCardBatch batch(connectionName, codes, 3);
    batch.setStopCheck([] { return true; });
    ASSERT_TRUE(batch.startPdf(pdf));
    while (!batch.atEnd())
        ASSERT_TRUE(batch.renderNext());
    EXPECT_FALSE(batch.finish());
    EXPECT_TRUE(leftIn(dir).isEmpty()) << leftIn(dir).join(u' ').toStdString();
}

// Parts whose title and texts hold what looks like references and brackets are joined page
// for page in the order handed over, the title kept.
TEST(ParallelPdfWriter, JoinsThePartsPagesInTheOrderHandedOver)
{
    if (!PdfText::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("parts.pdf"));
    const QString title = QStringLiteral("Cards (2 0 R) \\ ) << 3 0 R");
    report::ParallelPdfWriter writer(pdf, 3, ReportCardDefinition::pageSetup());
    ASSERT_TRUE(writer.open(title));
    constexpr int parts = 11;
    for (int i = 0; i < parts; ++i) {
        // Part i has i % 3 + 1 pages.
        ASSERT_TRUE(writer.add([i](QPagedPaintDevice &device, QPainter &painter,
                                   bool afterOtherPages) -> Result<int> {
            const int pages = i % 3 + 1;
            for (int page = 0; page < pages; ++page) {
                if (afterOtherPages || page > 0)
                    device.newPage();
                painter.drawText(300, 300,
                                 QStringLiteral("part %1 page %2 (%1 0 R)").arg(i).arg(page + 1));
            }
            return pages;
        }));
    }
    const Result<int> pages = writer.commit();
    ASSERT_TRUE(pages) << pages.error().toStdString();
    EXPECT_EQ(structureProblems(pdf), QString());
    QStringList expected;
    for (int i = 0; i < parts; ++i) {
        for (int page = 0; page < i % 3 + 1; ++page)
            expected << QStringLiteral("part %1 page %2 (%1 0 R)").arg(i).arg(page + 1);
    }
    EXPECT_EQ(*pages, expected.size());
    QStringList found;
    for (const QString &text : PdfText::pages(pdf))
        found << text.simplified();
    EXPECT_EQ(found, expected);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(title));
}

// A part that is not a PDF of the form the writer makes is refused with what is wrong, not read
// at random.
TEST(PdfPartJoin, RefusesAPartItCannotRead)
{
    const struct
    {
        QByteArray content;
        const char *why;
    } cases[] = {
        {"", "it is empty"},
        {"hello, this is text", "does not start as a PDF does"},
        {"%PDF-1.4\n1 0 obj\n<< >>\nendobj\n", "it has no startxref"},
        {"%PDF-1.4\nstartxref\n99999\n%%EOF\n", "its startxref is not a place in it"},
        {"%PDF-1.4\n1 0 obj\n<< /Type /XRef >>\nstream\nendstream\nendobj\nstartxref\n9\n%%EOF\n",
         "its cross-references are not a table"},
        {"%PDF-1.4\nxref\n0 2\n0000000000 65535 f \n0000000100 00000 n \ntrailer\n<< /Size 2 "
         "/Root 1 0 R >>\nstartxref\n9\n%%EOF\n",
         "object 1 is not where its cross-reference says"},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        QFile file(dir.filePath(QStringLiteral("part.pdf")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        file.write(c.content);
        file.flush();
        report::PdfPartJoin join;
        const Result<int> added = join.addPart(file.handle(), QStringLiteral("part 1"));
        ASSERT_FALSE(added) << c.why;
        EXPECT_TRUE(added.error().contains(QString::fromLatin1(c.why)))
            << added.error().toStdString();
    }
}

// One job that fails ends the run: the parts not yet taken are never painted, the failure is
// what the caller is told, and nothing is left.
TEST(ParallelPdfWriter, AFailureInOneJobEndsAll)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("parts.pdf"));
    report::ParallelPdfWriter writer(pdf, 4, ReportCardDefinition::pageSetup());
    ASSERT_TRUE(writer.open(QStringLiteral("Parts")));
    constexpr int parts = 200;
    std::atomic<int> painted = 0;
    Result<> outcome = success();
    for (int i = 0; i < parts && outcome; ++i) {
        outcome = writer.add([i, &painted](QPagedPaintDevice &device, QPainter &painter,
                                           bool afterOtherPages) -> Result<int> {
            if (i == 5)
                return Failure{QStringLiteral("part 6 could not be painted")};
            if (afterOtherPages)
                device.newPage();
            painter.drawText(100, 100, QString::number(i));
            ++painted;
            return 1;
        });
    }
    if (outcome) {
        const Result<int> committed = writer.commit();
        outcome = committed ? success() : Result<>(Failure{committed.error()});
    }
    ASSERT_FALSE(outcome);
    EXPECT_TRUE(outcome.error().contains(QStringLiteral("part 6 could not be painted")))
        << outcome.error().toStdString();
    EXPECT_LT(painted.load(), parts - 100);
    EXPECT_TRUE(leftIn(dir).isEmpty()) << leftIn(dir).join(u' ').toStdString();
}

} // namespace
