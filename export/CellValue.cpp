#include "CellValue.h"

#include <cmath>

namespace {

CellValue numberCell(double number)
{
    // A sheet cannot hold infinities or NaN ("inf" and "nan" parse as numbers).
    if (!std::isfinite(number))
        return {};
    return {CellValue::Kind::Number, number, {}};
}

bool isNumeric(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

CellValue CellValue::from(const QVariant &value, WrittenAs writtenAs)
{
    if (value.isNull())
        return {};
    if (writtenAs == WrittenAs::WholeNumber) {
        // Numeric text counts as its number; blanks around it do not matter.
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? numberCell(std::floor(number)) : CellValue{};
    }
    if (isNumeric(value))
        return numberCell(value.toDouble());
    return {Kind::Text, 0, value.toString()};
}
