#include "browser/SchemaTree.h"
#include "tests/support/ResultAssertions.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

using Type = SchemaCatalog::ObjectType;

// What the catalog gives for one type: its names, then the failure's text when it fails.
struct Listing
{
    QStringList names;
    QString error;
};
using Listings = QMap<Type, Listing>;

// The nodes as "key|text|parent" lines, easy to compare and to read in a failure.
QStringList lines(const SchemaTree &tree)
{
    QStringList result;
    for (const SchemaTree::Node &node : tree.nodes())
        result << node.key + QLatin1Char('|') + node.text + QLatin1Char('|') + node.parentKey;
    return result;
}

Result<> fill(SchemaTree &tree, const Listings &listings)
{
    const auto lister = [&](Type type, const SchemaCatalog::NameSink &found) -> Result<> {
        const Listing listing = listings.value(type);
        for (const QString &name : listing.names) {
            if (Result<> taken = found(name); !taken)
                return taken;
        }
        if (!listing.error.isEmpty())
            return Failure{listing.error};
        return success();
    };
    return tree.fill(QStringLiteral("tavo"), lister);
}

TEST(SchemaTree, RootGroupsAndLeavesInCatalogOrder)
{
    SchemaTree tree;
    EXPECT_OK(fill(tree, {{Type::Table, {{"zeta", "alpha"}, {}}},
                          {Type::View, {{}, {}}},
                          {Type::Procedure, {{"close school"}, {}}}}));
    const QStringList expected = {
        "ORACLE|tavo|",
        "Table|Table|ORACLE",
        "TTzeta|zeta|Table",
        "TTalpha|alpha|Table",
        "View|View|ORACLE",
        "Procedure|Procedure|ORACLE",
        "PPclose school|close school|Procedure",
    };
    EXPECT_EQ(lines(tree), expected);
}

TEST(SchemaTree, FailureStopsTheFillingAndKeepsWhatWasAdded)
{
    struct Case
    {
        const char *what;
        Listings listings;
        QStringList nodes;
        const char *error; // a part of the expected message
    };
    const Case cases[] = {
        {"a name twice in one listing",
         {{Type::Table, {{"a", "a", "b"}, {}}}, {Type::View, {{"v"}, {}}}},
         {"ORACLE|tavo|", "Table|Table|ORACLE", "TTa|a|Table"},
         "TTa"},
        {"a failing listing, after the rows it gave",
         {{Type::Table, {{"t"}, {}}}, {Type::View, {{"v"}, "connection lost"}}},
         {"ORACLE|tavo|", "Table|Table|ORACLE", "TTt|t|Table", "View|View|ORACLE", "VVv|v|View"},
         "connection lost"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SchemaTree tree;
        const QString error = fill(tree, c.listings).error();
        EXPECT_TRUE(error.contains(QLatin1StringView(c.error))) << error.toStdString();
        EXPECT_EQ(lines(tree), c.nodes);
    }
}

TEST(SchemaTree, KindComesFromTheKeyAndTheText)
{
    struct Case
    {
        const char *key;
        const char *text;
        SchemaTree::Kind kind;
    };
    const Case cases[] = {
        {"TTzodez_master", "zodez_master", SchemaTree::Kind::Table},
        {"VVschool_overview", "school_overview", SchemaTree::Kind::View},
        {"PPclose_school", "close_school", SchemaTree::Kind::Procedure},
        {"TT", "", SchemaTree::Kind::Table},
        {"ORACLE", "TAVO", SchemaTree::Kind::None},
        {"Table", "Table", SchemaTree::Kind::None},
        {"View", "View", SchemaTree::Kind::None},
        {"Procedure", "Procedure", SchemaTree::Kind::None},
        {"TTzodez_master", "zodez_school", SchemaTree::Kind::None},
        {"TTa ", "a", SchemaTree::Kind::None},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SchemaTree::kindOf(QString::fromUtf8(c.key), QString::fromUtf8(c.text)), c.kind)
            << c.key << " / " << c.text;
    }
}

} // namespace
