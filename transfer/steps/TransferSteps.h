#pragma once

#include "transfer/records/TransferStep.h"

#include <QList>

// The per-school steps of the transfer, each with its own source query and its own store
// statement, in the order the transfer runs them. Built once; any thread may read them. The
// transfer screen's table gives each the name it was designed under.
namespace TransferSteps {

// Every step in the order the transfer runs them for a school, after its master row.
const QList<TransferStep> &all();
// The position in all() of the step that writes the school's teachers.
qsizetype teachersStep();

} // namespace TransferSteps
