#include "source/SourceConnectionString.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

namespace {
struct Case
{
    const char *name;
    const char *userBox;
    const char *passwordBox;
    const char *databaseBox;
    const char *expected;
};

std::ostream &operator<<(std::ostream &out, const Case &c)
{
    return out << "User ID box \"" << c.userBox << "\", Password box \"" << c.passwordBox
               << "\", Database box \"" << c.databaseBox << "\"";
}

const Case cases[] = {
    {"AllThreeBoxes", "tavo", "secret", "ORCL",
     "UID= tavo;PWD=secret;DRIVER={Microsoft ODBC For Oracle};SERVER=ORCL;"},
    // An empty Database box leaves the SERVER part out altogether.
    {"EmptyDatabaseBoxLeavesServerOut", "tavo", "secret", "",
     "UID= tavo;PWD=secret;DRIVER={Microsoft ODBC For Oracle};"},
    // Boxes of blanks count as filled and join as empty values.
    {"BlankUserIdBox", "   ", "secret", "ORCL",
     "UID= ;PWD=secret;DRIVER={Microsoft ODBC For Oracle};SERVER=ORCL;"},
    {"BlankPasswordBox", "tavo", "  ", "ORCL",
     "UID= tavo;PWD=;DRIVER={Microsoft ODBC For Oracle};SERVER=ORCL;"},
    {"BlankDatabaseBox", "tavo", "secret", "   ",
     "UID= tavo;PWD=secret;DRIVER={Microsoft ODBC For Oracle};SERVER=;"},
    // Values are joined trimmed.
    {"BoxesAreTrimmed", "  tavo ", " secret  ", " ORCL ",
     "UID= tavo;PWD=secret;DRIVER={Microsoft ODBC For Oracle};SERVER=ORCL;"},
    // A semicolon or brace cannot add or change an attribute.
    {"SemicolonInPassword", "tavo", "a;DRIVER=x", "ORCL",
     "UID= tavo;PWD={a;DRIVER=x};DRIVER={Microsoft ODBC For Oracle};SERVER=ORCL;"},
    {"BracesInPassword", "tavo", "p}w{d", "ORCL",
     "UID= tavo;PWD={p}}w{d};DRIVER={Microsoft ODBC For Oracle};SERVER=ORCL;"},
    // The user ID's blank goes inside its braces: a brace after the blank would not count.
    {"SemicolonInUserIdBraceInDatabase", "u;x", "pw", "db}",
     "UID={ u;x};PWD=pw;DRIVER={Microsoft ODBC For Oracle};SERVER={db}}};"},
    {"BraceInUserId", "a}b", "pw", "ORCL",
     "UID={ a}}b};PWD=pw;DRIVER={Microsoft ODBC For Oracle};SERVER=ORCL;"},
};

class ConnectionStringTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(ConnectionStringTest, BuildsFromTheThreeBoxes)
{
    using namespace SourceConnectionString;
    const Case &c = GetParam();
    const QString database = QString::fromUtf8(c.databaseBox);
    const QString built = build(trimBlanks(QString::fromUtf8(c.userBox)),
                                trimBlanks(QString::fromUtf8(c.passwordBox)), trimBlanks(database),
                                database.isEmpty());
    EXPECT_EQ(built.toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ConnectionStringTest, ::testing::ValuesIn(cases),
                         RowNames::Named());
} // namespace
