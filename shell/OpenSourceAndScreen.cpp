#include "shell/OpenSourceAndScreen.h"

#include "browser/ui/SchemaBrowserWindow.h"
#include "database/ConnectionNames.h"
#include "shell/MainWindow.h"
#include "source/LogonState.h"
#include "source/SourceConnectionString.h"
#include "source/SourceLogon.h"
#include "transfer/TransferSettings.h"
#include "transfer/ui/TransferScreen.h"
#include "widgets/AccessibleNames.h"
#include "widgets/WaitCursor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <cstdlib>
#include <limits>

namespace {
// A logon that answers within this time shows only the hourglass.
constexpr std::chrono::milliseconds quietWait{500};
constexpr int tickMs = 200;

QString waitingText(std::chrono::milliseconds elapsed, std::chrono::seconds timeout)
{
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    QString text =
        QStringLiteral("Waiting for the source database to answer the logon: %1 s").arg(seconds);
    if (timeout.count() > 0)
        text += QStringLiteral(" (it gives up after %1 s).").arg(timeout.count());
    else
        text += u'.';
    return text;
}

// Waits for the logon. A logon that answers at once shows only the hourglass, the window
// held meanwhile as it always was; one that takes longer gets a dialog that says how long it
// has waited, whose Cancel (or closing it) gives the logon up, while the window system goes
// on. Nothing else of the program can be used meanwhile.
void waitForLogon(SourceLogon &logon, std::chrono::seconds timeout)
{
    {
        const WaitCursor hourglass;
        if (logon.wait(quietWait))
            return;
    }
    QProgressDialog dialog;
    dialog.setObjectName(QStringLiteral("logonWait"));
    dialog.setWindowTitle(QStringLiteral("Logon"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setRange(0, 0);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(std::numeric_limits<int>::max());
    dialog.setCancelButtonText(QStringLiteral("Cancel"));
    AccessibleNames::nameProgressBarOf(&dialog, QStringLiteral("Logon wait"));
    dialog.setLabelText(waitingText(logon.elapsed(), timeout));
    QEventLoop loop;
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&logon, &loop] {
        logon.cancel();
        loop.quit();
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (dialog.wasCanceled())
            logon.cancel();
        if (logon.wait(std::chrono::milliseconds(0))) {
            loop.quit();
            return;
        }
        dialog.setLabelText(waitingText(logon.elapsed(), timeout));
    });
    tick.start(tickMs);
    // The pointer is an arrow while the dialog shows, so that Cancel looks as usable as it is.
    dialog.show();
    loop.exec();
}

Result<> openChosenScreen()
{
    const LogonState::Screen screen = LogonState::current().screen();
    if (screen == LogonState::Screen::None)
        return success();
    return MainWindow::load().transform([screen](MainWindow *main) {
        if (screen == LogonState::Screen::SchemaBrowser)
            main->showChild(new SchemaBrowserWindow());
        else
            main->showChild(new TransferScreen());
        main->setWindowTitle(QStringLiteral("KEP - Veldra"));
    });
}
// A logon given up still runs on its thread until the driver returns. Should the program end
// first, it ends without waiting for it: the driver's connection must not be taken down under
// it.
void arrangeEndingWithoutGivenUpLogons()
{
    static bool arranged = false;
    if (arranged || SourceLogon::givenUpUnderWay() == 0)
        return;
    arranged = true;
    qAddPostRoutine([] {
        if (SourceLogon::givenUpUnderWay() > 0)
            std::_Exit(EXIT_SUCCESS);
    });
}
} // namespace

Result<LogonEnd> openSourceAndScreen(bool databaseBoxEmpty)
{
    const LogonState &state = LogonState::current();
    const QString connectionString = SourceConnectionString::build(
        state.userId(), state.password(), state.database(), databaseBoxEmpty);
    const SourceAddress address{connectionString,
                                std::chrono::seconds(TransferSettings::sourceTimeoutSeconds())};
    SourceLogon logon(address);
    waitForLogon(logon, address.logonTimeout);
    const Result<SourceLogon::Taking> taken = logon.takeAs(ConnectionNames::loggedOnSource);
    arrangeEndingWithoutGivenUpLogons();
    if (taken && *taken == SourceLogon::Taking::GivenUp)
        return LogonEnd::GivenUp; // nothing to say, nothing opened
    // A transfer opens connections of its own, the same way as this one.
    if (taken)
        LogonState::current().setSourceAddress(address);
    const Result<> opened = taken.and_then([](SourceLogon::Taking) { return openChosenScreen(); });
    if (!opened) {
        LogonState::current().endSourceLogon();
        return Failure{opened.error()};
    }
    return LogonEnd::ScreenOpened;
}
