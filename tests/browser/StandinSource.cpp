#include "StandinSource.h"

#include "ConnectionNames.h"
#include "SourceConnectionString.h"
#include "SourceDatabase.h"
#include "modLogon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

const QString adminConnection = QStringLiteral("standinTestAdmin");

QString standinDir()
{
    return qEnvironmentVariable("TAVOVL_STANDIN_DIR");
}

QString connectionString()
{
    QString password = qEnvironmentVariable("TAVOVL_STANDIN_PASSWORD");
    if (password.isEmpty())
        password = QStringLiteral("tavodemo");
    return SourceConnectionString::build(QStringLiteral("tavo"), password,
                                         QDir(standinDir()).filePath(QStringLiteral("socket")),
                                         false);
}

} // namespace

QString StandinSource::unavailable()
{
    const QString dir = standinDir();
    if (dir.isEmpty())
        return QStringLiteral("TAVOVL_STANDIN_DIR is not set");
    if (!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("odbc/odbcinst.ini"))))
        return QStringLiteral("no stand-in in ") + dir;
    qputenv("ODBCSYSINI", QDir(dir).filePath(QStringLiteral("odbc")).toUtf8());
    return QString();
}

void StandinSource::openSource()
{
    const QString error = SourceDatabase::open(ConnectionNames::cnSource, connectionString());
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    modLogon::state().LogonUserId = QStringLiteral("tavo");
}

void StandinSource::exec(const QStringList &statements)
{
    QString error = SourceDatabase::open(adminConnection, connectionString());
    if (error.isEmpty()) {
        QSqlQuery query(QSqlDatabase::database(adminConnection, false));
        for (const QString &statement : statements) {
            if (!query.exec(statement)) {
                error = statement + QStringLiteral(": ") + query.lastError().text();
                break;
            }
        }
    }
    SourceDatabase::close(adminConnection);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

QString StandinSource::uniqueName(const QString &stem)
{
    return QStringLiteral("%1_%2").arg(stem).arg(QCoreApplication::applicationPid());
}
