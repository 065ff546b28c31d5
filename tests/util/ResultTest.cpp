#include "util/Result.h"
#include "tests/support/ResultAssertions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

Result<int> parseCount(const QString &text)
{
    bool ok = false;
    const int count = text.toInt(&ok);
    if (!ok)
        return Failure{QStringLiteral("\"%1\" is not a number").arg(text)};
    return count;
}

Result<int> positive(int count)
{
    if (count <= 0)
        return Failure{QStringLiteral("the count must be above 0")};
    return count;
}

} // namespace

// A chain runs each step on the value before it and stops at the first failure, whose text
// reaches the end untouched; the steps after it are never called.
TEST(ResultTest, ChainStopsAtTheFirstFailure)
{
    struct Case
    {
        const char *text;
        Result<int> expected;
    };
    const Case cases[] = {
        {"21", 42},
        {"x", Failure{QStringLiteral("\"x\" is not a number")}},
        {"0", Failure{QStringLiteral("the count must be above 0")}},
    };
    for (const Case &c : cases) {
        int doubled = 0;
        const Result<int> result =
            parseCount(QString::fromLatin1(c.text)).and_then(positive).transform([&](int count) {
                ++doubled;
                return count * 2;
            });
        SCOPED_TRACE(c.text);
        EXPECT_EQ(result.ok(), c.expected.ok());
        EXPECT_EQ(result.error(), c.expected.error());
        EXPECT_EQ(doubled, c.expected.ok() ? 1 : 0);
        EXPECT_EQ(result.valueOr(-1), c.expected.valueOr(-1));
    }
}

// A value that cannot be copied moves through a chain of a temporary.
TEST(ResultTest, MovesAValueThatCannotBeCopied)
{
    Result<std::unique_ptr<int>> made =
        Result<int>(7).transform([](int seven) { return std::make_unique<int>(seven); });
    Result<int> read = std::move(made).and_then(
        [](std::unique_ptr<int> owned) -> Result<int> { return *owned + 1; });
    ASSERT_OK(read);
    EXPECT_EQ(*read, 8);
}

// or_else answers a failure, with a fallback or other words, and leaves a success alone.
TEST(ResultTest, OrElseAnswersOnlyAFailure)
{
    const auto fallback = [](const QString &) -> Result<int> { return 1; };
    EXPECT_EQ(*parseCount(QStringLiteral("5")).or_else(fallback), 5);
    EXPECT_EQ(*parseCount(QStringLiteral("x")).or_else(fallback), 1);

    const Result<> reworded =
        Result<>(Failure{QStringLiteral("disk full")}).or_else([](const QString &why) -> Result<> {
            return Failure{QStringLiteral("Not saved: ") + why};
        });
    EXPECT_EQ(reworded.error(), QStringLiteral("Not saved: disk full"));
    EXPECT_OK(success().or_else([](const QString &) -> Result<> { return Failure{}; }));
}

// A call that gives nothing back chains on to one that gives a value, and a step that gives
// nothing back makes a Result<>.
TEST(ResultTest, ChainsThroughCallsThatGiveNothingBack)
{
    int calls = 0;
    const Result<int> after = success().and_then([&]() -> Result<int> { return ++calls; });
    ASSERT_OK(after);
    EXPECT_EQ(*after, 1);

    const Result<> failed = Result<>(Failure{QStringLiteral("locked")}).transform([&] { ++calls; });
    EXPECT_EQ(failed.error(), QStringLiteral("locked"));
    const Result<> done = Result<int>(3).transform([&](int n) { calls += n; });
    EXPECT_OK(done);
    EXPECT_EQ(calls, 4);
}

// The test helper names the failure's text, so that a failing test says why.
TEST(ResultTest, AssertionNamesTheFailure)
{
    const ::testing::AssertionResult failed =
        ResultAssertions::succeeded(Result<>(Failure{QStringLiteral("the disk is full")}));
    EXPECT_FALSE(failed);
    EXPECT_NE(std::string(failed.message()).find("the disk is full"), std::string::npos);
    EXPECT_TRUE(ResultAssertions::succeeded(Result<int>(0)));
}
