#pragma once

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
