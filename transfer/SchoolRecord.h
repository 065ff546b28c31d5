#pragma once

#include "transfer/SchoolRow.h"
#include "transfer/TransferStep.h"

#include <QList>

// Everything the transfer writes for one school, read from the source before any of it is
// written: the master insert, the posts update and, per step of TransferSteps::all(), the
// value lists of that step's store statement (none when the source had no row). Plain data,
// no SQL; any thread.
struct SchoolRecord
{
    SchoolKey school;
    StoreValues master; // id, then the school row's master values
    StoreValues posts;  // the twelve posts, then the school code
    QList<QList<StoreValues>> steps;

    // The record of school, numbered number, before its steps (room for steps of them).
    static SchoolRecord of(const SchoolRow &school, qint64 number, qsizetype steps);
};
