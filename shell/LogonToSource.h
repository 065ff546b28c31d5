#pragma once

#include <QString>

// Opens the source connection (cnSource) with the values of LogonState, then the screen that
// LogonState::screen() asks for inside the main window. The logon is bounded by the transfer's
// source timeout; while it waits the window system goes on, and after a moment a dialog says
// so and lets the operator give it up. On failure the source connection is closed again and
// the reason is returned; an empty text means success, or a logon the operator gave up.
// databaseBoxEmpty says the operator left the Database box empty (the driver's default
// service). GUI thread only.
QString openSourceAndScreen(bool databaseBoxEmpty);
