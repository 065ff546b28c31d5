#pragma once

#include <QString>

#include <chrono>

// How to reach the source database: the ODBC connection string a logon is made with, and how
// long a logon may wait for the source to answer. Each thread that reads the source is given
// one and opens a connection of its own with it (SourceLogon, SourceDatabase). The connection
// string holds the password: it goes to the driver and nowhere else, never into a message, a
// log or the terminal. Value type, any thread.
struct SourceAddress
{
    QString connectionString;
    // 0 s waits for ever.
    std::chrono::seconds logonTimeout{0};

    // No logon has said yet how the source is reached.
    bool isEmpty() const { return connectionString.isEmpty(); }
};
