#include "transfer/TransferProgress.h"

#include <cmath>

namespace {
QString duration(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2")
            .arg(hours ? (seconds / 60) % 60 : seconds / 60, hours ? 2 : 1, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours ? QStringLiteral("%1:%2").arg(hours).arg(minutesAndSeconds) : minutesAndSeconds;
}
} // namespace

double TransferProgress::schoolsPerSecond() const
{
    if (done <= 0 || elapsedMs <= 0)
        return 0;
    return done * 1000.0 / elapsedMs;
}

qint64 TransferProgress::secondsLeft() const
{
    const double rate = schoolsPerSecond();
    if (rate <= 0)
        return -1;
    return qint64(std::ceil((total - done) / rate));
}

QString TransferProgress::waitingText() const
{
    // A batch's statement takes a second or two on a slow link; a longer wait is worth saying.
    constexpr qint64 sayAfterMs = 3000;
    if (sourceWait.isEmpty() || sourceWaitMs < sayAfterMs)
        return QString();
    return QStringLiteral("Waiting for the source database for %1: %2.")
        .arg(duration(sourceWaitMs / 1000), sourceWait);
}

QString TransferProgress::describe() const
{
    switch (phase) {
    case Phase::WaitingForStore:
        if (!lockHolder.isEmpty())
            return QStringLiteral("Another transfer is writing the local store (%1); waiting for "
                                  "it to end...")
                .arg(lockHolder);
        return QStringLiteral("Another transfer is writing the local store; waiting for it to "
                              "end...");
    case Phase::LoggingOn:
        return QStringLiteral("Logging on to the source database...");
    case Phase::ReadingSchools:
        return QStringLiteral("Reading the list of schools...");
    case Phase::Committing:
        return QStringLiteral("%1 schools written; saving the local store...").arg(done);
    case Phase::Transferring:
        break;
    }
    if (done == 0)
        return QStringLiteral("%1 schools to transfer...").arg(total);
    QString text = QStringLiteral("School %1 of %2").arg(done).arg(total);
    if (!schoolCode.isEmpty())
        text += QStringLiteral(" (%1)").arg(schoolCode);
    const qint64 left = secondsLeft();
    if (left >= 0)
        text += QStringLiteral(": %1 schools a second, %2 left")
                    .arg(qRound64(schoolsPerSecond()))
                    .arg(duration(left));
    return text;
}
