#pragma once

#include "util/Result.h"

#include <gtest/gtest.h>

// EXPECT_OK(call) and ASSERT_OK(call): the call's Result succeeded, or the test fails with the
// text that says why it did not. More may be streamed after them, as after EXPECT_TRUE.
//
//     ASSERT_OK(LocalStore::open(name, location));
//     Result<QString> path = staged.commit();
//     ASSERT_OK(path) << "while writing " << name.toStdString();

namespace ResultAssertions {
template <typename T>::testing::AssertionResult succeeded(const Result<T> &result)
{
    if (result.ok())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: \"" << result.error().toStdString() << '"';
}
} // namespace ResultAssertions

#define EXPECT_OK(result) EXPECT_TRUE(::ResultAssertions::succeeded(result))
#define ASSERT_OK(result) ASSERT_TRUE(::ResultAssertions::succeeded(result))
