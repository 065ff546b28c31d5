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

// Each job's PDF embeds its own copy of the fonts (some 30 KB), worth it only for enough cards:
// a job paints at least this many, so a small selection takes fewer jobs and a handful one.
constexpr int fewestCardsPerJob = 50;
// The jobs for a run of cards when up to requested may paint them.
int jobsFor(int cards, int requested);

} // namespace ReportCardSettings
