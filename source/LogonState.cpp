#include "source/LogonState.h"

#include "database/ConnectionNames.h"
#include "source/SourceDatabase.h"

LogonState &LogonState::current()
{
    static LogonState instance;
    return instance;
}

void LogonState::setLogon(const QString &userId, const QString &password, const QString &database)
{
    m_userId = userId;
    m_password = password;
    m_database = database;
}

void LogonState::endSourceLogon()
{
    SourceDatabase::close(ConnectionNames::loggedOnSource);
    m_sourceAddress = {};
}
