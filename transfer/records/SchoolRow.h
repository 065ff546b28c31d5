#pragma once

#include "transfer/records/PackedValues.h"
#include "transfer/records/TransferStep.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// One row of the school query, already turned into what the school's master row gets. The
// transfer holds one for every school of the list, so the values are kept packed, a few hundred
// bytes a school, and turned into store values when the school's record is made. Value type,
// any thread.
class SchoolRow
{
public:
    static constexpr int postCount = 12;

    // The code as the source returned it; empty text for a Null.
    QString schoolCode() const;
    // The master insert's values: id, pe, cd, village, schcode, schname, the five texts,
    // lowcls, highcls. Names are cleaned, classes plain decimal text (empty text for a Null).
    StoreValues masterValues(qint64 number) const;
    // The twelve posts, in the order of postColumns(); 0 for a Null.
    StoreValues postValues() const;

    // The 24 columns of a school-query row, read by position.
    static SchoolRow fromSource(const QVariantList &row);

    // The list of operational schools, exactly as the source system has always asked for it.
    static QString query();
    // Columns of the school query.
    static constexpr int columnCount = 24;

    // The master columns of masterValues() and of postValues().
    static QStringList masterColumns();
    static QStringList postColumns();

    // A name with every double quote and every apostrophe turned into a blank; a Null name is
    // empty text. Nothing else changes (no trimming).
    static QString cleanName(const QVariant &name);

private:
    // The twelve texts of masterValues() after the id, then the twelve posts.
    PackedValues m_values;
};
