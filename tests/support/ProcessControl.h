#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <sys/types.h>

class QProcess;

// Signals and waits for the programs a test starts, so that a fault in the program fails its
// test instead of taking the run down or holding it until ctest's time limit. Test thread.
namespace ProcessControl {

// Sends signal to the process only while it runs. Once QProcess has seen its child end,
// processId() is 0, and kill(0, ...) would signal the test's own process group, ctest with it.
// QProcess notices the end only on the thread that started it (this one), so an id read here
// while the state is Running is still the child's when the signal goes.
[[nodiscard]] ::testing::AssertionResult signalRunning(QProcess &process, int signal);

// The status waitpid gives for child (a process the test forked, so a positive id) once it has
// ended within timeoutMs; otherwise nothing, and the child is killed and reaped.
[[nodiscard]] std::optional<int> waitForChild(pid_t child, int timeoutMs);

} // namespace ProcessControl
