#pragma once

#include "store/StoreLocation.h"
#include "util/Result.h"

#include <QCommandLineParser>
#include <QFileInfo>

// The global option --store PATH, shared by the program and each of its commands.
namespace StoreOption {

inline QCommandLineOption option()
{
    return QCommandLineOption(QStringLiteral("store"),
                              QStringLiteral("Use the SQLite store at <path> instead of the "
                                             "default local store."),
                              QStringLiteral("path"));
}

// Makes the parsed --store (or the default) the store of this run; refuses when there is no
// --store and no default.
[[nodiscard]] inline Result<> apply(const QCommandLineParser &parser)
{
    StoreLocation::setCurrent(StoreLocation::resolve(parser.value(QStringLiteral("store"))));
    return StoreLocation::current().checkKnown();
}

// A command that only reads the store refuses one that does not exist rather than create it:
// a mistyped --store would otherwise leave an empty store behind.
inline Result<> requireExistingStore()
{
    const StoreLocation &store = StoreLocation::current();
    if (store.kind == StoreLocation::Kind::SqliteFile && !QFileInfo::exists(store.path))
        return Failure{QStringLiteral("the local store %1 does not exist").arg(store.describe())};
    return success();
}

} // namespace StoreOption
