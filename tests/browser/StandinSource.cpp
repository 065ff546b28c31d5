#include "tests/browser/StandinSource.h"

#include "database/ConnectionNames.h"
#include "source/LogonState.h"
#include "source/SourceDatabase.h"
#include "tests/support/FixtureStatements.h"
#include "tests/support/StandIn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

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

Result<> StandinSource::openSource()
{
    return SourceDatabase::open(ConnectionNames::loggedOnSource, StandIn::connectionString())
        .transform([] { LogonState::current().setLogon(StandIn::userId(), QString(), QString()); });
}

Result<> StandinSource::exec(const QStringList &statements)
{
    const Result<> done =
        SourceDatabase::open(adminConnection, StandIn::connectionString()).and_then([&] {
            return FixtureStatements::run(QSqlDatabase::database(adminConnection, false),
                                          statements);
        });
    SourceDatabase::close(adminConnection);
    return done;
}

QString StandinSource::uniqueName(const QString &stem)
{
    return QStringLiteral("%1_%2").arg(stem).arg(QCoreApplication::applicationPid());
}
