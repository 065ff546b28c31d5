#include "SourceValue.h"

#include "PlainDecimal.h"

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

qint64 SourceValue::wholeNumber(const QVariant &value)
{
    if (isNull(value))
        return 0;
    bool ok = false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::QString: {
        const QStringView text = QStringView(*static_cast<const QString *>(value.constData()));
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double number = text.trimmed().toDouble(&ok);
        return ok ? std::llround(number) : 0;
    }
    default: {
        const double number = value.toDouble(&ok);
        return ok ? std::llround(number) : 0;
    }
    }
}
