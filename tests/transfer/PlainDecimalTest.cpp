/*
 * Checks the text that decimal values take on their way from the source, and what nulls turn into.
 * A table of variants with their expected text feeds one parameterized test. A separate test
 * passes three kinds of null through the SourceValue helpers, then some ordinary texts.
 */
#include "transfer/values/PlainDecimal.h"
#include "tests/support/RowNames.h"
#include "transfer/values/SourceValue.h"

#include <gtest/gtest.h>

namespace {

struct DecimalCase
{
    QVariant value;
    const char *text;
};

// GoogleTest finds this through the namespace of DecimalCase, so both must stay in the same one.
// The type name comes first because the text "2500" and the double 2500.0 would otherwise print
// alike.
std::ostream &operator<<(std::ostream &out, const DecimalCase &c)
{
    return out << c.value.typeName() << " " << c.value.toString().toStdString();
}

// An exponent is written out: 1.5E+3 gives 1500 and 2.5e-3 gives 0.0025. The twenty-digit text has
// more digits than a double can hold, so a conversion through double would change it.
const DecimalCase decimalCases[] = {
    // The driver's text of high-precision reads.
    {QStringLiteral("2500"), "2500"},
    {QStringLiteral("1250.5"), "1250.5"},
    {QStringLiteral("1234567.25"), "1234567.25"},
    {QStringLiteral("0"), "0"},
    {QStringLiteral("2500.00"), "2500"},
    {QStringLiteral("0.50"), "0.5"},
    {QStringLiteral(".5"), "0.5"},
    {QStringLiteral("-.25"), "-0.25"},
    {QStringLiteral("-0.0"), "0"},
    {QStringLiteral("007"), "7"},
    {QStringLiteral("1.5E+3"), "1500"},
    {QStringLiteral("12345678901234567890"), "12345678901234567890"},
    {QStringLiteral("2.5e-3"), "0.0025"},
    {QStringLiteral(" 42 "), "42"},
    // Doubles and integers, as other drivers hand numbers over.
    {2500.0, "2500"},
    {1250.5, "1250.5"},
    {1234567.25, "1234567.25"},
    {1e21, "1000000000000000000000"},
    {0.1, "0.1"},
    {qint64(9876543210), "9876543210"},
    {7, "7"},
    // Not a number: kept as it is.
    {QStringLiteral("n/a"), "n/a"},
};

class PlainDecimalCase : public ::testing::TestWithParam<DecimalCase>
{
};

TEST_P(PlainDecimalCase, IsPlainDecimalText)
{
    EXPECT_EQ(PlainDecimal::fromValue(GetParam().value).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, PlainDecimalCase, ::testing::ValuesIn(decimalCases),
                         RowNames::Printed());

TEST(SourceValue, NullsBecomeEmptyTextZeroOrTheGivenDefault)
{
    // A null double reads as "0" through toString(); an invalid variant is what
    // high-precision reads give for a Null.
    const QVariant nulls[] = {QVariant(), QVariant(QMetaType::fromType<double>()),
                              QVariant(QString())};
    for (const QVariant &null : nulls) {
        EXPECT_TRUE(SourceValue::isNull(null));
        EXPECT_EQ(SourceValue::decimal(null), QString());
        // A null QString equals an empty one, so the comparison above cannot tell them apart.
        EXPECT_FALSE(SourceValue::decimal(null).isNull()) << "empty text, not SQL NULL";
        EXPECT_FALSE(SourceValue::text(null).isNull());
        EXPECT_EQ(SourceValue::decimalOrZero(null), QStringLiteral("0"));
        EXPECT_EQ(SourceValue::wholeNumber(null), 0);
    }
    EXPECT_EQ(SourceValue::wholeNumber(QStringLiteral("15")), 15);
    // 40000 is past the 16-bit limit of 32,767.
    EXPECT_EQ(SourceValue::wholeNumber(QStringLiteral("40000")), 40000);
    EXPECT_EQ(SourceValue::text(QStringLiteral("00112233")), QStringLiteral("00112233"))
        << "texts keep their leading zeros";
}

} // namespace
