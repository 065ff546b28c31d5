/*
 * Runs the built program's transfer command as a child process and judges it from outside, by exit
 * code, standard output, standard error and the content of the store afterwards. The fixture fills
 * a temporary store and keeps a text dump of it, which the tests of refused and failed runs
 * compare with a second dump. Most tests go through transferCommand; the one that needs its own
 * mount starts the program through a shell. Exit code 2 stands for refused options, 1 for a run
 * that failed and 0 for a finished transfer.
 */
#include "tests/support/ResultAssertions.h"
#include "tests/support/StandIn.h"
#include "tests/support/TempStore.h"
#include "tests/transfer/TransferFixture.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What a finished command leaves behind. The exit code stays -1 when the process did not end
// normally, so a crash cannot pass for one of the codes the tests expect.
struct CommandRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `tavovl transfer ARGS --store STORE` with input on standard input.
CommandRun transferCommand(QStringList arguments, const QString &store, const QByteArray &input)
{
    QProcess process;
    arguments.prepend(QStringLiteral("transfer"));
    // The store option is added here for every run, so callers pass the other options alone.
    arguments << QStringLiteral("--store") << store;
    process.start(QStringLiteral(TAVOVL_BINARY), arguments);
    process.write(input);
    // Closing the channel gives the command an end of input after the written bytes, so it cannot
    // sit waiting for more.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

class TransferCommand : public ::testing::Test
{
protected:
    // A skip or a failed assertion here keeps the test body from running. The dump must come after
    // the rows are written, because it is the state the later comparisons expect to find again.
    void SetUp() override
    {
        if (StandIn::dir().isEmpty())
            GTEST_SKIP() << "no source stand-in (TAVOVL_STANDIN_DIR)";
        ASSERT_OK(store.exec(TransferFixture::previousContent()));
        const Result<QString> dumped = TransferFixture::dump(store.location());
        ASSERT_OK(dumped);
        before = *dumped;
    }
    // Returns a new list on each call, so a test can append its own flags to the result without
    // affecting another run.
    QStringList logon() const
    {
        return {QStringLiteral("--user"), QStringLiteral("tavo"), QStringLiteral("--database"),
                StandIn::socketDir()};
    }
    // The newline ends the password; the command reads it as one line.
    QByteArray passwordLine() const { return StandIn::password().toUtf8() + '\n'; }

    TempStore store;
    QString before;
};

// Options that are missing or out of range end the command with code 2, and standard error must
// name the option at fault. Standard output stays empty and the store unchanged.
TEST_F(TransferCommand, RefusesWithoutYesOrThePasswordOnStandardInputOrWithBadConnections)
{
    const struct
    {
        QStringList flags;
        const char *named;
    } cases[] = {
        {{QStringLiteral("--password-stdin")}, "--yes"},
        {{QStringLiteral("--yes")}, "--password-stdin"},
        {{QStringLiteral("--password-stdin"), QStringLiteral("--yes"),
          QStringLiteral("--connections"), QStringLiteral("0")},
         "--connections"},
        {{QStringLiteral("--password-stdin"), QStringLiteral("--yes"),
          QStringLiteral("--connections"), QStringLiteral("four")},
         "--connections"},
        {{QStringLiteral("--password-stdin"), QStringLiteral("--yes"),
          QStringLiteral("--source-timeout"), QStringLiteral("-1")},
         "--source-timeout"},
        {{QStringLiteral("--password-stdin"), QStringLiteral("--yes"),
          QStringLiteral("--schools-per-query"), QStringLiteral("1001")},
         "--schools-per-query"},
        // One past each end of the documented ranges (1 to 32, 1 to 1,000, 0 to 86,400).
        {{QStringLiteral("--password-stdin"), QStringLiteral("--yes"),
          QStringLiteral("--connections"), QStringLiteral("33")},
         "--connections"},
        {{QStringLiteral("--password-stdin"), QStringLiteral("--yes"),
          QStringLiteral("--schools-per-query"), QStringLiteral("0")},
         "--schools-per-query"},
        {{QStringLiteral("--password-stdin"), QStringLiteral("--yes"),
          QStringLiteral("--source-timeout"), QStringLiteral("86401")},
         "--source-timeout"},
    };
    for (const auto &c : cases) {
        // The password line is written in every case, even without --password-stdin, so the flags
        // are the one thing that differs between runs.
        const CommandRun run = transferCommand(logon() + c.flags, store.path(), passwordLine());
        EXPECT_EQ(run.exitCode, 2) << c.named;
        EXPECT_TRUE(run.err.contains(QLatin1StringView(c.named))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_OK_EQ(TransferFixture::dump(store.location()), before) << c.named;
    }
}

// The ends of each documented range are values the command takes; the numbers are written out
// here, so that a range that shrinks is caught as well as a bound that is off by one.
TEST_F(TransferCommand, TakesEachEndOfTheDocumentedRanges)
{
    const struct
    {
        const char *name;
        QStringList options;
    } cases[] = {
        {"most connections", {QStringLiteral("--connections"), QStringLiteral("32")}},
        {"most schools a query", {QStringLiteral("--schools-per-query"), QStringLiteral("1000")}},
        {"longest source timeout", {QStringLiteral("--source-timeout"), QStringLiteral("86400")}},
        {"the least of each",
         {QStringLiteral("--connections"), QStringLiteral("1"),
          QStringLiteral("--schools-per-query"), QStringLiteral("1"),
          QStringLiteral("--source-timeout"), QStringLiteral("0")}},
    };
    // The cases share one store, so each run after the first starts from the rows the previous run
    // wrote and must still report 9 schools and 10 teachers.
    for (const auto &c : cases) {
        const CommandRun run = transferCommand(logon() << QStringLiteral("--password-stdin")
                                                       << QStringLiteral("--yes") << c.options,
                                               store.path(), passwordLine());
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), "Transferred 9 schools and 10 teachers.\n") << c.name;
    }
}

