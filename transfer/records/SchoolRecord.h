#pragma once

#include "transfer/records/PackedSteps.h"
#include "transfer/records/SchoolRow.h"
#include "transfer/records/TransferStep.h"

// Everything the transfer writes for one school, read from the source before any of it is
// written: the school row (its master values and posts) and, per step of TransferSteps::all(),
// the value lists of that step's store statement (none when the source had no row), packed
// while the record waits for the writer. Plain data, no SQL; any thread.
struct SchoolRecord
{
    SchoolKey school;
    SchoolRow row;
    PackedSteps steps;

    // The record of school, numbered number, before its steps (room for steps of them).
    static SchoolRecord of(const SchoolRow &school, qint64 number, qsizetype steps);
};
