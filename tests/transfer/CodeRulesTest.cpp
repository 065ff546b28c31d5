#include "transfer/values/CodeRules.h"
#include "tests/support/RowNames.h"
#include "transfer/values/SchoolCodes.h"

#include <gtest/gtest.h>

namespace {

struct CodeCase
{
    const char *rule;
    const CodeRule &(*table)();
    QVariant code;
    const char *text;
};

std::ostream &operator<<(std::ostream &out, const CodeCase &c)
{
    return out << c.rule << "(" << (c.code.isNull() ? "null" : c.code.toString().toStdString())
               << ")";
}

const QVariant null;

// Every listed code of every table, and codes beside and between them, as the source hands them
// over: the driver's numeric text, doubles, integers, Null.
const CodeCase codeCases[] = {
    {"management", CodeRules::management, QStringLiteral("1"), "Dept. of Sch. Edu."},
    {"management", CodeRules::management, QStringLiteral("2"), "Social Welfare Dept."},
    {"management", CodeRules::management, QStringLiteral("3"), "Local Body"},
    {"management", CodeRules::management, QStringLiteral("4"), "Aided"},
    {"management", CodeRules::management, QStringLiteral("5"), "Pvt. Unaided"},
    {"management", CodeRules::management, QStringLiteral("6"), "Pvt. Recognised"},
    {"management", CodeRules::management, QStringLiteral("7"), "Central School"},
    {"management", CodeRules::management, QStringLiteral("8"), "Unrecognised"},
    {"management", CodeRules::management, QStringLiteral("9"), "Not Defined"},
    {"management", CodeRules::management, QStringLiteral("10"), "PRI"},
    {"management", CodeRules::management, QStringLiteral("11"), "Adarsh/Model School"},
    {"management", CodeRules::management, QStringLiteral("97"), "Madrasa Recognised"},
    {"management", CodeRules::management, 98.0, "Madrasa Unrecognised"},
    {"management", CodeRules::management, QStringLiteral("99"), "Not Defined"},
    {"management", CodeRules::management, null, "Not Defined"},
    {"category", CodeRules::category, QStringLiteral("1"), "Pry"},
    {"category", CodeRules::category, QStringLiteral("2"), "Pry-UP"},
    {"category", CodeRules::category, QStringLiteral("3"), "Pry-UP-Sec-H.Sec."},
    {"category", CodeRules::category, QStringLiteral("4"), "Middle"},
    {"category", CodeRules::category, QStringLiteral("5"), "UP-Sec-H.Sec"},
    {"category", CodeRules::category, QStringLiteral("6"), "Pry-UP-Sec"},
    {"category", CodeRules::category, QStringLiteral("7"), "UP-Sec"},
    {"category", CodeRules::category, QStringLiteral("8"), "Sec. Only"},
    {"category", CodeRules::category, QStringLiteral("9"), "Not Defined"},
    {"category", CodeRules::category, QStringLiteral("10"), "Sec-H.Sec"},
    {"category", CodeRules::category, QStringLiteral("11"), "Hr.Sec Only"},
    {"category", CodeRules::category, QStringLiteral("12"), "Not Defined"},
    {"schoolType", CodeRules::schoolType, QStringLiteral("1"), "Boys"},
    {"schoolType", CodeRules::schoolType, QStringLiteral("2"), "Girls"},
    {"schoolType", CodeRules::schoolType, QStringLiteral("3.0"), "Co-Edu."},
    {"schoolType", CodeRules::schoolType, QStringLiteral("3.5"), "Not Defined"},
    {"schoolType", CodeRules::schoolType, QStringLiteral("4"), "Not Defined"},
    {"status", CodeRules::status, QStringLiteral("0"), "Operational"},
    {"status", CodeRules::status, 1, "Closed"},
    {"area", CodeRules::area, QStringLiteral("1"), "Rural"},
    {"area", CodeRules::area, qint64(2), "Urban"},
    {"area", CodeRules::area, null, "Not Defined"},
    {"area", CodeRules::area, QStringLiteral("urban"), "Not Defined"},
    {"yesNoDash", CodeRules::yesNoDash, QStringLiteral("1"), "Yes"},
    {"yesNoDash", CodeRules::yesNoDash, QStringLiteral("2"), "No"},
    {"yesNoDash", CodeRules::yesNoDash, QStringLiteral("0"), "-"},
    {"yesNoDash", CodeRules::yesNoDash, null, "-"},
    {"yesElseNo", CodeRules::yesElseNo, QStringLiteral("1"), "Yes"},
    {"yesElseNo", CodeRules::yesElseNo, QStringLiteral("2"), "No"},
    {"yesElseNo", CodeRules::yesElseNo, QStringLiteral("0"), "No"},
    {"yesElseNo", CodeRules::yesElseNo, null, "No"},
    {"committeeConstituted", CodeRules::committeeConstituted, QStringLiteral("0"), "NA"},
    {"committeeConstituted", CodeRules::committeeConstituted, QStringLiteral("1"), "Yes"},
    {"committeeConstituted", CodeRules::committeeConstituted, QStringLiteral("2"), "No"},
    {"committeeConstituted", CodeRules::committeeConstituted, null, "No"},
    {"buildingStatus", CodeRules::buildingStatus, QStringLiteral("1"), "Private"},
    {"buildingStatus", CodeRules::buildingStatus, QStringLiteral("2"), "Rented"},
    {"buildingStatus", CodeRules::buildingStatus, QStringLiteral("3"), "Government"},
    {"buildingStatus", CodeRules::buildingStatus, QStringLiteral("4"), "Rent Free"},
    {"buildingStatus", CodeRules::buildingStatus, QStringLiteral("5"), "No Building"},
    {"buildingStatus", CodeRules::buildingStatus, QStringLiteral("6"), "Dilapidated"},
    {"buildingStatus", CodeRules::buildingStatus, QStringLiteral("7"), "Under Construction"},
    {"buildingStatus", CodeRules::buildingStatus, null, "No Building"},
    {"boundaryWall", CodeRules::boundaryWall, QStringLiteral("1"), "Pucca"},
    {"boundaryWall", CodeRules::boundaryWall, QStringLiteral("2"), "Pucca but broken"},
    {"boundaryWall", CodeRules::boundaryWall, QStringLiteral("3"), "No Boundary Wall"},
    {"boundaryWall", CodeRules::boundaryWall, QStringLiteral("6"), "No Boundary Wall"},
    {"boundaryWall", CodeRules::boundaryWall, QStringLiteral("7"), "Partial Constructed"},
    {"boundaryWall", CodeRules::boundaryWall, QStringLiteral("8"), "Under Construction"},
    {"drinkingWater", CodeRules::drinkingWater, QStringLiteral("1"), "Handpump"},
    {"drinkingWater", CodeRules::drinkingWater, QStringLiteral("2"), "Well"},
    {"drinkingWater", CodeRules::drinkingWater, QStringLiteral("3"), "Tap Water"},
    {"drinkingWater", CodeRules::drinkingWater, QStringLiteral("4"), "Others"},
    {"drinkingWater", CodeRules::drinkingWater, QStringLiteral("5"), "No Facility"},
    {"drinkingWater", CodeRules::drinkingWater, QStringLiteral("10"), "Submersible Pump"},
    {"drinkingWater", CodeRules::drinkingWater, null, "No Facility"},
    {"midDayMeal", CodeRules::midDayMeal, QStringLiteral("1"), "No"},
    {"midDayMeal", CodeRules::midDayMeal, QStringLiteral("2"), "Yes"},
    {"midDayMeal", CodeRules::midDayMeal, QStringLiteral("3"), "Yes"},
    {"midDayMeal", CodeRules::midDayMeal, QStringLiteral("4"), "No"},
    {"midDayMeal", CodeRules::midDayMeal, null, "No"},
    {"kitchenShed", CodeRules::kitchenShed, QStringLiteral("1"), "Yes"},
    {"kitchenShed", CodeRules::kitchenShed, QStringLiteral("2"), "No"},
    {"kitchenShed", CodeRules::kitchenShed, QStringLiteral("3"), "NA"},
    {"kitchenShed", CodeRules::kitchenShed, null, "NA"},
    {"gender", CodeRules::gender, QStringLiteral("1"), "Male"},
    {"gender", CodeRules::gender, QStringLiteral("2"), "Female"},
    {"gender", CodeRules::gender, QStringLiteral("3"), "Nil"},
    {"postStatus", CodeRules::postStatus, QStringLiteral("1"), "Regular"},
    {"postStatus", CodeRules::postStatus, QStringLiteral("2"), "Contract"},
    {"postStatus", CodeRules::postStatus, null, "Nil"},
    {"cadre", CodeRules::cadre, QStringLiteral("1"), "JBT/ETT"},
    {"cadre", CodeRules::cadre, QStringLiteral("2"), "Master/TGT"},
    {"cadre", CodeRules::cadre, QStringLiteral("3"), "Lecturer/PGT"},
    {"cadre", CodeRules::cadre, QStringLiteral("4"), "Nil"},
};

class CodeRuleCase : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(CodeRuleCase, DecodesToTheTextOrTheFallback)
{
    EXPECT_EQ(GetParam().table().decode(GetParam().code).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Tables, CodeRuleCase, ::testing::ValuesIn(codeCases), RowNames::Printed());

TEST(CodeRules, SchoolCodesUseTheirTables)
{
    const SchoolCodes codes =
        SchoolCodes::fromCodes(QStringLiteral("97"), QStringLiteral("9"), QVariant(),
                               QStringLiteral("0"), QStringLiteral("1"));
    EXPECT_EQ(codes.management, QStringLiteral("Madrasa Recognised"));
    EXPECT_EQ(codes.category, QStringLiteral("Not Defined"));
    EXPECT_EQ(codes.schoolType, QStringLiteral("Not Defined"));
    EXPECT_EQ(codes.status, QStringLiteral("Operational"));
    EXPECT_EQ(codes.area, QStringLiteral("Rural"));
}

} // namespace
