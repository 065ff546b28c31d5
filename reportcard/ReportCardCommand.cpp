#include "ReportCardCommand.h"

#include <QTextStream>

int runReportCardCommand(const QStringList &)
{
    QTextStream(stderr) << "tavovl report-card: not available yet\n";
    return 2;
}
