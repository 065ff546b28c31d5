#pragma once

#include "util/Result.h"

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A source that takes every connection and never says a word: a PostgreSQL socket in a
// temporary folder of its own (the Database box to log on through it) whose sessions are
// accepted and then left waiting, as a server that hangs or a link that drops everything would
// leave a logon. The sessions are closed when it goes. Created and destroyed by one thread; its
// thread is its own and ends with it.
class SilentListener
{
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;

    // Whether it listens; otherwise why it could not start.
    const Result<> &ready() const { return m_ready; }
    // The folder of its socket, as the Database box names the stand-in's.
    QString socketDir() const { return m_dir.path(); }
    // How many sessions it has taken so far.
    int accepted() const { return m_accepted; }

private:
    void accept();

    QTemporaryDir m_dir;
    Result<> m_ready;
    int m_listener = -1;
    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_accepted = 0;
    std::vector<int> m_sessions; // the acceptor's own until it has ended
    std::thread m_acceptor;
};
