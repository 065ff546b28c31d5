#include "bench/transfer/WholeSourceQuery.h"

namespace WholeSourceQuery {

QString of(const TransferStep &step, const QString &rowAddress)
{
    QString text =
        QStringLiteral("select %1, %2 from %3").arg(step.schoolColumn, step.selectList, step.from);
    if (!step.conditions.isEmpty())
        text += QStringLiteral(" where ") + step.conditions;
    if (step.sums)
        text += QStringLiteral(" group by ") + step.schoolColumn;
    return text + step.rowOrder(rowAddress);
}

} // namespace WholeSourceQuery
