#pragma once
// A loader's result as a gtest assertion, so a failed load shows its error line:
//
//   ASSERT_TRUE(Loaded(h.LoadScene("game")));
//
// It lives in namespace engine beside Result, so calls find it without a prefix.
#include "engine/core/Result.h"

#include <gtest/gtest.h>

namespace engine {

template <class T>
::testing::AssertionResult Loaded(const Result<T>& result) {
    if (result) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.error();
}

}  // namespace engine
