#pragma once

#include <QVariant>

class CodeRule;

// How a value read from the source becomes the value bound to one store column.
// Immutable value type, any thread; a decoding conversion refers to a rule of CodeRules.
class Conversion
{
public:
    // Text as the source returns it; a Null gives empty text.
    static Conversion text() { return Conversion(Kind::Text); }
    // An amount or count in a text column: plain decimal text; a Null gives empty text.
    static Conversion decimal() { return Conversion(Kind::Decimal); }
    // As decimal(), but a Null gives "0".
    static Conversion decimalOrZero() { return Conversion(Kind::DecimalOrZero); }
    // A whole-number column; a Null gives 0.
    static Conversion wholeNumber() { return Conversion(Kind::WholeNumber); }
    // The rule's text for the code; a Null gives the rule's fallback.
    static Conversion decoded(const CodeRule &rule) { return Conversion(Kind::Decoded, &rule); }

    // A QString for text columns, a qint64 for whole-number columns.
    QVariant apply(const QVariant &source) const;

private:
    enum class Kind { Text, Decimal, DecimalOrZero, WholeNumber, Decoded };
    explicit Conversion(Kind kind, const CodeRule *rule = nullptr) : m_kind(kind), m_rule(rule) {}

    Kind m_kind;
    const CodeRule *m_rule;
};
