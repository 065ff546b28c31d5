#pragma once

#include "util/Result.h"

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A source that lets a set number of sessions in and refuses every later one, for tests of a
// transfer that gets fewer connections than it asked for. It listens on a PostgreSQL socket in
// a temporary folder of its own (the Database box to log on through it), forwards the first
// sessions to the stand-in's socket and closes every later one at once. Unlike a server's
// connection limit, which also counts sessions still starting, which sessions get in depends on
// the order they arrive only. Created and destroyed by one thread; its threads are its own and
// end with it.
class SessionGate
{
public:
    SessionGate(const QString &standInSocketDir, int sessions);
    ~SessionGate();
    SessionGate(const SessionGate &) = delete;
    SessionGate &operator=(const SessionGate &) = delete;

    // Whether it listens; otherwise why it could not start.
    const Result<> &ready() const { return m_ready; }
    // The folder of its socket, as the Database box names the stand-in's.
    QString socketDir() const { return m_dir.path(); }
    // How many sessions it refused so far.
    int refused() const { return m_refused; }

private:
    void accept();
    void forward(int client);

    const QString m_target;
    const int m_sessions;
    QTemporaryDir m_dir;
    Result<> m_ready;
    int m_listener = -1;
    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_refused = 0;
    int m_admitted = 0; // the acceptor's own
    std::mutex m_mutex;
    std::vector<std::thread> m_forwarders;
    std::thread m_acceptor;
};
