// The fast paths rest on promises that callers and tables make. Builds with assertions (those
// without NDEBUG, as the sanitizer preset is) check them, and a broken one ends the process with
// the text of its check; other builds take them on trust.

#pragma once

#include <gtest/gtest.h>

#ifdef NDEBUG
inline constexpr bool kChecksPromises = false;
#else
inline constexpr bool kChecksPromises = true;
#endif

// Expects `statement` to end the process at a check whose text holds `text`, a regular
// expression. It skips the test in a build without the checks, where the statement would go on
// unchecked.
#define EXPECT_BROKEN_PROMISE(statement, text)                                                     \
    do {                                                                                           \
        if (!kChecksPromises)                                                                      \
            GTEST_SKIP() << "this build does not check the promises";                              \
        EXPECT_DEATH(statement, text);                                                             \
    } while (false)
