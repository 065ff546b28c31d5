#include "transfer/reading/BatchRows.h"
#include "bench/transfer/WholeSourceQuery.h"
#include "transfer/reading/RowsBySchool.h"
#include "transfer/records/TransferStep.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

QVariantList row(const char *code, int value)
{
    return {QString::fromLatin1(code), value};
}

QList<QVariantList> values(std::initializer_list<int> numbers)
{
    QList<QVariantList> rows;
    for (const int n : numbers)
        rows << QVariantList{n};
    return rows;
}

// The rows handed one by one to a RowsBySchool, then each school's; nothing when a row was
// refused.
std::optional<QList<QList<QVariantList>>> bySchool(const QStringList &codes,
                                                   const QList<QVariantList> &rows)
{
    RowsBySchool grouped(codes);
    for (const QVariantList &row : rows) {
        if (!grouped.add(QVariantList(row)))
            return std::nullopt;
    }
    QList<QList<QVariantList>> schools;
    for (qsizetype i = 0; i < codes.size(); ++i)
        schools << grouped.rowsOf(i);
    return schools;
}

TEST(BatchRows, HandsEachSchoolItsOwnRowsInTheOrderTheSourceReturnedThem)
{
    const QStringList codes{QStringLiteral("A"), QStringLiteral("A "), QStringLiteral("B'"),
                            QStringLiteral("C"), QStringLiteral("A")};
    const auto schools =
        bySchool(codes, {row("B'", 1), row("A ", 2), row("A", 3), row("B'", 4), row("A", 5)});
    ASSERT_TRUE(schools);
    EXPECT_EQ(*schools, (QList<QList<QVariantList>>{values({3, 5}), values({2}), values({1, 4}),
                                                    values({}), values({3, 5})}));
}

TEST(BatchRows, ARowOfACodeNotAskedForSendsTheBatchBackToSchoolBySchool)
{
    EXPECT_FALSE(bySchool({QStringLiteral("A")}, {row("A", 1), row("a", 2)}));
    EXPECT_FALSE(bySchool({QStringLiteral("")}, {{QVariant(), 1}}));
}

TEST(BatchRows, ReadingTheWholeSourceLeavesOutTheRowsOfSchoolsNotListed)
{
    // A refused row is left out and the schools listed still get theirs, as a read of the whole
    // source needs.
    RowsBySchool grouped({QStringLiteral("A"), QStringLiteral("B")});
    QList<bool> taken;
    for (const QVariantList &row :
         {row("Z", 1), row("B", 2), row("a", 3), QVariantList{QVariant(), 4}, row("A", 5)})
        taken << grouped.add(QVariantList(row));
    EXPECT_EQ(taken, (QList<bool>{false, true, false, false, true}));
    EXPECT_EQ((QList<QList<QVariantList>>{grouped.rowsOf(0), grouped.rowsOf(1)}),
              (QList<QList<QVariantList>>{values({5}), values({2})}));
}

TEST(BatchRows, ASumOverNoRowsIsOneRowOfNullsAndAnyOtherStepWritesNothing)
{
    TransferStep step;
    step.storeValues = [](const SchoolKey &school, const QList<QVariantList> &rows) {
        QList<StoreValues> values;
        for (const QVariantList &row : rows)
            values << (StoreValues{school.code} << row);
        return values;
    };
    const SchoolKey school{3, QStringLiteral("A")};
    EXPECT_EQ(BatchRows::stepValues(step, school, {}, 2), QList<StoreValues>());
    EXPECT_EQ(BatchRows::stepValues(step, school, values({7, 8}), 1),
              (QList<StoreValues>{{school.code, 7}, {school.code, 8}}));
    step.sums = true;
    EXPECT_EQ(BatchRows::stepValues(step, school, {}, 2),
              (QList<StoreValues>{{school.code, QVariant(), QVariant()}}));
}

TEST(TransferStep, KeepsTheSchoolsOwnQueryAndBatchesTheSameColumnsAndFilters)
{
    TransferStep sums;
    sums.selectList = QStringLiteral("sum(E.C1_B) as B1");
    sums.from = QStringLiteral("ZODEZ_DISABILITY09 E");
    sums.conditions = QStringLiteral("e.ac_year='2012-13'");
    sums.schoolColumn = QStringLiteral("E.schcd");
    sums.sums = true;
    EXPECT_EQ(sums.sourceQuery().toStdString(),
              "select sum(E.C1_B) as B1 from ZODEZ_DISABILITY09 E "
              "where e.ac_year='2012-13' and E.schcd = ?");
    EXPECT_EQ(sums.batchQuery(3).toStdString(),
              "select E.schcd, sum(E.C1_B) as B1 from ZODEZ_DISABILITY09 E "
              "where e.ac_year='2012-13' and E.schcd in (?, ?, ?) group by E.schcd");

    TransferStep plain;
    plain.selectList = QStringLiteral("mealsinsch, kitshed");
    plain.from = QStringLiteral("ZODEZ_mdm");
    EXPECT_EQ(plain.sourceQuery().toStdString(),
              "select mealsinsch, kitshed from ZODEZ_mdm where schcd = ?");
    EXPECT_EQ(plain.batchQuery(2).toStdString(),
              "select schcd, mealsinsch, kitshed from ZODEZ_mdm where schcd in (?, ?)");

    // Ordered by the row addresses of the tables the rows come from, the first table's first;
    // a sum, one row a school, is not ordered.
    EXPECT_EQ(plain.sourceQuery(QStringLiteral("ctid")).toStdString(),
              "select mealsinsch, kitshed from ZODEZ_mdm where schcd = ? order by ZODEZ_mdm.ctid");
    EXPECT_EQ(plain.batchQuery(2, QStringLiteral("rowid")).toStdString(),
              "select schcd, mealsinsch, kitshed from ZODEZ_mdm where schcd in (?, ?) "
              "order by ZODEZ_mdm.rowid");
    EXPECT_EQ(sums.batchQuery(2, QStringLiteral("ctid")).toStdString(),
              "select E.schcd, sum(E.C1_B) as B1 from ZODEZ_DISABILITY09 E "
              "where e.ac_year='2012-13' and E.schcd in (?, ?) group by E.schcd");
    TransferStep joined;
    joined.selectList = QStringLiteral("t.tchname, c.tchcaste_desc");
    joined.from = QStringLiteral("zodez_teacher t, zodez_tchcaste c");
    joined.conditions = QStringLiteral("t.caste=c.tchcaste_id");
    joined.schoolColumn = QStringLiteral("t.schcd");
    EXPECT_EQ(joined.sourceQuery(QStringLiteral("rowid")).toStdString(),
              "select t.tchname, c.tchcaste_desc from zodez_teacher t, zodez_tchcaste c "
              "where t.caste=c.tchcaste_id and t.schcd = ? order by t.rowid, c.rowid");

    // Over the whole source: the same select list and filters, no list of codes.
    EXPECT_EQ(WholeSourceQuery::of(sums).toStdString(),
              "select E.schcd, sum(E.C1_B) as B1 from ZODEZ_DISABILITY09 E "
              "where e.ac_year='2012-13' group by E.schcd");
    EXPECT_EQ(WholeSourceQuery::of(plain).toStdString(),
              "select schcd, mealsinsch, kitshed from ZODEZ_mdm");
}

} // namespace
