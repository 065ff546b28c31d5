#include "tests/browser/StandinSource.h"

#include "database/ConnectionNames.h"
#include "source/LogonState.h"
#include "source/SourceDatabase.h"
#include "tests/support/ResultAssertions.h"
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

Result<> StandinSource::available()
{
    const QString dir = StandIn::dir();
    if (dir.isEmpty())
        return Failure{QStringLiteral("TAVOVL_STANDIN_DIR is not set")};
    if (!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("odbc/odbcinst.ini"))))
        return Failure{QStringLiteral("no stand-in in ") + dir};
    return success();
}

void StandinSource::openSource()
{
    ASSERT_OK(SourceDatabase::open(ConnectionNames::loggedOnSource, StandIn::connectionString()));
    LogonState::current().setLogon(StandIn::userId(), QString(), QString());
}

void StandinSource::exec(const QStringList &statements)
{
    const Result<> done =
        SourceDatabase::open(adminConnection, StandIn::connectionString())
            .and_then([&]() -> Result<> {
                QSqlQuery query(QSqlDatabase::database(adminConnection, false));
                for (const QString &statement : statements) {
                    if (!query.exec(statement))
                        return Failure{statement + QStringLiteral(": ") + query.lastError().text()};
                }
                return success();
            });
    SourceDatabase::close(adminConnection);
    ASSERT_OK(done);
}

QString StandinSource::uniqueName(const QString &stem)
{
    return QStringLiteral("%1_%2").arg(stem).arg(QCoreApplication::applicationPid());
}
