#include "transfer/TransferCommand.h"

#include "source/SourceConnectionString.h"
#include "source/SourceLogon.h"
#include "store/LocalStore.h"
#include "store/StoreOption.h"
#include "store/StoreWriteCheck.h"
#include "transfer/TransferFailureText.h"
#include "transfer/TransferRun.h"
#include "transfer/TransferSettings.h"
#include "transfer/TransferWorker.h"
#include "util/CommandConsole.h"
#include "util/CommandMessage.h"
#include "util/InterruptSignals.h"
#include "util/TerminalText.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Empties the local store and refills it with every operational school of "
                       "the source database, in one transaction: on any failure the store keeps "
                       "what it held before. The password is read from the first line of "
                       "standard input."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("user"), QStringLiteral("The source database's user ID."),
                      QStringLiteral("id")});
    parser.addOption({QStringLiteral("database"),
                      QStringLiteral("The database (service) name; empty for the driver's "
                                     "default."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("password-stdin"),
                      QStringLiteral("Read the password from the first line of standard input.")});
    parser.addOption({QStringLiteral("yes"),
                      QStringLiteral("Go ahead without asking: the local store is emptied and "
                                     "refilled.")});
    parser.addOption({QStringLiteral("allow-empty"),
                      QStringLiteral("Empty the local store when the source lists no "
                                     "operational school; without it such a transfer stops, the "
                                     "store unchanged, with status 1.")});
    parser.addOption(
        {QStringLiteral("connections"),
         QStringLiteral("Source connections that read schools at the same time, 1 to %1 "
                        "(default %2; 1 reads them one after the other).")
             .arg(TransferSettings::maximumSourceConnections)
             .arg(TransferSettings::defaultSourceConnections),
         QStringLiteral("K")});
    parser.addOption(
        {QStringLiteral("source-timeout"),
         QStringLiteral("End the transfer, the store unchanged, when the source sends nothing "
                        "for S seconds (0 to %1, default %2; 0 waits for ever).")
             .arg(TransferSettings::maximumSourceTimeoutSeconds)
             .arg(TransferSettings::defaultSourceTimeoutSeconds),
         QStringLiteral("S")});
    parser.addOption(
        {QStringLiteral("schools-per-query"),
         QStringLiteral("Schools read by one source query, 1 to %1 (default %2; 1 reads each "
                        "school with queries of its own).")
             .arg(TransferSettings::maximumSchoolsPerQuery)
             .arg(TransferSettings::defaultSchoolsPerQuery),
         QStringLiteral("B")});
    parser.addOption(StoreOption::option());
}

// The option's value when it is a whole number from low to high, the fallback when it is not
// given; otherwise the refusal, which names the unit when there is one ("of seconds").
Result<int> wholeNumberOption(const QCommandLineParser &parser, const QString &name, int low,
                              int high, int fallback, const QString &unit = QString())
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < low || value > high)
        return Failure{QStringLiteral("--%1 wants a whole number%2 from %3 to %4.")
                           .arg(name, unit.isEmpty() ? QString() : QStringLiteral(" of ") + unit)
                           .arg(low)
                           .arg(high)};
    return value;
}

// The first line of standard input, without its line end. On a terminal nothing is echoed.
// The terminal's settings while the password is typed without echo. A signal meanwhile gives
// the terminal its echo back (tcsetattr is safe in a signal handler) and then ends the command
// as the signal would have.
termios terminalBeforePrompt{};
struct sigaction interruptBeforePrompt
{
};
struct sigaction terminateBeforePrompt
{
};

extern "C" void restoreTerminalAndEnd(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &terminalBeforePrompt);
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void guardPrompt(bool on)
{
    if (!on) {
        sigaction(SIGINT, &interruptBeforePrompt, nullptr);
        sigaction(SIGTERM, &terminateBeforePrompt, nullptr);
        return;
    }
    struct sigaction action = {};
    action.sa_handler = restoreTerminalAndEnd;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &interruptBeforePrompt);
    sigaction(SIGTERM, &action, &terminateBeforePrompt);
}

