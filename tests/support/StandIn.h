#pragma once

#include "source/SourceAddress.h"
#include "source/SourceConnectionString.h"

#include <QDir>
#include <QString>

// The stand-in source database started by the test fixture: where it listens and how to log on.
// The password is the stand-in's setting (TAVOVL_STANDIN_PASSWORD), never written anywhere.
// The test main points ODBCSYSINI at the stand-in's driver registration.
struct StandIn
{
    static QString dir() { return qEnvironmentVariable("TAVOVL_STANDIN_DIR"); }
    static QString socketDir() { return QDir(dir()).filePath(QStringLiteral("socket")); }
    static QString userId() { return QStringLiteral("tavo"); }
    static QString password()
    {
        return qEnvironmentVariable("TAVOVL_STANDIN_PASSWORD", QStringLiteral("tavodemo"));
    }
    // The logon's connection string for the stand-in (with another password when given).
    static QString connectionString(const QString &otherPassword = QString())
    {
        return SourceConnectionString::build(
            userId(), otherPassword.isEmpty() ? password() : otherPassword, socketDir(), false);
    }
    // How a transfer reaches the stand-in with that connection string; its logons wait for a
    // minute at most.
    static SourceAddress address(const QString &connectionString = StandIn::connectionString())
    {
        return {connectionString, std::chrono::seconds(60)};
    }
    // The logon through another socket folder that leads to the stand-in (a SessionGate's).
    static QString connectionStringThrough(const QString &otherSocketDir)
    {
        return SourceConnectionString::build(userId(), password(), otherSocketDir, false);
    }
    // The logon of another user ID of the stand-in: "gen" reads 2,000 generated schools, "few" a
    // database of its own holding the fixture, "cases" the fixture with odd school codes added,
    // "twice" the fixture for a test that changes its keys, "small" 50 generated schools,
    // "several" 150 with several rows a school where a step takes the first, "closed" the
    // fixture with every school closed.
    static QString connectionStringOf(const QString &otherUserId)
    {
        return SourceConnectionString::build(otherUserId, password(), socketDir(), false);
    }
};
