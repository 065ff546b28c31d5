/*
 * Creates QODBC connections and opens them, turning a failed open into a Failure with a message.
 * New connections, named or scoped, pass through openWith(), which checks the driver and the
 * string before the database is asked. A clone skips that step, because it takes its settings from
 * a connection that already has them.
 */
#include "source/SourceDatabase.h"

#include "database/NamedConnection.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace {

const QString odbcDriver = QStringLiteral("QODBC");

Result<> openDatabase(QSqlDatabase &db)
{
    if (db.open())
        return success();
    // The driver may give no text; the fixed sentence keeps the failure from being blank.
    const QString error = db.lastError().text().trimmed();
    return Failure{error.isEmpty() ? QStringLiteral("The source database could not be opened.")
                                   : error};
}

// QSqlDatabase is a handle to a shared connection, so settings made on this copy reach the one
// registered under the name.
Result<> openWith(QSqlDatabase db, const QString &connectionString)
{
    if (!db.isValid())
        return Failure{QStringLiteral("The ODBC database driver of Qt is not installed.")};
    if (Result<> carried = SourceDatabase::carryable(connectionString); !carried)
        return carried;
    db.setDatabaseName(connectionString);
    return openDatabase(db);
}

} // namespace

Result<> SourceDatabase::carryable(const QString &connectionString)
{
    // The driver manager reads the connection string up to its first NUL: the attributes
    // after it would be lost, and it would answer that no data source of that name exists.
    if (connectionString.contains(QChar(u'\0')))
        return Failure{QStringLiteral("The user ID, password or database holds a NUL character "
                                      "(binary data), which no ODBC connection can carry; the "
                                      "source database was not asked.")};
    return success();
}

Result<> SourceDatabase::open(const QString &connectionName, const QString &connectionString)
{
    close(connectionName);
    // After a failed open, the new connection stays registered under its name, closed, until
    // close() or another open().
    return openWith(QSqlDatabase::addDatabase(odbcDriver, connectionName), connectionString);
}

Result<ScopedConnection> SourceDatabase::openScoped(QStringView purpose,
                                                    const QString &connectionString)
{
    ScopedConnection connection = ScopedConnection::add(odbcDriver, purpose);
    // On failure the local ScopedConnection goes out of scope, and the connection goes with it.
    if (Result<> opened = openWith(connection.database(), connectionString); !opened)
        return Failure{opened.error()};
    return connection;
}

Result<ScopedConnection> SourceDatabase::openClone(const QString &connectionName,
                                                   QStringView purpose)
{
    ScopedConnection connection = ScopedConnection::clone(connectionName, purpose);
    QSqlDatabase db = connection.database();
    if (!db.isValid())
        return Failure{QStringLiteral("The source database is not connected: log on first.")};
    if (Result<> opened = openDatabase(db); !opened)
        return Failure{opened.error()};
    return connection;
}

void SourceDatabase::close(const QString &connectionName)
{
    NamedConnection::remove(connectionName);
}
