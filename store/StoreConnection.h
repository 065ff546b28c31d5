#pragma once

#include "database/ConnectionNames.h"
#include "database/ScopedConnection.h"
#include "util/Result.h"

#include <QString>

#include <optional>

// The connection through which a reader of the local store (the selection screen's lists, the
// report card, the export) reads it: a shared connection of the main window (mainWindowStore,
// or reportCardStore for the report card) while the main window has it open, otherwise a private
// read-only connection to the current store location, opened on first use and closed with
// this object. GUI thread (or the one thread that owns the object).
class StoreConnection
{
public:
    // purpose names the private connection.
    explicit StoreConnection(const QString &purpose = QStringLiteral("storeReader"),
                             QLatin1StringView shared = ConnectionNames::mainWindowStore);

    // The name of an open connection, or why the store could not be opened.
    Result<QString> open();

private:
    QString m_purpose;
    QString m_shared;
    std::optional<ScopedConnection> m_private;
};
