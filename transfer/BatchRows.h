#pragma once

#include "transfer/TransferStep.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// How the rows of one batched source query are handed back to the schools of the batch, each
// as its own query would have returned them. Pure functions, any thread.
namespace BatchRows {

// What RowsBySchool does with a row whose code is none of the schools' codes.
enum class OtherCodes {
    Refuse, // answer nothing: the source compares codes otherwise than as exact text
    Skip,   // leave the row out: a query over the whole source returns other schools' rows too
};

// What step writes for a school given its rows (RowsBySchool): nothing without rows, except
// that a sum over no rows is one row of Nulls (columns values, the code not counted), as the
// school's own query answers it.
QList<StoreValues> stepValues(const TransferStep &step, const SchoolKey &school,
                              const QList<QVariantList> &rows, int columns);

} // namespace BatchRows
