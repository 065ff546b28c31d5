#include "ExportCommand.h"

#include <QTextStream>

int runExportCommand(const QStringList &)
{
    QTextStream(stderr) << "tavovl export: not available yet\n";
    return 2;
}
