#include "tests/browser/StandinSource.h"

#include "database/ConnectionNames.h"
#include "source/LogonState.h"
#include "source/SourceDatabase.h"
#include "tests/support/StandIn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

const QString adminConnection = QStringLiteral("standinTestAdmin");

} // namespace

QString StandinSource::unavailable()
{
    const QString dir = StandIn::dir();
    if (dir.isEmpty())
        return QStringLiteral("TAVOVL_STANDIN_DIR is not set");
    if (!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("odbc/odbcinst.ini"))))
        return QStringLiteral("no stand-in in ") + dir;
    return QString();
}

void StandinSource::openSource()
{
    const QString error =
        SourceDatabase::open(ConnectionNames::cnSource, StandIn::connectionString()).error();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    LogonState::current().setUserId(StandIn::userId());
}

void StandinSource::exec(const QStringList &statements)
{
    QString error = SourceDatabase::open(adminConnection, StandIn::connectionString()).error();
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
