#include "browser/ObjectViewer.h"

#include "browser/DatabaseText.h"
#include "database/OdbcNative.h"
#include "source/SourceDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// psqlODBC reads a whole result into the client unless asked to fetch through a cursor; the
// attribute is given to that driver alone, since another might read the name differently.
QString streamingOption(const QString &sourceConnection)
{
    const SQLHDBC handle = OdbcNative::connectionHandle(sourceConnection);
    const QString driver = handle ? OdbcNative::infoText(handle, SQL_DRIVER_NAME) : QString();
    if (driver.contains(QLatin1StringView("psqlodbc"), Qt::CaseInsensitive))
        return QStringLiteral("UseDeclareFetch=1;");
    return QString();
}

QSqlQuery forwardQuery(const QString &connection)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.setForwardOnly(true);
    // Numbers as the driver's own text, and Null as Null rather than 0.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return query;
}

} // namespace

ObjectViewer::ObjectViewer(const QString &sourceConnection) : m_source(sourceConnection)
{
    if (QSqlDatabase::contains(sourceConnection))
        m_sourceConnectionString = QSqlDatabase::database(sourceConnection, false).databaseName();
    m_streamingOption = streamingOption(sourceConnection);
}

ObjectViewer::~ObjectViewer()
{
    release();
}

QString ObjectViewer::quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1StringView("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Result<ObjectViewer::Shown> ObjectViewer::showTable(const QString &name)
{
    const QString connection = freeConnection();
    const QString table = quotedIdentifier(name);
    qint64 total = -1;
    {
        QSqlQuery count = forwardQuery(connection);
        if (!count.exec(QStringLiteral("select count(*) from ") + table) || !count.next())
            return Failure{databaseText(count.lastError())};
        bool ok = false;
        total = count.value(0).toString().toLongLong(&ok);
        if (!ok)
            return Failure{QStringLiteral("The row count of %1 could not be read.").arg(name)};
    }
    Result<Shown> rows = openRows(connection, QStringLiteral("select * from ") + table, {});
    if (rows)
        rows->total = total;
    return rows;
}

Result<ObjectViewer::Shown> ObjectViewer::showProcedure(const QString &owner, const QString &name)
{
    return openRows(freeConnection(),
                    QStringLiteral("select TEXT from ALL_SOURCE where OWNER = ? and TYPE = "
                                   "'PROCEDURE' and NAME = ?"),
                    {owner, name.trimmed()});
}

void ObjectViewer::release()
{
    for (std::optional<ScopedConnection> &connection : m_connections)
        connection.reset();
    m_busy.clear();
}

Result<ObjectViewer::Shown> ObjectViewer::openRows(const QString &connection, const QString &sql,
                                                   const QVariantList &values)
{
    QSqlQuery query = forwardQuery(connection);
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok)
        return Failure{databaseText(query.lastError())};
    auto rows = std::make_unique<ObjectRowsModel>(std::move(query), connection);
    if (Result<> read = rows->readFirstBatch(); !read)
        return Failure{read.error()};
    m_busy = connection;
    return Shown{std::move(rows), -1};
}

// A connection without the cursor on show; the source connection itself when no further
// connection can be opened (a server may limit the sessions of a user).
QString ObjectViewer::freeConnection()
{
    if (m_ownConnectionsFailed || m_sourceConnectionString.isEmpty())
        return m_source;
    std::optional<ScopedConnection> &free = m_connections[0] && m_connections[0]->name() == m_busy
                                                ? m_connections[1]
                                                : m_connections[0];
    if (free && free->database().isOpen())
        return free->name();
    free.reset();
    Result<ScopedConnection> opened = SourceDatabase::openScoped(
        QString(m_source + QStringLiteral(".rows")), rowsConnectionString());
    if (!opened) {
        m_ownConnectionsFailed = true;
        return m_source;
    }
    free.emplace(*std::move(opened));
    return free->name();
}

QString ObjectViewer::rowsConnectionString() const
{
    QString connectionString = m_sourceConnectionString;
    if (!m_streamingOption.isEmpty() && !connectionString.endsWith(QLatin1Char(';')))
        connectionString += QLatin1Char(';');
    return connectionString + m_streamingOption;
}
