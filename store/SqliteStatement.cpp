#include "store/SqliteStatement.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace {
sqlite3 *connectionOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || db.driverName() != QLatin1StringView("QSQLITE"))
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// A Null as Qt's drivers see one: an invalid value, or a null text.
bool isNull(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return value.typeId() == QMetaType::QString &&
           static_cast<const QString *>(value.constData())->isNull();
}
} // namespace

std::unique_ptr<SqliteStatement> SqliteStatement::prepare(const QSqlDatabase &db,
                                                          const QString &text)
{
    sqlite3 *connection = connectionOf(db);
    if (!connection)
        return nullptr;
    sqlite3_stmt *statement = nullptr;
    const int rc = sqlite3_prepare16_v3(connection, text.utf16(), int(text.size() * 2),
                                        SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return std::unique_ptr<SqliteStatement>(new SqliteStatement(statement));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

int SqliteStatement::bind(int position, const QVariant &value)
{
    if (isNull(value))
        return sqlite3_bind_null(m_statement, position);
    switch (value.typeId()) {
    case QMetaType::QString: {
        // The text lives in the caller's row until the statement has run.
        const auto *text = static_cast<const QString *>(value.constData());
        return sqlite3_bind_text16(m_statement, position, text->utf16(), int(text->size() * 2),
                                   SQLITE_STATIC);
    }
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return sqlite3_bind_int64(m_statement, position, value.toLongLong());
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(m_statement, position, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(m_statement, position, value.toDouble());
    default:
        return -1;
    }
}

Result<bool> SqliteStatement::execute(const QList<QVariantList> &rows, qsizetype count)
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    int position = 0;
    for (qsizetype r = 0; r < count; ++r) {
        for (const QVariant &value : rows.at(r)) {
            const int rc = bind(++position, value);
            if (rc == -1)
                return false;
            if (rc != SQLITE_OK)
                return Failure{QString::fromUtf8(sqlite3_errstr(rc))};
        }
    }
    const int rc = sqlite3_step(m_statement);
    const QString message = rc == SQLITE_DONE
                                ? QString()
                                : QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    if (rc != SQLITE_DONE)
        return Failure{message};
    return true;
}
