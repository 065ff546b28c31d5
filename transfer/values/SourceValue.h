#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// How one value read from the source becomes a value bound to a store column: text columns
// get a non-null QString (a Null becomes empty text, never SQL NULL), whole-number columns a
// qint64. Pure functions, any thread.
class SourceValue
{
public:
    // Null as the drivers hand it over: an invalid or null variant, or a null string (a null
    // numeric would otherwise read as "0").
    static bool isNull(const QVariant &value);

    // A text column's value as the source returns it; numbers in plain decimal form.
    static QString text(const QVariant &value);
    // An amount or count kept in a text column: plain decimal text, empty text for a Null.
    static QString decimal(const QVariant &value);
    // As decimal(), but "0" for a Null.
    static QString decimalOrZero(const QVariant &value);
    // The numeric value of a code or count, whatever form the driver hands it over in; none for
    // a Null or text that is not a number.
    static std::optional<double> number(const QVariant &value);
    // A whole-number column's value; 0 for a Null. A fraction is rounded to the nearest.
    static qint64 wholeNumber(const QVariant &value);

    // The empty text that is written for a Null (a null QString would be bound as SQL NULL).
    static QString emptyText() { return QString(QLatin1StringView("")); }
};
