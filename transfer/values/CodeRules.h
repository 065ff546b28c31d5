#pragma once

#include "transfer/values/CodeRule.h"

// Every code-to-text rule of the transfer, each written once as its table and fallback.
// The rules live for the whole run; any thread.
namespace CodeRules {

// School attributes of the school row.
const CodeRule &management();
const CodeRule &category();
const CodeRule &schoolType();
const CodeRule &status();
const CodeRule &area();

// Flag rules shared by the per-school steps.
const CodeRule &yesNoDash();
const CodeRule &yesElseNo();

// Committee and building details.
const CodeRule &committeeConstituted();
const CodeRule &buildingStatus();
const CodeRule &boundaryWall();
const CodeRule &drinkingWater();
const CodeRule &midDayMeal();
const CodeRule &kitchenShed();

// Teachers.
const CodeRule &gender();
const CodeRule &postStatus();
const CodeRule &cadre();

} // namespace CodeRules
