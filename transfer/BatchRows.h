#pragma once

#include "transfer/TransferStep.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <optional>

// Hands the rows of one batched source query back to the schools of the batch, each as its
// own query would have returned them: that school's rows in the order the source returned
// them. Pure function, any thread.
namespace BatchRows {

// What bySchool() does with a row whose code is none of the schools' codes.
enum class OtherCodes {
    Refuse, // answer nothing: the source compares codes otherwise than as exact text
    Skip,   // leave the row out: a query over the whole source returns other schools' rows too
};

// rows: the batched query's rows, the school code in their first column. For each of codes, in
// order, the rows whose code equals it, without that column. A code listed twice gets the same
// rows twice. Nothing when a row's code is none of codes (or Null) and others is Refuse: the
// batch then has to be read school by school.
std::optional<QList<QList<QVariantList>>> bySchool(const QStringList &codes,
                                                   const QList<QVariantList> &rows,
                                                   OtherCodes others = OtherCodes::Refuse);

// What step writes for a school given its rows of bySchool(): nothing without rows, except
// that a sum over no rows is one row of Nulls (columns values, the code not counted), as the
// school's own query answers it.
QList<StoreValues> stepValues(const TransferStep &step, const SchoolKey &school,
                              const QList<QVariantList> &rows, int columns);

} // namespace BatchRows
