#include "source/LogonState.h"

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
