#pragma once

#include "transfer/records/TransferStep.h"

#include <QList>

// Instructional days, committees and their bank accounts. Steps are built once; any thread may read
// them.
namespace TransferSteps {

// Instructional days, committee, CCE and the committee's bank account.
TransferStep instructionalDaysAndCommittee();
// Secondary instructional days and the RMSA bank account.
TransferStep secondaryDaysAndAccount();

} // namespace TransferSteps
