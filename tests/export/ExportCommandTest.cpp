#include "tests/export/ExportFixture.h"
#include "tests/export/SheetContents.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ResultAssertions.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

ProgramRun tavovl(const QStringList &arguments)
{
    return runProgram(QStringLiteral(TAVOVL_BINARY), arguments);
}

TEST(ExportCommand, WritesTheWorkbookAndSaysSoOnOneLine)
{
    ExportFixture fixture;
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("01010100101"), 2)));
    const QString path = fixture.workbookPath();

    const ProgramRun run = tavovl({QStringLiteral("export"), QStringLiteral("--output"), path,
                                   QStringLiteral("--store"), fixture.store.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("2 rows written to %1\n").arg(path));
    EXPECT_EQ(run.err, QString());
    const Result<SheetContents> read = SheetContents::read(path);
    ASSERT_OK(read);
    const SheetContents &sheet = *read;
    EXPECT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.cell(QStringLiteral("D3")).value, QStringLiteral("01010100101"));
}

TEST(ExportCommand, FailuresGoToStandardErrorWithANonZeroExit)
{
    ExportFixture fixture;
    const QString missingFolder = fixture.folder.filePath(QStringLiteral("missing/schools.xlsx"));
    const QList<QStringList> runs = {
        {QStringLiteral("export"), QStringLiteral("--store"), fixture.store.path()},
        {QStringLiteral("export"), QStringLiteral("--output"), missingFolder,
         QStringLiteral("--store"), fixture.store.path()},
        {QStringLiteral("export"), QStringLiteral("--output"), fixture.workbookPath(),
         QStringLiteral("--store"), fixture.folder.path()},
    };
    for (const QStringList &arguments : runs) {
        const ProgramRun run = tavovl(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments.join(u' ').toStdString();
        EXPECT_FALSE(run.err.trimmed().isEmpty()) << arguments.join(u' ').toStdString();
        // A message of several lines (the file, then why) marks each as the command's.
        for (const QString &line : run.err.trimmed().split(u'\n'))
            EXPECT_TRUE(line.startsWith(QLatin1StringView("tavovl export: ")))
                << run.err.toStdString();
        EXPECT_EQ(run.out, QString()) << arguments.join(u' ').toStdString();
    }
    EXPECT_TRUE(fixture.folderEntries().isEmpty());
}

} // namespace
