#include "browser/SchemaCatalog.h"

#include "browser/OdbcStatement.h"
#include "database/OdbcNative.h"

namespace {

// Schema names are search patterns to SQLTables and SQLProcedures, where "_" and "%" match
// any character; escaping them keeps a user ID such as "A_B" from listing "AXB" as well.
QString exactPattern(SQLHDBC connection, const QString &name)
{
    const QString escape = OdbcNative::infoText(connection, SQL_SEARCH_PATTERN_ESCAPE);
    if (escape.isEmpty())
        return name;
    QString pattern;
    for (const QChar c : name) {
        if (c == QLatin1Char('_') || c == QLatin1Char('%') || escape == QString(c))
            pattern += escape;
        pattern += c;
    }
    return pattern;
}

SQLRETURN runListing(const OdbcStatement &statement, SchemaCatalog::ObjectType type,
                     SQLWCHAR *schema)
{
    const SQLSMALLINT schemaLength = schema ? SQL_NTS : 0;
    if (type == SchemaCatalog::ObjectType::Procedure)
        return SQLProceduresW(statement.handle(), nullptr, 0, schema, schemaLength, nullptr, 0);
    std::vector<SQLWCHAR> tableType =
        OdbcNative::wide(type == SchemaCatalog::ObjectType::Table ? QStringLiteral("TABLE")
                                                                  : QStringLiteral("VIEW"));
    return SQLTablesW(statement.handle(), nullptr, 0, schema, schemaLength, nullptr, 0,
                      tableType.data(), SQL_NTS);
}

} // namespace

Result<> SchemaCatalog::list(const QString &connectionName, ObjectType type, const QString &schema,
                             const NameSink &found)
{
    const SQLHDBC connection = OdbcNative::connectionHandle(connectionName);
    if (!connection)
        return Failure{QStringLiteral("The source database is not open.")};
    const OdbcStatement statement(connection);
    if (!statement.isValid())
        return Failure{statement.error()};
    std::vector<SQLWCHAR> pattern = OdbcNative::wide(exactPattern(connection, schema));
    if (!SQL_SUCCEEDED(runListing(statement, type, schema.isEmpty() ? nullptr : pattern.data())))
        return Failure{statement.error()};
    // TABLE_NAME and PROCEDURE_NAME are both the third column of their listing.
    const SQLUSMALLINT nameColumn = 3;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement.handle());
        if (rc == SQL_NO_DATA)
            return success();
        if (!SQL_SUCCEEDED(rc))
            return Failure{statement.error()};
        if (const Result<> taken = statement.text(nameColumn).and_then(found); !taken)
            return taken;
    }
}
