#include "SqliteStoreStatement.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

SqliteStoreStatement::~SqliteStoreStatement()
{
    sqlite3_finalize(m_statement);
}

sqlite3 *SqliteStoreStatement::handleOf(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1StringView("QSQLITE") || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

bool SqliteStoreStatement::fail()
{
    m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

bool SqliteStoreStatement::prepare(const QString &text)
{
    const QByteArray sql = text.toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_statement, nullptr) !=
        SQLITE_OK)
        return fail();
    return true;
}

bool SqliteStoreStatement::run(const StoreValues &values)
{
    sqlite3_reset(m_statement);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        const int position = int(i) + 1;
        int bound = SQLITE_OK;
        if (value.typeId() == QMetaType::QString) {
            const QString &text = *static_cast<const QString *>(value.constData());
            bound = text.isNull()
                        ? sqlite3_bind_null(m_statement, position)
                        : sqlite3_bind_text16(m_statement, position, text.utf16(),
                                              int(text.size() * sizeof(char16_t)), SQLITE_STATIC);
        } else if (value.isNull()) {
            bound = sqlite3_bind_null(m_statement, position);
        } else {
            bound = sqlite3_bind_int64(m_statement, position, value.toLongLong());
        }
        if (bound != SQLITE_OK)
            return fail();
    }
    const int stepped = sqlite3_step(m_statement);
    sqlite3_reset(m_statement);
    return stepped == SQLITE_DONE || fail();
}
