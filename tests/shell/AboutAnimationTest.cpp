/*
 * Steps the About box's two pictures by direct calls, without waiting for the timer, and checks
 * their first move and full swing.
 */
#include "shell/AboutBox.h"
#include "shell/BobbingPicture.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(AboutAnimation, FirstTickMovesBothPicturesTowardsEachOther)
{
    AboutBox about;
    about.movePictures();
    EXPECT_EQ(about.usa().top, 790);
    EXPECT_EQ(about.canada().top, 170);
    QTimer *timer = about.findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 100);
}

TEST(AboutAnimation, TurnsOnlyAfterPassingABound)
{
    struct Swing
    {
        BobbingPicture start;
        int lowest, highest, ticksPerCycle;
    };
    // Steps of 50: from 840 to 90 is 15 ticks, so 30 there and back; 120 to 820 is 14, so 28.
    const Swing swings[] = {{{840, false}, 90, 840, 30}, {{120, true}, 120, 820, 28}};
    for (const Swing &swing : swings) {
        BobbingPicture picture = swing.start;
        int lowest = picture.top, highest = picture.top, cycle = 0;
        // Direction is compared too, since a position alone can recur mid-swing; the limit of 1000
        // ends a swing that never returns.
        do {
            picture.tick();
            lowest = std::min(lowest, picture.top);
            highest = std::max(highest, picture.top);
            ++cycle;
        } while ((picture.top != swing.start.top || picture.down != swing.start.down) &&
                 cycle < 1000);
        EXPECT_EQ(lowest, swing.lowest);
        EXPECT_EQ(highest, swing.highest);
        EXPECT_EQ(cycle, swing.ticksPerCycle);
    }
}

} // namespace
