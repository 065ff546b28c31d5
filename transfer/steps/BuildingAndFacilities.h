#pragma once

#include "transfer/records/TransferStep.h"

#include <QList>

// The school's buildings, facilities and mid-day meal. Steps are built once; any thread may read
// them.
namespace TransferSteps {

// Building status, classrooms, boundary wall, library.
TransferStep building();
// Major repairs, rooms, computers, toilets, water and access.
TransferStep facilities();
// Mid-day meal and kitchen shed.
TransferStep midDayMeal();

} // namespace TransferSteps
