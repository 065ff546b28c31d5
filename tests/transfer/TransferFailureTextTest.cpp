#include "transfer/TransferFailureText.h"

#include <gtest/gtest.h>

namespace {

TEST(TransferFailureText, SourceTextOnItsLinesThenWhereItStoppedAndTheStoreKept)
{
    struct Case
    {
        const char *name;
        const char *error;
        qint64 failedSchool;
        const char *expected;
    };
    const Case cases[] = {
        {"lost connection part-way",
         "FATAL:  terminating connection due to administrator command\n"
         "server closed the connection unexpectedly\n"
         "\tThis probably means the server terminated abnormally\n"
         "\tbefore or while processing the request.\n"
         ";\n"
         "The connection has been lost  QODBC: Unable to execute statement",
         452,
         "FATAL:  terminating connection due to administrator command\n"
         "server closed the connection unexpectedly\n"
         "This probably means the server terminated abnormally\n"
         "before or while processing the request.\n"
         "The connection has been lost\n"
         "QODBC: Unable to execute statement\n"
         "The transfer stopped at school 452 of 18,811, 01234567890.\n"
         "The local store holds the data it held before."},
        {"refused before any school",
         "password authentication failed for user \" tavo\"  QODBC: Unable to connect", 0,
         "password authentication failed for user \" tavo\"\n"
         "QODBC: Unable to connect\n"
         "The local store holds the data it held before."},
    };
    for (const Case &c : cases) {
        const QString error = QString::fromUtf8(c.error);
        const QString text = c.failedSchool > 0 ? transferFailureText(error, c.failedSchool, 18811,
                                                                      QStringLiteral("01234567890"))
                                                : transferFailureText(error);
        EXPECT_EQ(text.toStdString(), c.expected) << c.name;
    }
}

} // namespace
