#pragma once

#include "util/Result.h"

#include <QString>
#include <QtGlobal>

class QMessageLogContext;

// The launcher where no window can be opened (a terminal without a desktop, a display that
// cannot be reached): one line, "tavovl: no display: ...", and exit status 1, rather than Qt's
// abort. Main thread, before and while the launcher's application starts.
namespace NoDisplay {

// Whether a window system can be reached, told before Qt tries: fails with why not when the
// window system Qt would use is named by no variable of the environment. Succeeds when one is
// named, or when the platform chosen needs no display (offscreen).
Result<> checkBeforeStart();

// While the launcher's application starts, the window system's notes (why it cannot be
// reached) are held back; Qt's abort for want of one ends the program with one line instead.
void startWatching();
void stopWatching(); // started: the notes held back are written after all
// True when the message was taken, false for messages to write as usual.
bool takeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Writes the one line and ends the program with status 1.
[[noreturn]] void exitBecause(const QString &reason);

} // namespace NoDisplay
