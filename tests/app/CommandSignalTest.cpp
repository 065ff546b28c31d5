#include "tests/support/HaltSource.h"
#include "tests/support/ProcessControl.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/StandIn.h"
#include "tests/support/TempStore.h"
#include "tests/transfer/TransferFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <memory>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <tuple>
#include <unistd.h>
#include <vector>

// SIGINT and SIGTERM sent to a command part-way through its run: the run is cancelled as the
// window's Cancel would cancel it. The store holds what it held before, no file is left behind
// (an earlier file of the name stays as it was), one line says what was kept, and the exit
// status is the signal's.
namespace {

enum class Command { Transfer, Export, ReportCards };

struct SignalCase
{
    const char *name;
    Command command;
    int signal;
    int exitStatus;
};

void PrintTo(const SignalCase &c, std::ostream *os)
{
    *os << c.name;
}

const SignalCase signalCases[] = {
    {"TransferInterrupted", Command::Transfer, SIGINT, 130},
    {"TransferTerminated", Command::Transfer, SIGTERM, 143},
    {"ExportInterrupted", Command::Export, SIGINT, 130},
    {"ExportTerminated", Command::Export, SIGTERM, 143},
    {"ReportCardsInterrupted", Command::ReportCards, SIGINT, 130},
    {"ReportCardsTerminated", Command::ReportCards, SIGTERM, 143},
};

const QByteArray earlierFile = "an earlier file of this name\n";
// How long a command may take to reach the middle of its run on a loaded machine, and far more
// than it takes to end once signalled.
constexpr int midRunMs = 60000;
constexpr int settleMs = 10000;

// Schools enough that writing them all takes seconds, not milliseconds.
QStringList manySchools(int count)
{
    return {QStringLiteral("insert into master (id, schcode, schname, pe, mgt) "
                           "with recursive n(i) as (select 1 union all select i + 1 from n "
                           "where i < ") +
                QString::number(count) +
                QStringLiteral(") select i, printf('%011d', i), 'School ' || i, 'Block A', "
                               "'Government' from n"),
            QStringLiteral("insert into enrolment (id, schcode) select id, schcode from master")};
}

QString lastLine(const QString &text)
{
    const QStringList lines = text.trimmed().split(u'\n');
    return lines.isEmpty() ? QString() : lines.constLast();
}

class CommandSignal : public ::testing::TestWithParam<SignalCase>
{
protected:
    void SetUp() override
    {
        const SignalCase &c = GetParam();
        if (c.command == Command::Transfer && StandIn::dir().isEmpty())
            GTEST_SKIP() << "no stand-in source (TAVOVL_STANDIN_DIR)";
        ASSERT_TRUE(m_folder.isValid());
        switch (c.command) {
        case Command::Transfer:
            ASSERT_OK(m_store.exec(TransferFixture::previousContent()));
            break;
        case Command::Export:
            ASSERT_OK(m_store.exec(manySchools(20000)));
            break;
        case Command::ReportCards:
            ASSERT_OK(m_store.exec(manySchools(300)));
            break;
        }
        if (c.command == Command::Transfer) {
            const Result<QString> dumped = TransferFixture::dump(m_store.location());
            ASSERT_OK(dumped);
            m_storeBefore = *dumped;
        }
        QFile earlier(outputPath());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(earlierFile);
    }

    void TearDown() override { m_source.reset(); }

    QString outputPath() const
    {
        return m_folder.filePath(GetParam().command == Command::Export ? QStringLiteral("out.xlsx")
                                                                       : QStringLiteral("out.pdf"));
    }