TEST_F(TransferCommand, PrintsOneLineWithTheSchoolsAndTeachersWritten)
{
    const CommandRun run =
        transferCommand(logon() << QStringLiteral("--password-stdin") << QStringLiteral("--yes"),
                        store.path(), passwordLine());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "Transferred 9 schools and 10 teachers.\n");
    // Progress goes to standard error, which leaves standard output with the one result line that
    // the exact comparison above demands.
    EXPECT_TRUE(run.err.contains(QStringLiteral("School 9 of 9"))) << run.err.toStdString();
    // Both streams are searched, since a password could slip out through progress or error text as
    // well as through the result.
    EXPECT_FALSE((run.out + run.err).contains(StandIn::password()));
    const Result<QString> after = TransferFixture::dump(store.location());
    ASSERT_OK(after);
    // The number of teachers in the dump must agree with the number printed, so the line reports
    // what was really written.
    EXPECT_EQ(after->count(QStringLiteral("teachers:")), 10);
}

TEST_F(TransferCommand, AFailureExitsNonZeroWithTheErrorAndLeavesTheStore)
{
    const CommandRun run =
        transferCommand(logon() << QStringLiteral("--password-stdin") << QStringLiteral("--yes"),
                        store.path(), QByteArrayLiteral("not-the-password\n"));
    // A rejected logon is a failed run and not a wrong option, hence 1 and not 2. The message has
    // to mention the password without repeating what was typed.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("password"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("not-the-password")));
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

// A password of binary data holds a NUL, where the driver manager would stop reading the
// connection string and answer that no data source of that name exists.
TEST_F(TransferCommand, APasswordWithANulCharacterIsSaidToBeOne)
{
    // The length is given because the text holds a NUL: 4 letters, the NUL, 4 letters, the \x01
    // byte and the newline make 11. Without it QByteArray would stop at the NUL and the command
    // would get just "tavo", with no newline.
    const CommandRun run =
        transferCommand(logon() << QStringLiteral("--password-stdin") << QStringLiteral("--yes"),
                        store.path(), QByteArray("tavo\0demo\x01\n", 11));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("holds a NUL character"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("Data source name not found")))
        << run.err.toStdString();
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

// The store on a disk with no byte left, and on a read-only mount: the message says so before
// the database's own text. The disk is a small tmpfs mounted in a mount namespace of the run's
// own, so no root is needed where unprivileged user namespaces are allowed.
TEST_F(TransferCommand, AStoreOnAFullDiskOrAReadOnlyMountIsSaidToBeOne)
{
    // Tries the same namespace flags on a command that does nothing: -m gives a private mount
    // namespace and -r maps the user to root inside it, which the mount calls below need.
    if (QProcess::execute(QStringLiteral("unshare"),
                          {QStringLiteral("-rm"), QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "no mount namespace can be made here (unshare -rm)";
    // Filling the disk makes dd end with an error; the trailing true lets the script still go on
    // to the command.
    const struct
    {
        const char *name;
        const char *makeItSo; // run after the store was copied onto the mount
        const char *says;
    } cases[] = {
        {"full", "dd if=/dev/zero of=\"$1/fill\" bs=1k 2>/dev/null; true", "the disk is full."},
        {"readOnly", "mount -o remount,ro \"$1\"",
         "cannot be written: it is on a read-only file system."},
    };
    for (const auto &c : cases) {
        QTemporaryDir mount;
        // The store is copied before the mount is filled or made read-only, since afterwards the
        // copy itself would fail. The paths arrive as positional parameters, so they need no
        // escaping in the script: $1 is the mount point, $2 the store, $3 the program and $4 the
        // socket folder; the extra "sh" in the argument list fills $0. With exec the program takes
        // the shell's place.
        const QString script =
            QStringLiteral(
                "mount -t tmpfs -o size=512k tmpfs \"$1\" && cp \"$2\" \"$1/store.sqlite\" "
                "&& %1 && exec \"$3\" transfer --user tavo --database \"$4\" "
                "--password-stdin --yes --store \"$1/store.sqlite\"")
                .arg(QLatin1StringView(c.makeItSo));
        QProcess process;
        process.start(QStringLiteral("unshare"),
                      {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                       QStringLiteral("sh"), mount.path(), store.path(),
                       QStringLiteral(TAVOVL_BINARY), StandIn::socketDir()});
        // The line waits in the pipe while the script sets up the mount, as mount, cp and dd do
        // not read standard input here; the program then inherits it.
        process.write(passwordLine());
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(120000)) << c.name;
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 1) << c.name << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1StringView(c.says))) << c.name << ": " << err.toStdString();
        // The message is checked here instead of a dump, because the copied store lives on a mount
        // that vanishes with the namespace when the process ends.
        EXPECT_TRUE(err.contains(QStringLiteral("holds the data it held before")))
            << err.toStdString();
    }
}

