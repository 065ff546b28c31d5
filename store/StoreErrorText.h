#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

// What a store's database error means for the operator, in the program's words, when the
// database's own text names another cause or none: SQLite says "disk I/O error" when its disk
// has no byte left for the shared-memory file, and "unable to open database file" on a
// read-only mount; psqlODBC says "internal SAVEPOINT failed" when the server went away. The
// database's text is still shown after these words. Stateless; any thread.
namespace StoreErrorText {

// What the file system of a store file's folder is like, as far as the meaning depends on it.
struct FolderState
{
    bool full = false;     // no byte left for an unprivileged writer
    bool readOnly = false; // mounted read-only
};

// The state of the folder of the SQLite file at path.
FolderState folderOf(const QString &path);

// The meaning as it follows a store's description ("cannot be written: the disk is full"),
// or empty when the error says nothing more particular than its own text. folder is the state
// of a SQLite store's folder; a data source's is not looked at.
QString meaning(const QSqlError &error, bool sqlite, const FolderState &folder);

// The message of a statement the store db refused with databaseText, where only the text is at
// hand (a writer's statement through SQLite's own interface, a commit): "The local store NAME
// cannot be written: the disk is full." and the text on the next line, when the store's folder
// or the text tells the cause; the text as it is otherwise. Call before the transaction is
// rolled back, while the disk is as the statement found it.
QString describe(const QSqlDatabase &db, const QString &databaseText);

} // namespace StoreErrorText
