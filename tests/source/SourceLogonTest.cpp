#include "source/SourceConnectionString.h"
#include "source/SourceDatabase.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/StandIn.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Logging on to the stand-in with boxes that hold the characters of the connection string's own
// syntax (";", "{", "}", "="): each logon either reaches exactly the role typed or is refused, and
// no box reaches the driver as an attribute of its own.
namespace {

const QString logonConnection = QStringLiteral("oddLogon");
const QString checkConnection = QStringLiteral("oddLogonCheck");

// What the attacking boxes try to run through the driver's ConnSettings attribute.
const char *const injectedTable = "tavo.injected_by_logon";
#define INJECTION ";ConnSettings=create table tavo.injected_by_logon(x int)"

// Login roles of the stand-in made for these cases: the role is the user ID after the blank the
// connection string puts before it.
const char *const oddRoleUser = "a;b{c}=d";
const char *const oddPasswordUser = "oddpw";
const char *const oddPassword = "s;e{c}=t}";

struct LogonCase
{
    const char *name;
    const char *userBox;
    const char *passwordBox; // nullptr: the stand-in's password
    const char *databaseBox; // nullptr: the stand-in's socket folder; "%1" stands for it
    bool mustLogOn;
};

void PrintTo(const LogonCase &c, std::ostream *os)
{
    *os << c.name;
}

const LogonCase logonCases[] = {
    {"UserIdAddsAttributes", "x;UID= tavo" INJECTION ";x=", nullptr, nullptr, false},
    {"UserIdWithSyntaxCharacters", oddRoleUser, nullptr, nullptr, false},
    {"PasswordAddsAttributes", "tavo", "%1" INJECTION, nullptr, false},
    {"PasswordWithSyntaxCharacters", oddPasswordUser, oddPassword, nullptr, true},
    {"DatabaseAddsAttributes", "tavo", nullptr, "%1" INJECTION, false},
    {"DatabaseWithSyntaxCharacters", "tavo", nullptr, "<link>", false},
};

QString scriptPath()
{
    return QDir(qEnvironmentVariable("TAVOVL_SOURCE_DIR"))
        .filePath(QStringLiteral("standin/standin.sh"));
}

// Creates a login role of the stand-in named exactly roleName; the password goes down a pipe.
Result<> createRole(const QString &roleName, const QString &password)
{
    QProcess script;
    script.start(QStringLiteral("bash"),
                 {scriptPath(), QStringLiteral("role"), QStringLiteral("--dir"), StandIn::dir(),
                  QStringLiteral("--name"), roleName});
    script.write((password + u'\n').toUtf8());
    script.closeWriteChannel();
    if (!script.waitForFinished(60000) || script.exitStatus() != QProcess::NormalExit ||
        script.exitCode() != 0)
        return Failure{QStringLiteral("the stand-in's role script failed: ") +
                       QString::fromLocal8Bit(script.readAllStandardError())};
    return success();
}

// The value of a one-row, one-column query on the named connection, or why there is none.
QString scalar(const QString &connectionName, const QString &statement)
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    if (!query.exec(statement) || !query.next())
        return QStringLiteral("<%1>").arg(query.lastError().text());
    return query.isNull(0) ? QStringLiteral("<NULL>") : query.value(0).toString();
}

class SourceLogonTest : public ::testing::TestWithParam<LogonCase>
{
protected:
    static void SetUpTestSuite()
    {
        if (StandIn::dir().isEmpty())
            return;
        s_roles =
            createRole(u' ' + QString::fromUtf8(oddRoleUser), StandIn::password()).and_then([] {
                return createRole(u' ' + QString::fromUtf8(oddPasswordUser),
                                  QString::fromUtf8(oddPassword));
            });
    }

    void SetUp() override
    {
        if (StandIn::dir().isEmpty())
            GTEST_SKIP() << "no stand-in source (TAVOVL_STANDIN_DIR)";
        ASSERT_OK(s_roles);
        ASSERT_TRUE(m_links.isValid());
        // A folder whose name holds the syntax characters, leading to the stand-in's socket.
        m_linkedSocketDir = QDir(m_links.path()).filePath(QStringLiteral("so;ck{e}t="));
        ASSERT_TRUE(QFile::link(StandIn::socketDir(), m_linkedSocketDir));
    }

    void TearDown() override
    {
        SourceDatabase::close(logonConnection);
        // A table a broken logon made is dropped again, so later runs see the fault afresh.
        if (SourceDatabase::open(checkConnection, StandIn::connectionString()))
            QSqlQuery(QSqlDatabase::database(checkConnection, false))
                .exec(QStringLiteral("drop table if exists %1")
                          .arg(QLatin1StringView(injectedTable)));
        SourceDatabase::close(checkConnection);
    }

    QString box(const char *text, const QString &fallback) const
    {
        if (!text)
            return fallback;
        QString value = QString::fromUtf8(text);
        value.replace(QStringLiteral("<link>"), m_linkedSocketDir);
        if (value.contains(QStringLiteral("%1")))
            value = value.arg(fallback);
        return value;
    }

    // Whether the injected table exists, asked over a connection of the plain logon.
    QString injectedTableFound() const
    {
        const Result<> opened = SourceDatabase::open(checkConnection, StandIn::connectionString());
        const QString found =
            opened ? scalar(checkConnection, QStringLiteral("select to_regclass('%1')")
                                                 .arg(QLatin1StringView(injectedTable)))
                   : opened.error();
        SourceDatabase::close(checkConnection);
        return found;
    }

    static inline Result<> s_roles;
    QTemporaryDir m_links;
    QString m_linkedSocketDir;
};

TEST_P(SourceLogonTest, LogsOnAsExactlyTheRoleTypedOrIsRefused)
{
    using SourceConnectionString::trimBlanks;
    const LogonCase &c = GetParam();
    const QString user = QString::fromUtf8(c.userBox);
    const QString password = box(c.passwordBox, StandIn::password());
    const QString database = box(c.databaseBox, StandIn::socketDir());

    const Result<> opened = SourceDatabase::open(
        logonConnection, SourceConnectionString::build(trimBlanks(user), trimBlanks(password),
                                                       trimBlanks(database), database.isEmpty()));
    if (opened) {
        EXPECT_EQ(scalar(logonConnection, QStringLiteral("select current_user")).toStdString(),
                  (u' ' + trimBlanks(user)).toStdString());
    } else {
        EXPECT_FALSE(c.mustLogOn) << opened.error().toStdString();
    }
    SourceDatabase::close(logonConnection);
    EXPECT_EQ(injectedTableFound().toStdString(), "<NULL>");
}

INSTANTIATE_TEST_SUITE_P(Boxes, SourceLogonTest, ::testing::ValuesIn(logonCases),
                         [](const ::testing::TestParamInfo<LogonCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
