#pragma once

#include "util/Result.h"

#include <QString>
#include <QStringList>

// The stand-in source database that the test fixture started (TAVOVL_STANDIN_DIR), reached
// as the logon reaches it. GUI thread of a test only.
namespace StandinSource {

// Whether the stand-in can be used; otherwise why not (the test is then skipped).
Result<> available();

// Opens cnSource for user tavo and makes "tavo" the logged-on user ID, for ASSERT_OK.
Result<> openSource();

// Runs statements on a private connection of its own (tables of a test's own, dropped again),
// for ASSERT_OK: the first that fails is named with the database's text.
Result<> exec(const QStringList &statements);

// A table name no other test binary uses at the same time.
QString uniqueName(const QString &stem);

} // namespace StandinSource
