#pragma once

#include <QString>

// The run's shared logon state: the trimmed values the operator logged on with and the screen
// the logon opens. The connections themselves are the named QSqlDatabase connections of
// ConnectionNames. The password is kept in memory for the run only. GUI thread only.
//
//   module modLogon  -> LogonState::current()
//   LogonUserId      -> userId()
//   LogonPassword    -> password()
//   LogonDatabase    -> database()
//   LogonMode        -> screen(): "tables" SchemaBrowser, "trans" Transfer
class LogonState
{
public:
    // The screen a successful logon opens.
    enum class Screen { None, SchemaBrowser, Transfer };

    static LogonState &current();

    const QString &userId() const { return m_userId; }
    const QString &password() const { return m_password; }
    const QString &database() const { return m_database; }
    Screen screen() const { return m_screen; }

    void setLogon(const QString &userId, const QString &password, const QString &database);
    // Only the user ID, for screens opened over a connection made elsewhere.
    void setUserId(const QString &userId) { m_userId = userId; }
    void setScreen(Screen screen) { m_screen = screen; }

private:
    QString m_userId;
    QString m_password;
    QString m_database;
    Screen m_screen = Screen::None;
};