    QStringList arguments() const
    {
        switch (GetParam().command) {
        case Command::Transfer:
            return {QStringLiteral("transfer"),
                    QStringLiteral("--user"),
                    QStringLiteral("halt"),
                    QStringLiteral("--database"),
                    StandIn::socketDir(),
                    QStringLiteral("--password-stdin"),
                    QStringLiteral("--yes"),
                    QStringLiteral("--store"),
                    m_store.path()};
        case Command::Export:
            return {QStringLiteral("export"), QStringLiteral("--output"), outputPath(),
                    QStringLiteral("--store"), m_store.path()};
        case Command::ReportCards:
            return {QStringLiteral("report-cards"), QStringLiteral("--output"), outputPath(),
                    QStringLiteral("--store"), m_store.path()};
        }
        return {};
    }

    // Whether the command is part-way through its run, its handlers in place.
    bool midRun(const QString &errorOutput) const
    {
        switch (GetParam().command) {
        case Command::Transfer:
            return m_source->waitForLockWaiters(1, 0);
        case Command::Export:
            return !QDir(m_folder.path())
                        .entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden)
                        .isEmpty();
        case Command::ReportCards:
            return errorOutput.contains(QStringLiteral("school 3 of"));
        }
        return false;
    }

    // Waits until the command is part-way through its run; a command that ends before fails at
    // once, one that never gets there after midRunMs.
    ::testing::AssertionResult reachesMidRun(const QProcess &process,
                                             const QString &errorOutput) const
    {
        const bool waited = QTest::qWaitFor(
            [&] { return midRun(errorOutput) || process.state() != QProcess::Running; }, midRunMs);
        if (!waited)
            return ::testing::AssertionFailure()
                   << "not part-way through its run after " << midRunMs
                   << " ms: " << errorOutput.toStdString();
        if (midRun(errorOutput))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "ended (exit status " << process.exitCode()
               << ") before it was part-way through its run: " << errorOutput.toStdString();
    }

    QString cancelledLine() const
    {
        switch (GetParam().command) {
        case Command::Transfer:
            return QStringLiteral(
                "tavovl transfer: cancelled: the local store holds what it held before");
        case Command::Export:
            return QStringLiteral("tavovl export: cancelled: no spreadsheet was written; %1 is as "
                                  "it was before")
                .arg(outputPath());
        case Command::ReportCards:
            return QStringLiteral("tavovl report-cards: cancelled: no report cards were written; "
                                  "%1 is as it was before")
                .arg(outputPath());
        }
        return {};
    }

    // The folder holds the earlier file alone, as it was.
    void expectTheEarlierFileAlone() const
    {
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(outputPath()).fileName()});
        QFile output(outputPath());
        ASSERT_TRUE(output.open(QIODevice::ReadOnly));
        EXPECT_EQ(output.readAll(), earlierFile);
    }

    TempStore m_store;
    QTemporaryDir m_folder;
    std::unique_ptr<HaltSource> m_source;
    QString m_storeBefore;
};

TEST_P(CommandSignal, CancelsTheRunKeepsWhatWasThereAndExitsWithTheSignalsStatus)
{
    const SignalCase &c = GetParam();
    // The transfer's school list waits while the lock is held.
    if (c.command == Command::Transfer) {
        m_source = std::make_unique<HaltSource>();
        ASSERT_OK(m_source->lock(QStringLiteral("zodez_master")));
    }

    QProcess process;
    QString errorOutput;
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
        errorOutput += QString::fromLocal8Bit(process.readAllStandardError());
    });
    process.start(QStringLiteral(TAVOVL_BINARY), arguments());
    ASSERT_TRUE(process.waitForStarted(30000));
    if (c.command == Command::Transfer) {
        process.write(StandIn::password().toUtf8() + '\n');
        process.closeWriteChannel();
    }
    ASSERT_TRUE(reachesMidRun(process, errorOutput));
    ASSERT_TRUE(ProcessControl::signalRunning(process, c.signal)) << errorOutput.toStdString();
    // Without the lock the source answers again and the run notices the cancel.
    if (m_source)
        m_source->release();

    ASSERT_TRUE(process.waitForFinished(settleMs))
        << "still running " << settleMs << " ms after the signal: " << errorOutput.toStdString();
    errorOutput += QString::fromLocal8Bit(process.readAllStandardError());
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << errorOutput.toStdString();
    EXPECT_EQ(process.exitCode(), c.exitStatus) << errorOutput.toStdString();
    EXPECT_EQ(lastLine(errorOutput).toStdString(), cancelledLine().toStdString());
    if (c.command == Command::Transfer) {
        EXPECT_OK_EQ(TransferFixture::dump(m_store.location()), m_storeBefore);
    }
    expectTheEarlierFileAlone();
}

