#pragma once

#include <QMetaType>
#include <QString>

// Where a running transfer stands, as its progress display shows it. Value type, any thread.
struct TransferProgress
{
    enum class Phase {
        WaitingForStore, // another transfer is writing the store; this one waits for its end
        LoggingOn,       // the run logs on to the source, once the store is its own
        ReadingSchools,  // the list of schools is being read
        Transferring,    // school by school
        Committing,      // every school is written; the store is being committed
    };

    // A run begins with its logon: the store is opened at once unless another transfer has it.
    Phase phase = Phase::LoggingOn;
    qint64 done = 0;      // schools written so far
    qint64 total = 0;     // schools of the list (known once it is read)
    QString schoolCode;   // the school written last
    qint64 elapsedMs = 0; // since the first school
    QString notice;       // why fewer connections read than were asked for, when they do
    // The source statement in flight the longest: what it reads and for how long so far.
    QString sourceWait;
    qint64 sourceWaitMs = 0;
    // While waiting for the store: what the server says of the transfer that holds it.
    QString lockHolder;

    double schoolsPerSecond() const;
    // -1 while no rate is known yet.
    qint64 secondsLeft() const;
    // "School 12 of 5000 (01010100101): 310 schools a second, 0:16 left"; for other phases
    // what is being done.
    QString describe() const;
    // "Waiting for the source database for 25 s: the rows of schools A to B." once a source
    // statement has been waited for a while; empty before.
    QString waitingText() const;
};

Q_DECLARE_METATYPE(TransferProgress)
