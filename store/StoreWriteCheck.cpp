#include "store/StoreWriteCheck.h"

#include "store/LocalStore.h"
#include "store/StoreErrorText.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const char *const tables[] = {"master", "enrolment", "teachers"};

// what follows the store's name: "cannot be written: the file is read-only".
Failure refusal(const QSqlDatabase &db, const QString &what, const QString &dbText = QString())
{
    QString text = QStringLiteral("The local store %1 %2. Nothing was read from the source.")
                       .arg(StoreLocation::of(db).describe(), what);
    if (!dbText.trimmed().isEmpty())
        text += u'\n' + dbText.trimmed();
    return Failure{text};
}

// A file SQLite cannot change: on a read-only mount, or the user may not write it or the folder
// that takes its journal.
Result<> checkFile(const QSqlDatabase &db, const StoreErrorText::FolderState &state)
{
    if (state.readOnly)
        return refusal(db, QStringLiteral("cannot be written: it is on a read-only file system"));
    const QFileInfo file(db.databaseName());
    if (file.exists() && !file.isWritable())
        return refusal(db, QStringLiteral("cannot be written: the file is read-only"));
    const QFileInfo folder(file.absolutePath());
    if (!folder.isWritable())
        return refusal(db, QStringLiteral("cannot be written: its folder %1 is read-only, and "
                                          "the store keeps its journal there")
                               .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
    return success();
}

} // namespace

namespace StoreWriteCheck {

Result<> check(QSqlDatabase &db)
{
    const bool sqlite = db.driverName() == QLatin1StringView("QSQLITE");
    const StoreErrorText::FolderState folder =
        sqlite ? StoreErrorText::folderOf(db.databaseName()) : StoreErrorText::FolderState();
    if (sqlite) {
        if (const Result<> file = checkFile(db, folder); !file)
            return file;
    }
    // A delete and an insert that touch no row: the engine still checks that they may run.
    QSqlQuery query(db);
    for (const char *table : tables) {
        const QString name = QLatin1StringView(table);
        for (const QString &statement :
             {QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(name),
              QStringLiteral("INSERT INTO %1 (id) SELECT id FROM %1 WHERE 1 = 0").arg(name)}) {
            if (query.exec(statement))
                continue;
            const QSqlError error = query.lastError();
            QString what = StoreErrorText::meaning(error, sqlite, folder);
            if (what.isEmpty() &&
                error.text().contains(QLatin1StringView("permission denied"), Qt::CaseInsensitive))
                what = QStringLiteral("cannot be written: its user may not change the table %1")
                           .arg(name);
            if (what.isEmpty())
                what =
                    QStringLiteral("cannot be written: the table %1 cannot be changed").arg(name);
            return refusal(db, what, error.text());
        }
    }
    return success();
}

Result<> check(const StoreLocation &location)
{
    const Result<ScopedConnection> connection =
        LocalStore::openScoped(u"storeWriteCheck", location);
    if (!connection)
        return Failure{connection.error()};
    QSqlDatabase db = connection->database();
    if (!db.transaction())
        return refusal(db, QStringLiteral("cannot begin a transaction"), db.lastError().text());
    const Result<> checked = check(db);
    db.rollback();
    return checked;
}

} // namespace StoreWriteCheck
