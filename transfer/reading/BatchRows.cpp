#include "transfer/reading/BatchRows.h"

namespace BatchRows {

QList<StoreValues> stepValues(const TransferStep &step, const SchoolKey &school,
                              const QList<QVariantList> &rows, int columns)
{
    if (rows.isEmpty() && step.sums)
        return step.storeValues(school, {QVariantList(qMax(columns, 0))});
    return rows.isEmpty() ? QList<StoreValues>() : step.storeValues(school, rows);
}

} // namespace BatchRows
