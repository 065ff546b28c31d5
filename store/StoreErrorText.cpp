#include "store/StoreErrorText.h"

#include "store/StoreLocation.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <sys/statvfs.h>

namespace {

QString sqliteMeaning(int code, const StoreErrorText::FolderState &folder)
{
    switch (code & 0xff) { // the primary result code
    case 5:                // SQLITE_BUSY
    case 6:                // SQLITE_LOCKED
        return QStringLiteral("is locked by another program");
    case 13: // SQLITE_FULL
        return QStringLiteral("cannot be written: the disk is full");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("is not a database the program can use");
    case 8: // SQLITE_READONLY
        return folder.readOnly
                   ? QStringLiteral("cannot be written: it is on a read-only file system")
                   : QStringLiteral("cannot be written: it is read-only");
    case 10: // SQLITE_IOERR
    case 14: // SQLITE_CANTOPEN
        // Its journal, WAL or shared-memory file could not be made or grown.
        if (folder.full)
            return QStringLiteral("cannot be used: the disk is full");
        if (folder.readOnly)
            return QStringLiteral("cannot be written: it is on a read-only file system");
        return QString();
    default:
        return QString();
    }
}

// psqlODBC's words for a connection whose server has gone (restarted, stopped, or the network
// between them broken); libpq's too, which it passes on.
bool connectionLost(const QString &text)
{
    static const char *const signs[] = {
        "internal SAVEPOINT failed",
        "server closed the connection unexpectedly",
        "no connection to the server",
        "terminating connection due to administrator command",
        "Could not send Query(connection dead)",
        "connection dead",
        "the connection to the server was lost",
    };
    for (const char *sign : signs) {
        if (text.contains(QLatin1StringView(sign), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

const QString lostConnection = QStringLiteral(
    "lost its connection to the database server (the server may have restarted or stopped)");

} // namespace

StoreErrorText::FolderState StoreErrorText::folderOf(const QString &path)
{
    FolderState state;
    struct statvfs space = {};
    const QString folder = QFileInfo(path).absolutePath();
    if (::statvfs(QFile::encodeName(folder).constData(), &space) == 0) {
        state.full = space.f_bavail == 0;
        state.readOnly = (space.f_flag & ST_RDONLY) != 0;
    }
    return state;
}

QString StoreErrorText::meaning(const QSqlError &error, bool sqlite, const FolderState &folder)
{
    if (sqlite)
        return sqliteMeaning(error.nativeErrorCode().toInt(), folder);
    return connectionLost(error.text()) ? lostConnection : QString();
}

QString StoreErrorText::describe(const QSqlDatabase &db, const QString &databaseText)
{
    if (databaseText.trimmed().isEmpty())
        return databaseText;
    const bool sqlite = db.driverName() == QLatin1StringView("QSQLITE");
    QString meaning;
    if (sqlite) {
        const FolderState folder = folderOf(db.databaseName());
        if (folder.full || databaseText.contains(QLatin1StringView("database or disk is full")))
            meaning = QStringLiteral("cannot be written: the disk is full");
        else if (folder.readOnly)
            meaning = QStringLiteral("cannot be written: it is on a read-only file system");
    } else if (connectionLost(databaseText)) {
        meaning = lostConnection;
    }
    if (meaning.isEmpty())
        return databaseText;
    return QStringLiteral("The local store %1 %2.\n%3")
        .arg(StoreLocation::of(db).describe(), meaning, databaseText.trimmed());
}
