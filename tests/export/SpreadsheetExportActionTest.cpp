#include "export/ui/SpreadsheetExportAction.h"
#include "database/ConnectionNames.h"
#include "export/ui/SpreadsheetOpener.h"
#include "export/ui/WorkbookSaveDialog.h"
#include "store/LocalStore.h"
#include "tests/export/ExportFixture.h"
#include "tests/export/SheetContents.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ResultAssertions.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

namespace {

// Stands in for the desktop's spreadsheet application, the user's documents folder (named in
// the user-dirs.dirs of the test's configuration folder) and the system's temporary folder.
class ActionFixture : public ::testing::Test
{
protected:
    ActionFixture()
    {
        m_previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        const QString config = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
        QDir().mkpath(config);
        m_userDirs.setFileName(QDir(config).filePath(QStringLiteral("user-dirs.dirs")));
        if (m_userDirs.open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_userDirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documentsFolder()) +
                             "\"\n");
        m_userDirs.close();
        m_previousOpener =
            SpreadsheetOpener::setOpener([this](const QString &path, SpreadsheetOpener::Done done) {
                opened << path;
                const QCursor *cursor = QGuiApplication::overrideCursor();
                waitCursorWhileOpening = cursor && cursor->shape() == Qt::WaitCursor;
                done(openerStarts);
            });
        m_previousChooser = WorkbookSaveDialog::setChooser(
            [this](QWidget *, const QString &suggested) -> std::optional<QString> {
                suggestions << suggested;
                if (saveAs.isEmpty())
                    return std::nullopt;
                return saveAs;
            });
    }
    ~ActionFixture() override
    {
        SpreadsheetOpener::setOpener(std::move(m_previousOpener));
        WorkbookSaveDialog::setChooser(std::move(m_previousChooser));
        QSettings().remove(QStringLiteral("export/saveFolder"));
        qputenv("TMPDIR", m_previousTmp);
        m_userDirs.remove();
    }

    QStringList tmpEntries() const
    {
        return QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // Hidden files too: no temporary file may stay.
    QStringList documents() const
    {
        return QDir(documentsFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QString documentsFolder() const { return m_home.filePath(QStringLiteral("Documents")); }

    ExportFixture fixture;
    MessageRecorder messages;
    QStringList opened;
    bool openerStarts = true;
    QString saveAs;          // what the operator chooses in the save dialog; empty: Cancel
    QStringList suggestions; // what the save dialog suggested
    bool waitCursorWhileOpening = false;

private:
    QTemporaryDir m_tmp;
    QTemporaryDir m_home;
    QFile m_userDirs;
    QByteArray m_previousTmp;
    SpreadsheetOpener::Opener m_previousOpener;
    WorkbookSaveDialog::Chooser m_previousChooser;
};

// The workbook is kept in the documents folder under the day's name, and the operator is told
// where; the next export of the day takes the next free name and leaves the first as it was.
TEST_F(ActionFixture, WritesTheWorkbookIntoTheDocumentsFolderNeverOverAnotherAndSaysWhere)
{
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("01010100101"))));
    runSpreadsheetExport(nullptr);

    ASSERT_EQ(opened.size(), 1);
    const QString path = opened.first();
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(path,
              QDir(documentsFolder()).filePath(QStringLiteral("TAVOVL-export-%1.xlsx").arg(day)));
    const Result<SheetContents> read = SheetContents::read(path);
    ASSERT_OK(read);
    const SheetContents &sheet = *read;
    EXPECT_EQ(sheet.cell(QStringLiteral("D2")).value, QStringLiteral("01010100101"));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().icon, QMessageBox::Information);
    EXPECT_TRUE(messages.last().text.contains(QDir::toNativeSeparators(path)))
        << messages.last().text.toStdString();
    EXPECT_TRUE(waitCursorWhileOpening);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(tmpEntries().isEmpty()) << tmpEntries().join(u' ').toStdString();

    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("20000000002"))));
    runSpreadsheetExport(nullptr);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.last(),
              QDir(documentsFolder()).filePath(QStringLiteral("TAVOVL-export-%1-2.xlsx").arg(day)));
    const Result<SheetContents> second = SheetContents::read(opened.last());
    ASSERT_OK(second);
    const SheetContents &secondSheet = *second;
    const Result<SheetContents> first = SheetContents::read(path);
    ASSERT_OK(first);
    const SheetContents &firstSheet = *first;
    EXPECT_EQ(secondSheet.rowCount(), 3);
    EXPECT_EQ(firstSheet.rowCount(), 2) << "the first workbook is left as it was";
    QStringList both{QFileInfo(path).fileName(), QFileInfo(opened.last()).fileName()};
    both.sort();
    EXPECT_EQ(documents(), both);
}

TEST_F(ActionFixture, SaysWhereTheFileIsWhenNoApplicationStarts)
{
    openerStarts = false;
    runSpreadsheetExport(nullptr);

    ASSERT_EQ(opened.size(), 1);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().icon, QMessageBox::Information);
    EXPECT_TRUE(messages.last().text.contains(QDir::toNativeSeparators(opened.first())))
        << messages.last().text.toStdString();
    EXPECT_TRUE(QFileInfo(opened.first()).isFile());
}

