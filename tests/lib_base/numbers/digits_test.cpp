/*
 * Compares fcvtStatic with the C library's fcvt_r over ordinary and extreme values, then checks
 * how fcvtR and fcvtSafe keep to small buffers and how parseDecimal counts and refuses.
 */
#include "lib_base/numbers/digits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

TEST(Digits, AreThoseOfTheCLibrary)
{
    for (const double value : {123.456, -2.5, 12345.0, 0.00123, 0.0, -0.0, 0.999, 1e25, DBL_MAX,
                               -HUGE_VAL, -double{NAN}}) {
        for (const int decimals : {-9, -2, 0, 2, 5, 17, 30}) {
            if (value > 1e20 && decimals < 0) // only noise is left to compare
                continue;
            SCOPED_TRACE(testing::Message() << value << " to " << decimals);
            // The results start at 99 so that one left unwritten shows up.
            int point = 99, negative = 99, expectedPoint = 0, expectedNegative = 0;
            // DBL_MAX has 309 digits before the point, and up to 30 decimals are asked for.
            char expected[400];
            fcvt_r(value, decimals, &expectedPoint, &expectedNegative, expected, sizeof(expected));
            const char* digits = fcvtStatic(decimals, &point, &negative, value);
            EXPECT_STREQ(digits, expected);
            EXPECT_EQ(point, expectedPoint);
            // The sign flag is compared as zero or nonzero, since its exact value may differ.
            EXPECT_EQ(negative != 0, expectedNegative != 0);
        }
    }
}

TEST(Digits, StayInsideTheBuffer)
{
    int point = 0, negative = 0;
    char small[4];
    EXPECT_EQ(fcvtR(2, &point, &negative, nullptr, 9, 1), -1);
    EXPECT_EQ(fcvtR(2, &point, &negative, small, sizeof(small), 1), -1);
    EXPECT_EQ(fcvtR(-3, &point, &negative, small, sizeof(small), 12345), 0);
    EXPECT_STREQ(small, "120");
    // The point keeps the magnitude: 12,345 has five places before it, although three characters
    // are stored.
    EXPECT_EQ(point, 5);

    // The digits are cut to three and a terminator, and negative zero is reported without a sign.
    fcvtSafe(5, &point, &negative, small, sizeof(small), -0.0);
    EXPECT_STREQ(small, "000");
    EXPECT_EQ(negative, 0);
    char large[40];
    fcvtSafe(0, &point, &negative, large, sizeof(large), 1e35);
    // 1e35 has 36 digits and would fit in 40 bytes, but fcvtSafe stops at 30.
    EXPECT_EQ(std::strlen(large), 30U);
}

TEST(Digits, ParsingTakesEitherSeparatorAndNothingElse)
{
    // The counts leave out sign and separator. The zero before the separator in "0,25" is not
    // counted either, while those of "+007" are.
    const struct {
        const char* text;
        double value;
        int total, decimals;
    } cases[] = {
        {"123,45", 123.45, 5, 2}, {"-1.5", -1.5, 2, 1}, {"+007", 7, 3, 0},
        {"0,25", 0.25, 2, 2},     {"-.5", -0.5, 1, 1},  {"5.", 5, 1, 0},
    };
    double value = 0;
    DigitCounts counts;
    for (const auto& expected : cases) {
        EXPECT_TRUE(parseDecimal(expected.text, &value, 0, &counts, ',')) << expected.text;
        EXPECT_DOUBLE_EQ(value, expected.value);
        EXPECT_EQ(counts.total, expected.total) << expected.text;
        EXPECT_EQ(counts.decimals, expected.decimals) << expected.text;
    }
    // The length of 2 ends the parse before the letter. A length of 0 takes the whole text.
    EXPECT_TRUE(parseDecimal("12a", &value, 2));
    for (const char* text : {"", "1,234.5", "12a", " 1", "1-", "--1", "1e3"})
        EXPECT_FALSE(parseDecimal(text, &value)) << text;
    EXPECT_FALSE(parseDecimal(std::string(35, '1').c_str(), &value));
    // The 12 parsed above is still there, so none of the refused texts changed the value.
    EXPECT_EQ(value, 12);
}
