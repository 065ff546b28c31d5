#include "transfer/values/CodeRules.h"

namespace {
const QString notDefined = QStringLiteral("Not Defined");
const QString yes = QStringLiteral("Yes");
const QString no = QStringLiteral("No");
const QString nil = QStringLiteral("Nil");
} // namespace

namespace CodeRules {

const CodeRule &management()
{
    static const CodeRule rule({{1, QStringLiteral("Dept. of Sch. Edu.")},
                                {2, QStringLiteral("Social Welfare Dept.")},
                                {3, QStringLiteral("Local Body")},
                                {4, QStringLiteral("Aided")},
                                {5, QStringLiteral("Pvt. Unaided")},
                                {6, QStringLiteral("Pvt. Recognised")},
                                {7, QStringLiteral("Central School")},
                                {8, QStringLiteral("Unrecognised")},
                                {10, QStringLiteral("PRI")},
                                {11, QStringLiteral("Adarsh/Model School")},
                                {97, QStringLiteral("Madrasa Recognised")},
                                {98, QStringLiteral("Madrasa Unrecognised")}},
                               notDefined);
    return rule;
}

const CodeRule &category()
{
    // Code 3 ends with a full stop and code 5 does not: both as the source system shows them.
    static const CodeRule rule({{1, QStringLiteral("Pry")},
                                {2, QStringLiteral("Pry-UP")},
                                {3, QStringLiteral("Pry-UP-Sec-H.Sec.")},
                                {4, QStringLiteral("Middle")},
                                {5, QStringLiteral("UP-Sec-H.Sec")},
                                {6, QStringLiteral("Pry-UP-Sec")},
                                {7, QStringLiteral("UP-Sec")},
                                {8, QStringLiteral("Sec. Only")},
                                {10, QStringLiteral("Sec-H.Sec")},
                                {11, QStringLiteral("Hr.Sec Only")}},
                               notDefined);
    return rule;
}

const CodeRule &schoolType()
{
    static const CodeRule rule(
        {{1, QStringLiteral("Boys")}, {2, QStringLiteral("Girls")}, {3, QStringLiteral("Co-Edu.")}},
        notDefined);
    return rule;
}

const CodeRule &status()
{
    static const CodeRule rule({{0, QStringLiteral("Operational")}, {1, QStringLiteral("Closed")}},
                               notDefined);
    return rule;
}

const CodeRule &area()
{
    static const CodeRule rule({{1, QStringLiteral("Rural")}, {2, QStringLiteral("Urban")}},
                               notDefined);
    return rule;
}

const CodeRule &yesNoDash()
{
    static const CodeRule rule({{1, yes}, {2, no}}, QStringLiteral("-"));
    return rule;
}

const CodeRule &yesElseNo()
{
    static const CodeRule rule({{1, yes}, {2, no}}, no);
    return rule;
}

const CodeRule &committeeConstituted()
{
    static const CodeRule rule({{0, QStringLiteral("NA")}, {1, yes}}, no);
    return rule;
}

const CodeRule &buildingStatus()
{
    static const CodeRule rule({{1, QStringLiteral("Private")},
                                {2, QStringLiteral("Rented")},
                                {3, QStringLiteral("Government")},
                                {4, QStringLiteral("Rent Free")},
                                {6, QStringLiteral("Dilapidated")},
                                {7, QStringLiteral("Under Construction")}},
                               QStringLiteral("No Building"));
    return rule;
}

const CodeRule &boundaryWall()
{
    static const CodeRule rule({{1, QStringLiteral("Pucca")},
                                {2, QStringLiteral("Pucca but broken")},
                                {7, QStringLiteral("Partial Constructed")},
                                {8, QStringLiteral("Under Construction")}},
                               QStringLiteral("No Boundary Wall"));
    return rule;
}

const CodeRule &drinkingWater()
{
    static const CodeRule rule({{1, QStringLiteral("Handpump")},
                                {2, QStringLiteral("Well")},
                                {3, QStringLiteral("Tap Water")},
                                {4, QStringLiteral("Others")},
                                {10, QStringLiteral("Submersible Pump")}},
                               QStringLiteral("No Facility"));
    return rule;
}

const CodeRule &midDayMeal()
{
    static const CodeRule rule({{2, yes}, {3, yes}}, no);
    return rule;
}

const CodeRule &kitchenShed()
{
    static const CodeRule rule({{1, yes}, {2, no}}, QStringLiteral("NA"));
    return rule;
}

const CodeRule &gender()
{
    static const CodeRule rule({{1, QStringLiteral("Male")}, {2, QStringLiteral("Female")}}, nil);
    return rule;
}

const CodeRule &postStatus()
{
    static const CodeRule rule({{1, QStringLiteral("Regular")}, {2, QStringLiteral("Contract")}},
                               nil);
    return rule;
}

const CodeRule &cadre()
{
    static const CodeRule rule({{1, QStringLiteral("JBT/ETT")},
                                {2, QStringLiteral("Master/TGT")},
                                {3, QStringLiteral("Lecturer/PGT")}},
                               nil);
    return rule;
}

} // namespace CodeRules
