#include "store/StoreErrorText.h"

#include <QSqlError>

#include <gtest/gtest.h>

namespace {

// What a store's error means, by the database's code and the state of the store's disk, where
// the database's own text names another cause: "disk I/O error" when no byte is left, "unable
// to open database file" on a read-only mount, "internal SAVEPOINT failed" after the server
// went away.
TEST(StoreErrorText, NamesTheCauseTheDatabaseTextHides)
{
    using Folder = StoreErrorText::FolderState;
    const struct
    {
        const char *code;
        const char *text;
        bool sqlite;
        Folder folder;
        const char *meaning; // empty: the database's text says it all
    } cases[] = {
        {"10", "disk I/O error", true, {true, false}, "cannot be used: the disk is full"},
        {"778", "disk I/O error", true, {true, false}, "cannot be used: the disk is full"},
        {"10", "disk I/O error", true, {false, false}, ""},
        {"14",
         "unable to open database file",
         true,
         {false, true},
         "cannot be written: it is on a read-only file system"},
        {"8",
         "attempt to write a readonly database",
         true,
         {false, true},
         "cannot be written: it is on a read-only file system"},
        {"8",
         "attempt to write a readonly database",
         true,
         {false, false},
         "cannot be written: it is read-only"},
        {"13",
         "database or disk is full",
         true,
         {false, false},
         "cannot be written: the disk is full"},
        {"5", "database is locked", true, {false, false}, "is locked by another program"},
        {"",
         "internal SAVEPOINT failed",
         false,
         {false, false},
         "lost its connection to the database server (the server may have restarted or "
         "stopped)"},
        {"",
         "server closed the connection unexpectedly",
         false,
         {true, true},
         "lost its connection to the database server (the server may have restarted or "
         "stopped)"},
        {"", "permission denied for table master", false, {true, true}, ""},
    };
    for (const auto &c : cases) {
        const QSqlError error(QString(), QString::fromLatin1(c.text), QSqlError::StatementError,
                              QString::fromLatin1(c.code));
        EXPECT_EQ(StoreErrorText::meaning(error, c.sqlite, c.folder).toStdString(), c.meaning)
            << c.code << " " << c.text;
    }
}

} // namespace
