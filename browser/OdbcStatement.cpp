#include "browser/OdbcStatement.h"

#include "database/OdbcNative.h"

OdbcStatement::OdbcStatement(SQLHDBC connection) : m_connection(connection)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &m_handle)))
        m_handle = SQL_NULL_HSTMT;
}

OdbcStatement::~OdbcStatement()
{
    if (isValid())
        SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
}

QString OdbcStatement::error() const
{
    QString text = isValid() ? OdbcNative::diagnostics(SQL_HANDLE_STMT, m_handle)
                             : OdbcNative::diagnostics(SQL_HANDLE_DBC, m_connection);
    if (text.isEmpty())
        text = QStringLiteral("The ODBC driver reported a failure without a description.");
    return text;
}

Result<QString> OdbcStatement::text(SQLUSMALLINT column) const
{
    QString value;
    SQLWCHAR buffer[512];
    const qsizetype capacity = qsizetype(std::size(buffer)) - 1; // one for the terminator
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            SQLGetData(m_handle, column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA)
            return value;
        if (!SQL_SUCCEEDED(rc))
            return Failure{error()};
        if (indicator == SQL_NULL_DATA)
            return value;
        const bool whole =
            indicator != SQL_NO_TOTAL && indicator / qsizetype(sizeof(SQLWCHAR)) <= capacity;
        const qsizetype chars = whole ? indicator / qsizetype(sizeof(SQLWCHAR)) : capacity;
        value.append(OdbcNative::fromWide(buffer, chars));
        if (rc == SQL_SUCCESS || whole)
            return value;
    }
}
