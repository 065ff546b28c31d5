#include "tests/support/UnixSocket.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A path too long for a socket address is refused rather than cut short.
Result<sockaddr_un> addressOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    if (name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path))
        return Failure{QStringLiteral("no socket can be made at %1").arg(path)};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()) + 1);
    return address;
}

Failure systemFailure(int socket)
{
    const QString text = QString::fromLocal8Bit(std::strerror(errno));
    if (socket >= 0)
        ::close(socket);
    return Failure{text};
}

} // namespace

Result<int> UnixSocket::listenAt(const QString &path)
{
    const Result<sockaddr_un> address = addressOf(path);
    if (!address)
        return Failure{address.error()};
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0 ||
        ::bind(socket, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0 ||
        ::listen(socket, 64) != 0)
        return systemFailure(socket);
    return socket;
}

Result<int> UnixSocket::connectTo(const QString &path)
{
    const Result<sockaddr_un> address = addressOf(path);
    if (!address)
        return Failure{address.error()};
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0 ||
        ::connect(socket, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0)
        return systemFailure(socket);
    return socket;
}