TEST_F(TransferCommand, ASourceWithoutSchoolsKeepsTheStoreUnlessAllowedToEmptyIt)
{
    const QStringList closed{QStringLiteral("--user"),           QStringLiteral("closed"),
                             QStringLiteral("--database"),       StandIn::socketDir(),
                             QStringLiteral("--password-stdin"), QStringLiteral("--yes")};
    const CommandRun kept = transferCommand(closed, store.path(), passwordLine());
    EXPECT_EQ(kept.exitCode, 1);
    // Matching the end of the output fixes the order: the reason, then the state of the store,
    // then the option that would allow emptying.
    EXPECT_TRUE(kept.err.endsWith(
        QStringLiteral("tavovl transfer: The source database lists no operational school, so the "
                       "local store was not emptied.\n"
                       "tavovl transfer: The local store holds the data it held before.\n"
                       "tavovl transfer: Give --allow-empty to empty it.\n")))
        << kept.err.toStdString();
    EXPECT_TRUE(kept.out.isEmpty());
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);

    // The same command with one flag more turns the refusal into a success with zero counts, and
    // the earlier rows are gone.
    const CommandRun emptied = transferCommand(
        closed + QStringList{QStringLiteral("--allow-empty")}, store.path(), passwordLine());
    EXPECT_EQ(emptied.exitCode, 0) << emptied.err.toStdString();
    EXPECT_EQ(emptied.out.toStdString(), "Transferred 0 schools and 0 teachers.\n");
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), QString());
}

// Refused before the logon: the wrong password is never tried.
TEST_F(TransferCommand, AStoreThatCannotBeWrittenIsRefusedBeforeTheLogon)
{
    ASSERT_OK(TransferFixture::makeReadOnlyForSqlite(store.path()));
    // The dump is taken again once the store is read-only, so that the last check compares with
    // the state this run started from.
    const Result<QString> dumped = TransferFixture::dump(store.location());
    ASSERT_OK(dumped);
    before = *dumped;
    const CommandRun run =
        transferCommand(logon() << QStringLiteral("--password-stdin") << QStringLiteral("--yes"),
                        store.path(), QByteArrayLiteral("not-the-password\n"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("tavovl transfer: The local store %1 cannot be "
                                                  "written: it is read-only.")
                                       .arg(store.path())))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(
        QStringLiteral("tavovl transfer: The local store holds the data it held before.\n")));
    // A logon with this same wrong password yields an error that mentions the password, as the
    // failure test above shows, so the missing word is the sign that no logon took place.
    EXPECT_FALSE(run.err.contains(QStringLiteral("password"))) << run.err.toStdString();
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);
}

TEST_F(TransferCommand, CreatesAStoreNamedWithStoreThatDoesNotExist)
{
    QTemporaryDir folder;
    // The folder exists but the file does not. The same location serves for the command's --store
    // and for the dump, which therefore reads the file the command made.
    const StoreLocation created{StoreLocation::Kind::SqliteFile,
                                folder.filePath(QStringLiteral("new.sqlite"))};
    const CommandRun run =
        transferCommand(logon() << QStringLiteral("--password-stdin") << QStringLiteral("--yes"),
                        created.path, passwordLine());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Result<QString> after = TransferFixture::dump(created);
    ASSERT_OK(after);
    EXPECT_EQ(after->count(QStringLiteral("teachers:")), 10);
}

} // namespace
