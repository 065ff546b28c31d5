#pragma once

#include <QList>
#include <QString>

// How a store value becomes a cell.
enum class WrittenAs {
    AsStored,    // text stays text, a number stays a number, NULL stays empty
    WholeNumber, // converted to a number (numeric text included) and floored; else empty
};

// One column of the exported sheet and the value of the joined store row that feeds it.
struct SpreadsheetColumn
{
    QString letter;      // A to EX
    QString header;      // caption in row 1
    QString storeColumn; // the store column it shows
    WrittenAs writtenAs = WrittenAs::AsStored;
    int joinedPosition = 0; // position of that column in a row of exportQuery()
    int width = 0;          // column width in characters: fits the header and typical values
};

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