QString readPassword()
{
    const bool terminal =
        isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &terminalBeforePrompt) == 0;
    if (terminal) {
        termios silent = terminalBeforePrompt;
        silent.c_lflag &= ~tcflag_t(ECHO);
        guardPrompt(true);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
        err() << "Password: " << Qt::flush;
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminalBeforePrompt);
        guardPrompt(false);
        err() << Qt::endl;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line);
}

// Progress on standard error about once a second, and at the end; once, when the source
// accepted fewer connections than asked for, why.
std::function<void(const TransferProgress &)> progressPrinter()
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto noticeSaid = std::make_shared<bool>(false);
    return [clock, noticeSaid](const TransferProgress &progress) {
        if (!progress.notice.isEmpty() && !*noticeSaid) {
            *noticeSaid = true;
            err() << "tavovl transfer: " << progress.notice << Qt::endl;
        }
        const bool last = progress.phase != TransferProgress::Phase::Transferring ||
                          progress.done == progress.total;
        if (!last && progress.done > 0 && clock->elapsed() < 1000)
            return;
        clock->restart();
        err() << "tavovl transfer: " << TerminalText::escaped(progress.describe()) << Qt::endl;
    };
}

// The transfer's outcome, and whether a source read that cannot be woken still holds the
// worker's thread.
struct Outcome
{
    Result<TransferRun::Ended> result;
    bool readerStuck = false;
};

// How the source is read: connections, schools a query, seconds without an answer.
struct Reading
{
    int connections;
    int schoolsPerQuery;
    int timeoutSeconds;
    bool allowEmpty;
};

// Runs the transfer on a worker thread, whose threads log on and open connections of their own.
// SIGINT and SIGTERM cancel it as the screen's Cancel does, during the logon as after it; the
// command waits until the store is settled, not for a source that stopped answering. The logon
// is bounded by the source timeout too.
Outcome transferOver(const QString &connectionString, const Reading &reading)
{
    const std::chrono::seconds timeout(reading.timeoutSeconds);
    auto worker = std::make_unique<TransferWorker>(SourceAddress{connectionString, timeout},
                                                   StoreLocation::current());
    worker->setSourceConnections(reading.connections);
    worker->setSchoolsPerQuery(reading.schoolsPerQuery);
    worker->setSourceTimeout(reading.timeoutSeconds);
    worker->setEmptySchoolListAllowed(reading.allowEmpty);
    worker->setProgressHandler(progressPrinter());
    TransferWorker *running = worker.get();
    const InterruptSignals interrupts([running] { running->cancel(); });
    worker->start();
    // A source that keeps the run waiting is said every ten seconds, with the time waited.
    QElapsedTimer sinceWaitSaid;
    while (!worker->wait(50) && !worker->isSettled()) {
        const QString waiting = worker->latestProgress().waitingText();
        if (waiting.isEmpty() || (sinceWaitSaid.isValid() && sinceWaitSaid.elapsed() < 10000))
            continue;
        err() << "tavovl transfer: " << waiting << Qt::endl;
        sinceWaitSaid.start();
    }
    // A logon given up still runs on its thread: the process leaves it, as a stuck read.
    Outcome outcome{worker->settledResult(),
                    !worker->isFinished() || SourceLogon::givenUpUnderWay() > 0};
    if (const std::optional<QString> logonFailure =
            worker->isFinished() ? worker->logonFailure() : std::nullopt)
        outcome.result = Failure{*logonFailure}; // the logon's own message
    // A worker held by a stuck read is left to the end of the process, which comes next.
    if (!worker->isFinished())
        worker.release();
    return outcome;
}

// What the command says of a run that committed nothing: a failure in the words the screen
// shows; a store kept for want of schools, with how to empty it all the same.
QString notCommittedText(const Result<TransferRun::Ended> &result)
{
    if (!result)
        return result.error();
    if (result->ending == TransferRun::Ending::NoSchoolListed)
        return transferFailureText(QStringLiteral("The source database lists no operational "
                                                  "school, so the local store was not emptied.")) +
               QStringLiteral("\nGive --allow-empty to empty it.");
    return QStringLiteral("The transfer did not complete; the local store is unchanged.");
}

