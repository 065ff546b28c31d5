#pragma once

#include "browser/SchemaCatalog.h"
#include "util/Result.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// The keyed nodes of the schema browser's tree: one root for the user, the groups of tables,
// views and procedures, and one leaf per object, keyed by the group's two-letter prefix and the
// object's name. The window owns one and turns its nodes into items. Not thread-bound.
class SchemaTree
{
public:
    enum class Kind { None, Table, View, Procedure };

    struct Node
    {
        QString key;
        QString text;
        QString parentKey; // empty for the root
    };

    // Lists the objects of a type as SchemaCatalog::list() does.
    using Lister =
        std::function<Result<>(SchemaCatalog::ObjectType, const SchemaCatalog::NameSink &)>;

    static inline const QString rootKey = QStringLiteral("ORACLE");

    // Adds the root (its text the user ID) and each group followed by its leaves, in catalog
    // order. The first failing listing or colliding key stops the filling: the nodes added so
    // far stay, and the failure tells why.
    Result<> fill(const QString &userId, const Lister &lister);
    // The same from the catalog of the connection, for the user's own schema.
    Result<> fillFromCatalog(const QString &connectionName, const QString &userId);

    const QList<Node> &nodes() const { return m_nodes; }

    // What a clicked node stands for: a leaf's key is its group's prefix and exactly its text.
    static Kind kindOf(const QString &key, const QString &text);

private:
    Result<> add(const QString &parentKey, const QString &key, const QString &text);

    QList<Node> m_nodes;
    QSet<QString> m_keys;
};
