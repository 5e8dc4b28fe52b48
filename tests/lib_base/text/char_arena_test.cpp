#include "lib_base/text/char_arena.h"

#include "lib_base/scope.h"
#include "tests/support/assertions.h"

#include <gtest/gtest.h>

TEST(CharArena, TextsFollowOneAnotherUntilThePageIsFull)
{
    tCharArena arena;
    const char* first = arena.Store("abc");
    EXPECT_EQ(first, arena.Last()->Data() + 10);
    EXPECT_EQ(arena.Store(std::string(524'272, 'x')), first + 4);
    arena.Store("");
    EXPECT_EQ(arena.Count(), 2);
    EXPECT_STREQ(first, "abc");
}

TEST(CharArena, StoresEveryLengthAroundThePageSize)
{
    for (int length = 524'275; length <= 524'290; ++length) {
        tCharArena arena;
        const std::string text(length, 'x');
        EXPECT_TRUE(arena.Store(text) == text) << length;
        EXPECT_EQ(arena.Last()->Size(), std::max(524'288, length + 12));
    }
}

TEST(CharArena, RefusesWhatCannotFit)
{
    const ScopedValue limit(maxStringSize, 600'000);
    EXPECT_EQ(assertionOf([] { tCharArena().Store(std::string(600'001, 'x')); }),
              "Cannot allocate a new char page size. Check constant size configuration.");
    EXPECT_EQ(assertionOf([] { tCharPage(14).Store("abc"); }),
              "Cannot allocate a new char page size with actual object");
}
