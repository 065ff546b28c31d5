#pragma once

#include "util/Result.h"

#include <QString>

// The program's own store (the default file in the user's application-data folder) holds
// teachers' phone numbers and bank accounts, so its folder is the owner's only (0700) and so
// are its files (0600): the database and SQLite's journal, WAL and shared-memory files beside
// it. A store the user names with --store is left with the permissions the user gave it.
// Stateless; any thread.
namespace PrivateStoreFiles {

// Makes the folders from the application-data folder down to folder that are missing, each
// for the owner only, and takes the group's and others' access away from those of them that
// are there already and belong to the user (an earlier version made them 0755).
Result<> makeFolder(const QString &folder);

// Takes the group's and others' access away from the database file and the files SQLite keeps
// beside it, those of them that are there and belong to the user.
void keepPrivate(const QString &databasePath);

} // namespace PrivateStoreFiles
