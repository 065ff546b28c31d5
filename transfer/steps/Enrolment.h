#pragma once

#include "transfer/records/TransferStep.h"

#include <QList>

// The school's enrolment row. Steps are built once; any thread may read them.
namespace TransferSteps {

// The enrolment row: totals (insert), SC counts and CWSN counts (updates).
QList<TransferStep> enrolment();

} // namespace TransferSteps
