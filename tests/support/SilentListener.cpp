#include "tests/support/SilentListener.h"

#include "tests/support/UnixSocket.h"

#include <QDir>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int stopCheckMs = 50;
} // namespace

SilentListener::SilentListener()
{
    if (!m_dir.isValid()) {
        m_ready = Failure{QStringLiteral("no folder for the listener's socket")};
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

SilentListener::~SilentListener()
{
    m_stopping = true;
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (int session : m_sessions)
        ::close(session);
    if (m_listener >= 0)
        ::close(m_listener);
}

void SilentListener::accept()
{
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, stopCheckMs) <= 0)
            continue;
        const int session = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (session < 0)
            continue;
        // What the session sends stays unread and unanswered.
        m_sessions.push_back(session);
        ++m_accepted;
    }
}
