#include "transfer/values/ColumnMapping.h"

#include <QStringList>

QString ColumnMapping::selectList(const QList<ColumnMapping> &columns)
{
    QStringList sources;
    for (const ColumnMapping &column : columns)
        sources << column.source;
    return sources.join(QStringLiteral(", "));
}

QStringList ColumnMapping::targets(const QList<ColumnMapping> &columns)
{
    QStringList targets;
    for (const ColumnMapping &column : columns)
        targets << column.target;
    return targets;
}

QVariantList ColumnMapping::convert(const QList<ColumnMapping> &columns, const QVariantList &row)
{
    QVariantList values;
    values.reserve(columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i)
        values << columns.at(i).conversion.apply(i < row.size() ? row.at(i) : QVariant());
    return values;
}
