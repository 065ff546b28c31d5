#include "SourceDatabase.h"

#include "NamedConnection.h"

#include <QSqlDatabase>
#include <QSqlError>

QString SourceDatabase::open(const QString &connectionName, const QString &connectionString)
{
    close(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
    if (!db.isValid())
        return QStringLiteral("The ODBC database driver of Qt is not installed.");
    db.setDatabaseName(connectionString);
    if (db.open())
        return QString();
    QString error = db.lastError().text().trimmed();
    if (error.isEmpty())
        error = QStringLiteral("The source database could not be opened.");
    return error;
}

void SourceDatabase::close(const QString &connectionName)
{
    NamedConnection::remove(connectionName);
}
