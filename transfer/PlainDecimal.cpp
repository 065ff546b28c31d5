#include "PlainDecimal.h"

#include "SourceValue.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// Beyond this an exponent is not a count or an amount of this system; such a text is kept.
constexpr int maximumExponent = 400;

QString withoutLeadingZeros(QString digits)
{
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits.at(first) == u'0')
        ++first;
    return digits.mid(first);
}

QString withoutTrailingZeros(QString digits)
{
    qsizetype end = digits.size();
    while (end > 0 && digits.at(end - 1) == u'0')
        --end;
    digits.truncate(end);
    return digits;
}
} // namespace

QString PlainDecimal::normalise(const QString &number)
{
    static const QRegularExpression decimal(
        QStringLiteral(R"(^\s*([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d{1,6}))?\s*$)"));
    const QRegularExpressionMatch match = decimal.match(number);
    if (!match.hasMatch() || match.capturedLength(2) + match.capturedLength(3) == 0)
        return number;
    const int exponent = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
    if (qAbs(exponent) > maximumExponent)
        return number;

    // All digits, and where the decimal point falls among them.
    const QString digits = match.captured(2) + match.captured(3);
    const qsizetype point = match.capturedLength(2) + exponent;
    QString whole;
    QString fraction;
    if (point <= 0) {
        whole = QStringLiteral("0");
        fraction = QString(-point, u'0') + digits;
    } else if (point >= digits.size()) {
        whole = digits + QString(point - digits.size(), u'0');
    } else {
        whole = digits.left(point);
        fraction = digits.mid(point);
    }
    whole = withoutLeadingZeros(whole);
    fraction = withoutTrailingZeros(fraction);

    QString text = whole;
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    if (match.captured(1) == QLatin1StringView("-") && text != QLatin1StringView("0"))
        text.prepend(u'-');
    return text;
}

QString PlainDecimal::fromValue(const QVariant &value)
{
    if (SourceValue::isNull(value))
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same double, then without its exponent.
        return normalise(QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    default:
        return normalise(value.toString());
    }
}