TEST_F(ActionFixture, ReadsTheMainWindowsStoreConnectionWhenOpen)
{
    TempStore mainStore;
    ASSERT_OK(mainStore.exec(ExportFixture::school(QStringLiteral("20000000002"))));
    ASSERT_OK(LocalStore::open(ConnectionNames::mainWindowStore, mainStore.location()));
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("01010100101"))));
    StoreLocation::setCurrent(fixture.store.location());

    runSpreadsheetExport(nullptr);
    LocalStore::close(ConnectionNames::mainWindowStore);

    ASSERT_EQ(opened.size(), 1);
    const Result<SheetContents> read = SheetContents::read(opened.first());
    ASSERT_OK(read);
    const SheetContents &sheet = *read;
    EXPECT_EQ(sheet.cell(QStringLiteral("D2")).value, QStringLiteral("20000000002"));
    EXPECT_EQ(sheet.rowCount(), 2);
}

TEST_F(ActionFixture, AFailureIsShownAndOpensNothing)
{
    // A folder where the store file should be: the store cannot be opened.
    StoreLocation::setCurrent({StoreLocation::Kind::SqliteFile, fixture.folder.path()});
    runSpreadsheetExport(nullptr);
    StoreLocation::setCurrent(fixture.store.location());

    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().icon, QMessageBox::Critical);
    EXPECT_EQ(messages.last().title, QStringLiteral("TAVOVL"));
    EXPECT_TRUE(tmpEntries().isEmpty()) << tmpEntries().join(u' ').toStdString();
    EXPECT_TRUE(documents().isEmpty()) << documents().join(u' ').toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ActionFixture, AWorkbookNoApplicationOpenedIsSavedWhereTheOperatorChooses)
{
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("01010100101"))));
    openerStarts = false;
    saveAs = fixture.folder.filePath(QStringLiteral("chosen.xlsx"));
    runSpreadsheetExport(nullptr);

    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown().at(0).buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(messages.last().text.contains(QDir::toNativeSeparators(saveAs)))
        << messages.last().text.toStdString();
    const Result<SheetContents> read = SheetContents::read(saveAs);
    ASSERT_OK(read);
    const SheetContents &sheet = *read;
    EXPECT_EQ(sheet.cell(QStringLiteral("D2")).value, QStringLiteral("01010100101"));
    EXPECT_TRUE(documents().isEmpty()) << "the workbook was moved, not copied";

    // The next offer starts in the folder chosen before.
    runSpreadsheetExport(nullptr);
    ASSERT_EQ(suggestions.size(), 2);
    EXPECT_EQ(QFileInfo(suggestions.last()).absolutePath(),
              QFileInfo(fixture.folder.path()).absoluteFilePath());
}

// The save dialog's name is written as every output name is: a link's file is replaced and the
// link stays, the file keeps its permissions, and a FIFO is refused and left as it is.
TEST_F(ActionFixture, SavingFollowsALinkKeepsPermissionsAndRefusesAFifo)
{
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("01010100101"))));
    openerStarts = false;
    const QString target = fixture.folder.filePath(QStringLiteral("kept.xlsx"));
    {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    saveAs = fixture.folder.filePath(QStringLiteral("link.xlsx"));
    ASSERT_TRUE(QFile::link(target, saveAs));
    runSpreadsheetExport(nullptr);
    EXPECT_TRUE(QFileInfo(saveAs).isSymLink());
    const Result<SheetContents> read = SheetContents::read(target);
    ASSERT_OK(read);
    const SheetContents &sheet = *read;
    EXPECT_EQ(sheet.cell(QStringLiteral("D2")).value, QStringLiteral("01010100101"));
    EXPECT_EQ(QFile::permissions(target),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    saveAs = fixture.folder.filePath(QStringLiteral("fifo.xlsx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(saveAs).constData(), 0600), 0);
    runSpreadsheetExport(nullptr);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("is not a regular file")))
        << messages.last().text.toStdString();
    struct stat info = {};
    ASSERT_EQ(::lstat(QFile::encodeName(saveAs).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(ActionFixture, ProgressCountsTheRowsAndCancelLeavesNothingBehind)
{
    QStringList schools;
    for (int i = 0; i < 200; ++i)
        schools << ExportFixture::school(QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
    ASSERT_OK(fixture.store.exec(schools));
    int maximum = -1;
    QString label;
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<QProgressDialog *>(window);
                progress && progress->isVisible()) {
                maximum = progress->maximum();
                label = progress->labelText();
                progress->cancel();
            }
        }
    });
    runSpreadsheetExport(nullptr);

    EXPECT_EQ(maximum, 200);
    EXPECT_TRUE(label.startsWith(QStringLiteral("Rows written: "))) << label.toStdString();
    EXPECT_TRUE(label.endsWith(QStringLiteral(" of 200"))) << label.toStdString();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("cancelled")));
    EXPECT_EQ(messages.last().icon, QMessageBox::Information) << "a cancel is no failure";
    EXPECT_TRUE(tmpEntries().isEmpty()) << tmpEntries().join(u' ').toStdString();
    EXPECT_TRUE(documents().isEmpty()) << documents().join(u' ').toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(SpreadsheetOpener, TellsFromTheOpenersExitStatusWhetherTheFileWasOpened)
{
    QTemporaryDir bin;
    const QString opener = bin.filePath(QStringLiteral("xdg-open"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    for (const int status : {0, 3}) {
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QByteArray("#!/bin/sh\nsleep 0.2\nexit ") + QByteArray::number(status) + '\n');
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
        std::optional<bool> told;
        SpreadsheetOpener::open(QStringLiteral("/nonexistent.xlsx"),
                                [&told](bool opened) { told = opened; });
        EXPECT_FALSE(told.has_value()) << "the window is not held while the opener runs";
        EXPECT_TRUE(QTest::qWaitFor([&told] { return told.has_value(); }, 10000));
        EXPECT_EQ(told.value_or(status == 0), status == 0) << status;
    }
    qputenv("PATH", path);
}

} // namespace
