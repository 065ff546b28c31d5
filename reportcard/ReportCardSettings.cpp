#include "reportcard/ReportCardSettings.h"

#include "util/WholeNumberSetting.h"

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
    return wholeNumberSetting(jobsKey(), 1, maximumJobs, defaultJobs());
}

int ReportCardSettings::jobsFor(int cards, int requested)
{
    return std::clamp(cards / fewestCardsPerJob, 1, std::max(1, requested));
}
