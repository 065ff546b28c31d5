#pragma once

#include <QString>

// The program's settings of the report cards, kept with the user's other settings (QSettings of
// the application). Any thread.
namespace ReportCardSettings {

// The most threads a setting or a command line may ask for to paint the cards of one PDF.
constexpr int maximumJobs = 64;

// The settings key of the threads that paint a PDF of many cards ("reportCards/jobs").
QString jobsKey();
// Unless set otherwise, as many threads as the machine has cores (at most maximumJobs).
int defaultJobs();
// The threads Print All and the report-cards command paint a PDF with: the setting when it is a
// whole number from 1 to maximumJobs, otherwise the default.
int jobs();

} // namespace ReportCardSettings
