#pragma once

#include "tests/support/ProgramRun.h"

#include <QProcessEnvironment>
#include <QStringList>

using CommandRun = ProgramRun;

// The program run as the operator runs it on a bare machine: no display, no platform chosen,
// no runtime folder. Waits at most a minute.
CommandRun tavovl(const QStringList &arguments);
// That machine's environment.
QProcessEnvironment bareMachine();
