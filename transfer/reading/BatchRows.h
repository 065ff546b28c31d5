#pragma once

#include "transfer/records/TransferStep.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// How the rows of one batched source query are handed back to the schools of the batch, each
// as its own query would have returned them. Pure functions, any thread.
namespace BatchRows {

// What step writes for a school given its rows (RowsBySchool): nothing without rows, except
// that a sum over no rows is one row of Nulls (columns values, the code not counted), as the
// school's own query answers it.
QList<StoreValues> stepValues(const TransferStep &step, const SchoolKey &school,
                              const QList<QVariantList> &rows, int columns);

} // namespace BatchRows
