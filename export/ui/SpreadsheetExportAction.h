#pragma once

class QWidget;

// Writes every school of the local store to a new workbook and opens it for the operator.
// GUI thread only.
void runSpreadsheetExport(QWidget *parent);
