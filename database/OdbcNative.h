#pragma once

#include <QString>

class QSqlQuery;

#include <sql.h>
#include <sqlext.h>

#include <vector>

// Access to the ODBC handles beneath a Qt SQL connection of the QODBC driver, for the catalog
// functions that Qt does not offer and for reading rows a block at a time. The handles belong to
// the connection's thread.
namespace OdbcNative {

// The SQLHDBC of an open QODBC connection, or nullptr when there is none.
SQLHDBC connectionHandle(const QString &connectionName);

// The SQLHSTMT of a QODBC query, or nullptr for a query of another driver or with none yet.
SQLHSTMT statementHandle(const QSqlQuery &query);

// The message texts of the handle's diagnostic records, one a line; empty when it has none.
QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

// A text answer of SQLGetInfo (driver name, search-pattern escape, ...); empty on failure.
QString infoText(SQLHDBC connection, SQLUSMALLINT infoType);

// A zero-terminated copy of text for the wide-character calls.
std::vector<SQLWCHAR> wide(const QString &text);

// Wide characters received from the driver.
QString fromWide(const SQLWCHAR *text, qsizetype length);

} // namespace OdbcNative
