#pragma once

#include "store/StoreLocation.h"
#include "util/Result.h"

class QSqlDatabase;

// Finds out, before a transfer reads anything of the source, whether it can write the store: a
// file that the user, or SQLite, may only read, a folder where no journal can be made, a user
// of a shared store without the right to delete or insert the rows of its tables. A refusal
// says so in the program's words, the database's text on a line of its own. The thread that
// owns the connection calls it.
namespace StoreWriteCheck {

// Inside the open transaction of db; its statements change no row.
Result<> check(QSqlDatabase &db);
// The same on a connection of its own to location, in a transaction rolled back at once.
Result<> check(const StoreLocation &location);

} // namespace StoreWriteCheck
