#include "lib_base/streams/scramble.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace {

TEST(Scramble, XorSkipsAByteAfterEachRunOfTheKey)
{
    std::string data = "0000000000";
    xorBuffer("\1\2\3", 3, 0, data.data(), 9);
    EXPECT_EQ(data, "1230123010");
    xorBuffer("\1\2\3", 0, 0, data.data(), 9);
    EXPECT_EQ(data, "1230123010");
}

TEST(Scramble, RestoringUndoesShuffling)
{
    for (int length = 0; length < 40; ++length) {
        std::string original(length, '\0');
        std::iota(original.begin(), original.end(), '\0');
        std::string data = original;
        ShuffleBuffer(data.data(), length, ShuffleMode::Shuffle);
        EXPECT_TRUE(length <= 2 || data != original) << length;
        ShuffleBuffer(data.data(), length, ShuffleMode::Restore);
        EXPECT_EQ(data, original);
    }
}

} // namespace
