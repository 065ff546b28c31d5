#include "browser/SchemaCatalog.h"

#include "store/OdbcNative.h"
#include "browser/OdbcStatement.h"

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

SchemaCatalog::Listing SchemaCatalog::list(const QString &connectionName, ObjectType type,
                                           const QString &schema)
{
    Listing listing;
    const SQLHDBC connection = OdbcNative::connectionHandle(connectionName);
    if (!connection) {
        listing.error = QStringLiteral("The source database is not open.");
        return listing;
    }
    const OdbcStatement statement(connection);
    if (!statement.isValid()) {
        listing.error = statement.error();
        return listing;
    }
    std::vector<SQLWCHAR> pattern = OdbcNative::wide(exactPattern(connection, schema));
    if (!SQL_SUCCEEDED(runListing(statement, type, schema.isEmpty() ? nullptr : pattern.data()))) {
        listing.error = statement.error();
        return listing;
    }
    // TABLE_NAME and PROCEDURE_NAME are both the third column of their listing.
    const SQLUSMALLINT nameColumn = 3;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement.handle());
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc)) {
            listing.error = statement.error();
            break;
        }
        const Result<QString> name = statement.text(nameColumn);
        if (!name) {
            listing.error = name.error();
            break;
        }
        listing.names << *name;
    }
    return listing;
}
