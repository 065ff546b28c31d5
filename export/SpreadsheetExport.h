#pragma once

#include "files/StagedFile.h"
#include "util/Result.h"

#include <QString>

#include <functional>

class QSqlDatabase;

// Writes every school of the local store (master joined with enrolment) into a new workbook
// file: the header captions in row 1, one joined row per sheet row below. Reads the store,
// never writes it. Stateless; call on the thread that owns the connection.
class SpreadsheetExport
{
public:
    // Joined rows that fit below the header of one worksheet.
    static constexpr qint64 maxRows = 1048575;

    // Told the rows written of the rows to write, now and then while writing and at the end;
    // returning false cancels the export.
    using Progress = std::function<bool(qint64 written, qint64 total)>;

    // How a write that a progress handler may cancel ended, when it did not fail.
    struct Written
    {
        // The handler said to stop: no file is left under path, and a file already there stays
        // as it was.
        bool cancelled = false;
        qint64 rows = 0; // the joined rows written below the header, unless cancelled
    };

    // Writes the workbook to path through the open connection; gives the joined rows written
    // below the header. On failure no file is left under path, and a file already there stays
    // as it was. existing says whether a file under path is replaced or refused.
    static Result<qint64> write(const QSqlDatabase &store, const QString &path,
                                StagedFile::Existing existing = StagedFile::Existing::Replace);
    // The same, telling progress how far it is, which may cancel it.
    static Result<Written> write(const QSqlDatabase &store, const QString &path,
                                 const Progress &progress,
                                 StagedFile::Existing existing = StagedFile::Existing::Replace);

    // The same through the run's local-store connection when it is open, else through a
    // connection of its own to the current store.
    static Result<qint64>
    writeFromLocalStore(const QString &path,
                        StagedFile::Existing existing = StagedFile::Existing::Replace);
    static Result<Written>
    writeFromLocalStore(const QString &path, const Progress &progress,
                        StagedFile::Existing existing = StagedFile::Existing::Replace);
};
