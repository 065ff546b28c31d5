#pragma once

#include "util/Result.h"

#include <QString>

#include <functional>

// Lists the tables, views and procedures of one schema of the source database through the ODBC
// catalog functions on the native handle of a QODBC connection. Stateless; call it on the
// thread that owns the connection.
class SchemaCatalog
{
public:
    enum class ObjectType { Table, View, Procedure };

    // Takes each name as it is read; a failure it gives stops the listing with that failure.
    using NameSink = std::function<Result<>(const QString &name)>;

    // Hands found the names in the order the driver returns them. A failure (the driver's text)
    // comes after the names read before it. The schema criterion matches the schema name
    // exactly: characters that the catalog functions would read as wildcards are escaped. An
    // empty schema means any schema.
    static Result<> list(const QString &connectionName, ObjectType type, const QString &schema,
                         const NameSink &found);
};
