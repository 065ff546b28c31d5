#include "export/SpreadsheetExport.h"

#include "export/CellValue.h"
#include "export/SheetWriter.h"
#include "export/SpreadsheetColumns.h"
#include "files/StagedFile.h"
#include "store/StoreConnection.h"
#include "store/StoreSnapshot.h"

#include <QDir>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Rows from which the sheet's XML may pass the 4 GB of a plain zip entry (a row of typical
// schools takes about 5 kB; long texts take more).
constexpr qint64 largeSheetRows = 200000;

QString readFailure(const QSqlQuery &query)
{
    return QStringLiteral("The local store could not be read; no spreadsheet was written.\n%1")
        .arg(query.lastError().text().trimmed());
}

QString tooManyRows(qint64 rows)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("The local store gives %1 rows of schools joined with their enrolment, "
                          "more than the %2 that fit in a worksheet below its header. No "
                          "spreadsheet was written.")
        .arg(english.toString(rows), english.toString(SpreadsheetExport::maxRows));
}

// The joined rows are counted first so that a store too large for one sheet is refused
// before anything is written.
Result<qint64> countRows(const QSqlDatabase &store)
{
    QSqlQuery query(store);
    query.setForwardOnly(true);
    if (!query.exec(SpreadsheetColumns::countQuery()) || !query.next())
        return Failure{readFailure(query)};
    const qint64 rows = query.value(0).toLongLong();
    if (rows > SpreadsheetExport::maxRows)
        return Failure{tooManyRows(rows)};
    return rows;
}

// Rows between two calls of the progress handler.
constexpr qint64 progressEvery = 64;

SpreadsheetExport::Written cancelled()
{
    return {true, 0};
}

// Sheet rows from index 1 (below the header), one per joined row, in the order the store
// returns them. The header is written only when there is a row. Gives the rows written.
Result<SpreadsheetExport::Written> writeRows(const QSqlDatabase &store, SheetWriter &writer,
                                             qint64 total,
                                             const SpreadsheetExport::Progress &progress)
{
    const QList<SpreadsheetColumn> &columns = SpreadsheetColumns::all();
    QSqlQuery query(store);
    query.setForwardOnly(true);
    if (!query.exec(SpreadsheetColumns::exportQuery()))
        return Failure{readFailure(query)};
    if (query.record().count() != SpreadsheetColumns::joinedColumnCount)
        return Failure{QStringLiteral("The local store's tables master and enrolment give %1 "
                                      "columns together instead of %2; no spreadsheet was "
                                      "written.")
                           .arg(query.record().count())
                           .arg(SpreadsheetColumns::joinedColumnCount)};
    qint64 row = 0;
    while (query.next()) {
        if (++row > SpreadsheetExport::maxRows)
            return Failure{tooManyRows(row)};
        if (row == 1) {
            if (Result<> header = writer.writeHeader(columns); !header)
                return Failure{header.error()};
        }
        for (int c = 0; c < columns.size(); ++c) {
            const SpreadsheetColumn &column = columns.at(c);
            if (Result<> cell = writer.write(
                    int(row), c,
                    CellValue::from(query.value(column.joinedPosition), column.writtenAs));
                !cell)
                return Failure{cell.error()};
        }
        if (progress && row % progressEvery == 0 && !progress(row, total))
            return cancelled();
    }
    if (query.lastError().isValid())
        return Failure{readFailure(query)};
    if (row > 0)
        writer.finishTable(int(row), int(columns.size()) - 1);
    if (progress && !progress(row, total))
        return cancelled();
    return SpreadsheetExport::Written{false, row};
}

QString fileFailure(const QString &path, const QString &why)
{
    return QStringLiteral("The spreadsheet %1 could not be written.\n%2")
        .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

Result<qint64> SpreadsheetExport::write(const QSqlDatabase &store, const QString &path,
                                        StagedFile::Existing existing)
{
    // Without a progress handler nothing cancels it.
    return write(store, path, Progress(), existing).transform([](const Written &written) {
        return written.rows;
    });
}

Result<SpreadsheetExport::Written> SpreadsheetExport::write(const QSqlDatabase &store,
                                                            const QString &path,
                                                            const Progress &progress,
                                                            StagedFile::Existing existing)
{
    // The count and the rows come from the same moment, even while a transfer commits.
    const StoreSnapshot snapshot(store.connectionName());
    if (const Result<> begun = snapshot.begun(); !begun)
        return Failure{
            QStringLiteral("The local store could not be read; no spreadsheet was written.\n%1")
                .arg(begun.error().trimmed())};
    const Result<qint64> counted = countRows(store);
    if (!counted)
        return Failure{counted.error()};
    Result<StagedFile> file = StagedFile::create(path, existing);
    if (!file)
        return Failure{fileFailure(path, file.error())};
    qint64 rows = 0;
    {
        Result<std::unique_ptr<SheetWriter>> writer =
            SheetWriter::start(file->temporaryPath(), file->folder(), *counted > largeSheetRows);
        if (!writer)
            return Failure{fileFailure(path, writer.error())};
        const Result<Written> written = writeRows(store, **writer, *counted, progress);
        if (!written && file->folderIsFull())
            return Failure{fileFailure(path, QStringLiteral("The disk is full."))};
        if (!written || written->cancelled)
            return written;
        rows = written->rows;
        if (Result<> closed = (*writer)->close(); !closed)
            return Failure{fileFailure(
                path, file->folderIsFull() ? QStringLiteral("The disk is full.") : closed.error())};
    }
    // A cancel while the workbook was being closed still leaves the earlier file in place.
    if (progress && !progress(rows, *counted))
        return cancelled();
    if (const Result<> committed = file->commit(); !committed)
        return Failure{fileFailure(path, committed.error())};
    return Written{false, rows};
}

Result<qint64> SpreadsheetExport::writeFromLocalStore(const QString &path,
                                                      StagedFile::Existing existing)
{
    return writeFromLocalStore(path, Progress(), existing).transform([](const Written &written) {
        return written.rows;
    });
}

Result<SpreadsheetExport::Written>
SpreadsheetExport::writeFromLocalStore(const QString &path, const Progress &progress,
                                       StagedFile::Existing existing)
{
    StoreConnection store(QStringLiteral("spreadsheetExport"));
    const Result<QString> name = store.open();
    if (!name)
        return Failure{name.error()};
    return write(QSqlDatabase::database(*name, false), path, progress, existing);
}
