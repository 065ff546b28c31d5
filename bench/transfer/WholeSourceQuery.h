#pragma once

#include "transfer/records/TransferStep.h"

#include <QString>

// The set-based floors' query of one step: its batched query without the list of codes, every
// school's rows at once with the school code first, ordered as the batched query orders them.
// Pure function, any thread.
namespace WholeSourceQuery {

QString of(const TransferStep &step, const QString &rowAddress = QString());

} // namespace WholeSourceQuery
