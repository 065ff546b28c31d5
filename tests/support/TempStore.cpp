#include "tests/support/TempStore.h"

#include "store/LocalStore.h"
#include "tests/support/FixtureStatements.h"
#include "tests/support/ResultAssertions.h"

#include <QSqlDatabase>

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

Result<> TempStore::exec(const QStringList &statements) const
{
    const QString name = QStringLiteral("tempStoreFixture");
    const Result<> done = LocalStore::open(name, m_location).and_then([&] {
        return FixtureStatements::run(QSqlDatabase::database(name), statements);
    });
    LocalStore::close(name);
    return done;
}
