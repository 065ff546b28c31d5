#pragma once

#include "transfer/ColumnMapping.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The school a per-school step works on: its running number in this transfer and its school
// code as the school query returned it.
struct SchoolKey
{
    qint64 number = 0;
    QString code;
};

// The values bound to one run of a store statement, in the order of its placeholders.
using StoreValues = QVariantList;

// One per-school step of the transfer: a source query and how the rows it returns for a school
// become values of store columns (of the school's master or enrolment row, or one teachers row
// a source row). The query has two forms: the school's own ("... and schcd
// = ?") and a batched one for several schools at once ("select schcd, ... and schcd in (?, ?)"),
// which selects the same columns with the same filters, and groups by the school code where the
// step sums. Reading and writing are kept apart, so a step's rows can be fetched before the store
// is written. Value type, any thread.
struct TransferStep
{
    // The values of storeColumns, in order, for the rows (only the first row unless everyRow;
    // a list a teacher for the teachers). Called only when the source returned at least one
    // row for the school; may answer no values at all.
    using Values =
        std::function<QList<StoreValues>(const SchoolKey &school, const QList<QVariantList> &rows)>;

    QString selectList; // "a, b, sum(c) as c"
    QString from;       // "ZODEZ_funds" or "zodez_teacher t, zodez_tchcaste c"
    QString conditions; // filters besides the school code, or empty
    QString schoolColumn = QStringLiteral("schcd");
    QVariantList sourceParameters; // bound for the filters, before the school codes
    bool sums = false;             // an aggregate: one row a school even without source rows
    bool everyRow = false;
    enum class StoreTable { Master, Enrolment, Teachers };
    StoreTable storeTable = StoreTable::Master;
    QStringList storeColumns;
    Values storeValues;

    // The school's own query: the school code is its last placeholder.
    QString sourceQuery() const;
    // The query for `schools` schools at once: the school code first in the select list, the
    // codes as the last placeholders.
    QString batchQuery(int schools) const;
    // The batched query without the list of codes: every school's rows at once, the school code
    // first (for a set-based read of the whole source).
    QString wholeSourceQuery() const;

    // The common form: one row of table, written to columns of the school's master row.
    static TransferStep masterUpdate(const QString &table, const QList<ColumnMapping> &columns);
};
