#pragma once

#include "source/SourceAddress.h"

#include <QString>

// The run's shared logon state: the trimmed values the operator logged on with, how the source
// is reached after a logon that went through (a transfer opens its own connections with it),
// and the screen the logon opens. The shared connections themselves are the named QSqlDatabase
// connections of ConnectionNames. The password is kept in memory for the run only. GUI thread
// only.
//
//   module modLogon  -> LogonState::current()
//   LogonUserId      -> userId()
//   LogonPassword    -> password()
//   LogonDatabase    -> database()
//   LogonMode        -> screen(): "tables" SchemaBrowser, "trans" Transfer
//   cnSource         -> ConnectionNames::loggedOnSource; sourceAddress(): how it was reached
//   cnLocal          -> ConnectionNames::mainWindowStore, the main window's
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
    // Empty until a logon goes through, and again once the source connection of the logon is
    // closed (a failed logon, the schema browser's closing): a transfer then needs a new logon.
    const SourceAddress &sourceAddress() const { return m_sourceAddress; }

    void setLogon(const QString &userId, const QString &password, const QString &database);
    void setScreen(Screen screen) { m_screen = screen; }
    void setSourceAddress(const SourceAddress &address) { m_sourceAddress = address; }
    // Closes the logon's source connection and forgets how it was reached, together, so that no
    // transfer logs on with the address of a logon that has ended.
    void endSourceLogon();

private:
    QString m_userId;
    QString m_password;
    QString m_database;
    SourceAddress m_sourceAddress;
    Screen m_screen = Screen::None;
};
