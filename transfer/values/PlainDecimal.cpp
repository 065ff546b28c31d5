#include "transfer/values/PlainDecimal.h"

#include "transfer/values/SourceValue.h"

#include <QLocale>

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
// Already plain: digits without a needless leading zero, optionally a point and digits that do
// not end in zero ("2500", "1250.5", "0.25", "-3"). Most values are, and are kept as they are.
bool isPlain(const QString &number)
{
    const QChar *c = number.constData();
    const QChar *end = c + number.size();
    if (c != end && *c == u'-')
        ++c;
    const QChar *integral = c;
    while (c != end && *c >= u'0' && *c <= u'9')
        ++c;
    const qsizetype integralDigits = c - integral;
    if (integralDigits == 0 || (integralDigits > 1 && *integral == u'0'))
        return false;
    if (c == end)
        return !(integralDigits == 1 && *integral == u'0' && number.startsWith(u'-'));
    if (*c != u'.')
        return false;
    const QChar *fraction = ++c;
    while (c != end && *c >= u'0' && *c <= u'9')
        ++c;
    return c == end && c != fraction && *(c - 1) != u'0';
}

} // namespace

QString PlainDecimal::normalise(const QString &number)
{
    if (isPlain(number))
        return number;
    // [sign] digits [. digits] [e|E [sign] digits], blanks around allowed.
    const QString text = number.trimmed();
    qsizetype at = 0;
    const auto digitsFrom = [&text](qsizetype &position) {
        const qsizetype first = position;
        while (position < text.size() && text.at(position).isDigit() &&
               text.at(position).unicode() < 128)
            ++position;
        return text.mid(first, position - first);
    };
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+'))
        negative = text.at(at++) == u'-';
    const QString integral = digitsFrom(at);
    QString fractional;
    if (at < text.size() && text.at(at) == u'.')
        fractional = digitsFrom(++at);
    if (integral.isEmpty() && fractional.isEmpty())
        return number;
    int exponent = 0;
    if (at < text.size() && (text.at(at) == u'e' || text.at(at) == u'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+'))
            negativeExponent = text.at(at++) == u'-';
        const QString digits = digitsFrom(at);
        if (digits.isEmpty() || digits.size() > 6)
            return number;
        exponent = negativeExponent ? -digits.toInt() : digits.toInt();
    }
    if (at != text.size() || qAbs(exponent) > maximumExponent)
        return number;

    // All digits, and where the decimal point falls among them.
    const QString digits = integral + fractional;
    const qsizetype point = integral.size() + exponent;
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
    QString plain = withoutLeadingZeros(whole);
    fraction = withoutTrailingZeros(fraction);
    if (!fraction.isEmpty())
        plain += u'.' + fraction;
    if (negative && plain != QLatin1StringView("0"))
        plain.prepend(u'-');
    return plain;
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
    case QMetaType::QString:
        return normalise(*static_cast<const QString *>(value.constData()));
    default:
        return normalise(value.toString());
    }
}
