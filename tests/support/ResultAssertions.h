#pragma once

#include "util/Result.h"

#include <gtest/gtest.h>

#include <string>

// EXPECT_OK(call) and ASSERT_OK(call): the call's Result succeeded, or the test fails with the
// text that says why it did not. More may be streamed after them, as after EXPECT_TRUE.
// EXPECT_OK_EQ(call, expected): the call succeeded and gave expected, compared as EXPECT_EQ
// compares (texts as std::string, so that a difference shows line by line).
//
//     ASSERT_OK(LocalStore::open(name, location));
//     Result<QString> path = staged.commit();
//     ASSERT_OK(path) << "while writing " << name.toStdString();
//     EXPECT_OK_EQ(TransferFixture::dump(store.location()), before);

namespace ResultAssertions {
template <typename T>::testing::AssertionResult succeeded(const Result<T> &result)
{
    if (result.ok())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: \"" << result.error().toStdString() << '"';
}

// A value as EXPECT_OK_EQ compares it: a QString as std::string, which GoogleTest prints as
// text and shows the difference of line by line; anything else as it stands.
template <typename T> const T &comparable(const T &value)
{
    return value;
}
inline std::string comparable(const QString &text)
{
    return text.toStdString();
}

// EXPECT_OK_EQ's check: the Result's failure, or EXPECT_EQ's comparison of its value.
template <typename T, typename U>
::testing::AssertionResult gave(const char *resultExpression, const char *expectedExpression,
                                const Result<T> &result, const U &expected)
{
    if (!result.ok())
        return ::testing::AssertionFailure()
               << resultExpression << " failed: \"" << result.error().toStdString() << '"';
    return ::testing::internal::EqHelper::Compare(resultExpression, expectedExpression,
                                                  comparable(*result), comparable(expected));
}
} // namespace ResultAssertions

#define EXPECT_OK(result) EXPECT_TRUE(::ResultAssertions::succeeded(result))
#define ASSERT_OK(result) ASSERT_TRUE(::ResultAssertions::succeeded(result))
#define EXPECT_OK_EQ(result, expected)                                                             \
    EXPECT_PRED_FORMAT2(::ResultAssertions::gave, result, expected)
