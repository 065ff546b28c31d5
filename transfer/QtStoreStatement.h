#pragma once

#include "StoreStatement.h"

#include <QSqlQuery>

// A store statement run through Qt's binding: for stores other than SQLite files.
class QtStoreStatement : public StoreStatement
{
public:
    explicit QtStoreStatement(const QSqlDatabase &db);

    bool prepare(const QString &text);
    bool run(const StoreValues &values) override;
    QString lastError() const override;

private:
    QSqlQuery m_query;
};
