#include "source/QueryRows.h"
#include "database/ScopedConnection.h"
#include "source/SourceDatabase.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/StandIn.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

// Rows read a block at a time through the driver are the rows Qt reads value by value: the same
// values, of the same types, Nulls and empty texts kept apart, whatever the column kind, and a
// value that does not fit its buffer read again rather than cut.
namespace {

struct RowsCase
{
    const char *name;
    const char *sql;
    bool firstOnly;
    int executions; // of the block reading: 2 when it had to start again value by value
};

void PrintTo(const RowsCase &c, std::ostream *os)
{
    *os << c.name;
}

const RowsCase rowsCases[] = {
    {"Texts",
     "select t, t || ' ' as padded from (values ('a'), (''), (null), ('\u0A2A\u0A70\u0A1C'), "
     "('\U0001F600x'), ('O''Brien \"q\"')) v(t)",
     false, 1},
    {"NarrowTextFullOfWideCharacters",
     "select cast(t as varchar(2)) from (values ('\U0001F600\U0001F601'), ('ab')) v(t)", false, 1},
    {"Numerics",
     "select n, cast(n as numeric(14,2)) as money, sum(n) over () as total from (values (0), "
     "(-3.5), (null), (12345678901.25)) v(n)",
     false, 1},
    {"WholeNumbersAndDates",
     "select cast(i as int4), cast(i as int8), cast(i as int2), date '2012-04-01' + i, "
     "timestamp '2013-01-02 03:04:05.678' + i * interval '1 hour' from (values (1), (null), "
     "(-7)) v(i)",
     false, 1},
    {"SeveralBlocks", "select i, 'school ' || i, i * 1.5 from generate_series(1, 2345) i", false,
     1},
    {"FirstRowOnly", "select i, 'x' || i from generate_series(1, 50) i", true, 1},
    {"NoRows", "select 1 as a, 'b' as b where false", false, 1},
    {"NumericLongerThanItsBuffer",
     "select n from (values (1::numeric), (repeat('9', 300)::numeric + 0.5)) v(n)", false, 2},
    {"LongText", "select repeat('long ', 2000)::text, 1", false, 1},
};

class QueryRowsTest : public ::testing::TestWithParam<RowsCase>
{
protected:
    void SetUp() override
    {
        auto opened = SourceDatabase::openScoped(u"queryRowsTest", StandIn::connectionString());
        ASSERT_OK(opened);
        m_source.emplace(std::move(*opened));
    }

    QSqlQuery preparedQuery(const char *sql) const
    {
        QSqlQuery query(m_source->database());
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        EXPECT_TRUE(query.prepare(QString::fromUtf8(sql)));
        return query;
    }

    std::optional<ScopedConnection> m_source;
};

// A value's type, whether it is a Null (a null text counts as one) and its text.
QString described(const QVariant &value)
{
    const bool nullText = value.typeId() == QMetaType::QString &&
                          static_cast<const QString *>(value.constData())->isNull();
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromLatin1(value.metaType().name()))
        .arg(value.isNull() || nullText ? QStringLiteral("null") : QStringLiteral("value"))
        .arg(value.toString());
}

