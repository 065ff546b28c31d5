#include "tests/app/BareMachine.h"

#include <gtest/gtest.h>

// The launcher started where no window can be opened says so on one line and ends with status
// 1: a terminal without a desktop, a display that is named but cannot be reached.
TEST(LauncherWithoutADisplay, SaysSoOnOneLineWithStatusOne)
{
    const struct
    {
        const char *variable; // set in the bare machine's environment, or nullptr
        const char *value;
        const char *reason;
    } cases[] = {
        {nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"QT_QPA_PLATFORM", "xcb", "DISPLAY is not set"},
        {"DISPLAY", ":4711", "could not connect to display :4711"},
    };
    for (const auto &c : cases) {
        QProcessEnvironment environment = bareMachine();
        if (c.variable)
            environment.insert(QString::fromLatin1(c.variable), QString::fromLatin1(c.value));
        const CommandRun run = runProgram(QStringLiteral(TAVOVL_BINARY), {}, environment);
        EXPECT_EQ(run.exitCode, 1) << c.reason;
        EXPECT_TRUE(run.err.startsWith(
            QStringLiteral("tavovl: no display: %1 (").arg(QLatin1StringView(c.reason))))
            << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}
