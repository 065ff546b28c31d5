#pragma once

#include <QString>
#include <QVariant>

// Numbers in the plain decimal form the store keeps amounts and counts in: no exponent, no
// trailing zeros after the point, no leading zeros, "0" for zero ("2500", "1250.5", "0.5").
// Pure functions, any thread.
class PlainDecimal
{
public:
    // The number as plain decimal text, or a null string for a Null value. Handles the
    // driver's numeric text (high-precision reads), doubles (without the six-digit rounding of
    // QString::number) and integers. A text that is no number comes back unchanged.
    static QString fromValue(const QVariant &value);

    // Rewrites a number written as text ("2500.00", "1.5E+3", ".5", "-0") in plain form.
    // Returns the text unchanged when it is no decimal number.
    static QString normalise(const QString &number);
};
