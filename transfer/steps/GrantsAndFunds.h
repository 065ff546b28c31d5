#pragma once

#include "transfer/records/TransferStep.h"

#include <QList>

// Grants, funds and the school's contact detail. Steps are built once; any thread may read them.
namespace TransferSteps {

// The KEP grants and the telephone contact from the school's master row.
TransferStep grantsAndContact();
// The six RMSA grant pairs, one step per fund item.
QList<TransferStep> funds();

// Area code, telephone and mobile joined by " - "; a Null part is empty text.
QString contactDetail(const QVariant &areaCode, const QVariant &telephone, const QVariant &mobile);

} // namespace TransferSteps
