#pragma once

#include "export/SpreadsheetColumn.h"

#include <QList>
#include <QString>

// The fixed layout of the exported sheet: 154 columns read by position from the joined rows of
// master and enrolment. Immutable data, any thread.
class SpreadsheetColumns
{
public:
    // The query whose rows become the sheet's rows, one per master row and matching enrolment row.
    static QString exportQuery();
    // The number of rows exportQuery() returns, counted over the same join.
    static QString countQuery();
    // Columns in a row of exportQuery(): 95 of master, then 62 of enrolment.
    static constexpr int joinedColumnCount = 157;

    // The 154 columns, A to EX in order.
    static const QList<SpreadsheetColumn> &all();

    // The column letters of a zero-based column number: 0 is A, 26 is AA.
    static QString letterOf(int column);
};
