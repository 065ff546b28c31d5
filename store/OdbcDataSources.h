#pragma once

#include <QString>

// Asks the ODBC driver manager which data sources the machine defines. Any thread.
namespace OdbcDataSources {
// True when a user or system data source of that name (case-insensitive) is defined.
bool isDefined(const QString &name);
} // namespace OdbcDataSources
