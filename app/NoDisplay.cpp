#include "app/NoDisplay.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

bool watching = false;
QStringList heldNotes; // the window system's notes while the launcher starts
QString unreachable;   // the note that says why the display cannot be reached

bool isWindowSystemNote(const QMessageLogContext &context)
{
    return context.category && qstrncmp(context.category, "qt.qpa.", 7) == 0;
}

} // namespace

Result<> NoDisplay::checkBeforeStart()
{
    const QString platform =
        qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.isEmpty() && !x11 && !wayland)
        return Failure{QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set")};
    if (platform == QLatin1StringView("xcb") && !x11)
        return Failure{QStringLiteral("DISPLAY is not set")};
    if (platform.startsWith(QLatin1StringView("wayland")) && !wayland)
        return Failure{QStringLiteral("WAYLAND_DISPLAY is not set")};
    return success();
}

void NoDisplay::startWatching()
{
    watching = true;
}

void NoDisplay::stopWatching()
{
    watching = false;
    for (const QString &note : std::as_const(heldNotes))
        std::fprintf(stderr, "%s\n", qPrintable(note));
    heldNotes.clear();
}

bool NoDisplay::takeMessage(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (!watching)
        return false;
    if (type == QtFatalMsg)
        exitBecause(unreachable.isEmpty() ? QStringLiteral("no window system could be reached")
                                          : unreachable);
    if (!isWindowSystemNote(context))
        return false;
    // Why the display cannot be reached, else the window system's last word on it.
    if (message.contains(QLatin1StringView("connect to display")) ||
        !unreachable.contains(QLatin1StringView("connect to display")))
        unreachable = message.trimmed();
    heldNotes << qFormatLogMessage(type, context, message);
    return true;
}

void NoDisplay::exitBecause(const QString &reason)
{
    std::fprintf(stderr,
                 "tavovl: no display: %s (the launcher needs a desktop; the commands run "
                 "without one, see tavovl --help)\n",
                 qPrintable(reason));
    std::fflush(stderr);
    std::_Exit(1);
}
