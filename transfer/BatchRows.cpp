#include "transfer/BatchRows.h"

#include "transfer/SourceValue.h"

#include <QHash>

namespace BatchRows {

std::optional<QList<QList<QVariantList>>>
bySchool(const QStringList &codes, const QList<QVariantList> &rows, OtherCodes others)
{
    QHash<QString, QList<QVariantList>> rowsOfCode;
    rowsOfCode.reserve(codes.size());
    for (const QString &code : codes)
        rowsOfCode.insert(code, {});
    for (const QVariantList &row : rows) {
        if (row.isEmpty())
            return std::nullopt;
        const auto school = rowsOfCode.find(SourceValue::text(row.first()));
        if (school == rowsOfCode.end() || SourceValue::isNull(row.first())) {
            if (others == OtherCodes::Skip)
                continue;
            return std::nullopt;
        }
        school->append(row.mid(1));
    }
    QList<QList<QVariantList>> bySchool;
    bySchool.reserve(codes.size());
    for (const QString &code : codes)
        bySchool << rowsOfCode.value(code);
    return bySchool;
}

QList<StoreValues> stepValues(const TransferStep &step, const SchoolKey &school,
                              const QList<QVariantList> &rows, int columns)
{
    if (rows.isEmpty() && step.sums)
        return step.storeValues(school, {QVariantList(qMax(columns, 0))});
    return rows.isEmpty() ? QList<StoreValues>() : step.storeValues(school, rows);
}

} // namespace BatchRows
