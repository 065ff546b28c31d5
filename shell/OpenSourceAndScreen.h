#pragma once

#include "util/Result.h"

// How a logon that did not fail ended: the chosen screen is open, or the operator gave the
// logon up while it waited (nothing is open and there is nothing to tell).
enum class LogonEnd { ScreenOpened, GivenUp };

// Opens the source connection (loggedOnSource) with the values of LogonState, then the screen that
// LogonState::screen() asks for inside the main window. The logon is bounded by the transfer's
// source timeout; while it waits the window system goes on, and after a moment a dialog says
// so and lets the operator give it up. Once the logon went through, LogonState keeps how the
// source was reached (the transfer logs on with it); on failure the source connection is
// closed again and LogonState keeps none.
// databaseBoxEmpty says the operator left the Database box empty (the driver's default
// service). GUI thread only.
Result<LogonEnd> openSourceAndScreen(bool databaseBoxEmpty);
