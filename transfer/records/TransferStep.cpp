/*
 * Builds a step's SQL from its parts, for one school or for several, with the placeholders of the
 * filters ahead of the school codes. Both forms end in the same row order, which rowOrder()
 * derives from the table names in the from text.
 */
#include "transfer/records/TransferStep.h"

#include <QStringList>

QStringList TransferStep::tableNames() const
{
    // The last word of each part is the name: "zodez_teacher t" gives "t", "ZODEZ_funds" gives
    // itself.
    QStringList names;
    for (const QString &table : from.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = table.split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty())
            names << words.last();
    }
    return names;
}

QString TransferStep::rowOrder(const QString &rowAddress) const
{
    if (rowAddress.isEmpty() || !rowOrderMatters())
        return QString();
    QStringList addresses;
    for (const QString &table : tableNames())
        addresses << table + u'.' + rowAddress;
    return QStringLiteral(" order by ") + addresses.join(QStringLiteral(", "));
}

QString TransferStep::sourceQuery(const QString &rowAddress) const
{
    // The school test is joined by "and", so conditions with an outer "or" need their own
    // parentheses.
    const QString filters = conditions.isEmpty() ? QString() : conditions + QStringLiteral(" and ");
    return QStringLiteral("select %1 from %2 where %3%4 = ?")
               .arg(selectList, from, filters, schoolColumn) +
           rowOrder(rowAddress);
}

QString TransferStep::batchQuery(int schools, const QString &rowAddress) const
{
    const QString filters = conditions.isEmpty() ? QString() : conditions + QStringLiteral(" and ");
    // At least one placeholder is kept, as "in ()" is not valid standard SQL.
    const QString codes =
        QStringList(qMax(schools, 1), QStringLiteral("?")).join(QStringLiteral(", "));
    QString text = QStringLiteral("select %1, %2 from %3 where %4%1 in (%5)")
                       .arg(schoolColumn, selectList, from, filters, codes);
    // With grouping, a school without source rows gets no row here, while its own query returns
    // one.
    if (sums)
        text += QStringLiteral(" group by ") + schoolColumn;
    // The rows of different schools may interleave: they are grouped by school as they come.
    return text + rowOrder(rowAddress);
}

TransferStep TransferStep::masterUpdate(const QString &table, const QList<ColumnMapping> &columns)
{
    TransferStep step;
    step.selectList = ColumnMapping::selectList(columns);
    step.from = table;
    step.storeColumns = ColumnMapping::targets(columns);
    // The columns are captured by copy because the step outlives this call.
    step.storeValues = [columns](const SchoolKey &, const QList<QVariantList> &rows) {
        return QList<StoreValues>{ColumnMapping::convert(columns, rows.first())};
    };
    return step;
}
