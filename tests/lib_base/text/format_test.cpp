#include "lib_base/text/format.h"

#include <gtest/gtest.h>

TEST(Format, HasNoLengthLimit)
{
    const std::string word(100'000, 'x');
    EXPECT_EQ(formatText("%s(%d)", word.c_str(), 7), word + "(7)");
    EXPECT_EQ(formatText("%s", ""), "");
}
