#pragma once

#include "store/StoreLocation.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// The engines a store can sit on, one test body run for each: the program's own SQLite file,
// and the data source TAVOVL on PostgreSQL (the stand-in's store database, through psqlODBC)
// or on a SQLite file through the SQLite ODBC driver.
enum class StoreBackend { SqliteFile, PostgreSql, SqliteOdbc };

struct StoreBackendCase
{
    const char *name;
    StoreBackend backend;
};

inline constexpr StoreBackendCase allStoreBackends[] = {
    {"sqliteFile", StoreBackend::SqliteFile},
    {"postgresql", StoreBackend::PostgreSql},
    {"sqliteOdbc", StoreBackend::SqliteOdbc},
};
inline constexpr StoreBackendCase dataSourceBackends[] = {
    {"postgresql", StoreBackend::PostgreSql},
    {"sqliteOdbc", StoreBackend::SqliteOdbc},
};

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

    // Why this backend cannot be tried here (no stand-in, no SQLite ODBC driver); empty when
    // it can. Inside the stand-in's fixture an unavailable backend also fails the test, so that
    // a run of the whole suite never leaves these engines out.
    QString unavailable() const { return m_unavailable; }
    const StoreLocation &location() const { return m_location; }
    StoreBackend backend() const { return m_backend; }
    // The folder of the test-local odbc.ini and its files.
    QString folder() const { return m_dir.path(); }

    // Drops the three tables when they are there. False (with a test failure) on error.
    bool dropTables() const;
    // What `tavovl store init` does, on this store. Empty on success, otherwise its text.
    QString init() const;
    // Runs statements on a connection of its own (for fixtures); fails the test on error.
    void exec(const QStringList &statements) const;

private:
    StoreBackend m_backend;
    QTemporaryDir m_dir;
    StoreLocation m_location;
    StoreLocation m_previous;
    std::optional<QByteArray> m_previousOdbcIni;
    std::optional<QByteArray> m_previousPgPassFile;
    QString m_unavailable;
};
