#pragma once

#include "database/ScopedConnection.h"
#include "source/SourceAddress.h"
#include "util/Result.h"

#include <QString>
#include <QStringView>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// A logon to the source database that the one who waits for it can give up at any time. The
// driver's logon, which no ODBC call can interrupt, runs on a thread of its own; the caller
// waits for it in short steps, so that a Cancel, a closed window, a signal or the timeout act
// at once. A logon given up runs on to its end on its thread, which then closes the connection
// it made: nothing of it reaches the caller, and a source that never answers keeps nothing but
// that thread. A logon that ends in time hands its open connection to the caller's thread under
// a connection name. Made, waited for and taken by one thread; cancel() from any thread.
class SourceLogon
{
public:
    using Clock = std::chrono::steady_clock;

    // Starts the logon at once. timeout bounds the whole logon; 0 s waits for ever. The
    // connection string holds the password: it goes to the driver and nowhere else.
    SourceLogon(const QString &connectionString, std::chrono::seconds timeout);
    // The same with the source's connection string and its logon timeout.
    explicit SourceLogon(const SourceAddress &source);
    // Gives up a logon still under way.
    ~SourceLogon();
    SourceLogon(const SourceLogon &) = delete;
    SourceLogon &operator=(const SourceLogon &) = delete;

    // Waits at most for the given time; true once the logon has ended, timed out or been given
    // up, so that take() has its answer.
    bool wait(std::chrono::milliseconds atMost);
    // Waits in short steps until the logon has ended, timed out, or cancelled() says to give up
    // (asked every 50 ms).
    void waitUntilEnded(const std::function<bool()> &cancelled);
    // Gives the logon up. Any thread.
    void cancel();
    bool hasTimedOut() const;
    // How long the logon has waited so far.
    std::chrono::milliseconds elapsed() const;

    // What a logon that did not fail came to: its connection was handed over, or it was given
    // up (cancel()), which opened nothing and has nothing to say.
    enum class Taking { Taken, GivenUp };

    // Once wait() is true: Taken with the open connection under connectionName, replacing any
    // connection of that name, on the calling thread; GivenUp, with no connection, once
    // cancel() was called, even when the answer came at the same moment; or a failure that
    // says why there is none (the driver's text, the timeout).
    Result<Taking> takeAs(const QString &connectionName);
    // The same under a name of its own, closed when the connection goes; no connection for a
    // logon given up.
    Result<std::optional<ScopedConnection>> takeScoped(QStringView purpose);

    // Logons given up whose thread has not ended yet, in the whole process: a process about
    // to end leaves them without waiting (std::_Exit), as a stuck source read is left.
    static int givenUpUnderWay();

private:
    struct Shared;

    std::shared_ptr<Shared> m_shared;
    QString m_connectionString;
    QString m_options;
    std::chrono::seconds m_timeout;
    Clock::time_point m_started;
    bool m_taken = false;
};
