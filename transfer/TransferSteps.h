#pragma once

#include "TransferStep.h"

// The per-school steps of the transfer, each with its own source query and its own store
// statement. Built once; any thread may read them.
namespace TransferSteps {

// Every step in the order the transfer runs them for a school, after its master row.
const QList<TransferStep> &all();
// The position in all() of the step that writes the school's teachers.
qsizetype teachersStep();

// The KEP grants and the telephone contact from the school's master row.
TransferStep TransferGrantsAndContact();
// The six RMSA grant pairs, one step per fund item.
QList<TransferStep> TransferFunds();
// Instructional days, committee, CCE and the committee's bank account.
TransferStep TransferRteInfo();
// Secondary instructional days and the RMSA bank account.
TransferStep TransferSmdcInfo();
// Building status, classrooms, boundary wall, library.
TransferStep TransferBuilding();
// The enrolment row: totals (insert), SC counts and CWSN counts (updates).
QList<TransferStep> TransferEnrolment();
// Major repairs, rooms, computers, toilets, water and access.
TransferStep TransferFacilities();
// Mid-day meal and kitchen shed.
TransferStep TransferMidDayMeal();
// One teachers row per teacher, numbered from 1 within the school.
TransferStep TransferTeachers();

// Area code, telephone and mobile joined by " - "; a Null part is empty text.
QString contactDetail(const QVariant &areaCode, const QVariant &telephone, const QVariant &mobile);

} // namespace TransferSteps
