#include "browser/SchemaCatalog.h"
#include "browser/SchemaTree.h"
#include "database/ConnectionNames.h"
#include "source/SourceDatabase.h"
#include "tests/browser/StandinSource.h"
#include "tests/support/ResultAssertions.h"

#include <gtest/gtest.h>

namespace {

using Type = SchemaCatalog::ObjectType;

class Catalog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Result<> available = StandinSource::available();
        if (!available)
            GTEST_SKIP() << available.error().toStdString();
        ASSERT_OK(StandinSource::openSource());
    }
    void TearDown() override { SourceDatabase::close(ConnectionNames::loggedOnSource); }

    // The names listed, and how the listing ended.
    struct Listing
    {
        QStringList names;
        Result<> listed;
    };
    static Listing list(Type type, const char *schema)
    {
        Listing listing;
        listing.listed = SchemaCatalog::list(ConnectionNames::loggedOnSource, type,
                                             QString::fromUtf8(schema), [&](const QString &name) {
                                                 listing.names << name;
                                                 return success();
                                             });
        return listing;
    }
};

TEST_F(Catalog, ListsTheTablesViewsAndProceduresOfTheSchema)
{
    struct Case
    {
        Type type;
        QStringList present;
        QStringList absent;
    };
    const Case cases[] = {
        {Type::Table,
         {"zodez_master", "zodez_inspection", "odd \"name\" table"},
         {"school_overview", "pg_class"}},
        {Type::View, {"school_overview", "all_source"}, {"zodez_master", "pg_tables"}},
        {Type::Procedure, {"close_school", "reset_school_grants", "school_level"}, {}},
    };
    for (const Case &c : cases) {
        const Listing listing = list(c.type, "tavo");
        EXPECT_OK(listing.listed);
        for (const QString &name : c.present)
            EXPECT_TRUE(listing.names.contains(name)) << name.toStdString();
        for (const QString &name : c.absent)
            EXPECT_FALSE(listing.names.contains(name)) << name.toStdString();
    }
}

// The schema criterion is the user ID exactly: letter case kept, no wildcards.
TEST_F(Catalog, SchemaCriterionMatchesOnlyThatSchema)
{
    for (const char *schema : {"TAVO", "tav_", "ta%", "t\\avo"}) {
        for (Type type : {Type::Table, Type::View, Type::Procedure}) {
            const Listing listing = list(type, schema);
            EXPECT_OK(listing.listed);
            EXPECT_TRUE(listing.names.isEmpty())
                << schema << ": " << listing.names.join(QLatin1Char(',')).toStdString();
        }
    }
}

TEST_F(Catalog, UserWithoutObjectsGetsGroupsWithoutLeaves)
{
    SchemaTree tree;
    EXPECT_OK(tree.fillFromCatalog(ConnectionNames::loggedOnSource, QStringLiteral("TAVO")));
    QStringList keys;
    for (const SchemaTree::Node &node : tree.nodes())
        keys << node.key;
    EXPECT_EQ(keys, QStringList({"ORACLE", "Table", "View", "Procedure"}));
}

TEST_F(Catalog, ClosedConnectionIsAnError)
{
    SourceDatabase::close(ConnectionNames::loggedOnSource);
    const Listing listing = list(Type::Table, "tavo");
    EXPECT_FALSE(listing.listed.ok());
    EXPECT_TRUE(listing.names.isEmpty());
}

} // namespace
