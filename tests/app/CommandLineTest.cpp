#include "tests/app/BareMachine.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/support/ProcessControl.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Refusal
{
    const char *name;
    QStringList arguments; // "MISSING" stands for a store file that does not exist, "OUT" for
                           // a file in the test's folder
    int status;
    const char *starts; // the one line on standard error starts so
    const char *says;   // and says this
};

void PrintTo(const Refusal &refusal, std::ostream *out)
{
    *out << refusal.name;
}

class CommandLine : public ::testing::TestWithParam<Refusal>
{
};

TEST_P(CommandLine, RefusesOnOneLineOfStandardErrorWithoutADisplay)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("typo.sqlite"));
    QStringList arguments = GetParam().arguments;
    for (QString &argument : arguments) {
        if (argument == QLatin1StringView("MISSING"))
            argument = missing;
        else if (argument.startsWith(QLatin1StringView("OUT")))
            argument = dir.filePath(argument.mid(3));
    }
    const CommandRun run = tavovl(arguments);
    EXPECT_EQ(run.exitCode, GetParam().status) << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(u'\n')) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QLatin1StringView(GetParam().starts))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1StringView(GetParam().says))) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList())
        << "nothing is left behind";
}

const auto s = [](std::initializer_list<const char *> words) {
    QStringList list;
    for (const char *word : words)
        list << QString::fromUtf8(word);
    return list;
};

