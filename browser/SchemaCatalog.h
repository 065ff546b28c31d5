#pragma once

#include <QString>
#include <QStringList>

// Lists the tables, views and procedures of one schema of the source database through the ODBC
// catalog functions on the native handle of a QODBC connection. Stateless; call it on the
// thread that owns the connection.
class SchemaCatalog
{
public:
    enum class ObjectType { Table, View, Procedure };

    // The names in the order the driver returned them. On failure error holds the driver's
    // text, and names what was read before it.
    struct Listing
    {
        QStringList names;
        QString error;
    };

    // The schema criterion matches the schema name exactly: characters that the catalog
    // functions would read as wildcards are escaped. An empty schema means any schema.
    static Listing list(const QString &connectionName, ObjectType type, const QString &schema);
};
