#include "SpreadsheetExportAction.h"

#include "Messages.h"

void runSpreadsheetExport(QWidget *parent)
{
    Messages::information(parent, QStringLiteral("The spreadsheet export is not available yet."));
}
