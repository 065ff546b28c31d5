#pragma once

#include <QLatin1StringView>

// Names of the program's shared database connections (QSqlDatabase connection names).
// They belong to the GUI thread; a worker thread opens connections of its own.
namespace ConnectionNames {
// The source database, opened by the logon.
inline constexpr QLatin1StringView cnSource{"cnSource"};
// The local store, opened when the main window loads.
inline constexpr QLatin1StringView cnLocal{"cnLocal"};
// A second connection to the local store, read-only, through which the report card reads the
// school's values and its teacher rows (Show Report Card, Print All).
inline constexpr QLatin1StringView Connection1{"Connection1"};
} // namespace ConnectionNames
