#include "store/StoreConnection.h"

#include "database/ConnectionNames.h"
#include "store/LocalStore.h"

#include <QSqlDatabase>

StoreConnection::StoreConnection(const QString &purpose, QLatin1StringView shared)
    : m_purpose(purpose), m_shared(shared)
{
}

Result<QString> StoreConnection::open()
{
    if (QSqlDatabase::contains(m_shared) && QSqlDatabase::database(m_shared, false).isOpen())
        return m_shared;
    if (!m_private || !m_private->database().isOpen()) {
        m_private.reset();
        Result<ScopedConnection> opened = LocalStore::openScoped(
            m_purpose, StoreLocation::current(), LocalStore::Access::ReadOnly);
        if (!opened)
            return Failure{opened.error()};
        m_private.emplace(*std::move(opened));
    }
    return m_private->name();
}
