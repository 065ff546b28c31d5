#include "browser/SchemaTree.h"

namespace {

// One group of the tree: the kind of object it lists, its key and the prefix of its leaves'
// keys. Fixed data, any thread.
struct Group
{
    SchemaCatalog::ObjectType type;
    SchemaTree::Kind kind;
    const char *key; // also the group's text
    const char *prefix;
};

constexpr Group groups[] = {
    {SchemaCatalog::ObjectType::Table, SchemaTree::Kind::Table, "Table", "TT"},
    {SchemaCatalog::ObjectType::View, SchemaTree::Kind::View, "View", "VV"},
    {SchemaCatalog::ObjectType::Procedure, SchemaTree::Kind::Procedure, "Procedure", "PP"},
};

} // namespace

Result<> SchemaTree::fill(const QString &userId, const Lister &lister)
{
    if (Result<> added = add(QString(), rootKey, userId); !added)
        return added;
    for (const Group &group : groups) {
        const QString groupKey = QString::fromLatin1(group.key);
        if (Result<> added = add(rootKey, groupKey, groupKey); !added)
            return added;
        // The names read before a listing failed are shown too.
        if (Result<> listed = lister(group.type,
                                     [&](const QString &name) {
                                         return add(groupKey,
                                                    QLatin1StringView(group.prefix) + name, name);
                                     });
            !listed)
            return listed;
    }
    return success();
}

Result<> SchemaTree::fillFromCatalog(const QString &connectionName, const QString &userId)
{
    return fill(userId, [&](SchemaCatalog::ObjectType type, const SchemaCatalog::NameSink &found) {
        return SchemaCatalog::list(connectionName, type, userId, found);
    });
}

SchemaTree::Kind SchemaTree::kindOf(const QString &key, const QString &text)
{
    for (const Group &group : groups) {
        if (key == QLatin1StringView(group.prefix) + text)
            return group.kind;
    }
    return Kind::None;
}

Result<> SchemaTree::add(const QString &parentKey, const QString &key, const QString &text)
{
    if (m_keys.contains(key))
        return Failure{QStringLiteral("The key \"%1\" is not unique in the tree.").arg(key)};
    m_keys.insert(key);
    m_nodes.append(Node{key, text, parentKey});
    return success();
}
