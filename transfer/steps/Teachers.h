#pragma once

#include "transfer/records/TransferStep.h"

#include <QList>

// The school's teachers. Steps are built once; any thread may read them.
namespace TransferSteps {

// One teachers row per teacher, numbered from 1 within the school.
TransferStep teachers();

} // namespace TransferSteps
