#include "reportcard/ReportCardSettings.h"

#include <QSettings>
#include <QThread>

#include <algorithm>

QString ReportCardSettings::jobsKey()
{
    return QStringLiteral("reportCards/jobs");
}

int ReportCardSettings::defaultJobs()
{
    return std::clamp(QThread::idealThreadCount(), 1, maximumJobs);
}

int ReportCardSettings::jobs()
{
    bool ok = false;
    const int value = QSettings().value(jobsKey()).toInt(&ok);
    return ok && value >= 1 && value <= maximumJobs ? value : defaultJobs();
}

int ReportCardSettings::jobsFor(int cards, int requested)
{
    return std::clamp(cards / fewestCardsPerJob, 1, std::max(1, requested));
}
