#pragma once

#include "util/Result.h"

#include <QString>

class QSqlDatabase;

// Where the local store lives. Resolved once per run from the command line and the machine's
// ODBC set-up; value type, any thread.
struct StoreLocation
{
    enum class Kind {
        SqliteFile,     // a SQLite file the program creates with its schema when it is missing
        OdbcDataSource, // the ODBC data source "TAVOVL"; never created or altered by the program
    };

    Kind kind = Kind::SqliteFile;
    QString path; // file path, or the data source name

    // For messages: names the file or the data source.
    QString describe() const;

    // The store an open connection reaches; a data source's connection string carries the
    // driver options the program adds after the data source's name.
    static StoreLocation of(const QSqlDatabase &db);

    // The embedded default: tavovl.sqlite in the user's application-data folder; empty when
    // neither HOME nor XDG_DATA_HOME names a folder.
    static QString defaultSqlitePath();
    // The folder of the default file, the program's own (made for the owner only); empty when
    // there is no default.
    static QString defaultFolder();

    // Whether this is the default file, whose folder and files the program keeps private.
    bool isProgramsOwn() const;
    // Refuses a location that could not be resolved (no default file).
    Result<> checkKnown() const;

    // --store PATH wins; otherwise a defined ODBC data source "TAVOVL"; otherwise the default file.
    static StoreLocation resolve(const QString &storeOption);

    // The location chosen for this run (set once by main from --store).
    static const StoreLocation &current();
    static void setCurrent(const StoreLocation &location);
};
