#include "store/LocalStore.h"

#include "database/NamedConnection.h"
#include "database/OdbcNative.h"
#include "store/PrivateStoreFiles.h"
#include "store/StoreEngine.h"
#include "store/StoreErrorText.h"
#include "store/StoreLock.h"
#include "store/StoreSchema.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace {

// Names the store, says what is wrong and gives the database's own text.
Failure failure(const StoreLocation &location, const QString &what, const QString &dbText)
{
    QString text = QStringLiteral("The local store %1 %2.").arg(location.describe(), what);
    if (!dbText.trimmed().isEmpty())
        text += u'\n' + dbText.trimmed();
    return Failure{text};
}

// What a SQLite error means for the operator; otherwise when it says nothing more particular.
QString sqliteMeaning(const QSqlError &error, const QString &otherwise,
                      const StoreLocation &location)
{
    const QString meaning =
        StoreErrorText::meaning(error, true, StoreErrorText::folderOf(location.path));
    return meaning.isEmpty() ? otherwise : meaning;
}

Result<> createSchema(QSqlDatabase &db, const StoreLocation &location)
{
    const auto failed = [&](const QSqlError &error) {
        return failure(location,
                       sqliteMeaning(error, QStringLiteral("could not be created"), location),
                       error.text());
    };
    if (!db.transaction())
        return failed(db.lastError());
    QSqlQuery query(db);
    for (const QString &statement : LocalStore::schemaStatements()) {
        if (!query.exec(statement)) {
            const QSqlError error = query.lastError();
            db.rollback();
            return failed(error);
        }
    }
    if (!db.commit())
        return failed(db.lastError());
    return success();
}

// Every table must be there with the schema's columns in the schema's order: the export reads
// the joined rows by position, so a store with other columns would give a wrong sheet.
Result<> checkTables(QSqlDatabase &db, const StoreLocation &location)
{
    const QString setUp = location.kind == StoreLocation::Kind::OdbcDataSource
                              ? QStringLiteral(" (\"tavovl store init\" sets up an empty one)")
                              : QString();
    for (const StoreSchema::Table &table : StoreSchema::tables()) {
        const Result<QList<StoreSchema::FoundColumn>> found =
            LocalStore::foundColumns(db, table.name);
        if (!found)
            return failure(location,
                           QStringLiteral("has no usable table \"%1\"%2").arg(table.name, setUp),
                           found.error());
        if (const Result<> fits = StoreSchema::columnsFit(table, *found); !fits)
            return failure(location,
                           QStringLiteral("has a table \"%1\" whose columns differ from the "
                                          "program's: %2")
                               .arg(table.name, fits.error()),
                           QString());
    }
    return success();
}

// Opens db on the file and reads its catalogue, the first read that can fail.
Result<> openSqliteFile(QSqlDatabase &db, const StoreLocation &location, const QString &name,
                        const QString &options)
{
    db.setDatabaseName(name);
    db.setConnectOptions(options);
    if (!db.open())
        return failure(location,
                       sqliteMeaning(db.lastError(), QStringLiteral("cannot be opened"), location),
                       db.lastError().text());
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return failure(location,
                       sqliteMeaning(query.lastError(), QStringLiteral("cannot be read"), location),
                       query.lastError().text());
    return success();
}

