#include "files/StagedFile.h"
#include "tests/support/ResultAssertions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// A process that must end at once (a second Ctrl+C) calls removeUnfinished() from its signal
// handler: what is being written goes, what was committed stays.
TEST(StagedFile, RemoveUnfinishedTakesOnlyTheFilesNotYetCommitted)
{
    QTemporaryDir dir;
    Result<StagedFile> done = StagedFile::create(dir.filePath(QStringLiteral("done.pdf")));
    ASSERT_OK(done);
    done->device().write("whole");
    ASSERT_TRUE(done->commit());
    Result<StagedFile> open = StagedFile::create(dir.filePath(QStringLiteral("open.pdf")));
    ASSERT_OK(open);
    open->device().write("half");
    open->device().flush();
    ASSERT_EQ(entries(dir).size(), 2);

    StagedFile::removeUnfinished();
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("done.pdf")});
    EXPECT_FALSE(open->commit());
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("done.pdf")});
}

TEST(StagedFile, WithoutCommitLeavesTheEarlierFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    {
        Result<StagedFile> file = StagedFile::create(path);
        ASSERT_OK(file);
        file->device().write("new");
        Result<StagedFile> moved = std::move(file);
    }
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("out.xlsx")});
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

} // namespace

namespace {

// A process number that no process has: a child's, after it ended.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void writeFile(const QString &path, qint64 secondsOld)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("left over");
    file.close();
    const QDateTime then = QDateTime::currentDateTime().addSecs(-secondsOld);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(then, QFileDevice::FileModificationTime));
}

} // namespace

// Only this program's temporary files, and of those only the ones whose writer has gone and
// that nobody touched for a while, are removed when the folder is written into next.
TEST(StagedFile, RemovesOnlyStaleTemporaryFilesOfThisProgramWhenItWritesIntoTheFolder)
{
    QTemporaryDir dir;
    const qint64 old = StagedFile::staleAfterSeconds + 60;
    const QString gone = QString::number(endedProcess());
    const QString running = QString::number(::getppid());
    const struct
    {
        QString name;
        qint64 age;
        bool stays;
    } files[] = {
        {QStringLiteral(".cards.pdf.tavovl-%1-0123abcd.part").arg(gone), old, false},
        {QStringLiteral(".cards.pdf.tavovl-%1-0123abce.part").arg(gone), 60, true},
        {QStringLiteral(".cards.pdf.tavovl-%1-0123abcf.part").arg(running), old, true},
        {QStringLiteral(".cards.pdf.0123abcd.part"), old, true},
        {QStringLiteral(".cards.pdf.other-%1-0123abcd.part").arg(gone), old, true},
        {QStringLiteral("cards.pdf"), old, true},
    };
    for (const auto &file : files)
        writeFile(dir.filePath(file.name), file.age);

    Result<StagedFile> staged = StagedFile::create(dir.filePath(QStringLiteral("other.pdf")));
    ASSERT_OK(staged);
    const QStringList left = entries(dir);
    for (const auto &file : files)
        EXPECT_EQ(left.contains(file.name), file.stays) << file.name.toStdString();
}

// Names up to the longest the file system takes are written (their temporary name shortened);
// a longer one is refused as too long, naming the limit.
TEST(StagedFile, TakesNamesUpToTheLongestAndRefusesLongerOnesAsTooLong)
{
    QTemporaryDir dir;
    for (const qsizetype length : {200, 226, 255}) {
        const QString name = QString(length - 4, u'n') + QStringLiteral(".pdf");
        Result<StagedFile> staged = StagedFile::create(dir.filePath(name));
        ASSERT_OK(staged) << length;
        staged->device().write("whole");
        ASSERT_TRUE(staged->commit()) << length;
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << length;
    }
    // A name of two-byte characters is cut between characters, never inside one.
    const QString wide = QString(125, QChar(0x00e9)) + QStringLiteral(".pdf");
    Result<StagedFile> staged = StagedFile::create(dir.filePath(wide));
    ASSERT_OK(staged);
    EXPECT_TRUE(QString::fromUtf8(QFile::encodeName(staged->temporaryPath())).isValidUtf16());
    staged->cancel();

    const Result<StagedFile> tooLong =
        StagedFile::create(dir.filePath(QString(252, u'n') + QStringLiteral(".pdf")));
    ASSERT_FALSE(tooLong);
    EXPECT_TRUE(tooLong.error().contains(QStringLiteral("is too long")))
        << tooLong.error().toStdString();
    EXPECT_TRUE(tooLong.error().contains(QStringLiteral("at most 255 bytes")))
        << tooLong.error().toStdString();
    EXPECT_EQ(entries(dir).size(), 3);
}

// A name the program chose for itself never replaces a file: refused when one is there, and
// when one takes the name while the new file is written.
TEST(StagedFile, KeepingAnExistingFileRefusesTheNameTakenBeforeOrMeanwhile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    writeFile(path, 0);
    const Result<StagedFile> before = StagedFile::create(path, StagedFile::Existing::Keep);
    ASSERT_FALSE(before);
    EXPECT_TRUE(before.error().contains(QStringLiteral("already exists")));

    const QString other = dir.filePath(QStringLiteral("other.xlsx"));
    Result<StagedFile> staged = StagedFile::create(other, StagedFile::Existing::Keep);
    ASSERT_OK(staged);
    staged->device().write("new");
    writeFile(other, 0);
    const Result<> committed = staged->commit();
    ASSERT_FALSE(committed);
    EXPECT_TRUE(committed.error().contains(QStringLiteral("already exists")));
    QFile kept(other);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("left over"));
    EXPECT_EQ(entries(dir),
              QStringList({QStringLiteral("book.xlsx"), QStringLiteral("other.xlsx")}));
}
