#include "store/StoreEngine.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

namespace {

// What the common engines take at the least (SQLite before 3.32 allowed 999 values). Through
// ODBC it is also the better size: psqlODBC cannot prepare a statement of more than about 7,500
// values (libpq refuses the server's longer parameter description), although PostgreSQL itself
// takes 65,535, and each bound value costs the client more than the engine's work.
constexpr int cautiousBoundValues = 999;

// SQL_DBMS_NAME of an open ODBC connection: "PostgreSQL", "SQLite", "Oracle", ...
QString odbcDbmsName(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return QString();
    auto connection = *static_cast<const SQLHANDLE *>(handle.constData());
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DBMS_NAME, name, sizeof name, &length)))
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(name)).trimmed();
}

} // namespace

StoreEngine::Type StoreEngine::of(const QSqlDatabase &db)
{
    if (db.driverName() == QLatin1StringView("QSQLITE"))
        return Type::Sqlite;
    const QString dbms = odbcDbmsName(db);
    if (dbms.startsWith(QLatin1StringView("PostgreSQL"), Qt::CaseInsensitive))
        return Type::PostgreSql;
    if (dbms.startsWith(QLatin1StringView("SQLite"), Qt::CaseInsensitive))
        return Type::Sqlite;
    return Type::Other;
}

QString StoreEngine::name(const QSqlDatabase &db)
{
    switch (of(db)) {
    case Type::Sqlite:
        return QStringLiteral("SQLite");
    case Type::PostgreSql:
        return QStringLiteral("PostgreSQL");
    case Type::Other:
        break;
    }
    const QString dbms = odbcDbmsName(db);
    return dbms.isEmpty() ? db.driverName() : dbms;
}

int StoreEngine::boundValueLimit(const QSqlDatabase &db)
{
    if (db.driverName() == QLatin1StringView("QSQLITE")) {
        const QVariant handle = db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
            if (sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData()))
                return sqlite3_limit(connection, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
        }
        return cautiousBoundValues;
    }
    return cautiousBoundValues;
}
