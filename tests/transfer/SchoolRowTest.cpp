#include "SchoolRow.h"
#include "TransferSteps.h"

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
        const QString cleaned = SchoolRow::cleanName(c.name);
        EXPECT_EQ(cleaned.toStdString(), c.cleaned);
        EXPECT_FALSE(cleaned.isNull()) << "a Null name is empty text";
    }
}

TEST(SchoolRow, KeepsTheSchoolCodeAndTurnsNullsIntoEmptyTextAndZero)
{
    QVariantList row(SchoolRow::columnCount);
    row[3] = QStringLiteral("01010100'02");
    row[10] = QStringLiteral("1.0");
    const SchoolRow school = SchoolRow::fromSource(row);
    EXPECT_EQ(school.schoolCode, QStringLiteral("01010100'02"));
    ASSERT_EQ(school.master.size(), 12);
    EXPECT_EQ(school.master.at(0).toString(), QString()) << "Null education block";
    EXPECT_FALSE(school.master.at(0).toString().isNull());
    EXPECT_EQ(school.master.at(5).toString(), QStringLiteral("Not Defined"));
    EXPECT_EQ(school.master.at(10).toString(), QStringLiteral("1"));
    EXPECT_EQ(school.master.at(11).toString(), QString());
    ASSERT_EQ(school.posts.size(), 12);
    for (const QVariant &post : school.posts)
        EXPECT_EQ(post.toLongLong(), 0);
}

TEST(ContactDetail, AlwaysHoldsBothSeparators)
{
    EXPECT_EQ(TransferSteps::contactDetail(QStringLiteral("01662"), QStringLiteral("234567"),
                                           QStringLiteral("9876543210")),
              QStringLiteral("01662 - 234567 - 9876543210"));
    EXPECT_EQ(TransferSteps::contactDetail(QVariant(), QVariant(), QStringLiteral("98")),
              QStringLiteral(" -  - 98"));
    EXPECT_EQ(TransferSteps::contactDetail(QVariant(), QVariant(), QVariant()),
              QStringLiteral(" -  - "));
}

} // namespace
