#include "CodeRule.h"

#include "SourceValue.h"

#include <optional>

namespace {
// The numeric value of a source code, whatever form the driver hands it over in.
std::optional<double> numericValue(const QVariant &value)
{
    if (SourceValue::isNull(value))
        return std::nullopt;
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString
                              ? value.toString().trimmed().toDouble(&ok)
                              : value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}
} // namespace

CodeRule::CodeRule(QList<Entry> entries, QString fallback)
    : m_entries(std::move(entries)), m_fallback(std::move(fallback))
{
}

QString CodeRule::decode(const QVariant &value) const
{
    const std::optional<double> number = numericValue(value);
    if (number) {
        for (const Entry &entry : m_entries) {
            if (*number == entry.code)
                return entry.text;
        }
    }
    return m_fallback;
}
