#include "store/StoreWriteCheck.h"

#include "store/LocalStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const char *const tables[] = {"master", "enrolment", "teachers"};

StoreLocation locationOf(const QSqlDatabase &db)
{
    if (db.driverName() == QLatin1StringView("QSQLITE"))
        return {StoreLocation::Kind::SqliteFile, db.databaseName()};
    return {StoreLocation::Kind::OdbcDataSource, db.databaseName()};
}

Failure refusal(const QSqlDatabase &db, const QString &why, const QString &dbText = QString())
{
    QString text = QStringLiteral("The local store %1 cannot be written: %2. Nothing was read "
                                  "from the source.")
                       .arg(locationOf(db).describe(), why);
    if (!dbText.trimmed().isEmpty())
        text += u'\n' + dbText.trimmed();
    return Failure{text};
}

// A file SQLite cannot change: the user may not write it, or the folder that takes its journal.
Result<> checkFile(const QSqlDatabase &db)
{
    const QFileInfo file(db.databaseName());
    if (file.exists() && !file.isWritable())
        return refusal(db, QStringLiteral("the file is read-only"));
    const QFileInfo folder(file.absolutePath());
    if (!folder.isWritable())
        return refusal(db, QStringLiteral("its folder %1 is read-only, and the store keeps its "
                                          "journal there")
                               .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
    return success();
}

} // namespace

namespace StoreWriteCheck {

Result<> check(QSqlDatabase &db)
{
    if (db.driverName() == QLatin1StringView("QSQLITE")) {
        if (const Result<> file = checkFile(db); !file)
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
            const QString text = query.lastError().text();
            if (text.contains(QLatin1StringView("readonly"), Qt::CaseInsensitive) ||
                text.contains(QLatin1StringView("read-only"), Qt::CaseInsensitive))
                return refusal(db, QStringLiteral("it may only be read"), text);
            if (text.contains(QLatin1StringView("permission denied"), Qt::CaseInsensitive))
                return refusal(db, QStringLiteral("its user may not change the table %1").arg(name),
                               text);
            return refusal(db, QStringLiteral("the table %1 cannot be changed").arg(name), text);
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
        return refusal(db, QStringLiteral("it cannot begin a transaction"), db.lastError().text());
    const Result<> checked = check(db);
    db.rollback();
    return checked;
}

} // namespace StoreWriteCheck