// The commands that write a file.
class FileCommandSignal : public CommandSignal
{
};

// An operator whose first Ctrl+C did not end the command at once presses it again: the process
// ends there and then, and what it was writing goes with it.
TEST_P(FileCommandSignal, ASecondSignalEndsAtOnceAndLeavesNoHalfWrittenFile)
{
    const SignalCase &c = GetParam();
    QProcess process;
    QString errorOutput;
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
        errorOutput += QString::fromLocal8Bit(process.readAllStandardError());
    });
    process.start(QStringLiteral(TAVOVL_BINARY), arguments());
    ASSERT_TRUE(process.waitForStarted(30000));
    ASSERT_TRUE(reachesMidRun(process, errorOutput));
    ASSERT_TRUE(ProcessControl::signalRunning(process, c.signal)) << errorOutput.toStdString();
    // The first may have ended the run already.
    std::ignore = ProcessControl::signalRunning(process, c.signal);

    ASSERT_TRUE(process.waitForFinished(settleMs))
        << "still running " << settleMs << " ms after the signal: " << errorOutput.toStdString();
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << errorOutput.toStdString();
    EXPECT_EQ(process.exitCode(), c.exitStatus);
    expectTheEarlierFileAlone();
}

// The transfer asks for its password on a terminal without echo; a signal then must not leave
// the terminal without it.
TEST(TransferPrompt, ASignalWhileThePasswordIsTypedGivesTheTerminalItsEchoBack)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        int terminal = -1;
        const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
        if (child < 0)
            GTEST_SKIP() << "no pseudo-terminal here";
        if (child == 0) {
            execl(TAVOVL_BINARY, "tavovl", "transfer", "--user", "tavo", "--password-stdin",
                  "--yes", static_cast<char *>(nullptr));
            _exit(127);
        }
        // However the test ends, the program goes with it.
        bool reaped = false;
        const auto endChild = qScopeGuard([&] {
            if (!reaped) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
            close(terminal);
        });
        QByteArray shown;
        pollfd input{terminal, POLLIN, 0};
        while (!shown.contains("Password: ") && poll(&input, 1, 30000) > 0) {
            char buffer[256];
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got <= 0)
                break;
            shown.append(buffer, got);
        }
        ASSERT_TRUE(shown.contains("Password: ")) << shown.toStdString();
        ASSERT_EQ(::kill(child, signal), 0);
        const std::optional<int> ended = ProcessControl::waitForChild(child, settleMs);
        reaped = true;
        ASSERT_TRUE(ended) << "the program did not end within " << settleMs << " ms of signal "
                           << signal;
        termios settings{};
        ASSERT_EQ(tcgetattr(terminal, &settings), 0);
        EXPECT_TRUE(settings.c_lflag & ECHO) << signal;
        EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == signal) << *ended;
    }
}

std::string caseName(const ::testing::TestParamInfo<SignalCase> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandSignal, ::testing::ValuesIn(signalCases), caseName);
// The cases of the commands that write a file: all but the transfer's.
std::vector<SignalCase> fileSignalCases()
{
    std::vector<SignalCase> cases;
    std::copy_if(std::begin(signalCases), std::end(signalCases), std::back_inserter(cases),
                 [](const SignalCase &c) { return c.command != Command::Transfer; });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Commands, FileCommandSignal, ::testing::ValuesIn(fileSignalCases()),
                         caseName);

} // namespace
