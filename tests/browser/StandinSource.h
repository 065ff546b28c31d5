#pragma once

#include "util/Result.h"

#include <QString>
#include <QStringList>

// The stand-in source database that the test fixture started (TAVOVL_STANDIN_DIR), reached
// as the logon reaches it. GUI thread of a test only.
namespace StandinSource {

// Whether the stand-in can be used; otherwise why not (the test is then skipped).
Result<> available();

// Opens cnSource for user tavo and makes "tavo" the logged-on user ID; fails the test on error.
void openSource();

// Runs statements on a private connection of its own (tables of a test's own, dropped again).
void exec(const QStringList &statements);

// A table name no other test binary uses at the same time.
QString uniqueName(const QString &stem);

} // namespace StandinSource
