#include "reportcard/ReportCardBatch.h"
#include "store/StoreConnection.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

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
            ASSERT_OK(store.exec(statements));
            codes << code;
        }
        const Result<QString> name = connection.open();
        ASSERT_OK(name);
        connectionName = *name;
    }

    // Writes the cards with the given jobs; gives the number of pages.
    int write(const QString &pdf, int jobs)
    {
        ReportCardBatch batch(connectionName, codes, jobs);
        EXPECT_OK(batch.startPdf(pdf));
        while (!batch.atEnd())
            EXPECT_OK(batch.renderNext());
        const Result<> finished = batch.finish();
        EXPECT_OK(finished);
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
    EXPECT_OK(PdfText::checkStructure(four));
    // More jobs than cards: the jobs that painted nothing add nothing.
    const QStringList allCodes = codes;
    codes = codes.mid(0, 2);
    const QString two = dir.filePath(QStringLiteral("two.pdf"));
    const int pagesTwo = write(two, 8);
    EXPECT_EQ(PdfText::pages(two), PdfText::pages(one).mid(0, pagesTwo));
    EXPECT_OK(PdfText::checkStructure(two));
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
    ASSERT_OK(batch.startPdf(pdf));
    for (int i = 0; i < 10; ++i)
        ASSERT_OK(batch.renderNext());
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
    ASSERT_OK(batch.startPdf(pdf));
    while (!batch.atEnd())
        ASSERT_OK(batch.renderNext());
    EXPECT_FALSE(batch.finish());
    EXPECT_TRUE(leftIn(dir).isEmpty()) << leftIn(dir).join(u' ').toStdString();
}

} // namespace
