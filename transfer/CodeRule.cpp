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
    if (value.typeId() != QMetaType::QString) {
        const double number = value.toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    // Codes come as the driver's text: mostly a small whole number ("3"), sometimes "3.0".
    const QStringView text(*static_cast<const QString *>(value.constData()));
    const int whole = text.toInt(&ok);
    if (ok)
        return whole;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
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
