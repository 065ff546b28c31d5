#pragma once

#include <QStringList>

// `tavovl export ...`: the workbook written to a file, nothing opened. Returns the exit status.
int runExportCommand(const QStringList &arguments);
