#include "export/ui/SpreadsheetExportAction.h"

#include "export/SpreadsheetExport.h"
#include "export/ui/SpreadsheetOpener.h"
#include "export/ui/WorkbookSaveDialog.h"
#include "files/StagedFile.h"
#include "widgets/AccessibleNames.h"
#include "widgets/Messages.h"
#include "widgets/WaitCursor.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString saveFolderKey = QStringLiteral("export/saveFolder");

// The workbook is kept in the user's documents folder, where it survives a restart and the
// operator finds it again, under a name that says what it is and of which day; a name already
// taken gets a number ("-2", "-3", ...) rather than replacing that file.
Result<QString> newWorkbookPath()
{
    // Without a home Qt would name a folder under the root folder.
    const QString folder = QDir::isAbsolutePath(qEnvironmentVariable("HOME"))
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : QString();
    if (folder.isEmpty())
        return Failure{QStringLiteral("The spreadsheet cannot be written: there is no documents "
                                      "folder (HOME is not set).")};
    if (!QDir().mkpath(folder))
        return Failure{QStringLiteral("The spreadsheet cannot be written: the documents folder "
                                      "%1 cannot be made.")
                           .arg(QDir::toNativeSeparators(folder))};
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    for (int number = 1;; ++number) {
        const QString name = number == 1
                                 ? QStringLiteral("TAVOVL-export-%1.xlsx").arg(day)
                                 : QStringLiteral("TAVOVL-export-%1-%2.xlsx").arg(day).arg(number);
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
            return path;
    }
}

// Writes the workbook with a progress dialog (rows written of rows) whose Cancel stops it; the
// hourglass shows until the first rows are written.
Result<SpreadsheetExport::Written> writeWithProgress(QWidget *parent, const QString &path)
{
    WaitCursor wait;
    QProgressDialog progress(QStringLiteral("Reading the local store..."), QStringLiteral("Cancel"),
                             0, 0, parent);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(QStringLiteral("Export to Excel"));
    AccessibleNames::nameProgressBarOf(&progress, QStringLiteral("Export progress"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const auto shown = [&](qint64 written, qint64 total) {
        wait.restore(); // the dialog shows that the program works, and Cancel wants a pointer
        progress.setMaximum(int(total));
        progress.setLabelText(
            written < total ? QStringLiteral("Rows written: %1 of %2").arg(written).arg(total)
                            : QStringLiteral("%1 rows written; saving the workbook...").arg(total));
        progress.setValue(int(written)); // lets Cancel be pressed
        return !progress.wasCanceled();
    };
    return SpreadsheetExport::writeFromLocalStore(path, shown, StagedFile::Existing::Keep);
}

// Moves the workbook to where the operator chooses; the folder is offered again next time.
void saveElsewhere(QWidget *parent, const QString &path)
{
    QSettings settings;
    const QString folder = settings.value(saveFolderKey, QDir::homePath()).toString();
    const std::optional<QString> chosen =
        WorkbookSaveDialog::choose(parent, QDir(folder).filePath(QFileInfo(path).fileName()));
    if (!chosen)
        return;
    const QString &target = *chosen;
    settings.setValue(saveFolderKey, QFileInfo(target).absolutePath());
    // The dialog has asked before replacing a file of that name. Written like every output
    // file: the earlier file stays until the copy is whole, and keeps its permissions.
    const bool sameFile =
        QFileInfo(target).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
    if (const Result<> copied = sameFile ? success() : StagedFile::copy(path, target); !copied) {
        Messages::critical(parent, QStringLiteral("The spreadsheet could not be saved as %1. It "
                                                  "is still at:\n%2\n\n%3")
                                       .arg(QDir::toNativeSeparators(target),
                                            QDir::toNativeSeparators(path), copied.error()));
        return;
    }
    if (!sameFile)
        QFile::remove(path);
    Messages::information(
        parent,
        QStringLiteral("The spreadsheet was saved as:\n%1").arg(QDir::toNativeSeparators(target)));
}

// No application took the workbook: where it is, and the offer to keep it elsewhere.
void offerToSave(QWidget *parent, const QString &path)
{
    const MessageRequest question{
        QStringLiteral("The spreadsheet was written, but no spreadsheet application could open "
                       "it. It is saved as:\n%1\n\nDo you want to move it to a name and a "
                       "folder of your choice?")
            .arg(QDir::toNativeSeparators(path)),
        QString(), QMessageBox::Information, QMessageBox::Yes | QMessageBox::No};
    if (Messages::show(parent, question) == QMessageBox::Yes)
        saveElsewhere(parent, path);
}

} // namespace

void runSpreadsheetExport(QWidget *parent)
{
    const Result<QString> newPath = newWorkbookPath();
    if (!newPath) {
        Messages::critical(parent, newPath.error());
        return;
    }
    const QString &path = *newPath;
    const Result<SpreadsheetExport::Written> written = writeWithProgress(parent, path);
    if (!written) {
        Messages::critical(parent, written.error());
        return;
    }
    if (written->cancelled) {
        Messages::information(
            parent, QStringLiteral("The export was cancelled; no spreadsheet was written."));
        return;
    }
    // The opener tells later whether an application took the file; the window is not blocked.
    WaitCursor wait;
    SpreadsheetOpener::open(path, [window = QPointer<QWidget>(parent), path](bool opened) {
        if (!opened) {
            offerToSave(window, path);
            return;
        }
        Messages::information(
            window,
            QStringLiteral("The spreadsheet is saved as:\n%1").arg(QDir::toNativeSeparators(path)));
    });
}