Result<> openSqlite(QSqlDatabase &db, const StoreLocation &location, LocalStore::Access access)
{
    const bool readOnly = access == LocalStore::Access::ReadOnly;
    const QFileInfo file(location.path);
    const bool isNew = !file.exists();
    if (isNew && readOnly)
        return failure(location, QStringLiteral("does not exist"), QString());
    // The set-up step makes its own tables in a new or empty file.
    const bool setUp = access == LocalStore::Access::SetUp;
    if (const Result<> known = location.checkKnown(); !known)
        return known;
    if (location.isProgramsOwn() && !readOnly) {
        if (const Result<> folder = PrivateStoreFiles::makeFolder(file.absolutePath()); !folder)
            return failure(location, QStringLiteral("cannot be created"), folder.error());
    } else if (isNew && !QDir().mkpath(file.absolutePath())) {
        return failure(location, QStringLiteral("cannot be created: its folder cannot be made"),
                       QString());
    }
    if (file.exists() && !file.isFile())
        return failure(location, QStringLiteral("is not a file"), QString());
    const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");
    Result<> opened =
        openSqliteFile(db, location, location.path,
                       readOnly ? busy + QStringLiteral(";QSQLITE_OPEN_READONLY") : busy);
    if (!opened && readOnly && !QFileInfo(file.absolutePath()).isWritable()) {
        // A store in WAL mode in a folder no one can write to: its readers cannot make the
        // shared-memory file, and no writer can change it there, so it is read as it stands.
        db.close();
        const QString immutable =
            QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?immutable=1");
        if (openSqliteFile(db, location, immutable,
                           busy + QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI")))
            opened = success();
    }
    // Before any journal or WAL file is made: SQLite gives those the database's permissions.
    if (opened && location.isProgramsOwn() && !readOnly)
        PrivateStoreFiles::keepPrivate(location.path);
    if (!opened || setUp)
        return opened;
    if (isNew) {
        if (Result<> created = createSchema(db, location); !created)
            return created;
    }
    Result<> checked = checkTables(db, location);
    if (checked && !readOnly) {
        // Readers keep reading while a transfer writes its transaction.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    return checked;
}

// A reader's session on a data source writes nothing: the ODBC drivers accept a read-only access
// mode but do not enforce it, so the engine is told itself, for this session only.
Result<> makeSessionReadOnly(QSqlDatabase &db)
{
    QString statement;
    switch (StoreEngine::of(db)) {
    case StoreEngine::Type::PostgreSql:
        statement = QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
        break;
    case StoreEngine::Type::Sqlite:
        statement = QStringLiteral("PRAGMA query_only = ON");
        break;
    case StoreEngine::Type::Other:
        return success();
    }
    QSqlQuery query(db);
    if (!query.exec(statement))
        return Failure{query.lastError().text()};
    return success();
}

// Qt's ODBC driver takes a name without "=" for a data source name and adds "DSN=" itself;
// "DSN=TAVOVL" would look for a data source of that whole name. Credentials stay where the
// data source or the engine keeps them (its Username/Password, a PostgreSQL password file).
// psqlODBC is told to roll back a failed statement's whole transaction rather than each
// statement alone: by default it wraps every statement in a savepoint of its own, two more
// round trips a statement, and the program never goes on in a transaction after a failure (a
// transfer rolls back, a reader's snapshot only reads). Drivers of other engines ignore the
// keyword, as ODBC has them do with keywords they do not know.
QString dataSourceConnectionString(const StoreLocation &location)
{
    return location.path + QStringLiteral(";Protocol=7.4-1");
}

Result<> openDataSource(QSqlDatabase &db, const StoreLocation &location, LocalStore::Access access)
{
    db.setDatabaseName(dataSourceConnectionString(location));
    if (!db.open())
        return failure(location, QStringLiteral("cannot be opened"), db.lastError().text());
    // A desktop that vanishes leaves no session behind on a server store for long.
    StoreLock::watchForVanishing(db);
    if (access == LocalStore::Access::ReadOnly) {
        if (const Result<> readOnly = makeSessionReadOnly(db); !readOnly)
            return failure(location, QStringLiteral("cannot be opened for reading only"),
                           readOnly.error());
    }
    return access == LocalStore::Access::SetUp ? success() : checkTables(db, location);
}

QString driverOf(const StoreLocation &location)
{
    return location.kind == StoreLocation::Kind::SqliteFile ? QStringLiteral("QSQLITE")
                                                            : QStringLiteral("QODBC");
}

// Opens the connection just added under connectionName.
Result<> openAdded(const QString &connectionName, const StoreLocation &location,
                   LocalStore::Access access)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isValid())
        return failure(location,
                       QStringLiteral("cannot be opened: the database driver is not installed"),
                       QString());
    return location.kind == StoreLocation::Kind::SqliteFile ? openSqlite(db, location, access)
                                                            : openDataSource(db, location, access);
}

} // namespace

