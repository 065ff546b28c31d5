#include "tests/support/TempStore.h"

#include "store/LocalStore.h"
#include "tests/support/ResultAssertions.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

TempStore::TempStore()
{
    m_location = {StoreLocation::Kind::SqliteFile, m_dir.filePath(QStringLiteral("store.sqlite"))};
    m_previous = StoreLocation::current();
    StoreLocation::setCurrent(m_location);
    const QString name = QStringLiteral("tempStoreCreate");
    EXPECT_OK(LocalStore::open(name, m_location));
    LocalStore::close(name);
}

TempStore::~TempStore()
{
    StoreLocation::setCurrent(m_previous);
}

void TempStore::exec(const QStringList &statements) const
{
    const QString name = QStringLiteral("tempStoreFixture");
    ASSERT_OK(LocalStore::open(name, m_location));
    {
        QSqlQuery query(QSqlDatabase::database(name));
        for (const QString &statement : statements)
            EXPECT_TRUE(query.exec(statement))
                << query.lastError().text().toStdString() << " in " << statement.toStdString();
    }
    LocalStore::close(name);
}
