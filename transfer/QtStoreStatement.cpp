#include "QtStoreStatement.h"

#include <QSqlError>

QtStoreStatement::QtStoreStatement(const QSqlDatabase &db) : m_query(db) {}

bool QtStoreStatement::prepare(const QString &text)
{
    return m_query.prepare(text);
}

bool QtStoreStatement::run(const StoreValues &values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        m_query.bindValue(int(i), values.at(i));
    return m_query.exec();
}

QString QtStoreStatement::lastError() const
{
    return m_query.lastError().text().trimmed();
}
