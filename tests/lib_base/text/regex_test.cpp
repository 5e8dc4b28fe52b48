#include "lib_base/text/regex.h"

#include <gtest/gtest.h>

TEST(RegEx, FindsTheFirstMatchAndItsGroup)
{
    tRegEx regex("x(\\d+)");
    ASSERT_EQ(regex.Match("..x12 x3"), RegExMatch::Found);
    EXPECT_EQ(regex.Position(), 2);
    EXPECT_EQ(regex.MatchedText(), "x12");
    EXPECT_EQ(regex.GroupText(), "12");
    EXPECT_EQ(regex.AdvancePastMatch(), 3);
    EXPECT_EQ(regex.Position(), 5);

    EXPECT_EQ(regex.Match("X1"), RegExMatch::NotFound);
    EXPECT_EQ(regex.Position(), -1);
    EXPECT_EQ(regex.MatchedText() + regex.GroupText(), "");
    regex.SetCaseInsensitive(true);
    EXPECT_EQ(regex.Match(tString("X1")), RegExMatch::Found);
    regex.SetCaseInsensitive(true);
    EXPECT_EQ(regex.MatchedText(), "X1");
}

TEST(RegEx, AnInvalidPatternLeavesTheOldOneActive)
{
    tRegEx regex("a");
    EXPECT_EQ(regex.SetPattern("(b"), RegExError::InvalidPattern);
    EXPECT_EQ(regex.ErrorText().view(), "unexpected end");
    EXPECT_EQ(regex.Pattern(), "a");
    EXPECT_EQ(regex.Match("a"), RegExMatch::Found);
}

TEST(RegEx, ReportsWhatItCannotDo)
{
    tRegEx regex("a", true);
    EXPECT_EQ(regex.GroupCount(), 0);
    EXPECT_EQ(regex.ErrorCode(), RegExError::Unsupported);
    EXPECT_EQ(regex.ErrorText().view(), "RegEx - invalid option");

    EXPECT_EQ(regex.Free(), RegExError::None);
    EXPECT_EQ(regex.Match("a"), RegExMatch::NoExpression);
    EXPECT_EQ(regex.AdvancePastMatch(), -1);
    EXPECT_EQ(regex.ErrorText().view(), "NULL RegEx Object");

    EXPECT_EQ(regex.SetPattern("b"), RegExError::None);
    EXPECT_EQ(regex.Match("Bb"), RegExMatch::Found);
    EXPECT_EQ(regex.Position(), 1);
}