// The status and the last line of a run.
int report(const Outcome &outcome)
{
    const bool committed =
        outcome.result && outcome.result->ending == TransferRun::Ending::Committed;
    if (!committed && InterruptSignals::received()) {
        err() << "tavovl transfer: cancelled: the local store holds what it held before"
              << Qt::endl;
        return InterruptSignals::exitStatus();
    }
    if (!committed) {
        err() << Qt::flush;
        printCommandMessage(QStringLiteral("transfer"), notCommittedText(outcome.result));
        return CommandConsole::failed;
    }
    QTextStream(stdout) << "Transferred " << outcome.result->schools << " schools and "
                        << outcome.result->teachers << " teachers." << Qt::endl;
    return 0;
}

int transfer(const QString &connectionString, const Reading &reading)
{
    // A store file the transfer cannot write is refused before the source is logged on to. A
    // data source, whose server may keep a call waiting, is checked by the transfer itself,
    // under its timeout and its signals, before it reads the source.
    if (StoreLocation::current().kind == StoreLocation::Kind::SqliteFile) {
        if (const Result<> writable = StoreWriteCheck::check(StoreLocation::current()); !writable)
            return report({Failure{transferFailureText(writable.error())}});
    }
    const Outcome outcome = transferOver(connectionString, reading);
    const int status = report(outcome);
    // The store is rolled back; a read the source never answers must not keep the command.
    if (outcome.readerStuck) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
    }
    return status;
}

} // namespace

int runTransferCommand(const QStringList &arguments)
{
    CommandConsole command(QStringLiteral("transfer"), QStringLiteral("transfer [options]"));
    QCommandLineParser &parser = command.parser();
    describe(parser);
    if (const std::optional<int> ended = command.read(arguments))
        return *ended;
    if (!parser.isSet(QStringLiteral("yes")))
        return command.refuse(
            QStringLiteral("the transfer empties the local store before refilling it; give --yes "
                           "to go ahead."));
    if (!parser.isSet(QStringLiteral("password-stdin")))
        return command.refuse(
            QStringLiteral("give --password-stdin and the password on standard input (a "
                           "password never goes on the command line)."));
    const Result<int> connections = wholeNumberOption(parser, QStringLiteral("connections"), 1,
                                                      TransferSettings::maximumSourceConnections,
                                                      TransferSettings::defaultSourceConnections);
    if (!connections)
        return command.refuse(connections.error());
    const Result<int> schoolsPerQuery = wholeNumberOption(
        parser, QStringLiteral("schools-per-query"), 1, TransferSettings::maximumSchoolsPerQuery,
        TransferSettings::defaultSchoolsPerQuery);
    if (!schoolsPerQuery)
        return command.refuse(schoolsPerQuery.error());
    const Result<int> timeout = wholeNumberOption(
        parser, QStringLiteral("source-timeout"), 0, TransferSettings::maximumSourceTimeoutSeconds,
        TransferSettings::defaultSourceTimeoutSeconds, QStringLiteral("seconds"));
    if (!timeout)
        return command.refuse(timeout.error());
    const QString user = parser.value(QStringLiteral("user"));
    if (user.isEmpty())
        return command.refuse(QStringLiteral("give the user ID with --user ID."));
    if (const Result<> store = StoreOption::apply(parser); !store)
        return command.fail(store.error());
    const QString password = readPassword();
    if (password.isEmpty())
        return command.refuse(QStringLiteral("no password on standard input."));
    const QString database = parser.value(QStringLiteral("database"));

    using SourceConnectionString::trimBlanks;
    return transfer(
        SourceConnectionString::build(trimBlanks(user), trimBlanks(password), trimBlanks(database),
                                      database.isEmpty()),
        {*connections, *schoolsPerQuery, *timeout, parser.isSet(QStringLiteral("allow-empty"))});
}