INSTANTIATE_TEST_SUITE_P(
    Refusals, CommandLine,
    ::testing::Values(
        Refusal{"UnknownCommand", s({"bogus"}), 2, "tavovl: ", "unknown command bogus"},
        Refusal{"UnknownOption", s({"--bogus"}), 2, "tavovl: ", "unknown option --bogus"},
        Refusal{"UnknownOptionOfExport", s({"export", "--bogus"}), 2, "tavovl export: ", "bogus"},
        Refusal{"UnknownOptionAfterStoreBeforeCommand",
                s({"--store", "MISSING", "export", "--bogus"}), 2, "tavovl export: ", "bogus"},
        Refusal{"UnknownOptionOfTransfer", s({"transfer", "--bogus"}), 2,
                "tavovl transfer: ", "bogus"},
        Refusal{"UnknownOptionOfReportCard", s({"report-card", "--bogus"}), 2,
                "tavovl report-card: ", "bogus"},
        Refusal{"UnknownOptionOfReportCards", s({"report-cards", "--bogus"}), 2,
                "tavovl report-cards: ", "bogus"},
        Refusal{"StoreWithoutSubcommand", s({"store"}), 2, "tavovl store: ", "store init"},
        Refusal{"StoreWithAnotherSubcommand", s({"store", "drop"}), 2,
                "tavovl store: ", "unknown subcommand drop"},
        Refusal{"ExportWithAnArgument", s({"export", "--output", "OUTout.xlsx", "extra"}), 2,
                "tavovl export: ", "unexpected argument extra"},
        Refusal{"TransferWithAnArgument", s({"transfer", "extra"}), 2,
                "tavovl transfer: ", "unexpected argument extra"},
        Refusal{"TransferWithTooManyConnections",
                s({"transfer", "--user", "u", "--password-stdin", "--yes", "--connections", "33"}),
                2, "tavovl transfer: ", "--connections wants a whole number from 1 to 32."},
        Refusal{
            "TransferWithANegativeTimeout",
            s({"transfer", "--user", "u", "--password-stdin", "--yes", "--source-timeout", "-1"}),
            2, "tavovl transfer: ",
            "--source-timeout wants a whole number of seconds from 0 to 86400."},
        Refusal{"UnknownOptionOfStore", s({"store", "init", "--bogus"}), 2,
                "tavovl store: ", "bogus"},
        Refusal{"WorkbookWithAnotherEnding", s({"export", "--output", "OUTout.csv"}), 2,
                "tavovl export: ", ".xlsx"},
        Refusal{"CardWithAnotherEnding",
                s({"report-card", "--school", "1", "--output", "OUTcard.png"}), 2,
                "tavovl report-card: ", ".pdf"},
        Refusal{"CardsWithAnotherEnding", s({"report-cards", "--output", "OUTcards.png"}), 2,
                "tavovl report-cards: ", ".pdf"},
        Refusal{"CardsWithNoJobs", s({"report-cards", "--output", "OUTcards.pdf", "--jobs", "0"}),
                2, "tavovl report-cards: ", "--jobs wants a whole number from 1 to 64"},
        Refusal{"CardsWithJobsNotANumber",
                s({"report-cards", "--output", "OUTcards.pdf", "--jobs", "all"}), 2,
                "tavovl report-cards: ", "--jobs wants a whole number from 1 to 64"},
        Refusal{"ExportOfAMissingStore",
                s({"export", "--store", "MISSING", "--output", "OUTout.xlsx"}), 1,
                "tavovl export: ", "does not exist"},
        Refusal{"ExportOfAMissingStoreNamedBeforeTheCommand",
                s({"--store", "MISSING", "export", "--output", "OUTout.xlsx"}), 1,
                "tavovl export: ", "does not exist"},
        Refusal{
            "CardOfAMissingStore",
            s({"report-card", "--school", "1", "--output", "OUTcard.pdf", "--store", "MISSING"}), 1,
            "tavovl report-card: ", "does not exist"},
        Refusal{"CardsOfAMissingStoreNamedBeforeTheCommand",
                s({"--store", "MISSING", "report-cards", "--output", "OUTcards.pdf"}), 1,
                "tavovl report-cards: ", "does not exist"},
        // An option given twice is a mistake, whichever copy was meant.
        Refusal{"OutputGivenTwice",
                s({"report-cards", "--output", "OUTa.pdf", "--output", "OUTb.pdf"}), 2,
                "tavovl report-cards: ", "--output is given more than once"},
        Refusal{"FlagGivenTwice", s({"report-cards", "--quiet", "--output", "OUTa.pdf", "--quiet"}),
                2, "tavovl report-cards: ", "--quiet is given more than once"},
        Refusal{"StoreBeforeAndAfterTheCommand",
                s({"--store", "MISSING", "export", "--output", "OUTa.xlsx", "--store=MISSING"}), 2,
                "tavovl export: ", "--store is given more than once"},
        Refusal{"StoreTwiceBeforeTheCommand", s({"--store", "MISSING", "--store=MISSING"}), 2,
                "tavovl: ", "--store is given more than once"},
        // An empty --store (a script's empty variable) never means the default store.
        Refusal{"EmptyStore", s({"--store", "", "export", "--output", "OUTa.xlsx"}), 2,
                "tavovl: ", "--store needs a path, not an empty value"},
        Refusal{"EmptyStoreOfTheLauncher", s({"--store="}), 2,
                "tavovl: ", "--store needs a path, not an empty value"},
        Refusal{"EmptyStoreOfTransfer",
                s({"transfer", "--user", "u", "--password-stdin", "--yes", "--store", ""}), 2,
                "tavovl transfer: ", "--store needs a path, not an empty value"},
        Refusal{"EmptyStoreOfStoreInit", s({"store", "init", "--store="}), 2,
                "tavovl store: ", "--store needs a path, not an empty value"},
        Refusal{"OnlyTheEnding", s({"export", "--output", "OUT.xlsx"}), 2,
                "tavovl export: ", "--output needs a file name before .xlsx"},
        // Control characters of an argument reach the terminal as escapes.
        Refusal{"ControlCharactersEscaped", s({"bogus\x1b[2J\r\u202e"}), 2,
                "tavovl: ", "unknown command bogus\\x1b[2J\\r\\u202e (see"},
        Refusal{"ControlCharactersOfACommandsOptionEscaped", s({"export", "--bo\x07gus"}), 2,
                "tavovl export: ", "bo\\x07gus"}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

TEST(CommandLineHelp, NamesTheProgramAndTheCommandAndKnowsHelpAll)
{
    struct Case
    {
        QStringList arguments;
        const char *usage;
    };
    const Case cases[] = {
        {s({"--help"}), "Usage: tavovl [options] [command]\n"},
        {s({"export", "--help"}), "Usage: tavovl export [options]\n"},
        {s({"export", "--help-all"}), "Usage: tavovl export [options]\n"},
        {s({"transfer", "--help-all"}), "Usage: tavovl transfer [options]\n"},
        {s({"report-card", "--help-all"}), "Usage: tavovl report-card [options]\n"},
        {s({"report-cards", "--help"}), "Usage: tavovl report-cards [options]\n"},
        {s({"--help", "report-cards"}), "Usage: tavovl report-cards [options]\n"},
        {s({"store", "--help"}), "Usage: tavovl store [options] init\n"},
    };
    for (const Case &c : cases) {
        const CommandRun run = tavovl(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.startsWith(QLatin1StringView(c.usage))) << run.out.toStdString();
        EXPECT_EQ(run.err, QString()) << c.arguments.join(u' ').toStdString();
    }
}

// Every line of every help fits 80 columns; --version says what GNU programs say.
TEST(CommandLineHelp, FitsEightyColumnsAndTheVersionNamesTheCopyright)
{
    for (const QStringList &arguments :
         {s({"--help"}), s({"transfer", "--help"}), s({"export", "--help"}),
          s({"report-card", "--help"}), s({"report-cards", "--help"}), s({"store", "--help"})}) {
        const CommandRun run = tavovl(arguments);
        EXPECT_EQ(run.exitCode, 0);
        for (const QString &line : run.out.split(u'\n'))
            EXPECT_LE(line.size(), 80) << line.toStdString();
    }
    const CommandRun version = tavovl(s({"--version"}));
    EXPECT_EQ(version.exitCode, 0);
    const QStringList lines = version.out.split(u'\n');
    ASSERT_GE(lines.size(), 2) << version.out.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("tavovl " TAVOVL_VERSION));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Copyright (C) 2")))
        << version.out.toStdString();
}

// The environment of a run whose home is folder (or none).
QProcessEnvironment withHome(const QString &folder)
{
    QProcessEnvironment environment = bareMachine();
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("HOME"));
    if (!folder.isEmpty())
        environment.insert(QStringLiteral("HOME"), folder);
    return environment;
}

