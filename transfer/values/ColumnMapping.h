#pragma once

#include "transfer/values/Conversion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// One store column filled from one column (or expression) of a source query's select list.
// A step's mappings, in order, give both its select list and its store statement's columns.
// Value type, any thread.
struct ColumnMapping
{
    QString target; // store column
    QString source; // source column or expression, as it stands in the select list
    Conversion conversion;

    // "a, b, c": the sources in order.
    static QString selectList(const QList<ColumnMapping> &columns);
    // The targets in order.
    static QStringList targets(const QList<ColumnMapping> &columns);
    // The store values of a source row whose first columns are the mapped ones, in order.
    static QVariantList convert(const QList<ColumnMapping> &columns, const QVariantList &row);
};
