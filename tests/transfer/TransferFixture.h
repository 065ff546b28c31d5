#pragma once

#include "store/StoreLocation.h"
#include "transfer/TransferRun.h"
#include "util/Result.h"

#include <QString>
#include <QStringList>

// What the transfer tests share: the logon to the fixture's source stand-in (see StandIn) and
// what they read of the local store.
namespace TransferFixture {

// Every row of the three store tables as text, in a fixed order; NULL shows as <NULL>. With
// withTypes each value also names the type the store's driver gave it. A store that cannot be
// opened or read is a failure, with the database's text.
Result<QString> dump(const StoreLocation &store, bool withTypes = false);
// Rows a store holds before a transfer, so a test can see that they survive.
QStringList previousContent();
// Marks a SQLite store file as one that SQLite may read but not write (its header's write
// version past what SQLite knows), which no file permission can do for root.
Result<> makeReadOnlyForSqlite(const QString &path);
// Whether a run ended as expected, for ASSERT_OK: otherwise its failure, or how it ended.
Result<> endedAs(const Result<TransferRun::Ended> &result, TransferRun::Ending expected);
// Whether a run committed, for ASSERT_OK.
inline Result<> committed(const Result<TransferRun::Ended> &result)
{
    return endedAs(result, TransferRun::Ending::Committed);
}

} // namespace TransferFixture
