#include "transfer/values/Conversion.h"

#include "transfer/values/CodeRule.h"
#include "transfer/values/SourceValue.h"

QVariant Conversion::apply(const QVariant &source) const
{
    switch (m_kind) {
    case Kind::Text:
        return SourceValue::text(source);
    case Kind::Decimal:
        return SourceValue::decimal(source);
    case Kind::DecimalOrZero:
        return SourceValue::decimalOrZero(source);
    case Kind::WholeNumber:
        return QVariant::fromValue<qint64>(SourceValue::wholeNumber(source));
    case Kind::Decoded:
        return m_rule->decode(source);
    }
    return {};
}
