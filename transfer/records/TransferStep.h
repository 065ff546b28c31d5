#pragma once

#include "transfer/records/SchoolKey.h"
#include "transfer/records/StoreValues.h"
#include "transfer/values/ColumnMapping.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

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

    // The school's own query: the school code is its last placeholder. Given the source's name
    // for a row's address (RowAddress), a school's rows come ordered by the addresses of the
    // rows of from's tables they are made of, the first table's first, so that the first row
    // and the teachers' numbers do not depend on the plan the source picks; a sum, one row a
    // school, is not ordered.
    QString sourceQuery(const QString &rowAddress = QString()) const;
    // The query for `schools` schools at once: the school code first in the select list, the
    // codes as the last placeholders. With rowAddress, each school's rows come in the order of
    // its own query given the same rowAddress.
    QString batchQuery(int schools, const QString &rowAddress = QString()) const;
    // Whether the order of a school's rows decides what the step writes (the first row, or the
    // teachers' numbers): every step but a sum.
    bool rowOrderMatters() const { return !sums; }
    // The names from's tables go by in the query: their aliases ("t", "c") or their own names.
    QStringList tableNames() const;
    // How both query forms order a school's rows given the source's name for a row's address:
    // " order by t.ctid, c.ctid" for "ctid", or nothing (no address, or a sum).
    QString rowOrder(const QString &rowAddress) const;

    // The common form: one row of table, written to columns of the school's master row.
    static TransferStep masterUpdate(const QString &table, const QList<ColumnMapping> &columns);
};