Result<> LocalStore::open(const QString &connectionName, const StoreLocation &location,
                          Access access)
{
    close(connectionName);
    QSqlDatabase::addDatabase(driverOf(location), connectionName);
    Result<> opened = openAdded(connectionName, location, access);
    if (!opened)
        close(connectionName);
    return opened;
}

Result<ScopedConnection> LocalStore::openScoped(QStringView purpose, const StoreLocation &location,
                                                Access access)
{
    ScopedConnection connection = ScopedConnection::add(driverOf(location), purpose);
    if (Result<> opened = openAdded(connection.name(), location, access); !opened)
        return Failure{opened.error()};
    return connection;
}

void LocalStore::close(const QString &connectionName)
{
    NamedConnection::remove(connectionName);
}

namespace {

// What a column of the type Qt reads holds.
StoreSchema::FoundColumn::Holds holdsOf(QMetaType type)
{
    using Holds = StoreSchema::FoundColumn::Holds;
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Holds::WholeNumbers;
    case QMetaType::QString:
        return Holds::Text;
    default:
        return Holds::Other;
    }
}

// The driver's name of a result column's type ("int8", "text"), or empty.
QString odbcTypeName(const QSqlQuery &query, int column)
{
    const SQLHSTMT statement = OdbcNative::statementHandle(query);
    if (!statement)
        return QString();
    SQLWCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(statement, SQLUSMALLINT(column + 1), SQL_DESC_TYPE_NAME,
                                        name, sizeof name, &length, nullptr)))
        return QString();
    return OdbcNative::fromWide(name, length / qsizetype(sizeof(SQLWCHAR)));
}

// SQLite's declared types of a table's columns, by name in lower case: what Qt and the ODBC
// driver make of them is not SQLite's own rule.
QHash<QString, QString> sqliteDeclaredTypes(const QSqlDatabase &db, const QString &table)
{
    QHash<QString, QString> types;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)")))
        return types;
    query.addBindValue(table);
    if (!query.exec())
        return types;
    while (query.next())
        types.insert(query.value(0).toString().toLower(), query.value(1).toString());
    return types;
}

} // namespace

Result<QList<StoreSchema::FoundColumn>> LocalStore::foundColumns(const QSqlDatabase &db,
                                                                 const QString &table)
{
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)))
        return Failure{probe.lastError().text().trimmed()};
    const bool sqlite = StoreEngine::of(db) == StoreEngine::Type::Sqlite;
    const QHash<QString, QString> declared =
        sqlite ? sqliteDeclaredTypes(db, table) : QHash<QString, QString>();
    QList<StoreSchema::FoundColumn> columns;
    const QSqlRecord record = probe.record();
    for (int i = 0; i < record.count(); ++i) {
        StoreSchema::FoundColumn column{record.fieldName(i), {}, {}};
        if (sqlite) {
            column.type = declared.value(column.name.toLower());
            column.holds = StoreSchema::sqliteHolds(column.type);
        } else {
            column.holds = holdsOf(record.field(i).metaType());
            column.type = odbcTypeName(probe, i);
            if (column.type.isEmpty())
                column.type = QString::fromLatin1(record.field(i).metaType().name());
        }
        columns << column;
    }
    return columns;
}

QStringList LocalStore::schemaStatements()
{
    QStringList statements;
    for (const StoreSchema::Table &table : StoreSchema::tables())
        statements << StoreSchema::createStatements(table, StoreEngine::Type::Sqlite);
    return statements;
}

QStringList LocalStore::columnNames(const QString &table)
{
    const StoreSchema::Table *found = StoreSchema::table(table);
    return found ? found->columnNames() : QStringList();
}
