#include "tests/support/SessionGate.h"

#include "tests/support/UnixSocket.h"

#include <QDir>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// How often the gate's threads look whether it should stop.
constexpr int stopCheckMs = 50;
// Copies what is waiting on from to to; false once from has ended or either side failed.
bool pass(int from, int to)
{
    char buffer[16384];
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got <= 0)
        return false;
    for (ssize_t sent = 0; sent < got;) {
        const ssize_t n = ::write(to, buffer + sent, size_t(got - sent));
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}
} // namespace

SessionGate::SessionGate(const QString &standInSocketDir, int sessions)
    : m_target(QDir(standInSocketDir).filePath(UnixSocket::postgresSocketName)),
      m_sessions(sessions)
{
    if (!m_dir.isValid()) {
        m_ready = Failure{QStringLiteral("no folder for the gate's socket")};
        return;
    }
    const Result<int> listener =
        UnixSocket::listenAt(QDir(m_dir.path()).filePath(UnixSocket::postgresSocketName));
    if (!listener) {
        m_ready = Failure{listener.error()};
        return;
    }
    m_listener = *listener;
    m_acceptor = std::thread([this] { accept(); });
}

SessionGate::~SessionGate()
{
    m_stopping = true;
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (std::thread &forwarder : m_forwarders)
        forwarder.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void SessionGate::accept()
{
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, stopCheckMs) <= 0)
            continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        if (m_admitted < m_sessions) {
            ++m_admitted;
            std::lock_guard lock(m_mutex);
            m_forwarders.emplace_back([this, client] { forward(client); });
        } else {
            ++m_refused;
            ::close(client);
        }
    }
}

// Runs on a thread of its own for one session, until either side ends it or the gate stops.
void SessionGate::forward(int client)
{
    const Result<int> connected = UnixSocket::connectTo(m_target);
    const int server = connected ? *connected : -1;
    if (server >= 0) {
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        bool open = true;
        while (open && !m_stopping) {
            if (::poll(ends, 2, stopCheckMs) <= 0)
                continue;
            if (ends[0].revents)
                open = pass(client, server);
            if (open && ends[1].revents)
                open = pass(server, client);
        }
    }
    if (server >= 0)
        ::close(server);
    ::close(client);
}
