#pragma once

#include <QString>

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

    // The embedded default: tavovl.sqlite in the user's application-data folder.
    static QString defaultSqlitePath();

    // --store PATH wins; otherwise a defined ODBC data source "TAVOVL"; otherwise the default file.
    static StoreLocation resolve(const QString &storeOption);

    // The location chosen for this run (set once by main from --store).
    static const StoreLocation &current();
    static void setCurrent(const StoreLocation &location);
};
