#pragma once

#include "store/StoreLocation.h"
#include "tests/support/StoreBackend.h"
#include "util/Result.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// A store of one backend, without tables, made the store of the run while the object lives.
// A data source is defined as TAVOVL in a test-local odbc.ini (ODBCINI); the PostgreSQL
// store's password comes from the stand-in's password file (PGPASSFILE). Both variables, and
// the run's store, are restored when the object goes. The PostgreSQL store is one database
// for the whole suite: its tests hold the CTest resource lock "tavovl_shared_store".
class StoreBackendStore
{
public:
    explicit StoreBackendStore(StoreBackend backend);
    ~StoreBackendStore();
    StoreBackendStore(const StoreBackendStore &) = delete;
    StoreBackendStore &operator=(const StoreBackendStore &) = delete;

    // Whether the store can be used here; otherwise why not (no stand-in, no SQLite ODBC
    // driver, tables an earlier test left that could not be dropped), for the test to skip.
    // Inside the stand-in's fixture a store that is not ready also fails the test, so that a
    // run of the whole suite never leaves these engines out.
    const Result<> &ready() const { return m_ready; }
    const StoreLocation &location() const { return m_location; }
    StoreBackend backend() const { return m_backend; }
    // The folder of the test-local odbc.ini and its files.
    QString folder() const { return m_dir.path(); }

    // Drops the three tables when they are there.
    Result<> dropTables() const;
    // What `tavovl store init` does, on this store.
    Result<> init() const;
    // Runs statements on a connection of its own (for fixtures), for ASSERT_OK: the first that
    // fails is named with the database's text.
    Result<> exec(const QStringList &statements) const;

private:
    StoreBackend m_backend;
    QTemporaryDir m_dir;
    StoreLocation m_location;
    StoreLocation m_previous;
    std::optional<QByteArray> m_previousOdbcIni;
    std::optional<QByteArray> m_previousPgPassFile;
    Result<> m_ready;
};
