#pragma once

#include <QSqlError>
#include <QString>

// The database's own description of a failure, as the browser shows it after "Error : ".
inline QString databaseText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The source database reported a failure without a description.");
    return text;
}
