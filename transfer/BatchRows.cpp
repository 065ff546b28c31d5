#include "transfer/BatchRows.h"

#include "transfer/RowsBySchool.h"

namespace BatchRows {

std::optional<QList<QList<QVariantList>>>
bySchool(const QStringList &codes, const QList<QVariantList> &rows, OtherCodes others)
{
    RowsBySchool grouped(codes, others);
    for (const QVariantList &row : rows) {
        if (!grouped.add(QVariantList(row)))
            return std::nullopt;
    }
    QList<QList<QVariantList>> bySchool;
    bySchool.reserve(codes.size());
    for (qsizetype i = 0; i < codes.size(); ++i)
        bySchool << grouped.rowsOf(i);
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
