/*
 * Checks how many parallel jobs report cards are painted with: first the stored setting with its
 * fallback to the core count, then the reduction for small selections.
 */
#include "reportcard/ReportCardSettings.h"

#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The test main points the settings at a temporary folder.
TEST(ReportCardSettings, TakesTheJobsSettingFromOneToSixtyFourAndTheCoresOtherwise)
{
    const int cores = std::clamp(QThread::idealThreadCount(), 1, ReportCardSettings::maximumJobs);
    const struct
    {
        // A null value stands for a setting that is absent: the loop removes the key instead of
        // storing it.
        QVariant stored;
        int expected;
    } cases[] = {
        {QVariant(), cores},           {QStringLiteral("1"), 1},
        {QStringLiteral("8"), 8},      {QStringLiteral("64"), 64},
        {QStringLiteral("0"), cores},  {QStringLiteral("65"), cores},
        {QStringLiteral("-3"), cores}, {QStringLiteral("all"), cores},
    };
    QSettings settings;
    for (const auto &c : cases) {
        if (c.stored.isNull())
            settings.remove(ReportCardSettings::jobsKey());
        else
            settings.setValue(ReportCardSettings::jobsKey(), c.stored);
        EXPECT_EQ(ReportCardSettings::jobs(), c.expected) << c.stored.toString().toStdString();
    }
    // Without this the last case's "all" would stay stored for later tests in the same process.
    settings.remove(ReportCardSettings::jobsKey());
}

// A job paints at least fifty cards: a small selection takes fewer jobs, a handful one.
TEST(ReportCardSettings, GivesAJobFiftyCardsAtLeast)
{
    const struct
    {
        int cards;
        int requested;
        // Whole fifties of cards, capped by the request and never below one: 399 cards give 7, 400
        // give 8, and 30896 give 617, which a request of 8 cuts to 8.
        int expected;
    } cases[] = {
        {1, 8, 1},   {49, 8, 1},    {99, 8, 1},    {100, 8, 2},     {399, 8, 7},
        {400, 8, 8}, {30896, 8, 8}, {30896, 1, 1}, {30896, 15, 15}, {5000, 0, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportCardSettings::jobsFor(c.cards, c.requested), c.expected)
            << c.cards << " cards, " << c.requested << " jobs";
}

} // namespace
