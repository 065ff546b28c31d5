#include "transfer/values/CodeRule.h"

#include "transfer/values/SourceValue.h"

CodeRule::CodeRule(QList<Entry> entries, QString fallback)
    : m_entries(std::move(entries)), m_fallback(std::move(fallback))
{
}

QString CodeRule::decode(const QVariant &value) const
{
    const std::optional<double> number = SourceValue::number(value);
    if (number) {
        for (const Entry &entry : m_entries) {
            if (*number == entry.code)
                return entry.text;
        }
    }
    return m_fallback;
}
