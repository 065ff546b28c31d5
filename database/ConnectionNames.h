#pragma once

#include <QLatin1StringView>

// Names of the program's shared database connections (QSqlDatabase connection names); each
// connection keeps the name it was designed under. They belong to the GUI thread; a worker
// thread is given what to connect to and opens connections of its own.
namespace ConnectionNames {
// The source database, opened by the launcher's logon for the schema browser and closed by the
// browser, the main window and the next logon.
inline constexpr QLatin1StringView loggedOnSource{"cnSource"};
// The local store, opened when the main window loads; the selection screen's lists and the
// export read through it while the main window has it.
inline constexpr QLatin1StringView mainWindowStore{"cnLocal"};
// A second connection to the local store, read-only, through which the report card reads the
// school's values and its teacher rows (Show Report Card, Print All).
inline constexpr QLatin1StringView reportCardStore{"Connection1"};
} // namespace ConnectionNames
