#include "tests/support/SilentListener.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int stopCheckMs = 50;
// The socket name of a PostgreSQL server on its default port.
const QString socketName = QStringLiteral(".s.PGSQL.5432");
} // namespace

SilentListener::SilentListener()
{
    const QByteArray path = QFile::encodeName(QDir(m_dir.path()).filePath(socketName));
    sockaddr_un address = {};
    if (!m_dir.isValid() || path.size() >= qsizetype(sizeof address.sun_path)) {
        m_error = QStringLiteral("no folder for the listener's socket");
        return;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()) + 1);
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 64) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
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
