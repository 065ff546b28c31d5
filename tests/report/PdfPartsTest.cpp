#include "report/ParallelPdfWriter.h"
#include "report/internal/PdfPartJoin.h"
#include "tests/support/PdfText.h"
#include "tests/support/ResultAssertions.h"

#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>

#include <gtest/gtest.h>

namespace {

// Everything in a folder, hidden files too: what a run left behind.
QStringList leftIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

report::PageSetup paper()
{
    return report::PageSetup::a4Portrait(10000, 720, 720);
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
    report::ParallelPdfWriter writer(pdf, 3, paper());
    ASSERT_TRUE(writer.open(title));
    constexpr int parts = 11;
    for (int i = 0; i < parts; ++i) {
        // Part i has i % 3 + 1 pages.
        ASSERT_OK(writer.add([i](QPagedPaintDevice &device, QPainter &painter,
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
    ASSERT_OK(pages);
    EXPECT_OK(PdfText::checkStructure(pdf));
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
    report::ParallelPdfWriter writer(pdf, 4, paper());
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
