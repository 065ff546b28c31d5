#include "database/ScopedConnection.h"

#include "database/NamedConnection.h"

#include <atomic>

ScopedConnection::ScopedConnection(ScopedConnection &&other) noexcept
    : m_name(std::exchange(other.m_name, QString()))
{
}

ScopedConnection &ScopedConnection::operator=(ScopedConnection &&other) noexcept
{
    if (this != &other) {
        remove();
        m_name = std::exchange(other.m_name, QString());
    }
    return *this;
}

ScopedConnection::~ScopedConnection()
{
    remove();
}

void ScopedConnection::remove()
{
    if (!m_name.isEmpty())
        NamedConnection::remove(m_name);
    m_name.clear();
}

QString ScopedConnection::uniqueName(QStringView purpose)
{
    // Connection names are process-wide; the number keeps two users of one purpose apart.
    static std::atomic<quint64> made = 0;
    return QStringLiteral("%1#%2").arg(purpose).arg(++made);
}

ScopedConnection ScopedConnection::add(const QString &driver, QStringView purpose)
{
    ScopedConnection connection(uniqueName(purpose));
    QSqlDatabase::addDatabase(driver, connection.m_name);
    return connection;
}

ScopedConnection ScopedConnection::clone(const QString &connectionName, QStringView purpose)
{
    ScopedConnection connection(uniqueName(purpose));
    QSqlDatabase::cloneDatabase(connectionName, connection.m_name);
    return connection;
}

ScopedConnection ScopedConnection::reserve(QStringView purpose)
{
    return ScopedConnection(uniqueName(purpose));
}
