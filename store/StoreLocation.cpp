#include "store/StoreLocation.h"

#include "store/OdbcDataSources.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStandardPaths>

namespace {
StoreLocation &currentLocation()
{
    static StoreLocation location = StoreLocation::resolve(QString());
    return location;
}
} // namespace

QString StoreLocation::describe() const
{
    if (kind == Kind::OdbcDataSource)
        return QStringLiteral("ODBC data source \"%1\"").arg(path);
    return QDir::toNativeSeparators(path);
}

StoreLocation StoreLocation::of(const QSqlDatabase &db)
{
    if (db.driverName() == QLatin1StringView("QSQLITE"))
        return {Kind::SqliteFile, db.databaseName()};
    return {Kind::OdbcDataSource, db.databaseName().section(u';', 0, 0)};
}

QString StoreLocation::defaultSqlitePath()
{
    // Without either, Qt would put the store under the root folder ("/.local/share/..."): a
    // place no one chose, so there is no default then.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome) && !QDir::isAbsolutePath(qEnvironmentVariable("HOME")))
        return QString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(QStringLiteral("tavovl.sqlite"));
}

QString StoreLocation::defaultFolder()
{
    const QString path = defaultSqlitePath();
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

bool StoreLocation::isProgramsOwn() const
{
    return kind == Kind::SqliteFile && !path.isEmpty() && path == defaultSqlitePath();
}

Result<> StoreLocation::checkKnown() const
{
    if (kind == Kind::SqliteFile && path.isEmpty())
        return Failure{QStringLiteral("The local store's place is not known: neither HOME nor "
                                      "XDG_DATA_HOME is set to a folder. Name the store with "
                                      "--store PATH.")};
    return success();
}

StoreLocation StoreLocation::resolve(const QString &storeOption)
{
    if (!storeOption.isEmpty())
        return {Kind::SqliteFile, QDir::cleanPath(QDir::current().absoluteFilePath(storeOption))};
    const QString dsn = QStringLiteral("TAVOVL");
    if (OdbcDataSources::isDefined(dsn))
        return {Kind::OdbcDataSource, dsn};
    return {Kind::SqliteFile, defaultSqlitePath()};
}

const StoreLocation &StoreLocation::current()
{
    return currentLocation();
}

void StoreLocation::setCurrent(const StoreLocation &location)
{
    currentLocation() = location;
}
