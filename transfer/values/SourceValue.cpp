#include "transfer/values/SourceValue.h"

#include "transfer/values/PlainDecimal.h"

#include <cmath>

bool SourceValue::isNull(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return static_cast<const QString *>(value.constData())->isNull();
    return !value.isValid() || value.isNull();
}

QString SourceValue::text(const QVariant &value)
{
    if (isNull(value))
        return emptyText();
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // A number where text was expected: its plain decimal form.
    const QString number = PlainDecimal::fromValue(value);
    return number.isNull() ? emptyText() : number;
}

QString SourceValue::decimal(const QVariant &value)
{
    const QString number = PlainDecimal::fromValue(value);
    return number.isNull() ? emptyText() : number;
}

QString SourceValue::decimalOrZero(const QVariant &value)
{
    return isNull(value) ? QStringLiteral("0") : decimal(value);
}

std::optional<double> SourceValue::number(const QVariant &value)
{
    if (isNull(value))
        return std::nullopt;
    bool ok = false;
    if (value.typeId() != QMetaType::QString) {
        const double number = value.toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    // Mostly the driver's text of a small whole number ("3"), sometimes "3.0".
    const QStringView text(*static_cast<const QString *>(value.constData()));
    const int whole = text.toInt(&ok);
    if (ok)
        return whole;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

qint64 SourceValue::wholeNumber(const QVariant &value)
{
    // Large counts arrive as the driver's text of a whole number: read it without a double.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 whole =
            QStringView(*static_cast<const QString *>(value.constData())).toLongLong(&ok);
        if (ok)
            return whole;
    }
    const std::optional<double> n = number(value);
    return n ? std::llround(*n) : 0;
}
