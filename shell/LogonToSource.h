#pragma once

class frmLogon;

// Turns the launcher's three boxes into an open source connection (cnSource) and opens the
// screen that modLogon::LogonMode asks for. GUI thread only.
void LogonToSource(frmLogon &launcher);
