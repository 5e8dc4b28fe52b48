/*
 * Exercises checkedMod with significantDigitsMode on and off, then randomRange for its bounds, its
 * seed and its lock. ScopedValue sets the global mode for one pass of a loop or one test, and
 * assertionOf hands back the text of the assertion that its callable raises.
 */
#include "lib_base/numbers/arithmetic.h"

#include "lib_base/platform/critical_section.h"
#include "lib_base/scope.h"
#include "tests/support/assertions.h"

#include <gtest/gtest.h>

#include <climits>
#include <future>
#include <set>

namespace {

constexpr const char* kDivisionByZero =
    "Attempt to perform an illogical operation division by zero.";

} // namespace

TEST(Arithmetic, TheRemainderIsTheDecimalOneInBothModes)
{
    for (const bool mode : {true, false}) {
        const ScopedValue precision(significantDigitsMode, mode);
        EXPECT_EQ(checkedMod(10, 3), 1);
        EXPECT_EQ(checkedMod(-7, 2), -1);
        // Binary fmod would leave about 0.1 here, since neither operand is exact. The decimal
        // remainder is 0.
        EXPECT_EQ(checkedMod(0.3, 0.1), 0);
        EXPECT_EQ(checkedMod(5.5, 2.1), 1.3);
        EXPECT_EQ(checkedMod(1.0000001, 2), mode ? 1.0000001 : 1);
        EXPECT_EQ(assertionOf([] { checkedMod(5, 0); }), kDivisionByZero);
    }
    const ScopedValue precision(significantDigitsMode, false);
    // With the mode off, a divisor as small as 1e-9 counts as zero.
    EXPECT_EQ(assertionOf([] { checkedMod(5, 1e-9); }), kDivisionByZero);
}

TEST(Arithmetic, RandomNumbersCoverTheirRangeAndRepeatWithTheSeed)
{
    std::set<int> seen = {randomRange(-1, 2, 7)};
    for (int i = 0; i < 200; ++i)
        seen.insert(randomRange(-1, 2));
    EXPECT_EQ(seen, (std::set{-1, 0, 1}));
    // The width of this range, 2^32 - 1, does not fit in an int.
    EXPECT_EQ(randomRange(INT_MIN, INT_MAX, 7), randomRange(INT_MIN, INT_MAX, 7));
}

TEST(Arithmetic, AnEmptyRangeLeavesTheLockFree)
{
    EXPECT_EQ(assertionOf([] { randomRange(5, 5); }), "Invalid random range");
    // The lock admits its owner again, so the try must come from another thread.
    EXPECT_TRUE(std::async(std::launch::async, [] {
                    return randomLock.TryLock() && (randomLock.Unlock(), true);
                }).get());
}
