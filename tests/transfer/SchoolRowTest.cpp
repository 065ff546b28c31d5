/*
 * Checks how source columns become the text and numbers bound for the store. A row of variants
 * goes through SchoolRow::fromSource, and masterValues and postValues then give the values of two
 * lists, checked by position. The contact text is joined separately by
 * TransferSteps::contactDetail.
 */
#include "transfer/records/SchoolRow.h"
#include "transfer/steps/GrantsAndFunds.h"
#include "transfer/steps/TransferSteps.h"

#include <gtest/gtest.h>

namespace {

TEST(SchoolRow, NamesLoseQuotesAndApostrophesAndNothingElse)
{
    const struct
    {
        QVariant name;
        const char *cleaned;
    } cases[] = {
        {QStringLiteral("O'Neil \"Model\" School"), "O Neil  Model  School"},
        {QStringLiteral(" Peer's Dera "), " Peer s Dera "},
        {QStringLiteral("Govt. Primary School"), "Govt. Primary School"},
        {QVariant(), ""},
    };
    for (const auto &c : cases) {
        // Each quote or apostrophe becomes one space and no spaces are merged or trimmed: the
        // space and the quote before Model give two spaces.
        const QString cleaned = SchoolRow::cleanName(c.name);
        EXPECT_EQ(cleaned.toStdString(), c.cleaned);
        EXPECT_FALSE(cleaned.isNull()) << "a Null name is empty text";
    }
}

TEST(SchoolRow, KeepsTheSchoolCodeAndTurnsNullsIntoEmptyTextAndZero)
{
    // Every column starts as an invalid variant and just two are filled, so the other values show
    // how missing input is treated.
    QVariantList row(SchoolRow::columnCount);
    row[3] = QStringLiteral("01010100'02");
    row[10] = QStringLiteral("1.0");
    const SchoolRow school = SchoolRow::fromSource(row);
    EXPECT_EQ(school.schoolCode(), QStringLiteral("01010100'02"));
    const StoreValues master = school.masterValues(40000);
    ASSERT_EQ(master.size(), 13);
    EXPECT_FALSE(master.at(1).toString().isNull()) << "a Null block name is empty text";
    EXPECT_EQ(master.at(6).toString(), QStringLiteral("Not Defined"));
    // The text "1.0" from column 10 loses its fraction on the way.
    EXPECT_EQ(master.at(11).toString(), QStringLiteral("1"));
    EXPECT_FALSE(master.at(12).toString().isNull());
    EXPECT_EQ(master.first().toLongLong(), 40000) << "school numbers past 32,767";
    const StoreValues posts = school.postValues();
    ASSERT_EQ(posts.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(posts.at(i).toLongLong(), 0);
    // Unlike a name, the code keeps its apostrophe.
    EXPECT_EQ(master.at(4).toString(), QStringLiteral("01010100'02"));
}

TEST(ContactDetail, AlwaysHoldsBothSeparators)
{
    EXPECT_EQ(TransferSteps::contactDetail(QStringLiteral("01662"), QStringLiteral("234567"),
                                           QStringLiteral("9876543210")),
              QStringLiteral("01662 - 234567 - 9876543210"));
    // With both leading parts missing, the two " - " separators meet, which gives two spaces
    // between the dashes.
    EXPECT_EQ(TransferSteps::contactDetail(QVariant(), QVariant(), QStringLiteral("98")),
              QStringLiteral(" -  - 98"));
    EXPECT_EQ(TransferSteps::contactDetail(QVariant(), QVariant(), QVariant()),
              QStringLiteral(" -  - "));
}

} // namespace
