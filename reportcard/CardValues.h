#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>

// The rules by which the report card turns store values into cell texts. A sum is a wide whole
// number; NULL parts count as 0, and a sum whose parts are all NULL has no value. Any thread.
class CardValues
{
public:
    using Sum = std::optional<qint64>;

    // The value's ordinary text form; empty for NULL.
    static QString plain(const QVariant &value);
    // As plain, but "0" for NULL.
    static QString zeroForNull(const QVariant &value);
    // A whole number, or no value for NULL (text that is not a number counts as 0).
    static Sum number(const QVariant &value);
    static Sum sum(std::initializer_list<Sum> parts);
    // The sum's text; empty when it has no value.
    static QString text(const Sum &sum);
};
