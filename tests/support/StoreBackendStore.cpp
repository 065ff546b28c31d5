#include "tests/support/StoreBackendStore.h"

#include "store/LocalStore.h"
#include "store/StoreSetUp.h"
#include "tests/support/FixtureStatements.h"
#include "tests/support/StandIn.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

#include <gtest/gtest.h>

namespace {

std::optional<QByteArray> environment(const char *name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

void restore(const char *name, const std::optional<QByteArray> &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

bool sqliteOdbcRegistered()
{
    QFile registration(QDir(StandIn::dir()).filePath(QStringLiteral("odbc/odbcinst.ini")));
    return registration.open(QIODevice::ReadOnly) && registration.readAll().contains("[SQLite3]");
}

} // namespace

StoreBackendStore::StoreBackendStore(StoreBackend backend)
    : m_backend(backend), m_previous(StoreLocation::current()),
      m_previousOdbcIni(environment("ODBCINI")), m_previousPgPassFile(environment("PGPASSFILE"))
{
    const QString odbcIni = m_dir.filePath(QStringLiteral("odbc.ini"));
    switch (backend) {
    case StoreBackend::SqliteFile:
        m_location = {StoreLocation::Kind::SqliteFile,
                      m_dir.filePath(QStringLiteral("store.sqlite"))};
        // No data source TAVOVL for this one.
        writeFile(odbcIni, QByteArray());
        break;
    case StoreBackend::PostgreSql: {
        const QDir standIn(StandIn::dir());
        if (StandIn::dir().isEmpty() || !standIn.exists(QStringLiteral("store/odbc.ini")))
            m_ready =
                Failure{QStringLiteral("no store database on the stand-in (standin.sh store)")};
        // The stand-in's definition, copied so that a test may change it.
        QFile::copy(standIn.filePath(QStringLiteral("store/odbc.ini")), odbcIni);
        qputenv("PGPASSFILE", standIn.filePath(QStringLiteral("store/pgpass")).toLocal8Bit());
        m_location = {StoreLocation::Kind::OdbcDataSource, QStringLiteral("TAVOVL")};
        break;
    }
    case StoreBackend::SqliteOdbc:
        if (StandIn::dir().isEmpty() || !sqliteOdbcRegistered())
            m_ready = Failure{QStringLiteral("the SQLite ODBC driver is not registered")};
        writeFile(odbcIni, "[TAVOVL]\nDriver = SQLite3\nDatabase = " +
                               QFile::encodeName(m_dir.filePath(QStringLiteral("store.db"))) +
                               "\nTimeout = 10000\n");
        m_location = {StoreLocation::Kind::OdbcDataSource, QStringLiteral("TAVOVL")};
        break;
    }
    qputenv("ODBCINI", QFile::encodeName(odbcIni));
    StoreLocation::setCurrent(m_location);
    // The suite's one PostgreSQL store still holds what the last test left in it.
    if (backend == StoreBackend::PostgreSql && m_ready)
        m_ready = dropTables().or_else([](const QString &why) -> Result<> {
            return Failure{QStringLiteral("the tables an earlier test left stay: ") + why};
        });
    // Inside the stand-in's fixture both data sources are always there (its store database;
    // the SQLite ODBC driver, which the project's test packages bring and the stand-in
    // registers): without one the test fails, at once, rather than leave an engine out.
    // (A fatal failure, recorded from a function of its own since a constructor returns none,
    // keeps a fixture that holds the store from running its test.)
    if (!StandIn::dir().isEmpty() && !m_ready)
        [this] {
            FAIL() << m_ready.error().toStdString() << " in " << StandIn::dir().toStdString();
        }();
}

StoreBackendStore::~StoreBackendStore()
{
    StoreLocation::setCurrent(m_previous);
    restore("ODBCINI", m_previousOdbcIni);
    restore("PGPASSFILE", m_previousPgPassFile);
}

Result<> StoreBackendStore::dropTables() const
{
    return exec({QStringLiteral("DROP TABLE IF EXISTS master"),
                 QStringLiteral("DROP TABLE IF EXISTS enrolment"),
                 QStringLiteral("DROP TABLE IF EXISTS teachers")});
}

Result<> StoreBackendStore::init() const
{
    return LocalStore::openScoped(u"storeBackendInit", m_location, LocalStore::Access::SetUp)
        .and_then([](const ScopedConnection &connection) -> Result<> {
            QSqlDatabase db = connection.database();
            return StoreSetUp::init(db).transform([](const QString &) {});
        });
}

Result<> StoreBackendStore::exec(const QStringList &statements) const
{
    return LocalStore::openScoped(u"storeBackendExec", m_location, LocalStore::Access::SetUp)
        .and_then([&](const ScopedConnection &connection) {
            return FixtureStatements::run(connection.database(), statements);
        });
}