TEST_P(QueryRowsTest, GivesWhatQtReadsValueByValue)
{
    const RowsCase &c = GetParam();
    QSqlQuery query = preparedQuery(c.sql);
    int executions = 0;
    const auto execute = [&]() -> Result<> {
        ++executions;
        return query.exec() ? success() : Result<>(Failure{QStringLiteral("refused")});
    };
    const Result<QueryRows::Rows> expected =
        QueryRows::read(query, execute, c.firstOnly, QueryRows::Reading::ValueByValue);
    ASSERT_OK(expected);
    executions = 0;
    // The same prepared statement again: a block reading leaves it fit to run once more.
    for (int round = 0; round < 2; ++round) {
        const Result<QueryRows::Rows> inBlocks = QueryRows::read(query, execute, c.firstOnly);
        ASSERT_OK(inBlocks);
        EXPECT_EQ(inBlocks->columns, expected->columns);
        ASSERT_EQ(inBlocks->rows.size(), expected->rows.size());
        for (qsizetype r = 0; r < expected->rows.size(); ++r) {
            for (qsizetype v = 0; v < expected->rows.at(r).size(); ++v)
                EXPECT_EQ(described(inBlocks->rows.at(r).at(v)).toStdString(),
                          described(expected->rows.at(r).at(v)).toStdString())
                    << "row " << r << ", column " << v;
        }
    }
    EXPECT_EQ(executions, 2 * c.executions);
    if (c.firstOnly || c.executions > 1)
        return;
    // Handed over one by one, the rows are the same.
    QList<QVariantList> taken;
    const Result<bool> all = QueryRows::forEach(query, execute, [&](QVariantList &&row) {
        taken << std::move(row);
        return true;
    });
    ASSERT_OK(all);
    EXPECT_TRUE(*all);
    ASSERT_EQ(taken.size(), expected->rows.size());
    for (qsizetype r = 0; r < taken.size(); ++r) {
        for (qsizetype v = 0; v < taken.at(r).size(); ++v)
            EXPECT_EQ(described(taken.at(r).at(v)).toStdString(),
                      described(expected->rows.at(r).at(v)).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, QueryRowsTest, ::testing::ValuesIn(rowsCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Rows handed over one by one cannot be taken back: a value cut short before any row was handed
// over makes the reading start again value by value, after that it fails the reading unless
// the taker forgets what it took.
TEST(QueryRows, HandsRowsOverUntilStoppedAndNeverTwice)
{
    auto opened = SourceDatabase::openScoped(u"queryRowsForEach", StandIn::connectionString());
    ASSERT_OK(opened);
    QSqlQuery query(opened->database());
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    const auto execute = [&]() -> Result<> {
        return query.exec() ? success() : Result<>(Failure{QStringLiteral("refused")});
    };
    QStringList taken;
    const auto takeThree = [&](QVariantList &&row) {
        taken << row.first().toString();
        return taken.size() < 3;
    };
    ASSERT_TRUE(query.prepare(QStringLiteral("select i from generate_series(1, 5000) i")));
    const Result<bool> stopped = QueryRows::forEach(query, execute, takeThree);
    ASSERT_OK(stopped);
    EXPECT_FALSE(*stopped);
    EXPECT_EQ(taken, QStringList({u"1"_qs, u"2"_qs, u"3"_qs}));

    const QString longNumber = QStringLiteral("repeat('9', 300)::numeric");
    taken.clear();
    ASSERT_TRUE(
        query.prepare(QStringLiteral("select n from (values (%1), (1)) v(n)").arg(longNumber)));
    const Result<bool> again = QueryRows::forEach(query, execute, takeThree);
    ASSERT_OK(again);
    EXPECT_TRUE(*again);
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken.first(), QString(300, u'9'));

    taken.clear();
    ASSERT_TRUE(
        query.prepare(QStringLiteral("select n from (values (1), (%1)) v(n)").arg(longNumber)));
    const Result<bool> cut = QueryRows::forEach(query, execute, takeThree);
    EXPECT_FALSE(cut);
    EXPECT_EQ(taken, QStringList{u"1"_qs});

    // A taker that can forget what it took gets every row again, value by value.
    taken.clear();
    const Result<bool> forgotten = QueryRows::forEach(query, execute, takeThree, [&] {
        taken.clear();
        return true;
    });
    ASSERT_OK(forgotten);
    EXPECT_EQ(taken, QStringList({u"1"_qs, QString(300, u'9')}));
}

TEST(QueryRows, SaysWhatTheExecutionSaid)
{
    auto opened = SourceDatabase::openScoped(u"queryRowsFailure", StandIn::connectionString());
    ASSERT_OK(opened);
    QSqlQuery query(opened->database());
    const Result<QueryRows::Rows> rows =
        QueryRows::read(query, [] { return Result<>(Failure{QStringLiteral("not sent")}); });
    ASSERT_FALSE(rows);
    EXPECT_EQ(rows.error(), QStringLiteral("not sent"));
}

} // namespace
