#pragma once

#include "export/SpreadsheetColumn.h"

#include <QString>
#include <QVariant>

// What one cell of the sheet receives: nothing, a number or a text. Value type, any thread.
struct CellValue
{
    enum class Kind { Empty, Number, Text };

    Kind kind = Kind::Empty;
    double number = 0;
    QString text;

    // The cell for a value read from the store. A whole-number column whose value is not a
    // number (empty text is common: the transfer writes it for absent source values) stays
    // empty instead of stopping the export.
    static CellValue from(const QVariant &value, WrittenAs writtenAs);
};