mode_t modeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The program's own store is the owner's only, also one an earlier version made readable to
// all; a store the user names keeps the permissions the user's umask gave it.
TEST(CommandLineStore, TheProgramsOwnStoreIsTheOwnersOnly)
{
    QTemporaryDir home;
    const mode_t umaskBefore = ::umask(022);
    const QString folder = home.filePath(QStringLiteral(".local/share/TAVOVL/tavovl"));
    const QString file = QDir(folder).filePath(QStringLiteral("tavovl.sqlite"));
    const CommandRun made =
        runProgram(QStringLiteral(TAVOVL_BINARY), s({"store", "init"}), withHome(home.path()));
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(modeOf(file), mode_t(0600));
    EXPECT_EQ(modeOf(folder), mode_t(0700));
    EXPECT_EQ(modeOf(home.filePath(QStringLiteral(".local/share/TAVOVL"))), mode_t(0700));
    EXPECT_EQ(modeOf(home.filePath(QStringLiteral(".local/share"))), mode_t(0755));

    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    const CommandRun again =
        runProgram(QStringLiteral(TAVOVL_BINARY), s({"store", "init"}), withHome(home.path()));
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(modeOf(file), mode_t(0600));
    EXPECT_EQ(modeOf(folder), mode_t(0700));

    const QString named = home.filePath(QStringLiteral("named/store.sqlite"));
    const CommandRun own =
        runProgram(QStringLiteral(TAVOVL_BINARY), s({"store", "init", "--store"}) << named,
                   withHome(home.path()));
    EXPECT_EQ(own.exitCode, 0) << own.err.toStdString();
    EXPECT_EQ(modeOf(named), mode_t(0644));
    EXPECT_EQ(modeOf(home.filePath(QStringLiteral("named"))), mode_t(0755));
    ::umask(umaskBefore);
}

