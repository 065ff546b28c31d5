#include "store/StoreSnapshot.h"

#include "store/StoreEngine.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Connections of this thread that are inside a snapshot.
thread_local QSet<QString> openSnapshots;
} // namespace

StoreSnapshot::StoreSnapshot(const QString &connectionName) : m_connectionName(connectionName)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isOpen() || openSnapshots.contains(connectionName) ||
        !db.driver()->hasFeature(QSqlDriver::Transactions))
        return;
    if (!db.transaction()) {
        m_begun = Failure{db.lastError().text()};
        return;
    }
    m_began = true;
    openSnapshots.insert(connectionName);
    // PostgreSQL's default gives each statement its own moment.
    if (StoreEngine::of(db) == StoreEngine::Type::PostgreSql) {
        QSqlQuery isolation(db);
        if (!isolation.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ")))
            m_begun = Failure{isolation.lastError().text()};
    }
}

StoreSnapshot::~StoreSnapshot()
{
    if (!m_began)
        return;
    openSnapshots.remove(m_connectionName);
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // Nothing was written: ending the transaction either way lets the moment go.
    if (db.isOpen())
        db.rollback();
}
