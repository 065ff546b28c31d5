#pragma once

#include <QString>

// How a store value becomes a cell.
enum class WrittenAs {
    AsStored,    // text stays text, a number stays a number, NULL stays empty
    WholeNumber, // converted to a number (numeric text included) and floored; else empty
};

// One column of the exported sheet and the value of the joined store row that feeds it; the
// fixed layout, SpreadsheetColumns, holds every one. Value type, any thread.
struct SpreadsheetColumn
{
    QString letter;      // A to EX
    QString header;      // caption in row 1
    QString storeColumn; // the store column it shows
    WrittenAs writtenAs = WrittenAs::AsStored;
    int joinedPosition = 0; // position of that column in a row of exportQuery()
    int width = 0;          // column width in characters: fits the header and typical values
};