// Without a home the program does not guess where the store is (Qt would say under "/").
TEST(CommandLineStore, WithoutAHomeNoStoreIsGuessed)
{
    QTemporaryDir dir;
    for (const QStringList &arguments :
         {s({"store", "init"}), s({"export", "--output"}) << dir.filePath(QStringLiteral("a.xlsx")),
          s({"report-cards", "--output"}) << dir.filePath(QStringLiteral("a.pdf"))}) {
        const CommandRun run =
            runProgram(QStringLiteral(TAVOVL_BINARY), arguments, withHome(QString()));
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("neither HOME nor XDG_DATA_HOME is set")))
            << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/.local/share/TAVOVL")));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(CommandLineStore, IsTakenBeforeOrAfterTheCommand)
{
    TempStore store;
    QTemporaryDir dir;
    const QString workbook = dir.filePath(QStringLiteral("out.xlsx"));
    for (const QStringList &arguments :
         {s({"--store"}) << store.path() << s({"export", "--output"}) << workbook,
          s({"export", "--output"}) << workbook << s({"--store"}) << store.path()}) {
        QFile::remove(workbook);
        const CommandRun run = tavovl(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        EXPECT_TRUE(QFileInfo::exists(workbook));
    }
}

// What a program run on a terminal wrote there, its standard output going to a file.
struct TerminalRun
{
    int status = -1;
    QByteArray terminal;
};

TerminalRun onATerminal(const QStringList &arguments, const QString &outputFile)
{
    std::vector<QByteArray> words{QByteArrayLiteral("tavovl")};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<QByteArray> environment;
    for (const QString &variable : bareMachine().toStringList())
        environment.push_back(variable.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (QByteArray &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const QByteArray output = QFile::encodeName(outputFile);

    TerminalRun run;
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0)
        return run;
    if (child == 0) {
        const int out = ::open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0)
            _exit(126);
        ::execve(TAVOVL_BINARY, argv.data(), envp.data());
        _exit(127);
    }
    pollfd input{terminal, POLLIN, 0};
    // Until the program has ended and the terminal gives no more (EIO), within a minute.
    while (poll(&input, 1, 60000) > 0) {
        char buffer[4096];
        const ssize_t got = ::read(terminal, buffer, sizeof buffer);
        if (got <= 0)
            break;
        run.terminal.append(buffer, got);
    }
    // A program still running once its terminal is silent is killed; its status stays -1.
    if (const std::optional<int> status = ProcessControl::waitForChild(child, 10000);
        status && WIFEXITED(*status))
        run.status = WEXITSTATUS(*status);
    ::close(terminal);
    return run;
}

// report-cards over a store of two schools.
class CommandLineProgress : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_OK(
            store.exec({CardFixture::insert(QStringLiteral("master"),
                                            CardFixture::school(QStringLiteral("A0000000001"))),
                        CardFixture::insert(QStringLiteral("master"),
                                            CardFixture::school(QStringLiteral("A0000000002")))}));
    }
    QStringList reportCards() const
    {
        return s({"report-cards", "--store"})
               << store.path() << s({"--output"}) << dir.filePath(QStringLiteral("cards.pdf"));
    }

    TempStore store;
    QTemporaryDir dir;
};

TEST_F(CommandLineProgress, ReportCardsSayEachSchoolOffATerminalAndOnlyTheResultWhenQuiet)
{
    const QStringList arguments = reportCards();

    const CommandRun logged = tavovl(arguments);
    EXPECT_EQ(logged.exitCode, 0) << logged.err.toStdString();
    EXPECT_EQ(logged.err, QStringLiteral("tavovl report-cards: school 1 of 2: A0000000001\n"
                                         "tavovl report-cards: school 2 of 2: A0000000002\n"));
    EXPECT_TRUE(logged.out.startsWith(QStringLiteral("2 report cards, ")))
        << logged.out.toStdString();

    const CommandRun quiet = tavovl(arguments + s({"--quiet"}));
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
    EXPECT_EQ(quiet.err, QString());
    EXPECT_EQ(quiet.out, logged.out);
}

// A school code from the store reaches the terminal with its control characters escaped.
TEST(CommandLineStoredText, ControlCharactersOfASchoolCodeAreShownEscaped)
{
    TempStore store;
    ASSERT_OK(store.exec({CardFixture::insert(
        QStringLiteral("master"), CardFixture::school(QStringLiteral("A\x1b[2J\r0001")))}));
    QTemporaryDir dir;
    const CommandRun run =
        tavovl(s({"report-cards", "--store"})
               << store.path() << s({"--output"}) << dir.filePath(QStringLiteral("cards.pdf")));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QStringLiteral("tavovl report-cards: school 1 of 1: A\\x1b[2J\\r0001\n"));
}

TEST_F(CommandLineProgress, ReportCardsWriteOneLineOverOnATerminal)
{
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    const TerminalRun run = onATerminal(reportCards(), out);
    ASSERT_EQ(run.status, 0) << run.terminal.toStdString();
    const QString shown = QString::fromLocal8Bit(run.terminal);
    // One line, written over for each school and ended once (the terminal ends it with \r\n).
    EXPECT_TRUE(shown.startsWith(QStringLiteral("\rtavovl report-cards: school 1 of 2\x1b[K\r")))
        << run.terminal.toStdString();
    EXPECT_TRUE(shown.contains(
        QRegularExpression(QStringLiteral("\rtavovl report-cards: school 2 of 2, [0-9]+\\.[0-9] "
                                          "cards a second, [0-9]+ s left\x1b\\[K"))))
        << run.terminal.toStdString();
    EXPECT_EQ(shown.count(u'\n'), 1) << run.terminal.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\r\n"))) << run.terminal.toStdString();
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_TRUE(result.readAll().startsWith("2 report cards, "));
}

} // namespace
